# Runs one fuzz target for a fixed number of inputs from its committed corpus. The
# inputs it finds go into a folder of the build tree that starts empty each time,
# so that every run starts from the same corpus and the committed one stays as it is.
#   cmake -DFUZZER=<target> -DCORPUS=<committed corpus> -DWORK=<folder> -DRUNS=<n> -P run_fuzz.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/found)
execute_process(
  COMMAND ${FUZZER} -runs=${RUNS} -seed=1 -rss_limit_mb=2048 -max_total_time=300
          -artifact_prefix=${WORK}/ ${WORK}/found ${CORPUS}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${FUZZER} failed (${result}); the failing input is in ${WORK}")
endif()
