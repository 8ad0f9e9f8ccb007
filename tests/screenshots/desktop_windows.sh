# Window helpers of the scripts that drive the real program under a window manager (sourced,
# not run): finding the program's windows by name, their place on the screen, focus, menus and
# typing; the lab's options and the program's start. Needs x_windows.sh sourced first and
# menu_title (the name Qt gives popup menus); starting the program also program, display, tmp.

desktop_windows_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# Visible top-level windows with a name, as "id name" lines: the ids that xdotool finds visible,
# named from one listing of the whole window tree.
list_windows() {
  local visible id name
  visible=$(for id in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
    printf '0x%x\n' "$id"
  done)
  xwininfo -root -tree 2>/dev/null | awk -v ids="$visible" '
    BEGIN { n = split(ids, list, "\n"); for (i = 1; i <= n; i++) shown[list[i]] = 1 }
    # Top-level windows only: children of the root (menus) and of the frames of the window
    # manager; the native child windows inside a program window are left out.
    ($1 in shown) && match($0, /^ *0x[0-9a-f]+ "/) && match($0, /^ */) && RLENGTH <= 8 {
      match($0, /^ *0x[0-9a-f]+ "/)
      rest = substr($0, RLENGTH + 1)
      end = index(rest, "\": (")
      if (end == 0) end = index(rest, "\":")
      if (end > 1) print $1, substr(rest, 1, end - 1)
    }' | while read -r id name; do printf '%d %s\n' "$id" "$name"; done
}

# The id of a visible window whose name matches a shell pattern.
window_matching() {
  local id name
  while read -r id name; do
    # shellcheck disable=SC2053
    if [[ "$name" == $1 ]]; then
      echo "$id"
      return 0
    fi
  done < <(list_windows)
  return 1
}

count_matching() {
  local id name n=0
  while read -r id name; do
    # shellcheck disable=SC2053
    [[ "$name" == $1 ]] && n=$((n + 1))
  done < <(list_windows)
  echo "$n"
}

gone() { ! window_named "$1" >/dev/null; }
popups_at_least() { [ "$(count_matching "$menu_title")" -ge "$1" ]; }
no_popups() { [ "$(count_matching "$menu_title")" -eq 0 ]; }

# Absolute position and size of a window's inside: "X Y WIDTH HEIGHT".
geometry() {
  xwininfo -id "$1" 2>/dev/null | awk '
    /Absolute upper-left X:/ {x = $NF} /Absolute upper-left Y:/ {y = $NF}
    /^ *Width:/ {w = $NF} /^ *Height:/ {h = $NF}
    END { if (w == "") exit 1; print x, y, w, h }'
}

# The top-level window (the window manager's frame) that holds a window.
frame_of() {
  local id=$1 info parent depth
  for depth in 1 2 3 4 5 6; do
    info=$(xwininfo -tree -id "$id" 2>/dev/null) || return 1
    parent=$(awk '/Parent window id:/ {print $4}' <<<"$info")
    case "$parent" in "" | 0x0) return 1 ;; esac
    if grep -q 'Parent window id:.*(the root window)' <<<"$info"; then
      printf '%d\n' "$id"
      return 0
    fi
    id=$parent
  done
  return 1
}

focus() {
  timeout 5 xdotool windowactivate --sync "$1" 2>/dev/null ||
    timeout 5 xdotool windowfocus --sync "$1" 2>/dev/null
}

# With a menu just opened: the keys through its submenus, the last key choosing. Succeeds when
# every submenu opened and all of them closed again.
menu_keys() {
  local n=1 key
  wait_until 3 popups_at_least 1 || return 1
  for key in "${@:1:$#-1}"; do
    xdotool key "$key"
    n=$((n + 1))
    wait_until 3 popups_at_least "$n" || return 1
  done
  xdotool key "${!#}"
  wait_until 3 no_popups
}

# Opens a menu of a window with alt+KEY, then the keys through its submenus; the last key
# chooses. Succeeds when every menu opened and closed again.
menu() {
  local id=$1
  shift
  # A menu closed a moment ago may still be on the screen; the count starts without it.
  wait_until 3 no_popups || close_menus
  focus "$id" || return 1
  xdotool key "alt+$1"
  shift
  menu_keys "$@"
}

# A menu command that opens the window matching PATTERN; tries up to three times.
menu_opens() {
  local pattern=$1 attempt
  shift
  for attempt in 1 2 3; do
    window_matching "$pattern" >/dev/null && return 0
    if menu "$@" && wait_until 5 window_matching "$pattern" >/dev/null; then return 0; fi
    close_menus
  done
  return 1
}

# Types text into the window that has the keyboard, after choosing what the field holds.
type_text() {
  xdotool key ctrl+a
  xdotool type --delay 5 "$1"
}

# Writes FOLDER/PLSROPTS.INI: the options of a fresh installation with the lab table TABLE, which
# the login dialog shows filled in.
write_lab_options() {
  python3 - "$desktop_windows_dir/../settings/fixtures/default_PLSROPTS.INI" \
    "$1/PLSROPTS.INI" "$2" <<'EOF'
import sys
options = bytearray(open(sys.argv[1], "rb").read())
table = sys.argv[3].encode("ascii")
options[1713:1718] = bytes([len(table)]) + table.ljust(4, b"\0")  # TableNumber, capacity 4
open(sys.argv[2], "wb").write(options)
EOF
}

# Starts the program in FOLDER on the private X server, away from the desktop settings of whoever
# runs the script and without a sound server; its output goes to $tmp/program.log. Sets
# program_pid.
launch_program() {
  (
    cd "$1" && exec env -u SESSION_MANAGER -u WAYLAND_DISPLAY -u QT_QPA_PLATFORMTHEME \
      -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME -u QT_STYLE_OVERRIDE \
      -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS -u QT_AUTO_SCREEN_SCALE_FACTOR \
      DISPLAY="$display" QT_QPA_PLATFORM=xcb HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/runtime" \
      LC_ALL=C.UTF-8 PULSE_SERVER="unix:$tmp/runtime/no-sound-server" "$program"
  ) >"$tmp/program.log" 2>&1 &
  program_pid=$!
}
