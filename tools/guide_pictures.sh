#!/usr/bin/env bash
# Makes every picture the guides show (docs/*.png) from the real program: starts its own X
# server with the openbox window manager, drives the program with xdotool through a student's
# exercise and an instructor's visit to the options, and writes each picture under the name the
# guides use. Look at the pictures before committing them.
#
#   tools/guide_pictures.sh [BUILD_FOLDER [PICTURE_FOLDER]]
#
# BUILD_FOLDER defaults to build/ (the program is its program/radiolab), PICTURE_FOLDER to docs/.
# The cursors of the analysis pictures go on the pulses found in the recording just made; the
# student guide quotes their times, which are the same in every recording of B0329+54 with 4 s
# sweeps (the pulse buffer starts half a period before a pulse). Takes about two minutes.
# Needs Xvfb, openbox, xdotool, xwd, xwininfo, xprop and python3; with ImageMagick's import
# (package imagemagick) a dialog lying wholly over another one is pictured too.
set -uo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
screens="$root/tests/screenshots"
build=$(cd "${1:-$root/build}" && pwd) || exit 1
docs=$(cd "${2:-$root/docs}" && pwd) || exit 1
program="$build/program/radiolab"
[ -x "$program" ] || { echo "No program $program: build the target radiolab first." >&2; exit 1; }
for tool in Xvfb openbox xdotool xwd xwininfo xprop python3; do
  command -v "$tool" >/dev/null 2>&1 || { echo "$tool is not installed." >&2; exit 1; }
done
# shellcheck source=tests/screenshots/x_windows.sh
source "$screens/x_windows.sh"
# shellcheck source=tests/screenshots/desktop_windows.sh
source "$screens/desktop_windows.sh"

# The program's own texts.
readonly main_title="VORN Exercise - Skyhollow"
readonly menu_title="Skyhollow" # Qt names the popup menus after the application
readonly instructor="Okjjlyuqnu" password="QUOB"
readonly client_height=436      # the main window's area under its menu bar
# Button sizes of the message boxes: right-aligned at the bottom, this wide with this gap.
readonly box_button_width=79 box_button_gap=6 box_margin_right=12 box_margin_bottom=11
readonly box_button_height=24

tmp=$(mktemp -d "${TMPDIR:-/tmp}/guide-pictures.XXXXXX") || exit 1
xvfb_pid="" wm_pid="" program_pid="" display="" step="start"
made=()

