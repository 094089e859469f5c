#!/usr/bin/env bash
# Installs what building, running and testing need on Debian 12 / Ubuntu.
# The one place that names Debian packages.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config
  qt6-base-dev libgl-dev libxcb-xkb-dev
  # The record: SQLite through Qt SQL, charts (whose CMake files need Qt OpenGL's).
  libqt6sql6-sqlite qt6-charts-dev libqt6opengl6-dev
  fonts-ipafont-gothic fonts-ipafont-mincho
  # Qt's own dialogs and buttons in Japanese.
  qt6-translations-l10n
  # The sounds: Qt Multimedia, which plays through the desktop's sound server (PulseAudio
  # or PipeWire's, through libpulse0).
  qt6-multimedia-dev
)
# Only the test command needs these (headless display, real-keyboard script, fuzzers,
# the validators of the menu entry and the metainfo).
TEST_PACKAGES=(xvfb xdotool x11-xkb-utils x11-utils sqlite3 clang clang-format libclang-rt-dev libbenchmark-dev
  libxcb-damage0-dev  # the start-up benchmark times the first frame
  desktop-file-utils appstream
  # A Japanese desktop's input method, switched on, for the real-key check.
  fcitx5 fcitx5-mozc fcitx5-frontend-qt6 dbus-x11
  # A headless Wayland compositor, Qt's Wayland plugin, and what the test's virtual
  # keyboard is built from.
  sway qt6-wayland libwayland-dev libxkbcommon-dev
  # The accessibility bus and a client that reads the window as a screen reader does.
  at-spi2-core python3-pyatspi gir1.2-atspi-2.0
  # A sound server with a null sink, its recorder and player, for the sound test.
  pulseaudio pulseaudio-utils)
# Only building the .deb needs these (dpkg-shlibdeps, dpkg-buildflags, and `file` that
# CPack runs).
PACKAGE_PACKAGES=(dpkg-dev file)
# Only scripts/package_check.sh needs these: Debian's checks of a package, a clean Debian
# tree for the .deb, and the virtual display and keyboard it plays a drill on from
# outside that tree.
PACKAGE_CHECK_PACKAGES=(lintian debootstrap xvfb xdotool x11-xkb-utils x11-utils)

want=("${PACKAGES[@]}")
if [ "${1:-}" = "--test" ]; then want+=("${TEST_PACKAGES[@]}"); fi
if [ "${1:-}" = "--package" ]; then want+=("${PACKAGE_PACKAGES[@]}"); fi
if [ "${1:-}" = "--package-check" ]; then want+=("${PACKAGE_PACKAGES[@]}" "${PACKAGE_CHECK_PACKAGES[@]}"); fi

missing=()
for p in "${want[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
$SUDO apt-get update -qq || true
# Older releases fold some of these into others (Ubuntu 22.04 has clang's sanitizer and
# fuzzer runtimes in the clang package itself): skip what the archive does not know.
known=()
for p in "${missing[@]}"; do
  if apt-cache show "$p" >/dev/null 2>&1; then known+=("$p"); else echo "Not in this archive, skipped: $p"; fi
done
[ ${#known[@]} -eq 0 ] && exit 0
echo "Installing: ${known[*]}"
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${known[@]}"
