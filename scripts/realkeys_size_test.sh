#!/usr/bin/env bash
# The size of the windows, with real keys on a virtual X keyboard with the jp layout:
#
#   scripts/realkeys_size_test.sh build/picoram [build/picoram_xshot]
#
#   1. a first start on a 1920x1080 screen offers twice the size, once; いいえ (Esc)
#      keeps 100 % (575 x 414) and the file remembers that it was asked;
#   2. Ctrl++ (Ctrl, Shift and the ; key, as + is typed on a JIS keyboard) while idle:
#      the program starts again by itself at 125 %, 150 % and 200 % (1150 x 828), the
#      window's centre where it was, the size in the settings file each time;
#   3. closed and started again by hand: still 1150 x 828, and no question;
#   4. Ctrl++ during a drill does nothing (the same program, the same size); back at
#      idle, Ctrl+- brings 150 %;
#   5. the kept 200 % on a 1024x768 screen, which has no room for it: the window opens
#      at 150 %, the largest that fits, and the file still says 200.
# With picoram_xshot, a screenshot of each size goes to $PICORAM_SNAPSHOT_DIR if set.
set -euo pipefail

. "$(dirname "$0")/test_lib.sh"
need_program prog "${1:-}"
xshot=""
[ -z "${2:-}" ] || need_program xshot "$2"
need_tools Xvfb xdotool setxkbmap xdpyinfo

test_tmpdir tmp
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$tmp/runtime"
unset QT_SCALE_FACTOR
mkdir -m 700 "$XDG_RUNTIME_DIR" "$tmp/program"
cp "$prog" "$tmp/program/picoram"
ini=$tmp/program/Picoram.ini
offer=画面の大きさ

# The practice window once it is shown (the program's window that is not the offer; its
# caption names the drill): sets win, pid, WIDTH, HEIGHT, X, Y.
window_up() {
  local _ w
  win=""
  for _ in $(seq 150); do
    for w in $(xdotool search --onlyvisible --class picoram 2>/dev/null); do
      [ "$(xdotool getwindowname "$w")" = "$offer" ] || win=$w
    done
    [ -n "$win" ] && break
    sleep 0.1
  done
  [ -n "$win" ] || fail "$1: no practice window"
  pid=$(xdotool getwindowpid "$win")
  # Started by the program itself, not by this shell: ended by its id all the same.
  track_pid "$pid"
  eval "$(xdotool getwindowgeometry --shell "$win")"
  sleep 0.3  # its first frame
}

# Until the program with this id has ended.
gone() {
  local _
  for _ in $(seq 100); do
    kill -0 "$1" 2>/dev/null || { _untrack "$1"; return 0; }
    sleep 0.1
  done
  fail "$2: the program did not close"
}

near() { [ "$1" -ge $(($2 - 1)) ] && [ "$1" -le $(($2 + 1)) ]; }

# The window at `percent`: its size, and its centre at x, y when given.
expect_size() {
  local what=$1 percent=$2 w h
  w=$((575 * percent / 100)) h=$((414 * percent / 100))
  near "$WIDTH" "$w" && near "$HEIGHT" "$h" || fail "$what: ${WIDTH}x$HEIGHT, not ${w}x$h ($percent %)"
  if [ -n "${3:-}" ]; then
    near $((X + WIDTH / 2)) "$3" && near $((Y + HEIGHT / 2)) "$4" ||
      fail "$what: centre at $((X + WIDTH / 2)),$((Y + HEIGHT / 2)), not $3,$4"
  fi
  if [ -n "$xshot" ] && [ -n "${PICORAM_SNAPSHOT_DIR:-}" ]; then
    "$xshot" "$PICORAM_SNAPSHOT_DIR/realkeys-size-$percent-$(xdpyinfo | sed -n 's/ *dimensions: *\([0-9x]*\).*/\1/p').png"
  fi
}

kept_size() { tr -d '\r' <"$ini" | sed -n '/^\[Display\]/,/^\[/s/^Size=//p'; }

start_xvfb "$tmp/xvfb.log" 1920x1080x24
setxkbmap jp

# 1. The offer, once.
start_app "$tmp" "$tmp/out.log" "$tmp/program/picoram"
box=$(timeout 20 xdotool search --sync --onlyvisible --name "^$offer\$" | head -1) || true
[ -n "$box" ] || { cat "$tmp/out.log" >&2; fail "no offer of the larger size at a first start"; }
xdotool windowfocus --sync "$box"
xdotool key Escape
window_up "first start"
[ "$pid" = "$app_pid" ] || fail "いいえ started the program again"
expect_size "after いいえ" 100 960 540
grep -q '^Offered=1' "$ini" || fail "the offer is not remembered: $(cat "$ini")"
[ -z "$(kept_size)" ] || fail "いいえ kept a size: $(cat "$ini")"

# 2. Ctrl++ while idle, three times.
for percent in 125 150 200; do
  old=$pid
  xdotool windowfocus --sync "$win"
  xdotool key --clearmodifiers ctrl+shift+semicolon
  gone "$old" "Ctrl++ to $percent %"
  window_up "Ctrl++ to $percent %"
  expect_size "Ctrl++" "$percent" 960 540
  [ "$(kept_size)" = "$percent" ] || fail "Ctrl++: $percent % not kept: $(cat "$ini")"
done

# 3. Kept across a start by hand.
kill "$pid"
gone "$pid" "SIGTERM"
start_app "$tmp" "$tmp/out.log" "$tmp/program/picoram"
window_up "start at 200 %"
[ "$pid" = "$app_pid" ] || fail "the start at 200 % went through a restart"
expect_size "start at 200 %" 200
! xdotool search --onlyvisible --name "^$offer\$" >/dev/null 2>&1 || fail "the offer came twice"

# 4. Never during a drill; Ctrl+- once idle.
xdotool windowfocus --sync "$win"
xdotool key 65  # Space: the drill starts
sleep 0.5
xdotool key --clearmodifiers ctrl+shift+semicolon
sleep 1.5
kill -0 "$pid" 2>/dev/null || fail "Ctrl++ during a drill closed the program"
eval "$(xdotool getwindowgeometry --shell "$win")"
expect_size "Ctrl++ during a drill" 200
[ "$(kept_size)" = 200 ] || fail "Ctrl++ during a drill changed the size: $(cat "$ini")"
xdotool mousemove --window "$win" 102 626 click 1  # やりなおし: idle again
sleep 0.5
old=$pid
xdotool key --clearmodifiers ctrl+minus
gone "$old" "Ctrl+-"
window_up "Ctrl+-"
expect_size "Ctrl+-" 150 960 540
[ "$(kept_size)" = 150 ] || fail "Ctrl+-: 150 % not kept: $(cat "$ini")"
kill "$pid"
gone "$pid" "SIGTERM"

# 5. A screen without room for the kept size.
sed -i 's/^Size=150/Size=200/' "$ini"
start_xvfb "$tmp/xvfb-small.log" 1024x768x24
setxkbmap jp
start_app "$tmp" "$tmp/out.log" "$tmp/program/picoram"
window_up "200 % on 1024x768"
expect_size "200 % on 1024x768" 150
[ "$(kept_size)" = 200 ] || fail "the size that did not fit was not kept: $(cat "$ini")"
kill "$pid"
gone "$pid" "SIGTERM"

echo "sizes: offered once, Ctrl++ to 125, 150 and 200 % kept across starts, none during a drill, Ctrl+- to 150 %, 150 % where 200 % does not fit"
