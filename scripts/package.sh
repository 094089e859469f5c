#!/usr/bin/env bash
# Builds the Debian package and installs it; the trainer is then in the menu
# (Education) and starts with `picoram`. A packager's addresses go through:
#   scripts/package.sh -DPICORAM_SUPPORT_URL=https://… -DPICORAM_SUPPORT_MAIL=…
# With --build-only first, the .deb is built in build-package/ and not installed.
set -euo pipefail
cd "$(dirname "$0")/.."
install=1
if [ "${1:-}" = "--build-only" ]; then install=0; shift; fi
scripts/setup.sh --package
# Built with the flags Debian builds its packages with (fortified functions, stack
# protector, relocations read-only and bound at start, no build path in the binaries).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DPICORAM_TESTS=OFF \
  "-DCMAKE_CXX_FLAGS=$cxxflags" "-DCMAKE_EXE_LINKER_FLAGS=$ldflags" \
  "-DCMAKE_SHARED_LINKER_FLAGS=$ldflags" "$@" >/dev/null
cmake --build build-package -j"$(nproc)" --target picoram
(cd build-package && cpack -G DEB >/dev/null)
deb=$(ls -t build-package/picoram_*.deb | head -1)
echo "Built $deb"
case "$(dpkg-deb -f "$deb" Maintainer)" in
  *.invalid\>) echo "Maintainer without a real address: set one with -DPICORAM_SUPPORT_MAIL=…" ;;
esac
[ "$install" -eq 1 ] || exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "./$deb"
echo "Installed: start ピコラム from the menu, or type: picoram"
