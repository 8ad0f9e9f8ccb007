#!/usr/bin/env bash
# Builds the Debian package from a built tree with cpack, checks its fields, its contents and
# their permissions, the verdicts of lintian and appstreamcli on it, then unpacks it into a
# temporary root (it is never installed into this machine) and starts the unpacked program
# from its desktop entry's command on a private X server, until the main window shows the
# title picture read from the unpacked program folder.
#
#   package_test.sh BUILD_FOLDER VERSION PICTURE_FOLDER
#
# Exit status: 0 passed, 1 failed, 77 skipped (the Debian packaging tools or the X server and
# its tools are not installed).
set -uo pipefail

build=${1:?usage: package_test.sh BUILD_FOLDER VERSION PICTURE_FOLDER}
version=${2:?usage: package_test.sh BUILD_FOLDER VERSION PICTURE_FOLDER}
shots=${3:?usage: package_test.sh BUILD_FOLDER VERSION PICTURE_FOLDER}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
screenshots="$here/../screenshots"
# shellcheck source=../screenshots/x_windows.sh
source "$screenshots/x_windows.sh"

for tool in dpkg-deb dpkg-shlibdeps lintian appstreamcli cpack file desktop-file-validate \
    Xvfb xdotool xwd python3; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "Skipped: $tool is not installed."
    exit 77
  fi
done

readonly main_title="VORN Exercise - Skyhollow"
readonly picture_region=(0 60 600 360)   # under the menu bar, within the title picture
readonly max_share=0.8     # the most common colour's share there: about 1 without the picture
readonly metainfo=usr/share/metainfo/org.skyhollow.RadioObservatory.metainfo.xml