cleanup() {
  stop_process "$program_pid"
  stop_process "$wm_pid"
  stop_process "$xvfb_pid"
  rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

fail() {
  echo "guide pictures: FAILED at \"$step\": $*" >&2
  if [ -n "$display" ]; then
    echo "Visible windows:" >&2
    list_windows | sed 's/^/  /' >&2
    xwd -silent -root -out "$tmp/failure.xwd" 2>/dev/null &&
      python3 "$screens/xwd_png.py" "$tmp/failure.xwd" "$tmp/../guide-pictures-failure.png" >/dev/null &&
      echo "Screen: $tmp/../guide-pictures-failure.png" >&2
  fi
  [ -f "$tmp/program.log" ] && tail -n 20 "$tmp/program.log" >&2
  exit 1
}

begin() {
  step=$1
  echo "  $step"
}

# --- windows (the rest are in tests/screenshots/desktop_windows.sh) ---

# Clicks at X Y inside a window (BUTTON 1 left, 3 right).
click_at() {
  local id=$1 x=$2 y=$3 button=${4:-1} wx wy _w _h
  read -r wx wy _w _h < <(geometry "$id") || return 1
  xdotool mousemove $((wx + x)) $((wy + y)) click "$button"
  sleep 0.15
}

# Waits for the message box TITLE and presses its button N (0 = the rightmost).
answer_box() {
  local title=$1 n=$2 box _x _y w h
  box=$(wait_until 10 window_named "$title") || fail "no question \"$title\""
  read -r _x _y w h < <(geometry "$box")
  click_at "$box" $((w - box_margin_right - box_button_width / 2 - n * (box_button_width + box_button_gap))) \
    $((h - box_margin_bottom - box_button_height / 2))
  wait_until 5 gone "$title" || fail "the question \"$title\" did not close"
}

# Opens menus and leaves them open: alt+KEY, then the keys through the submenus.
open_menus() {
  local id=$1 n=1 key
  shift
  wait_until 3 no_popups || close_menus
  focus "$id" || return 1
  xdotool key "alt+$1"
  shift
  wait_until 3 popups_at_least 1 || return 1
  for key in "$@"; do
    xdotool key "$key"
    n=$((n + 1))
    wait_until 3 popups_at_least "$n" || return 1
  done
  sleep 0.3
}

# --- pictures ---

# The screen as the user sees it. A dump of the root shows some program windows black (xwd
# reads the program's windows through their own colour map, and a window wholly inside another
# one comes out black), so each program window and each open menu is dumped by itself and laid
# over the root's picture in stacking order.
# Writes SCREEN.txt: the dumps and their places, for compose.
snapshot() {
  local id x y _w _h list=() n=0
  xwd -silent -root -out "$tmp/root.xwd" || fail "no picture of the screen"
  read -r -a list < <(xprop -root _NET_CLIENT_LIST_STACKING 2>/dev/null |
    sed -e 's/.*# //' -e 's/,/ /g')
  : >"$tmp/layers.txt"
  for id in "${list[@]}" $(list_windows | awk -v m="$menu_title" '$2 == m && NF == 2 {print $1}'); do
    xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' || continue
    read -r x y _w _h < <(geometry "$id") || continue
    n=$((n + 1))
    xwd -silent -id "$id" -out "$tmp/layer$n.xwd" 2>/dev/null || continue
    # xwd leaves out a window that lies wholly inside another window of the program (it reads
    # the outer one whole); ImageMagick's import reads each window itself, for compose to take
    # where the xwd dump is all of one colour.
    if command -v import >/dev/null 2>&1; then
      import -silent -window "$id" "xwd:$tmp/layer$n.im.xwd" 2>/dev/null
    fi
    echo "$tmp/layer$n.xwd $x $y" >>"$tmp/layers.txt"
  done
}

# Writes docs/NAME.png: the part X Y W H of the screen just taken by snapshot. With a window's
# own area CX CY CW CH besides, refuses a picture in which that area is all of one colour: the
# dumps left the window's contents out (xwd shows black a program window that lies wholly
# within another one, though the screen shows it painted), and a black window must not reach
# the guides.
compose() {
  local status=0
  python3 - "$screens" "$tmp/root.xwd" "$tmp/layers.txt" "$docs/$1.png" "$2" "$3" "$4" "$5" "${@:6}" <<'PY' || status=$?
import sys
sys.path.insert(0, sys.argv[1])
sys.dont_write_bytecode = True
import xwd_png
width, height, rows = xwd_png.read_xwd(sys.argv[2])
rows = [bytearray(row) for row in rows]
for line in open(sys.argv[3]):
    path, lx, ly = line.split()
    lx, ly = int(lx), int(ly)
    w, h, layer = xwd_png.read_xwd(path)
    if len({bytes(row) for row in layer}) <= 1 and len(set(layer[0][0:3 * w])) <= 3:
        try:
            w, h, layer = xwd_png.read_xwd(path[:-len(".xwd")] + ".im.xwd")
        except OSError:
            pass
    for j in range(h):
        y = ly + j
        if not 0 <= y < height:
            continue
        x0, x1 = max(lx, 0), min(lx + w, width)
        if x0 < x1:
            rows[y][3 * x0:3 * x1] = layer[j][3 * (x0 - lx):3 * (x1 - lx)]
if len(sys.argv) >= 13:
    cx, cy, cw, ch = (int(v) for v in sys.argv[9:13])
    cx0, cy0 = max(0, cx), max(0, cy)
    cx1, cy1 = min(width, cx + cw), min(height, cy + ch)
    colours = {bytes(row[3 * i:3 * i + 3]) for row in rows[cy0:cy1] for i in range(cx0, cx1)}
    if len(colours) <= 1:
        sys.exit(3)
x, y, w, h = (int(v) for v in sys.argv[5:9])
x, y = max(0, x), max(0, y)
w, h = min(w, width - x), min(h, height - y)
xwd_png.write_png(sys.argv[4], w, h, [bytes(row[3 * x:3 * (x + w)]) for row in rows[y:y + h]])
PY
  case $status in
  0) made+=("$1.png") ;;
  3) fail "the window in $1.png is all of one colour: the screen dump left its contents out" ;;
  *) fail "cannot write $1.png" ;;
  esac
}

