#!/usr/bin/env bash
# A lab group's whole exercise on a real desktop: the real program on a private X server with a
# window manager (openbox), driven by mouse and keyboard the way students drive it. Questions
# are answered by clicking where they are seen, after checking that the window under the mouse
# is the question itself. The files left behind are read line by line at the end.
#
#   desktop_session_test.sh PROGRAM PICTURE_FOLDER
#
# Exit status: 0 passed, 1 failed, 77 skipped (an X tool or python3 missing).
# On failure it names the step, lists the visible windows and keeps a picture of the screen.
set -uo pipefail

program=${1:?usage: desktop_session_test.sh PROGRAM PICTURE_FOLDER}
shots=${2:?usage: desktop_session_test.sh PROGRAM PICTURE_FOLDER}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=x_windows.sh
source "$here/x_windows.sh"
# shellcheck source=desktop_windows.sh
source "$here/desktop_windows.sh"

for tool in Xvfb openbox xdotool xwd xwininfo python3 timeout; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "Skipped: $tool is not installed."
    exit 77
  fi
done

# The program's own texts.
readonly main_title="VORN Exercise - Skyhollow"
readonly login_title="Student Accounting"
readonly menu_title="Skyhollow"      # Qt names the popup menus after the application
readonly receiver_info="   Aperture: 100 Meters     Beam (HPBW): 0 Deg 41.9'"
readonly student1="Ada Lovelace"
readonly student2="Charles Babbage"
readonly table="7"
readonly object="B0329+54 table 7"
readonly client_height=436 # the main window's area under its menu bar
# A list paints its selected line in the style's highlight colour.
readonly highlight=(48 140 198)
# Button sizes of the message boxes: right-aligned at the bottom, this wide with this gap.
readonly box_button_width=79 box_button_gap=6 box_margin_right=12 box_margin_bottom=11
readonly box_button_height=24

started=$(date +%s%N)
tmp=$(mktemp -d "${TMPDIR:-/tmp}/desktop-session.XXXXXX") || exit 1
work="$tmp/work"
mkdir -p "$work" "$tmp/home" "$tmp/runtime" "$shots" || exit 1
chmod 700 "$tmp/runtime"
rm -f "$shots"/session-*.png "$shots/session-program.log"

xvfb_pid=""
wm_pid=""
program_pid=""
display=""
step="start the X server"
failures=()
picture_count=0

