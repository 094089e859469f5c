#!/usr/bin/env bash
# The parts of the first frame drawn from kept pictures, on a real (virtual) screen:
#   scripts/kept_pictures_test.sh build/picoram build/picoram_xshot
# at 100 % and 200 %:
#   1. a first start (nothing kept yet) and a later start show the same window to the pixel;
#   2. the later start has mapped no file of the face only the level names use, and no
#      image-format plugin;
#   3. a button under the pointer is drawn as hovered, and as before once the pointer leaves.
set -euo pipefail

. "$(dirname "$0")/test_lib.sh"
need_program prog "${1:-}"
need_program xshot "${2:-}"
need_tools Xvfb xdotool xdpyinfo fc-match

test_tmpdir tmp
start_xvfb "$tmp/xvfb.log" 1280x1024x24
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$tmp/runtime" XDG_CACHE_HOME="$tmp/cache"
mkdir -m 700 "$XDG_RUNTIME_DIR" "$tmp/program"
cp "$prog" "$tmp/program/picoram"
for module in "$(dirname "$prog")"/libpicoram_*.so; do
  [ -e "$module" ] && cp "$module" "$tmp/program/"
done
mincho=$(fc-match -f '%{file}' 'IPAPMincho')
case $mincho in *ipamp*) ;; *) mincho="" ;; esac

coproc PROBE { exec "$xshot" --serve; }
look() { # X Y W H: the hash of that rectangle of the screen
  echo "$*" >&"${PROBE[1]}"
  local answer
  read -r answer <&"${PROBE[0]}"
  echo "${answer##*hash=}"
}

# Starts the program, leaves its window where X put it and the pointer off it, and
# sets win, X, Y, WIDTH, HEIGHT.
open_window() {
  printf '[Display]\r\nOffered=1\r\n' >"$tmp/program/Picoram.ini"
  xdotool mousemove 1270 1010
  start_app "$tmp/program" "$tmp/out.log" "$tmp/program/picoram"
  win=$(timeout 20 xdotool search --sync --onlyvisible --pid "$app_pid" | head -1) || true
  [ -n "$win" ] || { cat "$tmp/out.log" >&2; fail "no window"; }
  eval "$(xdotool getwindowgeometry --shell "$win")"
  sleep 0.6  # the pictures of a first start are kept once its frame is out
}

close_window() {
  end_pid "$app_pid"
}

for scale in 1 2; do
  export QT_SCALE_FACTOR=$scale
  rm -rf "$XDG_CACHE_HOME"
  open_window
  first=$(look "$X" "$Y" "$WIDTH" "$HEIGHT")
  close_window
  ls "$XDG_CACHE_HOME"/picoram/pictures-*/button-* >/dev/null 2>&1 || fail "${scale}x: no button kept"

  open_window
  later=$(look "$X" "$Y" "$WIDTH" "$HEIGHT")
  [ "$later" = "$first" ] || fail "${scale}x: a later start looks other than the first ($later, $first)"
  maps=$(cat "/proc/$app_pid/maps")
  if [ -n "$mincho" ] && grep -qF "$mincho" <<<"$maps"; then fail "${scale}x: the level names' face is loaded"; fi
  if grep -q 'imageformats/' <<<"$maps"; then fail "${scale}x: image-format plugins are loaded"; fi

  # 終わり: the lowest button on the left, 8,354 87x22 in the window's own pixels.
  bx=$((X + 8 * scale)) by=$((Y + 354 * scale)) bw=$((87 * scale)) bh=$((22 * scale))
  rest=$(look "$bx" "$by" "$bw" "$bh")
  xdotool mousemove $((bx + bw / 2)) $((by + bh / 2))
  sleep 0.4
  hovered=$(look "$bx" "$by" "$bw" "$bh")
  [ "$hovered" != "$rest" ] || fail "${scale}x: 終わり under the pointer looks as at rest"
  xdotool mousemove 1270 1010
  sleep 0.4
  [ "$(look "$bx" "$by" "$bw" "$bh")" = "$rest" ] || fail "${scale}x: 終わり looks other once the pointer left"
  kill -0 "$app_pid" 2>/dev/null || fail "${scale}x: the program ended"
  close_window
  echo "${scale}x: the same window from kept pictures, hover drawn"
done