# A picture of a window with its frame, or of a part of the screen ("screen X Y W H").
picture() {
  local name=$1 what=$2 frame x y w h cx cy cw ch
  sleep 0.5 # the last paint
  snapshot
  if [ "$what" = screen ]; then
    compose "$name" "$3" "$4" "$5" "$6"
  else
    frame=$(frame_of "$what") || fail "no frame around window $what"
    read -r x y w h < <(geometry "$frame") || fail "no place of window $what"
    read -r cx cy cw ch < <(geometry "$what") || fail "no place of window $what"
    compose "$name" "$x" "$y" "$w" "$h" "$cx" "$cy" "$cw" "$ch"
  fi
}

# --- the X server, the window manager and the program ---

start_desktop() {
  start_xvfb || fail "Xvfb did not start"
  mkdir -p "$tmp/home" "$tmp/runtime"
  chmod 700 "$tmp/runtime"
  HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/home/.config" openbox >"$tmp/openbox.log" 2>&1 &
  wm_pid=$!
  wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
  wait_until 10 wm_ready || fail "openbox did not start: $(cat "$tmp/openbox.log")"
}

# Starts the program in a fresh user folder WORK with the options of a fresh installation, the
# lab table filled in.
start_program() {
  local work=$1
  mkdir -p "$work"
  write_lab_options "$work" 4 || fail "cannot write the options file"
  launch_program "$work"
  main=$(wait_until 15 window_named "$main_title") || fail "no window \"$main_title\""
  local _x _y _w main_height
  read -r _x _y _w main_height < <(geometry "$main")
  menu_bar=$((main_height - client_height))
}

stop_program() {
  stop_process "$program_pid"
  program_pid=""
}

# Logs in with up to two names; the login window is pictured as LOGIN_PICTURE when given.
log_in() {
  local name1=$1 name2=$2 login_picture=${3:-} login
  menu_opens "Student Accounting" "$main" f l || fail "no login window"
  login=$(window_named "Student Accounting")
  focus "$login"
  xdotool type --delay 5 "$name1"
  if [ -n "$name2" ]; then
    xdotool key Tab
    xdotool type --delay 5 "$name2"
  fi
  [ -n "$login_picture" ] && picture "$login_picture" "$login"
  xdotool key Return
  answer_box "Login Completed?" 1
}

# --- a lab group's exercise ---

