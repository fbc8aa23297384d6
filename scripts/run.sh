#!/usr/bin/env bash
# Builds VELDORAN in Release and starts it on the example data set.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$here/scripts/deps.sh"

build="$here/build"
# Configure only once: running CMake again at every start rewrites generated files and
# makes the build relink the program. Afterwards the build re-runs CMake by itself when
# a CMake file changed, and with nothing changed it returns at once.
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --target veldoran

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display is available (DISPLAY and WAYLAND_DISPLAY are not set)." >&2
  echo "Run this from a desktop session, or start it on a virtual display:" >&2
  echo "  xvfb-run -a $build/src/veldoran" >&2
  exit 2
fi

example="$here/examples/oude_korendijk.vdr"
if [ -f "$example" ]; then
  exec "$build/src/veldoran" "$example"
else
  exec "$build/src/veldoran"
fi
