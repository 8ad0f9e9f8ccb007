#!/usr/bin/env bash
# Drives the real program on a private X server the way a student would: logs in, starts the
# radio telescope, opens the receiver and the data analysis. Checks that each window comes up
# with its caption and shows something, and keeps a picture of each for a person to look at.
#
#   screenshot_test.sh PROGRAM PICTURE_FOLDER
#
# Exit status: 0 passed, 1 failed, 77 skipped (Xvfb, xdotool, xwd or python3 missing).
set -uo pipefail

program=${1:?usage: screenshot_test.sh PROGRAM PICTURE_FOLDER}
shots=${2:?usage: screenshot_test.sh PROGRAM PICTURE_FOLDER}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=x_windows.sh
source "$here/x_windows.sh"

for tool in Xvfb xdotool xwd python3 timeout; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "Skipped: $tool is not installed."
    exit 77
  fi
done

# The program's own texts.
readonly main_title="VORN Exercise - Skyhollow"
readonly login_title="Student Accounting"
readonly question_title="Login Completed?"
readonly analysis_title="Analyze Current Data"
readonly no_data_title="No Current Data to Analyze"
# The receiver's caption: what is in the beam (it depends on the sky at the zenith now), then
# the dish and its beam width for the default options.
readonly receiver_info="   Aperture: 100 Meters     Beam (HPBW): 0 Deg 41.9'"
readonly menu_title="Skyhollow"      # Qt names the popup menus after the application
readonly student="Ada Lovelace"
readonly student_id="ALovelac"
readonly client_height=436           # the main window's area under its menu bar
readonly min_colours=16              # fewer and the window shows next to nothing

