#!/usr/bin/env bash
# Single instance with real processes and real windows, under a virtual X server:
#   1. a second start while a copy runs shows the notice "二重起動", ends with 0 after
#      OK, and the running copy keeps its window;
#   2. five copies started at the same moment give exactly one practice window; the
#      other four show the notice and end with 0 after OK.
#   instances.sh path/to/picoram
# Exits 77 (skipped) when Xvfb or xdotool is missing.
set -uo pipefail
. "$(dirname "$0")/../../scripts/test_lib.sh"

need_program prog "${1:-}"
need_tools Xvfb xdotool xdpyinfo

test_tmpdir tmp
pids=()
start_xvfb "$tmp/xvfb.log"

# A lock folder of our own, so a trainer the developer has open plays no part.
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR="$tmp/runtime"
export XDG_DATA_HOME="$tmp/data"
mkdir -m 700 "$XDG_RUNTIME_DIR" "$tmp/program" "$tmp/work"
cp "$prog" "$tmp/program/picoram"
cd "$tmp/work"

# Visible windows only: Qt also makes unmapped helper windows.
practice_windows() { xdotool search --onlyvisible --name '^一文字を順番に出題' 2>/dev/null; }
notices() { xdotool search --onlyvisible --name '^二重起動$' 2>/dev/null; }
count() { "$@" | grep -c . ; }

# wait_for COUNT FUNCTION: until FUNCTION lists exactly COUNT windows (20 s at most).
wait_for() {
  local want=$1 fn=$2
  for _ in $(seq 200); do
    [ "$(count "$fn")" -eq "$want" ] && return 0
    sleep 0.1
  done
  return 1
}

# Presses Return on a notice as a person does: the box has the focus, then the key.
press_ok() {
  xdotool windowfocus --sync "$1" 2>/dev/null
  xdotool key --clearmodifiers Return
}

# wait_exit PID: the exit code of PID, or fails after 10 s.
wait_exit() {
  for _ in $(seq 100); do
    kill -0 "$1" 2>/dev/null || { wait_pid "$1"; return $?; }
    sleep 0.1
  done
  fail "process $1 did not end"
}

start() { start_app "$tmp/work" "$tmp/out.log" "$tmp/program/picoram" && pids+=("$app_pid"); }

# --- 1. a second start while a copy runs
start; first=${pids[-1]}
wait_for 1 practice_windows || fail "the first copy shows no window"
window=$(practice_windows)
title_before=$(xdotool getwindowname "$window")
start; second=${pids[-1]}
wait_for 1 notices || fail "the second start shows no notice"
[ "$(count practice_windows)" -eq 1 ] || fail "a second practice window appeared"
notice=$(notices)
[ "$(xdotool getwindowpid "$notice")" = "$second" ] || fail "the notice is not the second copy's"
press_ok "$notice"
wait_exit "$second"; rc=$?
[ "$rc" -eq 0 ] || fail "the refused copy ended with $rc"
kill -0 "$first" 2>/dev/null || fail "the first copy ended"
[ "$(practice_windows)" = "$window" ] || fail "the first copy's window changed"
[ "$(xdotool getwindowname "$window")" = "$title_before" ] || fail "the first copy's title changed"
echo "second start: one notice, exit 0, first copy untouched"

kill -TERM "$first"
wait_exit "$first"; rc=$?
[ "$rc" -eq 0 ] || fail "the first copy ended with $rc on SIGTERM"
[ -f "$tmp/program/Picoram.ini" ] || fail "no settings written at close"

# --- 2. five copies at the same moment
rm -f "$tmp/program/Picoram.ini"
pids=()
for _ in 1 2 3 4 5; do start; done
wait_for 4 notices || fail "expected 4 notices, saw $(count notices)"
wait_for 1 practice_windows || fail "expected 1 practice window, saw $(count practice_windows)"
window=$(practice_windows)
owner=$(xdotool getwindowpid "$window")
for n in $(notices); do press_ok "$n"; done
for p in "${pids[@]}"; do
  [ "$p" = "$owner" ] && continue
  wait_exit "$p"; rc=$?
  [ "$rc" -eq 0 ] || fail "refused copy $p ended with $rc"
done
[ "$(count notices)" -eq 0 ] || fail "a notice is still open"
kill -0 "$owner" 2>/dev/null || fail "the running copy ended"
[ "$(practice_windows)" = "$window" ] || fail "the running copy's window changed"
echo "five at once: one practice window (pid $owner), four notices, each refused copy exit 0"

kill -TERM "$owner"
wait_exit "$owner"; rc=$?
[ "$rc" -eq 0 ] || fail "the running copy ended with $rc"
pids=()
echo "PASS"
