#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UBSan and runs every test through CTest;
# then builds every target in the Release configuration (build/, the folder of
# scripts/run.sh) and tries the README's commands on it; last, runs the fuzz targets
# for about a minute in all on their seed corpora.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

jobs=$(nproc)
# ccache, where present, only saves compiling what was compiled before.
if command -v ccache >/dev/null; then
  export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(pwd)} CCACHE_NOHASHDIR=1
fi
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-/tmp/velmar-runtime}
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELMAR_SANITIZE=ON -DVELMAR_BENCH=OFF
cmake --build build-asan -j"$jobs"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir build-asan --output-on-failure -j"$jobs"

# The optimised build a user makes: every target must build at -O3 too (GCC has
# crashed on code the Debug build took), and the README's routes must work on it.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -L readme

# Fuzzing: clang with libFuzzer, only the GUI-free libraries. The minute is
# shared: a quarter for the container file, the rest split between the JSON
# return, the classifier import, the dictionary readers, the paper form,
# the employers' certificates and the broker statements.
if [ "${VELMAR_SKIP_FUZZ:-0}" != "1" ]; then
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
     -DVELMAR_FUZZ=ON -DVELMAR_GUI=OFF -DVELMAR_BENCH=OFF
  others=(json soun oksm okved rates inspections incomes form ndfl2 broker)
  cmake --build build-fuzz -j"$jobs" --target fuzz_load "${others[@]/#/fuzz_}"
  total=${VELMAR_FUZZ_SECONDS:-60}
  share=$(( (total * 3 / 4) / ${#others[@]} ))
  [ "$share" -ge 1 ] || share=1
  bash fuzz/run.sh build-fuzz/bin/fuzz_load $(( total / 4 > 0 ? total / 4 : 1 ))
  for name in "${others[@]}"; do
    bash fuzz/run.sh "build-fuzz/bin/fuzz_$name" "$share"
  done
fi