started=$(date +%s%N)
tmp=$(mktemp -d "${TMPDIR:-/tmp}/screenshots.XXXXXX") || exit 1
work="$tmp/work"
mkdir -p "$work" "$tmp/home" "$tmp/runtime" "$shots" || exit 1
chmod 700 "$tmp/runtime"
rm -f "$shots"/*.png "$shots/program.log"

xvfb_pid=""
program_pid=""
display=""
step="start the X server"

cleanup() {
  stop_process "$program_pid"
  stop_process "$xvfb_pid"
  rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

# --- windows ---

# Visible top-level windows as "id name" lines.
list_windows() {
  local id
  for id in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
    printf '%s %s\n' "$id" "$(xdotool getwindowname "$id" 2>/dev/null)"
  done
}


count_named() {
  local id name n=0
  while read -r id name; do
    [ "$name" = "$1" ] && n=$((n + 1))
  done < <(list_windows)
  echo "$n"
}

gone() { ! window_named "$1" >/dev/null; }

popups_at_least() { [ "$(count_named "$menu_title")" -ge "$1" ]; }
no_popups() { [ "$(count_named "$menu_title")" -eq 0 ]; }

# The receiver is the window whose caption ends in the dish and beam; what comes before names
# the pulsar in the beam or says there is none.
receiver_window() {
  local id name
  while read -r id name; do
    if [[ "$name" == *"$receiver_info" ]]; then
      echo "$id"
      return 0
    fi
  done < <(list_windows)
  return 1
}


focus() {
  timeout 5 xdotool windowraise "$1" 2>/dev/null
  timeout 5 xdotool windowfocus --sync "$1" 2>/dev/null
}

# The File menu of the main window, then the keys through its submenus; the last key chooses.
# Succeeds when every menu opened and closed again.
file_menu() {
  local main n=1 key
  main=$(window_named "$main_title") || return 1
  focus "$main" || return 1
  xdotool key alt+f
  wait_until 3 popups_at_least 1 || return 1
  for key in "${@:1:$#-1}"; do
    xdotool key "$key"
    n=$((n + 1))
    wait_until 3 popups_at_least "$n" || return 1
  done
  xdotool key "${!#}"
  wait_until 3 no_popups
}


# Tries an action up to three times; the action checks its own outcome.
with_retries() {
  local attempt
  for attempt in 1 2 3; do
    "$@" && return 0
    if [ "$attempt" -lt 3 ]; then close_menus; fi
  done
  return 1
}

# --- pictures ---

# Dumps a window into PICTURE_FOLDER/NAME.png; sets shot_colours (distinct colours) and, with
# a region X Y W H, shot_share (share of the region's most common colour).
shot_colours=0
shot_share=0
capture() {
  local id=$1 name=$2
  shift 2
  local result
  xwd -silent -id "$id" -out "$tmp/$name.xwd" 2>/dev/null || return 1
  result=$(python3 "$here/xwd_png.py" "$tmp/$name.xwd" "$shots/$name.png" "$@") || return 1
  read -r _ _ shot_colours shot_share <<<"$result"
  shot_share=${shot_share:-0}
}

# Captures until the picture shows more than a blank window.
capture_filled() { capture "$@" && [ "$shot_colours" -ge "$min_colours" ]; }

fail() {
  echo "screenshots: FAILED at step \"$step\": $*" >&2
  if [ -n "$display" ]; then
    echo "Visible windows:" >&2
    list_windows | sed 's/^/  /' >&2
    if xwd -silent -root -out "$tmp/failure-screen.xwd" 2>/dev/null; then
      python3 "$here/xwd_png.py" "$tmp/failure-screen.xwd" "$shots/failure-screen.png" >/dev/null
    fi
  fi
  if [ -f "$tmp/program.log" ]; then
    cp "$tmp/program.log" "$shots/program.log"
    echo "Program output (last lines):" >&2
    tail -n 30 "$tmp/program.log" >&2
  fi
  echo "The pictures taken so far, the whole screen and the program's output are in $shots" >&2
  exit 1
}

# Checks a window's caption and keeps its picture; the picture must show something.
check_window() {
  local id=$1 name=$2 expected=$3 caption
  caption=$(xdotool getwindowname "$id" 2>/dev/null)
  [ "$caption" = "$expected" ] || fail "caption is \"$caption\", expected \"$expected\""
  focus "$id"
  wait_until 10 capture_filled "$id" "$name" ||
    fail "the window shows next to nothing ($shot_colours colours in $shots/$name.png)"
}

# --- the X server and the program ---

# Xvfb picks a free display and writes its number to fd 3 once it accepts clients.
start_xvfb || fail "Xvfb did not start"

# The working folder takes the options file, the log and the students' folders; the program
# draws through X here, not offscreen as the other tests do.
step="start the program"
(
  cd "$work" && exec env -u SESSION_MANAGER -u WAYLAND_DISPLAY -u QT_QPA_PLATFORMTHEME \
    -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME -u QT_STYLE_OVERRIDE \
    DISPLAY="$display" QT_QPA_PLATFORM=xcb HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/runtime" \
    LC_ALL=C.UTF-8 PULSE_SERVER="unix:$tmp/runtime/no-sound-server" "$program"
) >"$tmp/program.log" 2>&1 &
program_pid=$!
main=$(wait_until 15 window_named "$main_title") || fail "no window \"$main_title\""
read -r main_width main_height < <(xdotool getwindowgeometry --shell "$main" |
  awk -F= '/^WIDTH=/{w=$2} /^HEIGHT=/{h=$2} END{print w, h}')
menu_bar=$((main_height - client_height))
if [ "$menu_bar" -le 0 ] || [ "$menu_bar" -ge 60 ]; then
  fail "main window is ${main_width}x${main_height}, expected a client area ${client_height} high under a menu bar"
fi

# --- File > Login ---

step="File > Login"
open_login() {
  window_named "$login_title" >/dev/null && return 0
  file_menu l || return 1
  wait_until 5 window_named "$login_title" >/dev/null
}
with_retries open_login || fail "no dialog \"$login_title\""
login=$(window_named "$login_title")
focus "$login" || fail "cannot give the login dialog the keyboard"
# The first name field has the focus; the lab table is four fields on.
xdotool type --delay 5 "$student"
xdotool key Tab Tab Tab Tab ctrl+a
xdotool type --delay 5 "7"
check_window "$login" 1-login "$login_title"

step="Login > OK, \"$question_title\" > Yes"
press_ok() {
  window_named "$question_title" >/dev/null && return 0
  focus "$login" && xdotool key Return
  wait_until 5 window_named "$question_title" >/dev/null
}
with_retries press_ok || fail "no question \"$question_title\""
answer_yes() {
  local box
  box=$(window_named "$question_title") || return 0
  focus "$box" && xdotool key alt+y
  wait_until 5 gone "$login_title"
}
with_retries answer_yes || fail "the login dialog did not close"
wait_until 5 test -d "$work/Users/$student_id" ||
  fail "no student folder Users/$student_id in the working folder"
[ -f "$work/VORNLOG.LOG" ] || fail "no log VORNLOG.LOG in the working folder"

# --- File > Run > Radio Telescope ---

step="File > Run > Radio Telescope"
# The console is up when the strip under the declination display is plain panel; the title
# picture in its place is anything but plain.
console_region=(0 $((menu_bar + 380)) 300 50)
console_shown() {
  capture "$main" 2-console "${console_region[@]}" &&
    awk -v share="$shot_share" 'BEGIN { exit !(share >= 0.98) }'
}
run_telescope() {
  console_shown && return 0
  file_menu r t || return 1
  wait_until 10 console_shown
}
with_retries run_telescope || fail "the console did not appear (see $shots/2-console.png)"
check_window "$main" 2-console "$main_title"

# --- the console's Receiver button ---

step="console > Receiver"
open_receiver() {
  receiver_window >/dev/null && return 0
  # The Receiver button: 110 x 28 at (190, 250) of the console, under the menu bar.
  xdotool mousemove --window "$main" 245 $((menu_bar + 264)) click 1
  wait_until 5 receiver_window >/dev/null
}
if ! with_retries open_receiver; then
  fail "no receiver window with a caption ending in \"$receiver_info\""
fi
receiver=$(receiver_window)
receiver_caption=$(xdotool getwindowname "$receiver")
in_beam=${receiver_caption%"$receiver_info"}
if [ "$in_beam" != "No Pulsar in Beam!" ] && ! [[ "$in_beam" =~ ^Pulsar\ [^\ ]+$ ]]; then
  fail "receiver caption \"$receiver_caption\" does not start with \"No Pulsar in Beam!\" or \"Pulsar <name>\""
fi
check_window "$receiver" 3-receiver "$receiver_caption"

# --- File > Run > Data Analysis ---

step="File > Run > Data Analysis"
open_analysis() {
  window_named "$analysis_title" >/dev/null && return 0
  file_menu r a || return 1
  wait_until 5 window_named "$analysis_title" >/dev/null
}
with_retries open_analysis || fail "no window \"$analysis_title\""
analysis=$(window_named "$analysis_title")
# With nothing recorded the analysis says so when it comes up.
step="\"$no_data_title\" > OK"
if ! wait_until 5 window_named "$no_data_title" >/dev/null; then
  focus "$analysis"
  wait_until 5 window_named "$no_data_title" >/dev/null || fail "no message \"$no_data_title\""
fi
dismiss_no_data() {
  local box
  box=$(window_named "$no_data_title") || return 0
  focus "$box" && xdotool key Return
  wait_until 5 gone "$no_data_title"
}
with_retries dismiss_no_data || fail "the message did not close"
step="File > Run > Data Analysis"
check_window "$analysis" 4-analysis "$analysis_title"

step="the end"
kill -0 "$program_pid" 2>/dev/null || fail "the program is no longer running"
elapsed=$((($(date +%s%N) - started) / 1000000))
echo "Passed in $((elapsed / 1000)).$(printf '%03d' $((elapsed % 1000))) s; pictures in $shots:"
for picture in "$shots"/*.png; do echo "  $(basename "$picture")"; done
