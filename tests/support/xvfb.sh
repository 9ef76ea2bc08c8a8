# Sourced by the test scripts that need a real X display.
# start_xvfb FOLDER GEOMETRY: starts an X server of our own in the background,
# which picks a free display itself and writes its number only once it accepts
# connections, so tests running beside ours (or a lock left by a killed server)
# cannot hand us a display nobody answers on. Sets `xvfb` (its pid, for the
# caller's cleanup) and `xvfb_display` (":N"); returns 1 when it cannot start.
start_xvfb() {
  local folder=$1 geometry=$2
  Xvfb -displayfd 3 -nolisten tcp -screen 0 "$geometry" 3>"$folder/display" >"$folder/xvfb.log" 2>&1 &
  xvfb=$!
  for _ in $(seq 1 200); do
    [ -s "$folder/display" ] && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.1
  done
  if [ ! -s "$folder/display" ]; then
    echo "--- X server output"; tail -20 "$folder/xvfb.log"
    return 1
  fi
  xvfb_display=:$(cat "$folder/display")
}