student_pictures() {
  begin "the login and the title picture"
  start_program "$tmp/home/VORN/RadioLab"
  log_in "Jane Q. Public" "John Doe" login
  sleep 1
  picture title "$main"

  begin "File > Run, the console"
  open_menus "$main" f r || fail "the File menu did not open"
  local mx my _w _h
  read -r mx my _w _h < <(geometry "$main")
  picture menu-run screen "$mx" "$my" 350 135
  xdotool key Return
  wait_until 3 no_popups || close_menus
  sleep 1
  # "Tracking" 86 x 28 at (314, 270); the rate's up arrow 20 x 18 at (580, 282).
  click_at "$main" 357 $((menu_bar + 284))
  click_at "$main" 590 $((menu_bar + 291))

  begin "the hot list, the slew to B0329+54"
  menu_opens "Select Object for Slew" "$main" l v || fail "no hot list"
  picture hotlist "$(window_named "Select Object for Slew")"
  focus "$(window_named "Select Object for Slew")"
  xdotool key Home Return
  answer_box "Confirm Slew" 1
  wait_until 90 window_named "Slew Completed" >/dev/null || fail "the slew did not end"
  answer_box "Slew Completed" 0
  sleep 1
  picture console "$main"

  begin "Set Coordinates, the sky map"
  click_at "$main" 245 $((menu_bar + 227))
  local coordinates
  coordinates=$(wait_until 5 window_matching "*Enter Sky Coordinates for Slew") ||
    fail "no coordinates dialog"
  picture set-coordinates "$coordinates"
  focus "$coordinates" && xdotool key Escape
  wait_until 5 gone " Enter Sky Coordinates for Slew" || fail "the coordinates dialog stayed"
  click_at "$main" 215 $((menu_bar + 310))
  sleep 1
  picture skymap "$main"
  click_at "$main" 215 $((menu_bar + 310))

  begin "three receivers at 1400, 700 and 400 MHz"
  click_at "$main" 245 $((menu_bar + 264))
  local master slave2 slave3
  master=$(wait_until 5 window_matching "Pulsar B0329+54 *") || fail "no receiver with B0329+54"
  # "Add Channel" 106 x 24 at (528, 4); the frequency's arrows 18 x 10 at (502, 19) and (502, 29).
  click_at "$master" 581 16
  slave2=$(wait_until 5 window_matching "Receiver 2 (Slave)*") || fail "no second receiver"
  click_at "$master" 581 16
  slave3=$(wait_until 5 window_matching "Receiver 3 (Slave)*") || fail "no third receiver"
  for _ in 1 2 3 4 5 6 7 8; do click_at "$master" 511 24; done  # 600 -> 1400 MHz
  click_at "$slave2" 511 24                                     # 600 -> 700 MHz
  click_at "$slave3" 511 34                                     # 600 -> 400 MHz
  click_at "$slave3" 511 34
  # "Mode" 52 x 22 at (528, 60), "Record" at (528, 86).
  click_at "$master" 554 71
  sleep 8
  local x y _w _h x3 y3 w3 h3
  read -r x y _w _h < <(geometry "$(frame_of "$master")")
  read -r x3 y3 w3 h3 < <(geometry "$(frame_of "$slave3")")
  picture receivers screen "$x" "$y" $((x3 + w3 - x)) $((y3 + h3 - y))

  begin "a recording of four sweeps"
  click_at "$master" 554 71
  sleep 4
  click_at "$master" 554 97
  click_at "$master" 554 71
  # The Record read-out turns red while the recording runs.
  pixel_is() {
    xwd -silent -id "$1" -out "$tmp/pixel.xwd" 2>/dev/null &&
      [ "$(python3 "$screens/xwd_pixel.py" "$tmp/pixel.xwd" "$2" "$3")" = "$4" ]
  }
  wait_until 10 pixel_is "$master" 588 90 "255 0 0" || fail "the recording did not start"
  # Stopped in the fourth sweep (three sweeps of 4 s take 9.2 s at the default pace).
  sleep 10.5
  click_at "$master" 554 71
  answer_box "Data Buffer Filled" 0
  local identify
  identify=$(wait_until 20 window_named "Identify Recorded Object") ||
    fail "no \"Identify Recorded Object\""
  picture identify-object "$identify"
  focus "$identify" && xdotool key Return
  wait_until 5 gone "Identify Recorded Object" || fail "the name dialog stayed"
  local question
  question=$(wait_until 10 window_named "Save Data Now?") || fail "no \"Save Data Now?\""
  # The question stands in front of the data properties: moved aside for their picture.
  local qx qy _qw _qh
  read -r qx qy _qw _qh < <(geometry "$(frame_of "$question")")
  xdotool windowmove "$(frame_of "$question")" 700 700
  sleep 0.5
  picture data-properties "$(wait_until 5 window_named "Data Properties")"
  xdotool windowmove "$(frame_of "$question")" "$qx" "$qy"
  sleep 0.5
  picture save-data-now "$question"
  answer_box "Save Data Now?" 2
  local save
  save=$(wait_until 10 window_named "Select File Name for Save") || fail "no file dialog"
  focus "$save"
  recording="$tmp/home/VORN/RadioLab/Users/JPublic/B0329+54.PLR"
  type_text "$recording"
  xdotool key Return
  wait_until 10 test -s "$recording" || fail "no recording $recording"
  close_properties
  analysis_pictures
  help_pictures

  begin "File > Exit, the reminder"
  menu "$main" f x || fail "the File menu did not open"
  # The measurements of the pictures are in no file: given up.
  if wait_until 5 window_named "Measurements Not Saved!" >/dev/null; then
    answer_box "Measurements Not Saved!" 1
  fi
  local reminder
  reminder=$(wait_until 10 window_named "** Exercise Finished? **") || fail "no reminder"
  picture reminder "$reminder"
  answer_box "** Exercise Finished? **" 1
  local ended=$program_pid
  program_pid=""
  wait "$ended" 2>/dev/null
}

close_properties() {
  if wait_until 2 window_named "Data Properties" >/dev/null; then
    focus "$(window_named "Data Properties")" && xdotool key Return
    wait_until 5 gone "Data Properties" || fail "Data Properties stayed"
  fi
}

# The times (s) of the pulses of receiver N (1..3) in a recording, one a line.
pulse_times() {
  python3 - "$1" "$2" <<'PY'
import sys
lines = open(sys.argv[1], encoding="utf-8").read().splitlines()
dt = float(lines[3].split(",")[1])
column = [float(line.split(",")[int(sys.argv[2]) - 1]) for line in lines[4:] if line]
high = 0.35 * max(column)
i = 0
while i < len(column):
    if column[i] < high:
        i += 1
        continue
    j = i
    while j + 1 < len(column) and column[j + 1] >= 0.1 * high:
        j += 1
    print(f"{max(range(i, j + 1), key=lambda k: column[k]) * dt:.2f}")
    i = j + 1
PY
}

