# Fails when a source file under src/ reaches across the layers:
#   - platform/ includes only platform/, numerics/ only numerics/ and platform/;
#   - solutions/ stand on numerics/ and platform/, and of model/ include only the
#     plain records both layers share;
#   - import/ (text-file reading) stands on model/, numerics/ and platform/;
#   - estimation/ (the fitting engines) stands on numerics/ and platform/;
#   - nothing outside gui/ and main.cpp includes gui/ or a Qt header.
# Run as: cmake -DSRC_DIR=<src> -P check_layers.cmake
set(solution_model_records model/param_record.h model/series.h model/aq_boundary.h model/my_object.h
    model/plot_types.h model/solution_codes.h)

file(GLOB_RECURSE files ${SRC_DIR}/*.h ${SRC_DIR}/*.hpp ${SRC_DIR}/*.cpp ${SRC_DIR}/*.inc)
set(offenders "")
foreach(f ${files})
  file(RELATIVE_PATH rel ${SRC_DIR} ${f})
  if(rel MATCHES "^gui/" OR rel STREQUAL "main.cpp")
    continue()
  endif()
  string(REGEX MATCH "^[^/]+" layer "${rel}")

  file(STRINGS ${f} qt_hits REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](Qt[A-Za-z]*/|Q[A-Z][A-Za-z]*[>\"]|q[a-z]+\\.h[>\"])")
  foreach(hit ${qt_hits})
    list(APPEND offenders "${rel}: ${hit} (Qt outside the GUI)")
  endforeach()

  file(STRINGS ${f} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" inc "${line}")
    if(NOT inc MATCHES "/")
      continue()  # a file beside it
    endif()
    string(REGEX MATCH "^[^/]+" target "${inc}")
    set(bad "")
    if(target STREQUAL "gui")
      set(bad "the core includes the GUI")
    elseif(layer STREQUAL "platform" AND NOT target STREQUAL "platform")
      set(bad "platform includes only platform")
    elseif(layer STREQUAL "numerics" AND NOT target MATCHES "^(numerics|platform)$")
      set(bad "numerics includes only numerics and platform")
    elseif(layer STREQUAL "solutions" AND target STREQUAL "model")
      list(FIND solution_model_records "${inc}" i)
      if(i EQUAL -1)
        set(bad "solutions include of model only the plain records")
      endif()
    elseif(layer STREQUAL "solutions" AND NOT target MATCHES "^(solutions|numerics|platform)$")
      set(bad "solutions stand on numerics and platform")
    elseif(layer STREQUAL "estimation" AND NOT target MATCHES "^(estimation|numerics|platform)$")
      set(bad "estimation includes only estimation, numerics and platform")
    elseif(layer STREQUAL "import" AND NOT target MATCHES "^(import|model|numerics|platform)$")
      set(bad "import stands on model, numerics and platform")
    endif()
    if(bad)
      list(APPEND offenders "${rel}: ${inc} (${bad})")
    endif()
  endforeach()
endforeach()
if(offenders)
  list(JOIN offenders "\n  " msg)
  message(FATAL_ERROR "Layer violations:\n  ${msg}")
endif()
message(STATUS "every include follows the layers")
