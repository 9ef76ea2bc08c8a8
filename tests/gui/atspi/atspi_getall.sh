#!/usr/bin/env bash
# A screen reader's reading of the whole program over AT-SPI must not crash it.
# Runs the program with its accessibility bridge on, in a private D-Bus session,
# and reads every accessible object with tests/gui/atspi/atspi_client.py.
# Skipped (exit 77) when the buses or the Python D-Bus binding are missing.
set -u
here=$(cd "$(dirname "$0")" && pwd)
python=/usr/bin/python3
if ! command -v dbus-run-session >/dev/null || ! command -v Xvfb >/dev/null || [ ! -x /usr/libexec/at-spi-bus-launcher ] ||
   ! "$python" -c 'import dbus' 2>/dev/null; then
  echo "SKIP: needs Xvfb, dbus-run-session, at-spi2-core and python3-dbus (scripts/install-deps.sh)"
  exit 77
fi
# The bridge exists only on a real display server: the X one of xvfb.
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1

# Inside the private session: the program in the background, the client, then
# the program must still be running.
if [ "${1:-}" = --inner ]; then
  "$program" >"$work/program.log" 2>&1 &
  pid=$!
  timeout 60 "$python" "$here/atspi_client.py" "Velmar 2015"
  rc=$?
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid"
    echo "FAIL: the program ended with status $?"
    rc=1
  else
    kill "$pid"
    wait "$pid" 2>/dev/null
  fi
  exit $rc
fi

program=$1
work=$(mktemp -d)
xvfb=
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
export HOME=$work XDG_RUNTIME_DIR=$work XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config
export program python work

# Our own X server (tests/support/xvfb.sh).
source "$here/../../support/xvfb.sh"
start_xvfb "$work" 1280x1024x24 || { echo "SKIP: the X server could not start"; exit 77; }
export DISPLAY=$xvfb_display
unset XAUTHORITY

timeout 120 dbus-run-session -- bash "$here/$(basename "$0")" --inner 2>"$work/session.log"
rc=$?
if [ $rc -ne 0 ]; then
  echo "--- program output"; cat "$work/program.log"
  echo "--- session output"; tail -20 "$work/session.log"
  if grep -q 'Failed to start message bus\|Could not connect' "$work/session.log"; then
    echo "SKIP: the private D-Bus session could not start"
    exit 77
  fi
fi
exit $rc