# The display column of time T for a view starting at START with ZOOM, 0.01 s a point.
column_of() { python3 -c "import sys; print(round((float(sys.argv[1]) - float(sys.argv[2])) * float(sys.argv[3]) / 0.01))" "$@"; }

# Clicks display N (1..3) of the analysis window at column C with BUTTON.
click_display() {
  local tops=(0 12 132 257)
  click_at "$analysis" $((21 + $2)) $((menu_bar + ${tops[$1]} + 60)) "${3:-1}"
}

record_measurements() {
  local picture_name=$1 n dialog
  shift
  menu_opens "Record Current Measurements - Cursor *" "$analysis" r m ||
    fail "no \"Record Current Measurements\" dialog"
  for comment in "$@"; do
    dialog=$(wait_until 5 window_matching "Record Current Measurements - Cursor *") ||
      fail "no dialog for \"$comment\""
    focus "$dialog"
    type_text "$comment"
    if [ -n "$picture_name" ]; then
      picture "$picture_name" "$dialog"
      picture_name=""
    fi
    xdotool key Return
    wait_until 5 gone "$(xdotool getwindowname "$dialog" 2>/dev/null)" || fail "the dialog stayed"
  done
}

analysis_pictures() {
  begin "the analysis window: cursors on the pulses"
  local p1 p2 p3
  mapfile -t p1 < <(pulse_times "$recording" 1)
  mapfile -t p2 < <(pulse_times "$recording" 2)
  mapfile -t p3 < <(pulse_times "$recording" 3)
  if [ "${#p1[@]}" -lt 10 ] || [ "${#p2[@]}" -lt 2 ] || [ "${#p3[@]}" -lt 2 ]; then
    fail "too few pulses in the recording: ${#p1[@]}, ${#p2[@]}, ${#p3[@]}"
  fi
  # The pulse of the reference at the lower frequencies: the first one after it.
  local ref=${p1[0]} next=${p1[1]} last=${p1[-1]} at700 at400 t
  for t in "${p2[@]}"; do if python3 -c "import sys; sys.exit(not float(sys.argv[1]) > float(sys.argv[2]))" "$t" "$ref"; then at700=$t; break; fi; done
  for t in "${p3[@]}"; do if python3 -c "import sys; sys.exit(not float(sys.argv[1]) > float(sys.argv[2]))" "$t" "$ref"; then at400=$t; break; fi; done
  echo "    pulses at 1400 MHz: ${p1[*]}"
  echo "    reference $ref s, next $next s, 700 MHz $at700 s, 400 MHz $at400 s, last $last s (${#p1[@]} pulses)"

  menu "$main" f r a || fail "the File menu did not open"
  analysis=$(wait_until 5 window_matching "Analy*") || fail "no analysis window"
  close_properties
  focus "$analysis"
  # Zoom in (0.3 .. 2.3 s after seven steps back at pan rate 2), display 1 at half height.
  click_at "$analysis" 534 $((menu_bar + 397))
  for _ in 1 2 3 4 5 6 7; do click_at "$analysis" 194 $((menu_bar + 416)); done
  click_at "$analysis" 437 $((menu_bar + 73))
  click_display 1 "$(column_of "$ref" 0.3 2)" 3
  click_display 1 "$(column_of "$next" 0.3 2)"
  click_display 2 "$(column_of "$at700" 0.3 2)"
  click_display 3 "$(column_of "$at400" 0.3 2)"
  picture analysis "$analysis"
  record_measurements record-measurement "one period at 1400 MHz" \
    "delay 1400 to 700 MHz" "delay 1400 to 400 MHz"

  begin "the analysis window: the period over the whole recording"
  click_at "$analysis" 598 $((menu_bar + 421))  # Reset
  click_display 1 "$(column_of "$ref" 0 1)" 3
  click_at "$analysis" 330 $((menu_bar + 410))  # pan rate 3: 1 s a step
  for _ in 1 2 3 4 5 6 7 8 9 10 11 12; do click_at "$analysis" 220 $((menu_bar + 416)); done
  click_display 1 "$(column_of "$last" 12 1)"
  picture analysis-period "$analysis"
  record_measurements "" "$((${#p1[@]} - 1)) periods at 1400 MHz"

  begin "the measurements and the Results menu"
  menu_opens "Select Measurement Record" "$analysis" r r || fail "no list of measurements"
  picture review-measurements "$(window_named "Select Measurement Record")"
  focus "$(window_named "Select Measurement Record")" && xdotool key Escape
  wait_until 5 gone "Select Measurement Record" || fail "the list stayed"
  open_menus "$analysis" r || fail "the Results menu did not open"
  local ax ay _w _h
  read -r ax ay _w _h < <(geometry "$analysis")
  picture menu-results screen "$ax" "$ay" 380 150
  close_menus
}

