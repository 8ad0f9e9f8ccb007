# Window helpers shared by the tests of the real program on a private X server (sourced, not
# run). The sourcing script defines list_windows ("id name" lines of the visible top-level
# windows), no_popups, program_pid (the program, or empty before it starts) and tmp (its scratch
# folder).

stop_process() {
  local pid=$1 tenths=0
  [ -n "$pid" ] || return 0
  kill "$pid" 2>/dev/null
  while kill -0 "$pid" 2>/dev/null && [ "$tenths" -lt 30 ]; do
    sleep 0.1
    tenths=$((tenths + 1))
  done
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
}

# The id of a visible window with exactly this name.
window_named() {
  local id name
  while read -r id name; do
    if [ "$name" = "$1" ]; then
      echo "$id"
      return 0
    fi
  done < <(list_windows)
  return 1
}

# Runs a command every tenth of a second until it succeeds or the seconds run out; prints the
# command's output of its successful run. Gives up at once when the program has ended.
wait_until() {
  local seconds=$1
  shift
  local end=$(($(date +%s%N) + seconds * 1000000000))
  while true; do
    "$@" && return 0
    [ "$(date +%s%N)" -lt "$end" ] || return 1
    if [ -n "$program_pid" ] && ! kill -0 "$program_pid" 2>/dev/null; then
      echo "The program has ended." >&2
      return 1
    fi
    sleep 0.1
  done
}

# Closes menus left open by a try that went wrong.
close_menus() {
  local presses=0
  while ! no_popups && [ "$presses" -lt 3 ]; do
    xdotool key Escape
    presses=$((presses + 1))
    sleep 0.2
  done
}

# Starts a private X server on a free display, with its log in $tmp/xvfb.log, and points
# DISPLAY (and display) at it; sets xvfb_pid. Fails, with the log on stderr, when the server
# does not come up.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
    3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
  xvfb_pid=$!
  if ! wait_until 15 grep -qx '[0-9][0-9]*' "$tmp/display"; then
    cat "$tmp/xvfb.log" >&2
    return 1
  fi
  display=":$(head -n 1 "$tmp/display")"
  export DISPLAY="$display"
}
