# Shared set-up of ./run and ./test (sourced, not run): installs the Debian packages that are
# missing, then configures and builds the program (./run) or the program and its tests (./test)
# into build/.

LAB_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
LAB_BUILD="$LAB_ROOT/build"

# What building and running the program need, all from Debian 12 (./run installs only these):
# the compiler and build tools, Qt 6, and the fonts that show names in any script.
LAB_PACKAGES=(
  cmake ninja-build g++
  qt6-base-dev qt6-multimedia-dev libgl-dev
  fonts-dejavu-core fonts-wqy-microhei
)

# What only the tests need (./test installs these too): GoogleTest and Google Benchmark, the
# locale definitions of the number-format tests, Python for the tool tests and the screenshot
# helpers, poppler for reading printed reports, a PulseAudio server for the pulse sound, and
# the X server, window manager and X tools of the tests that drive the real program.
LAB_TEST_PACKAGES=(
  libgtest-dev libbenchmark-dev
  locales python3 poppler-utils
  pulseaudio pulseaudio-utils
  xvfb xdotool x11-apps x11-utils openbox desktop-file-utils
  # Building the Debian package (dpkg-shlibdeps, file) and checking it (lintian, appstreamcli).
  dpkg-dev file lintian appstream
)

lab_install_packages() {
  local missing=() pkg
  for pkg in "${LAB_PACKAGES[@]}" "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      sudo=(sudo)
    else
      echo "These Debian packages are missing and there is no sudo to install them: ${missing[*]}" >&2
      return 1
    fi
  fi
  echo "Installing missing packages: ${missing[*]}"
  "${sudo[@]}" apt-get update || return 1
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}" || return 1
}

lab_configure() {
  cmake -S "$LAB_ROOT" -B "$LAB_BUILD" -G Ninja "$@"
}

# Configures (arguments go to cmake) and builds everything: the program and, when GoogleTest is
# installed, every test.
lab_build() {
  lab_configure "$@" || return 1
  cmake --build "$LAB_BUILD" --parallel "$(nproc)" || return 1
}

# Configures and builds the program only.
lab_build_program() {
  lab_configure "$@" || return 1
  cmake --build "$LAB_BUILD" --parallel "$(nproc)" --target radiolab || return 1
}