cleanup() {
  stop_process "$program_pid"
  stop_process "$wm_pid"
  stop_process "$xvfb_pid"
  rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

# --- windows ---

mouse_at() {
  [ "$(xdotool getmouselocation --shell | awk -F= '/^X=/ {x = $2} /^Y=/ {y = $2} END {print x, y}')" = "$1 $2" ]
}

# The top-level window under the mouse.
window_under_mouse() { xdotool getmouselocation --shell | awk -F= '/^WINDOW=/ {print $2}'; }

# Moves the mouse to X Y inside a window and tells whether that window is what the mouse is
# over, as a user sees it: no other window may cover the point.
point_at() {
  local id=$1 x=$2 y=$3 wx wy _w _h
  read -r wx wy _w _h < <(geometry "$id") || return 1
  xdotool mousemove $((wx + x)) $((wy + y))
  wait_until 3 mouse_at $((wx + x)) $((wy + y)) || return 1
  [ "$(window_under_mouse)" = "$(frame_of "$id")" ]
}

# Clicks at X Y inside a window (BUTTON 1 left, 3 right; "double" for a double click).
click_at() {
  local id=$1 x=$2 y=$3 button=${4:-1}
  point_at "$id" "$x" "$y" || return 1
  if [ "${5:-}" = double ]; then
    xdotool click --repeat 2 --delay 80 "$button"
  else
    xdotool click "$button"
  fi
}

# The centre of button N (0 = the rightmost) of a message box, as "X Y" inside the box.
box_button() {
  local id=$1 n=$2 _x _y w h
  read -r _x _y w h < <(geometry "$id") || return 1
  echo $((w - box_margin_right - box_button_width / 2 - n * (box_button_width + box_button_gap))) \
    $((h - box_margin_bottom - box_button_height / 2))
}

# Waits for the message box TITLE and clicks its button N (0 = the rightmost), where the user
# sees it. The box must be the window under the mouse; when it is covered, the failure is
# recorded and the box answered with the key KEY instead, so that the exercise can go on.
answer_box() {
  local title=$1 n=$2 key=$3 box x y
  box=$(wait_until 10 window_named "$title") || fail "no question \"$title\""
  read -r x y < <(box_button "$box" "$n")
  if point_at "$box" "$x" "$y"; then
    xdotool click 1
  else
    check_failed "the question \"$title\" is not the window under the mouse at its button" \
      "(under the mouse: $(window_name_of_frame "$(window_under_mouse)"))"
    focus "$box"
    xdotool key "$key"
  fi
  wait_until 5 gone "$title" || fail "the question \"$title\" did not close"
}

# The name of the program window a frame holds, for messages.
window_name_of_frame() {
  local id name
  while read -r id name; do
    if [ "$(frame_of "$id")" = "$1" ]; then
      echo "\"$name\""
      return 0
    fi
  done < <(list_windows)
  echo "a window of no name ($1)"
}

# The main window's File menu opened with the mouse where a user sees it, then the keys
# through its submenus. When another window covers the menu, the failure is recorded and the
# menu opened from the keyboard instead.
file_menu_by_mouse() {
  wait_until 3 no_popups || close_menus
  if point_at "$main" 20 $((menu_bar / 2)); then
    xdotool click 1
  else
    check_failed "the console's File menu is covered" \
      "(under the mouse: $(window_name_of_frame "$(window_under_mouse)"))"
    focus "$main" || return 1
    xdotool key alt+f
  fi
  menu_keys "$@"
}

# Names the step that begins, with the seconds since the start.
begin() {
  step=$1
  local ms=$((($(date +%s%N) - started) / 1000000))
  printf '[%3d.%d s] %s\n' $((ms / 1000)) $((ms % 1000 / 100)) "$step"
}

# --- pictures and failures ---

picture() {
  local name=$1 id=${2:-root}
  picture_count=$((picture_count + 1))
  if [ "$id" = root ]; then
    xwd -silent -root -out "$tmp/$name.xwd" 2>/dev/null || return 1
  else
    xwd -silent -id "$id" -out "$tmp/$name.xwd" 2>/dev/null || return 1
  fi
  python3 "$here/xwd_png.py" "$tmp/$name.xwd" "$shots/session-$name.png" >/dev/null
}

report_screen() {
  if [ -n "$display" ]; then
    echo "Visible windows:" >&2
    list_windows | sed 's/^/  /' >&2
    local name="failure-$((picture_count + 1))"
    picture "$name" && echo "Screen: $shots/session-$name.png" >&2
  fi
}

# A check that failed where the exercise can still go on: recorded, reported at the end.
check_failed() {
  echo "desktop session: FAILED at step \"$step\": $*" >&2
  report_screen
  failures+=("$step: $*")
}

# A failure that ends the exercise.
fail() {
  echo "desktop session: FAILED at step \"$step\": $*" >&2
  report_screen
  if [ -f "$tmp/program.log" ]; then
    cp "$tmp/program.log" "$shots/session-program.log"
    echo "Program output (last lines):" >&2
    tail -n 30 "$tmp/program.log" >&2
  fi
  for failure in "${failures[@]}"; do echo "  also failed: $failure" >&2; done
  echo "The pictures and the program's output are in $shots" >&2
  exit 1
}

# --- the X server, the window manager and the program ---

start_xvfb || fail "Xvfb did not start"

begin "start the window manager"
HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/home/.config" openbox >"$tmp/openbox.log" 2>&1 &
wm_pid=$!
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
if command -v xprop >/dev/null 2>&1; then
  wait_until 10 wm_ready || fail "openbox did not start: $(cat "$tmp/openbox.log")"
else
  wait_until 10 window_named Openbox >/dev/null || fail "openbox did not start"
fi

begin "start the program"
write_lab_options "$work" "$table" || fail "cannot write the options file"
launch_program "$work"
main=$(wait_until 15 window_named "$main_title") || fail "no window \"$main_title\""
read -r _ _ main_width main_height < <(geometry "$main")
menu_bar=$((main_height - client_height))
if [ "$menu_bar" -le 0 ] || [ "$menu_bar" -ge 60 ]; then
  fail "main window is ${main_width}x${main_height}, expected a client area ${client_height} high under a menu bar"
fi

# --- login ---

group="APLACEHOLDER"
name1="$student1"
begin "login: File > Login"
menu_opens "$login_title" "$main" f l || fail "no dialog \"$login_title\""
login=$(window_named "$login_title")

begin "login: Escape on the empty form asks \"No Entry!\", Cancel keeps the form"
focus "$login"
xdotool key Escape
if wait_until 5 window_named "No Entry!" >/dev/null; then
  answer_box "No Entry!" 0 Escape
  wait_until 3 window_named "$login_title" >/dev/null ||
    fail "Cancel on \"No Entry!\" closed the login dialog"
elif gone "$login_title"; then
  check_failed "Escape closed the login dialog without a question (the group is logged in as NOLOG)"
  group="NOLOG"
  name1="*** Student Did Not Log In Properly ***"
else
  fail "Escape on the empty form asked nothing"
fi

if [ "$group" != NOLOG ]; then
  begin "login: names beside the table filled in, then Escape asks \"Login Completed?\", Yes"
  focus "$login"
  # The first name field has the keyboard.
  xdotool type --delay 5 "$student1"
  xdotool key Tab
  xdotool type --delay 5 "$student2"
  picture 01-login "$login"
  xdotool key Escape
  if ! wait_until 5 window_named "Login Completed?" >/dev/null; then
    if gone "$login_title"; then
      check_failed "Escape on the filled form closed the login dialog without a question"
      group="NOLOG"
      name1="*** Student Did Not Log In Properly ***"
    else
      fail "Escape on the filled form asked nothing"
    fi
  else
    answer_box "Login Completed?" 1 alt+y
    wait_until 5 gone "$login_title" || fail "the login dialog did not close"
    group="ALovelac"
  fi
fi
wait_until 5 test -d "$work/Users/$group" || fail "no student folder Users/$group"
folder="$work/Users/$group"

# --- the telescope ---

begin "File > Run > Radio Telescope"
console_region=(0 $((menu_bar + 380)) 300 50)
console_shown() {
  xwd -silent -id "$main" -out "$tmp/console.xwd" 2>/dev/null || return 1
  python3 "$here/xwd_png.py" "$tmp/console.xwd" "$shots/session-02-console.png" \
    "${console_region[@]}" | awk '{ exit !($4 >= 0.98) }'
}
run_telescope() {
  console_shown && return 0
  menu "$main" f r t || return 1
  wait_until 10 console_shown
}
run_telescope || { close_menus && run_telescope; } || fail "the console did not appear"

begin "console: Tracking on, slew rate up"
# "Tracking" 86 x 28 at (314, 270); the rate's up arrow 20 x 18 at (580, 282).
click_at "$main" 357 $((menu_bar + 284)) || fail "the Tracking button is covered"
click_at "$main" 590 $((menu_bar + 291)) || fail "the slew rate's arrow is covered"

begin "\"Hot List\" > View/Select: B0329+54, Confirm Slew"
menu_opens "Select Object for Slew" "$main" l v || fail "no hot list"
focus "$(window_named "Select Object for Slew")"
xdotool key Home Return
answer_box "Confirm Slew" 1 alt+y
begin "the slew reaches B0329+54"
wait_until 60 window_named "Slew Completed" >/dev/null || fail "the slew did not end"
answer_box "Slew Completed" 0 Return

# --- the receivers ---

begin "console > Receiver"
receiver_window() { window_matching "*$receiver_info"; }
click_at "$main" 245 $((menu_bar + 264)) || fail "the Receiver button is covered"
master=$(wait_until 5 receiver_window) || fail "no receiver window"
caption=$(xdotool getwindowname "$master")
[[ "$caption" == "Pulsar B0329+54"* ]] || fail "receiver caption \"$caption\", expected B0329+54 in the beam"

begin "receiver: Add Channel twice"
# "Add Channel" 106 x 24 at (528, 4).
click_at "$master" 581 16 || fail "Add Channel is covered"
channels_at_least() { [ "$(count_matching "*$receiver_info")" -ge "$1" ]; }
wait_until 5 channels_at_least 2 || fail "no second channel"
click_at "$master" 581 16 || fail "Add Channel is covered"
wait_until 5 channels_at_least 3 || fail "no third channel"
picture 03-receivers

begin "receiver: a 2 s sweep, Record on, Receive, Stop"
# The time-scale spin's down arrow at (502, 125) + (0, 10); Record at (528, 86); Mode at (528, 60).
click_at "$master" 511 140 || fail "the time-scale spin is covered"
click_at "$master" 554 97 || fail "Record is covered"
# The Record read-out turns red while a recording runs.
pixel_is() {
  local id=$1 x=$2 y=$3 colour=$4
  xwd -silent -id "$id" -out "$tmp/pixel.xwd" 2>/dev/null &&
    [ "$(python3 "$here/xwd_pixel.py" "$tmp/pixel.xwd" "$x" "$y")" = "$colour" ]
}
click_at "$master" 554 71 || fail "Mode is covered"
wait_until 10 pixel_is "$master" 588 90 "255 0 0" || fail "the recording did not start"
picture 04-recording
click_at "$master" 554 71 || fail "Mode is covered"

begin "end of recording: Identify Recorded Object"
identify=$(wait_until 20 window_named "Identify Recorded Object") || fail "no \"Identify Recorded Object\""
focus "$identify"
type_text "$object"
xdotool key Return
wait_until 5 gone "Identify Recorded Object" || fail "the dialog did not close"

begin "end of recording: \"Save Data Now?\" > Yes, clicked where it is seen"
answer_box "Save Data Now?" 2 alt+y
begin "end of recording: the file dialog in front, B0329.PLR"
save=$(wait_until 10 window_named "Select File Name for Save") || fail "no file dialog"
read -r _ _ w h < <(geometry "$save")
point_at "$save" $((w / 2)) $((h / 2)) ||
  check_failed "the file dialog is not the window under the mouse at its middle" \
    "(under the mouse: $(window_name_of_frame "$(window_under_mouse)"))"
focus "$save"
type_text "$folder/B0329.PLR"
xdotool key Return
wait_until 10 test -s "$folder/B0329.PLR" || fail "no file B0329.PLR"
wait_until 5 gone "Select File Name for Save" || fail "the file dialog did not close"
if window_named "Data Properties" >/dev/null; then
  picture 05-data-properties
  focus "$(window_named "Data Properties")" && xdotool key Return
  wait_until 5 gone "Data Properties" || fail "Data Properties did not close"
fi

# --- the analysis ---

begin "File > Run > Data Analysis, the File menu opened with the mouse"
file_menu_by_mouse r a || fail "the File menu did not open and close"
wait_until 5 window_matching "Analy*" >/dev/null || fail "no analysis window"
analysis=$(window_matching "Analy*")
if wait_until 2 window_named "Data Properties" >/dev/null; then
  focus "$(window_named "Data Properties")" && xdotool key Return
  wait_until 5 gone "Data Properties" || fail "Data Properties did not close"
fi
read -r _ _ a_width a_height < <(geometry "$analysis")

begin "analysis: cursors on the three displays"
# Displays 400 wide at x 21, tops 12, 132 and 257 under the menu bar.
focus "$analysis"
click_at "$analysis" 121 $((menu_bar + 70)) 3 || fail "display 1 is covered"
click_at "$analysis" 321 $((menu_bar + 70)) || fail "display 1 is covered"
click_at "$analysis" 171 $((menu_bar + 190)) || fail "display 2 is covered"
click_at "$analysis" 221 $((menu_bar + 320)) || fail "display 3 is covered"
picture 06-analysis "$analysis"

# Results > Record Current Measurements: one dialog a display with a reading.
record_measurements() {
  local count=$1 comment=$2 n dialog
  menu_opens "Record Current Measurements - Cursor *" "$analysis" r m ||
    fail "no \"Record Current Measurements\" dialog"
  for n in $(seq 1 "$count"); do
    dialog=$(wait_until 5 window_matching "Record Current Measurements - Cursor *") ||
      fail "no dialog for the measurement $n of $count"
    focus "$dialog"
    type_text "$comment $n"
    xdotool key Return
    wait_until 5 gone "$(xdotool getwindowname "$dialog" 2>/dev/null)" || fail "the dialog did not close"
  done
}
begin "analysis: Results > Record Current Measurements"
record_measurements 3 "first"

begin "analysis: Results > Save Recorded Measurements, B0329.CSV"
menu_opens "Select File Name for Data Save" "$analysis" r s || fail "no file dialog"
focus "$(window_named "Select File Name for Data Save")"
type_text "$folder/B0329.CSV"
xdotool key Return
answer_box "Verify Data Save" 1 Return
wait_until 5 test -s "$folder/B0329.CSV" || fail "no file B0329.CSV"

begin "analysis: one more measurement appended to B0329.CSV"
click_at "$analysis" 371 $((menu_bar + 70)) || fail "display 1 is covered"
record_measurements 1 "again"
menu_opens "Select File Name for Data Save" "$analysis" r s || fail "no file dialog"
focus "$(window_named "Select File Name for Data Save")"
type_text "$folder/B0329.CSV"
xdotool key Return
answer_box "Overwrite Existing File?" 1 alt+n
answer_box "Verify Data Save" 1 Return

# --- help ---

begin "Help > On Help"
menu_opens "Help - On Help" "$main" h h || fail "no help window \"Help - On Help\""
help=$(window_named "Help - On Help")

# The band of pixel rows of the help window's selected line, "TOP BOTTOM", or nothing.
selected_band() {
  xwd -silent -id "$help" -out "$tmp/help.xwd" 2>/dev/null || return 1
  python3 "$here/highlight_rows.py" "$tmp/help.xwd" "${highlight[@]}" 100
}
begin "help: Topic > Search Text \"Following Links\""
menu_opens "Find Help Item" "$help" t s || fail "no dialog \"Find Help Item\""
focus "$(window_named "Find Help Item")"
type_text "Following Links"
xdotool key Return
wait_until 5 gone "Find Help Item" || fail "the search dialog did not close"
band=$(wait_until 5 selected_band) || true
[ -n "$band" ] || fail "no line of the help text is selected after the search"
picture 07-help-search "$help"
begin "help: the search hit is still selected seconds later, the window active again"
focus "$help"
sleep 2 # what the student sees a moment later
later=$(selected_band) || true
picture 08-help-search-later "$help"
[ "$later" = "$band" ] ||
  check_failed "the selected line moved from rows \"$band\" to \"${later:-none}\""

begin "help: a double click on the related topic \"Following Links and Going Back\""
read -r top bottom <<<"$band"
read -r _ _ h_width _ < <(geometry "$help")
click_at "$help" $((h_width / 4)) $(((top + bottom) / 2)) 1 double || fail "the help window is covered"
if ! wait_until 5 window_named "Help - Following Links and Going Back" >/dev/null; then
  check_failed "the link did not open its topic (the window is \"$(xdotool getwindowname "$help")\")"
else
  begin "help: Back returns to the first topic read"
  help=$(window_named "Help - Following Links and Going Back")
  # "Back" is the menu bar's second entry, after "Topic".
  click_at "$help" 70 $((menu_bar / 2)) || fail "the help window's Back is covered"
  wait_until 5 window_named "Help - On Help" >/dev/null ||
    check_failed "Back did not return to \"On Help\" (the window is \"$(xdotool getwindowname "$help" 2>/dev/null)\")"
fi
picture 09-help-link

# --- the end ---

begin "File > Exit with the mouse, the reminder > OK"
file_menu_by_mouse x || fail "the File menu did not open and close"
answer_box "** Exercise Finished? **" 1 Return
ended() { ! kill -0 "$program_pid" 2>/dev/null; }
program_end=$program_pid
program_pid=""
wait_until 10 ended || fail "the program did not end"
wait "$program_end" 2>/dev/null

# --- the files left behind ---

# The lines of a file, with the CR LF line ends checked and removed.
crlf_lines() {
  local file=$1
  if grep -q $'[^\r]$' "$file" || [ "$(tail -c 1 "$file" | od -An -c | tr -d ' ')" != '\n' ]; then
    fail "$file has lines that do not end in CR LF"
  fi
  mapfile -t lines < <(sed 's/\r$//' "$file")
}
expect_line() {
  local n=$1 pattern=$2 what=$3
  # shellcheck disable=SC2053
  [[ "${lines[$n]-<no line>}" == $pattern ]] ||
    fail "$what, line $((n + 1)) is \"${lines[$n]-<no line>}\", expected \"$pattern\""
}

begin "the recorded data file B0329.PLR"
crlf_lines "$folder/B0329.PLR"
expect_line 0 "'$object',100,2" "B0329.PLR"
[[ "${lines[1]}" =~ ^[0-9]+\.[0-9]{2},[0-9]+\.[0-9]{2},[0-9]+\.[0-9]{2}$ ]] ||
  fail "B0329.PLR, line 2 \"${lines[1]}\" does not hold three frequencies"
expect_line 2 "1.000,1.000,1.000" "B0329.PLR"
[[ "${lines[3]}" =~ ^[0-9]{5}\.[0-9]+,0\.00500$ ]] ||
  fail "B0329.PLR, line 4 \"${lines[3]}\" is not the epoch and the 5 ms sample interval"
points=$((${#lines[@]} - 4))
[ "$points" -ge 401 ] && [ $(((points - 1) % 400)) -eq 0 ] ||
  fail "B0329.PLR holds $points points, expected whole sweeps of 400 and one"
for ((i = 4; i < ${#lines[@]}; i++)); do
  [[ "${lines[$i]}" =~ ^-?[0-9]+\.[0-9]{3},-?[0-9]+\.[0-9]{3},-?[0-9]+\.[0-9]{3}$ ]] ||
    fail "B0329.PLR, line $((i + 1)) \"${lines[$i]}\" is not three samples"
done

begin "the measurements file B0329.CSV"
crlf_lines "$folder/B0329.CSV"
expect_line 0 '"[0-9][0-9]/[0-9][0-9]/20[0-9][0-9]","[0-9][0-9]:[0-9][0-9]:[0-9][0-9]"' B0329.CSV
if [ "$group" = NOLOG ]; then
  expect_line 1 '"Table Number: *"' B0329.CSV
else
  expect_line 1 "\"Table Number: $table\"" B0329.CSV
fi
expect_line 2 "" B0329.CSV
expect_line 3 "\"$name1\"" B0329.CSV
header=$(grep -c '^"Object",' "$folder/B0329.CSV")
[ "$header" -eq 1 ] || fail "B0329.CSV holds the column header $header times"
row=$(grep -n '^"Object",' "$folder/B0329.CSV" | cut -d: -f1)
expected=("first 1" "first 2" "first 3" "again 1")
measurements=("${lines[@]:$row}")
[ "${#measurements[@]}" -eq "${#expected[@]}" ] ||
  fail "B0329.CSV holds ${#measurements[@]} lines of measurements, expected ${#expected[@]}:$(printf '\n  %s' "${measurements[@]}")"
for i in "${!expected[@]}"; do
  [[ "${measurements[$i]}" == "\"$object\","*",\"${expected[$i]}\",$points,5.00,100" ]] ||
    fail "B0329.CSV, measurement $((i + 1)) is \"${measurements[$i]}\", expected the comment \"${expected[$i]}\" and $points points"
done

begin "the log VORNLOG.LOG"
crlf_lines "$work/VORNLOG.LOG"
expect_line 0 "Login: VORN_PLS" VORNLOG.LOG
expect_line 1 "Date: [0-9][0-9]-[0-9][0-9]-20[0-9][0-9]" VORNLOG.LOG
expect_line 2 "Time: [ 0-9][0-9]:[0-9][0-9]:[0-9][0-9].[0-9][0-9]" VORNLOG.LOG
expect_line 3 "Name1: $name1" VORNLOG.LOG
if [ "$group" != NOLOG ]; then
  expect_line 4 "Name2: $student2" VORNLOG.LOG
  expect_line 7 "Table: $table" VORNLOG.LOG
fi
expect_line 8 "EndLogin: VORN_PLS" VORNLOG.LOG
expect_line 9 "Logout: VORN_PLS" VORNLOG.LOG
expect_line 17 "Elapsed Time: *" VORNLOG.LOG
expect_line 18 "EndLogout: VORN_PLS" VORNLOG.LOG
[ "${#lines[@]}" -eq 19 ] || fail "VORNLOG.LOG holds ${#lines[@]} lines, expected one login and one logout"

begin "the end"
if [ "${#failures[@]}" -gt 0 ]; then
  echo "desktop session: the exercise ran to its end, but these steps failed:" >&2
  for failure in "${failures[@]}"; do echo "  $failure" >&2; done
  exit 1
fi
elapsed=$((($(date +%s%N) - started) / 1000000))
echo "Passed in $((elapsed / 1000)).$(printf '%03d' $((elapsed % 1000))) s; pictures in $shots"
