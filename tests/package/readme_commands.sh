#!/usr/bin/env bash
# The README's commands as a new user runs them, on this Release build ($1):
# scripts/run.sh starts the program and shows its main window, the program says
# in one line when there is no display, the installed programs run from their
# prefix, and the benchmarks run. Skipped (77) without Xvfb.
set -uo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
xvfb=
program=
cleanup() {
  [ -n "$program" ] && kill "$program" 2>/dev/null && wait "$program" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
export HOME=$work XDG_RUNTIME_DIR=$work XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config

# No display: one line and a plain failure, not Qt's abort.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$build/bin/velmar" >"$work/out" 2>"$work/err"
status=$?
[ "$status" = 1 ] || { cat "$work/err"; fail "without a display the program ended with status $status"; }
[ "$(wc -l <"$work/err")" = 1 ] || { cat "$work/err"; fail "without a display the program printed more than one line"; }
grep -q "нет дисплея" "$work/err" || fail "without a display: $(cat "$work/err")"
echo "no display: $(cat "$work/err")"

# Installing: the installed programs run from their prefix and find their data there.
cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "cmake --install"; }
for file in bin/velmar bin/velmar-cli share/velmar/Oksm.xml share/velmar/CurrencyRates.xml share/velmar/help/index.html; do
  [ -f "$work/prefix/$file" ] || fail "the installed tree lacks $file"
done
"$work/prefix/bin/velmar-cli" json "$source_dir/tests/export/data/salary_refund.json" >"$work/json" ||
  fail "the installed velmar-cli cannot read a return"
grep -q '"ReturnKind"' "$work/json" || fail "the installed velmar-cli printed: $(head -c 300 "$work/json")"
echo "installed: velmar-cli runs from $work/prefix"

# The benchmarks run (their figures are read by people, not asserted).
if [ -x "$build/bin/velmar_bench" ]; then
  "$build/bin/velmar_bench" --benchmark_min_time=0.01 >"$work/bench" 2>&1 || { cat "$work/bench"; fail "velmar_bench"; }
  grep -q BM_Save "$work/bench" || fail "velmar_bench ran no benchmark"
  echo "benchmarks: $(grep -c '^BM_' "$work/bench") run"
fi

# scripts/run.sh builds what it starts and shows the main window on an X server of our own.
if ! command -v Xvfb >/dev/null; then
  echo "SKIP: Xvfb is missing (scripts/install-deps.sh)"
  exit 77
fi
source "$source_dir/tests/support/xvfb.sh"
start_xvfb "$work" 1366x768x24 || { echo "SKIP: the X server could not start"; exit 77; }
DISPLAY=$xvfb_display QT_QPA_PLATFORM=xcb VELMAR_STARTUP_TIMING=1 VELMAR_BUILD_DIR=$build \
  bash "$source_dir/scripts/run.sh" >"$work/run.log" 2>&1 &
program=$!
for _ in $(seq 1 1200); do
  grep -q "shown in" "$work/run.log" && break
  kill -0 "$program" 2>/dev/null || break
  sleep 0.1
done
grep -q "shown in" "$work/run.log" || { tail -30 "$work/run.log"; fail "scripts/run.sh did not show the main window"; }
grep -q "start it again with: $build/bin/velmar" "$work/run.log" || { cat "$work/run.log"; fail "scripts/run.sh did not say how to start the program again"; }
sleep 1
kill -0 "$program" 2>/dev/null || { tail -30 "$work/run.log"; fail "the program ended after showing its window"; }
echo "scripts/run.sh: $(grep "shown in" "$work/run.log")"
