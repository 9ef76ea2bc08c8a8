#!/usr/bin/env bash
# Installs what is missing, builds the program (Release, in build/) and starts it;
# arguments go to the program (for example the name of a return to open).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# VELMAR_BUILD_DIR: another build folder (the test of this script uses its own).
build=$(realpath -m "${VELMAR_BUILD_DIR:-build}")
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
# Only what is started: the tests and benchmarks are the test command's business.
cmake --build "$build" -j"$(nproc)" --target velmar velmar-cli
echo "Velmar 2015: $build/bin/velmar (start it again with: $build/bin/velmar [RETURN.vx5])"
exec "$build/bin/velmar" "$@"