help_pictures() {
  begin "the help topics and a help topic"
  menu_opens "Select Help Topic" "$main" h t || fail "no help topics"
  local topics help
  topics=$(window_named "Select Help Topic")
  picture help-topics "$topics"
  menu_opens "Find Help Topic" "$topics" t t || fail "no topic search"
  focus "$(window_named "Find Help Topic")"
  type_text "Dispersion Measure"
  xdotool key Return
  wait_until 5 gone "Find Help Topic" || fail "the topic search stayed"
  menu_opens "Help - Dispersion Measure" "$topics" t r || fail "no help window"
  help=$(window_named "Help - Dispersion Measure")
  picture help-window "$help"
  focus "$help" && xdotool key Escape
  focus "$topics" && xdotool key Escape
  wait_until 5 gone "Select Help Topic" || close_menus
}

# --- an instructor's visit to the options ---

# "Plot Pulsar Positions", the fourth switch under "Options".
click_plot_box() { click_at "$1" 309 131; }

instructor_pictures() {
  begin "the instructor's login and password"
  rm -rf "$tmp/home/VORN" # a fresh installation's user folder
  start_program "$tmp/home/VORN/RadioLab"
  log_in "$instructor" ""
  local question options station files
  question=$(wait_until 10 window_named "Password Required") || fail "no password question"
  picture password "$question"
  focus "$question"
  xdotool type --delay 5 "$password"
  xdotool key Return
  options=$(wait_until 10 window_named "Simulation Options") || fail "no options"
  picture options "$options"

  begin "the station and the file names"
  focus "$options" && xdotool key alt+s
  station=$(wait_until 5 window_named "Time & Location Parameters") || fail "no station window"
  picture station "$station"
  focus "$station" && xdotool key Escape
  wait_until 5 gone "Time & Location Parameters" || fail "the station window stayed"
  focus "$options" && xdotool key alt+f
  files=$(wait_until 5 window_named "File Name Options") || fail "no file names window"
  # The spreadsheet program's field is the last one, at the bottom of the window.
  local _x _y fw fh
  read -r _x _y fw fh < <(geometry "$files")
  click_at "$files" $((fw / 2)) $((fh - 70))
  type_text "/usr/bin/localc"
  picture file-options "$files"
  focus "$files" && xdotool key Return
  wait_until 5 gone "File Name Options" || fail "the file names window stayed"

  begin "leaving the options: saving, keeping access"
  focus "$options" && xdotool key alt+o
  question=$(wait_until 10 window_matching "Save Option Changes?*") || fail "no save question"
  picture save-options "$question"
  answer_box "$(xdotool getwindowname "$question")" 0
  question=$(wait_until 10 window_named "Retain Options Access?") || fail "no access question"
  picture retain-access "$question"
  answer_box "Retain Options Access?" 1
  open_menus "$main" f p || fail "the Preferences menu did not open"
  local mx my _w _h
  read -r mx my _w _h < <(geometry "$main")
  picture menu-preferences screen "$mx" "$my" 460 190
  close_menus

  begin "the sky map with the pulsars"
  menu_opens "Simulation Options" "$main" f p o || fail "no options"
  options=$(window_named "Simulation Options")
  focus "$options"
  click_plot_box "$options"
  focus "$options" && xdotool key alt+o
  question=$(wait_until 10 window_matching "Save Option Changes?*") || fail "no save question"
  answer_box "$(xdotool getwindowname "$question")" 0
  if wait_until 3 window_named "Retain Options Access?" >/dev/null; then
    answer_box "Retain Options Access?" 1
  fi
  menu "$main" f r t || fail "the File menu did not open"
  sleep 1
  click_at "$main" 215 $((menu_bar + 310))
  sleep 1
  picture skymap-pulsars "$main"
  stop_program
}

start_desktop
student_pictures
instructor_pictures
echo "Pictures written to $docs: ${made[*]}"
