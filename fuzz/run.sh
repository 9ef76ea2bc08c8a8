#!/usr/bin/env bash
# Runs a libFuzzer binary for a number of seconds on a working copy of its seed
# corpus (fuzz/corpus/<name>, where the binary is fuzz_<name>).
set -euo pipefail
binary=$1
seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
name=$(basename "$binary")
name=${name#fuzz_}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ -d "$here/corpus/$name" ]; then
  cp "$here/corpus/$name"/* "$work"/
fi
# Crashes are written into the working folder as crash-*; keep them for a
# regression input under fuzz/regression/<name>/.
artifacts=${VELMAR_FUZZ_ARTIFACTS:-$PWD}/
"$binary" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$artifacts" "$work" 2>&1 | tail -n 15
