#!/usr/bin/env bash
# Keys held or pressed on a real (virtual) X keyboard that must answer nothing:
#   scripts/realkeys_held_test.sh build/picoram build/picoram_xshot
#   1. Space held for 1.3 s five times: the window stays idle while it is down and the
#      drill starts from a clock of zero when it comes up;
#   2. Tab, Esc and Alt+A during the drill: no "×", the question stays.
# What the window shows is read off the screen (picoram_xshot --probe).
set -euo pipefail

. "$(dirname "$0")/test_lib.sh"
need_program prog "${1:-}"
need_program xshot "${2:-}"
need_tools Xvfb xdotool setxkbmap xdpyinfo

test_tmpdir tmp
start_xvfb "$tmp/xvfb.log"
setxkbmap jp
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$tmp/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR" "$tmp/program"
cp "$prog" "$tmp/program/picoram"
start_app "$tmp" "$tmp/out.log" "$tmp/program/picoram"
win=$(timeout 20 xdotool search --sync --onlyvisible --pid "$app_pid" | head -1) || true
[ -n "$win" ] || { echo "no window" >&2; cat "$tmp/out.log" >&2; exit 1; }
xdotool windowfocus --sync "$win"
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$win")"  # X, Y of the window

# probe FIELD X Y W H (window coordinates): one field of the probe's answer, from
# one probe process that stays up, so a look takes milliseconds.
coproc PROBE { exec "$xshot" --serve; }
track_pid "$PROBE_PID"
probe() {
  local field=$1 answer
  shift
  echo "$((X + $1)) $((Y + $2)) $3 $4" >&"${PROBE[1]}"
  read -r answer <&"${PROBE[0]}"
  echo "$answer" | tr ' ' '\n' | sed -n "s/^$field=//p"
}
slot2() { probe "$1" 137 32 29 31; }          # the start prompt reaches it, a single key does not
slot8() { probe "$1" 311 32 29 31; }          # the single key asked
cross() { probe "$1" 294 7 82 65; }           # the red "×" of a miss
clock() { probe "$1" 244 296 193 33; }        # the drill clock

idle_clock=$(clock hash)
for hold in 1 2 3 4 5; do
  xdotool keydown 65
  sleep 1.0  # well past the 0.66 s after which X repeats a held key
  [ "$(slot2 white)" -gt 0 ] || fail "hold $hold: the drill started while Space was down"
  sleep 0.3
  xdotool keyup 65
  sleep 0.4
  [ "$(slot2 white)" -eq 0 ] || fail "hold $hold: no drill after Space came up"
  [ "$(clock hash)" = "$idle_clock" ] || fail "hold $hold: the clock did not start from zero at the release"

  question=$(slot8 hash)
  for key in Tab:Tab Esc:Escape Alt+A:alt+38; do  # A is the question asked
    xdotool key "${key#*:}"
    sleep 0.3
    [ "$(cross red)" -eq 0 ] || fail "hold $hold: ${key%%:*} counted as a miss"
    [ "$(slot8 hash)" = "$question" ] || fail "hold $hold: ${key%%:*} changed the question"
  done

  # RestartBtn: back to idle for the next hold.
  xdotool mousemove --window "$win" 51 313 click 1
  sleep 0.3
  [ "$(slot2 white)" -gt 0 ] || fail "hold $hold: not idle after やりなおし"
done
# Left alone on a question, the learner gets the hint of Space after five seconds,
# without a miss: the ring on A.
ring_a() { probe "$1" 175 180 32 32; }
xdotool key 65
sleep 4
[ "$(ring_a red)" -eq 0 ] || fail "the hint came before five seconds"
sleep 1.8
[ "$(ring_a red)" -gt 0 ] || fail "no hint after five seconds without a key"
[ "$(cross red)" -eq 0 ] || fail "the hint by itself counted as a miss"
echo "held Space: 5 holds, each started at its release; Tab, Esc, Alt+A answered nothing; the hint came by itself"
