#!/usr/bin/env bash
# Builds VELDORAN and runs every test: the Release build with the GUI tests
# (offscreen), then all of it again under AddressSanitizer and UBSan, then the
# data-set file reader, the text-file reader of the imports and the reader of older
# keyword data sets under libFuzzer.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$here/scripts/deps.sh"

jobs="$(nproc)"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
export QT_QPA_PLATFORM=offscreen

echo "== Release build and tests"
cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$here/build" -j "$jobs"
ctest --test-dir "$here/build" --output-on-failure -j "$jobs"

echo "== Every test again under AddressSanitizer and UndefinedBehaviorSanitizer"
# -O1 with line tables only: the sanitizers need no more, and it halves the build.
cmake -S "$here" -B "$here/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DVELD_SANITIZE=ON -DVELD_BUILD_BENCH=OFF >/dev/null
cmake --build "$here/build-asan" -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$here/build-asan" --output-on-failure -j "$jobs"

echo "== Data-set file, text-file and keyword data-set readers under libFuzzer"
# Only the core library and the fuzz targets are built; each target runs a fixed
# number of inputs from its committed corpus.
cmake -S "$here" -B "$here/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DCMAKE_CXX_COMPILER=clang++ -DVELD_FUZZ=ON >/dev/null
cmake --build "$here/build-fuzz" -j "$jobs"
ctest --test-dir "$here/build-fuzz" --output-on-failure -j "$jobs"

echo "== All tests passed"