tmp=$(mktemp -d "${TMPDIR:-/tmp}/package.XXXXXX") || exit 1
mkdir -p "$tmp/out" "$tmp/root" "$tmp/home" "$tmp/runtime" "$shots" || exit 1
chmod 700 "$tmp/runtime"
rm -f "$shots"/*.png "$shots"/*.log
xvfb_pid=""
program_pid=""
failures=0

cleanup() {
  stop_process "$program_pid"
  stop_process "$xvfb_pid"
  rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

failed() {
  echo "package: FAILED: $*" >&2
  failures=$((failures + 1))
}
fatal() {
  failed "$@"
  exit 1
}

# --- the package ---

arch=$(dpkg --print-architecture)
deb="$tmp/out/skyhollow_${version}_${arch}.deb"
if ! cpack --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" 2>&1; then
  cat "$tmp/cpack.log" >&2
  fatal "cpack could not build the package"
fi
[ -f "$deb" ] || fatal "no $(basename "$deb"); cpack made: $(ls "$tmp/out")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = skyhollow ] || failed "Package is \"$(field Package)\""
[ "$(field Version)" = "$version" ] || failed "Version is \"$(field Version)\", not $version"
[ "$(field Architecture)" = "$arch" ] || failed "Architecture is \"$(field Architecture)\""
for name in Maintainer Section Priority Description; do
  [ -n "$(field "$name")" ] || failed "no $name field"
done

# Depends: the libraries the program links (found by dpkg-shlibdeps), and what it needs at
# run time that the linker does not see. Nothing that only the tests or the build use.
depends=$(field Depends)
for needed in libqt6widgets6 libqt6multimedia6 libqt6printsupport6 libc6 qt6-qpa-plugins \
    libpulse0 fonts-dejavu-core; do
  grep -Eq "(^|, )$needed( |,|$)" <<<"$depends" || failed "Depends lacks $needed: $depends"
done
for unwanted in gtest gmock benchmark xvfb xdotool lintian -dev; do
  if grep -q -- "$unwanted" <<<"$depends $(field Recommends)"; then
    failed "the package asks for $unwanted: $depends"
  fi
done

# The files, with their owners and modes: "mode path" for each expected file.
dpkg-deb -c "$deb" >"$tmp/contents" || fatal "dpkg-deb cannot list the package"
expected=(
  "-rwxr-xr-x ./usr/bin/skyhollow"
  "-rwxr-xr-x ./usr/lib/skyhollow/radiolab"
  "-rw-r--r-- ./usr/lib/skyhollow/PULSARS.DAT"
  "-rw-r--r-- ./usr/lib/skyhollow/HOTPLSRS.LST"
  "-rw-r--r-- ./usr/lib/skyhollow/PULSRHLP.LST"
  "-rw-r--r-- ./usr/lib/skyhollow/PULSRLAB.BMP"
  "-rw-r--r-- ./usr/lib/skyhollow/VORNLOGO.BMP"
  "-rw-r--r-- ./usr/lib/skyhollow/REMINDER.PLS"
  "-rw-r--r-- ./usr/share/applications/skyhollow.desktop"
  "-rw-r--r-- ./$metainfo"
  "-rw-r--r-- ./usr/share/man/man1/skyhollow.1.gz"
  "-rw-r--r-- ./usr/share/doc/skyhollow/copyright"
  "-rw-r--r-- ./usr/share/doc/skyhollow/changelog.gz"
  "-rw-r--r-- ./usr/share/doc/skyhollow/instructors.md"
  "-rw-r--r-- ./usr/share/doc/skyhollow/students.md"
)
for size in 16 22 24 32 48 64 128 256; do
  expected+=("-rw-r--r-- ./usr/share/icons/hicolor/${size}x${size}/apps/skyhollow.png")
done
for entry in "${expected[@]}"; do
  mode=${entry%% *}
  path=${entry#* }
  line=$(awk -v p="$path" '$6 == p' "$tmp/contents")
  if [ -z "$line" ]; then
    failed "the package lacks $path"
  elif [ "$(awk '{print $1, $2}' <<<"$line")" != "$mode root/root" ]; then
    failed "$path is \"$(awk '{print $1, $2}' <<<"$line")\", not \"$mode root/root\""
  fi
done
# Nothing outside /usr, no README of the source's data folder, directories 0755, and every
# other file 0644.
awk '$6 !~ /^\.\/usr\// { print "outside /usr: " $6 }
     $6 ~ /README/ { print "a README: " $6 }
     $1 ~ /^d/ && $1 != "drwxr-xr-x" { print "directory mode " $1 ": " $6 }
     $1 ~ /^-/ && $1 != "-rw-r--r--" && $6 != "./usr/bin/skyhollow" &&
       $6 != "./usr/lib/skyhollow/radiolab" { print "file mode " $1 ": " $6 }
     $2 != "root/root" { print "owner " $2 ": " $6 }' "$tmp/contents" >"$tmp/odd"
while read -r odd; do failed "$odd"; done <"$tmp/odd"

# --- lintian and appstreamcli ---

# Every error fails; a warning only when it is not in the allow-list beside this test.
lintian "$deb" >"$tmp/lintian.log" 2>/dev/null
cp "$tmp/lintian.log" "$shots/lintian.log"
allowed=$(sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$here/lintian_allowed.txt" | awk '{print $1}')
while read -r kind _ tag rest; do
  case "$kind" in
    E:) failed "lintian error: $tag $rest" ;;
    W:) grep -qx -- "$tag" <<<"$allowed" || failed "lintian warning not explained: $tag $rest" ;;
  esac
done <"$tmp/lintian.log"

dpkg-deb -x "$deb" "$tmp/root" || fatal "dpkg-deb cannot unpack the package"
root="$tmp/root"
if ! appstreamcli validate --no-net "$root/$metainfo" >"$tmp/appstream.log" 2>&1; then
  cat "$tmp/appstream.log" >&2
  failed "appstreamcli rejects the AppStream metadata"
fi
grep -q "<release version=\"$version\"" "$root/$metainfo" ||
  failed "the AppStream metadata has no release $version"
launchable=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$root/$metainfo")
[ -f "$root/usr/share/applications/$launchable" ] ||
  failed "the AppStream metadata launches \"$launchable\", which the package lacks"
report=$(desktop-file-validate "$root/usr/share/applications/skyhollow.desktop" 2>&1)
[ -z "$report" ] || failed "desktop-file-validate: $report"

# --- the unpacked program, started as the desktop entry starts it ---

command_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$root/usr/share/applications/skyhollow.desktop")
launcher="$root/usr/bin/$command_name"
[ -x "$launcher" ] || fatal "the desktop entry's command \"$command_name\" is not in usr/bin"

start_xvfb || fatal "Xvfb did not start"

(
  cd "$tmp" && exec env -u SESSION_MANAGER -u WAYLAND_DISPLAY -u QT_QPA_PLATFORMTHEME \
    -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME -u QT_STYLE_OVERRIDE \
    QT_QPA_PLATFORM=xcb HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/runtime" LC_ALL=C.UTF-8 \
    PULSE_SERVER="unix:$tmp/runtime/no-sound-server" "$launcher"
) >"$tmp/program.log" 2>&1 &
program_pid=$!

list_windows() {
  local id
  for id in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
    printf '%s %s\n' "$id" "$(xdotool getwindowname "$id" 2>/dev/null)"
  done
}
no_popups() { true; }

# The title picture fills the area under the menu bar; without it the area is one colour.
shot_colours=0
shot_share=1
capture_filled() {
  xwd -silent -id "$1" -out "$tmp/main.xwd" 2>/dev/null || return 1
  read -r _ _ shot_colours shot_share < <(python3 "$screenshots/xwd_png.py" "$tmp/main.xwd" \
    "$shots/main-window.png" "${picture_region[@]}") || return 1
  awk -v share="$shot_share" -v max="$max_share" 'BEGIN { exit !(share <= max) }'
}

if main=$(wait_until 30 window_named "$main_title"); then
  wait_until 10 capture_filled "$main" ||
    failed "the main window shows no title picture (one colour covers $shot_share of it in $shots/main-window.png)"
  # A window with a caption besides the main window would be a message about a missing file.
  others=$(list_windows | awk -v m="$main" '$1 != m && NF > 1')
  [ -z "$others" ] || failed "windows besides the main window: $others"
  [ -d "$tmp/home/VORN/RadioLab" ] || failed "the launcher did not make the lab folder ~/VORN/RadioLab"
else
  failed "the unpacked program's main window \"$main_title\" did not show"
fi
cp "$tmp/program.log" "$shots/program.log"

if [ "$failures" -gt 0 ]; then
  echo "Program output (last lines):" >&2
  tail -n 20 "$tmp/program.log" >&2
  echo "package: $failures check(s) failed; lintian's report and the pictures are in $shots" >&2
  exit 1
fi
echo "package: $(basename "$deb") passed"
