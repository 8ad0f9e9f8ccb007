# A sound server for the tests (sourced, not run). The pulse-sound tests play through a real
# sound server; when none is running, lab_start_sound_server starts a PulseAudio server of our
# own with a null output "lab" as the default, and lab_stop_sound_server stops it again. Where it
# cannot start, those tests skip themselves.

lab_sound_server_started=0
lab_sound_runtime_dir=""

lab_stop_sound_server() {
  if [ "$lab_sound_server_started" -eq 1 ]; then
    pulseaudio -k >/dev/null 2>&1 || true
    local i
    for i in $(seq 50); do
      pulseaudio --check >/dev/null 2>&1 || break
      sleep 0.1
    done
    lab_sound_server_started=0
  fi
  if [ -n "$lab_sound_runtime_dir" ]; then
    rm -rf "$lab_sound_runtime_dir"
    lab_sound_runtime_dir=""
  fi
}

lab_start_sound_server() {
  command -v pulseaudio >/dev/null 2>&1 && command -v pactl >/dev/null 2>&1 || return 0
  pactl info >/dev/null 2>&1 && return 0
  if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    # The server needs a private folder for its socket.
    lab_sound_runtime_dir="$(mktemp -d)"
    export XDG_RUNTIME_DIR="$lab_sound_runtime_dir"
  fi
  if ! pulseaudio -D --exit-idle-time=-1 >/dev/null 2>&1 &&
     ! pulseaudio --start --exit-idle-time=-1 >/dev/null 2>&1; then
    echo "PulseAudio could not start: the sound device tests will be skipped." >&2
    return 0
  fi
  lab_sound_server_started=1
  local i
  for i in $(seq 50); do
    pactl info >/dev/null 2>&1 && break
    sleep 0.1
  done
  if pactl load-module module-null-sink sink_name=lab >/dev/null 2>&1; then
    pactl set-default-sink lab >/dev/null 2>&1 || true
  fi
}
