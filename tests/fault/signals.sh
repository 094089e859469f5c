#!/usr/bin/env bash
# The real program against odd settings files, limits and signals, under a virtual
# X server:
#   1. a FIFO in the settings file's place: the window shows; SIGTERM closes it, the
#      refused write is told once, and a second signal ends the program (exit 0);
#   2. the same close-time error box ends on SIGINT and on SIGHUP;
#   3. ulimit -f below the settings file's size: the close-time write fails with a
#      box instead of killing the program; the file is as it was, nothing beside it;
#   4. a temporary left by a killed write is removed at the next start.
#   signals.sh path/to/picoram
# Exits 77 (skipped) when Xvfb or xdotool is missing.
set -uo pipefail
. "$(dirname "$0")/../../scripts/test_lib.sh"

need_program prog "${1:-}"
need_tools Xvfb xdotool xdpyinfo

test_tmpdir tmp
pid=""
start_xvfb "$tmp/xvfb.log"

export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR="$tmp/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR" "$tmp/program" "$tmp/work"
cp "$prog" "$tmp/program/picoram"
ini="$tmp/program/Picoram.ini"
cd "$tmp/work"

practice_window() { xdotool search --onlyvisible --name '^一文字を順番に出題' 2>/dev/null; }
error_box() { xdotool search --onlyvisible --name '^ピコラム$' 2>/dev/null; }
wait_for() {  # FUNCTION: until it lists a window (20 s at most)
  for _ in $(seq 200); do
    [ -n "$("$1")" ] && return 0
    sleep 0.1
  done
  return 1
}
wait_exit() {  # PID: its exit code, or fails after 10 s
  for _ in $(seq 100); do
    kill -0 "$1" 2>/dev/null || { wait_pid "$1"; return $?; }
    sleep 0.1
  done
  fail "process $1 did not end"
}
start() {
  start_app ${limit:+--fsize "$limit"} "$tmp/work" "$tmp/out.log" "$tmp/program/picoram"
  pid=$app_pid
}

# --- 1 and 2: a FIFO; the close-time box ends on each signal
for sig in TERM INT HUP; do
  rm -f "$ini"; mkfifo "$ini"
  start
  wait_for practice_window || fail "no window with a FIFO as settings file"
  kill -TERM "$pid"
  wait_for error_box || fail "the refused write was not told"
  sleep 0.3
  kill -0 "$pid" 2>/dev/null || fail "ended before the box was seen"
  kill -"$sig" "$pid"
  wait_exit "$pid"; rc=$?
  pid=""
  [ "$rc" -eq 0 ] || fail "SIG$sig on the close-time box: exit $rc"
  [ -p "$ini" ] || fail "the FIFO was replaced"
  echo "FIFO settings: window shown, write refused and told, SIG$sig ends it (exit 0)"
done

# --- 3: a file-size limit below the settings file
rm -f "$ini"
{ printf '[Level]\nMode=1\n'; for i in $(seq 400); do echo "; the learner's notes, line $i"; done; } >"$ini"
cp "$ini" "$tmp/before.ini"
limit=4 start  # KiB; the file is about 12 KiB
wait_for practice_window || fail "no window under the file-size limit"
kill -TERM "$pid"
wait_for error_box || fail "no box for the write past the size limit (killed by SIGXFSZ?)"
box=$(error_box)
xdotool windowfocus --sync "$box" 2>/dev/null
xdotool key --clearmodifiers Return
wait_exit "$pid"; rc=$?
pid=""
[ "$rc" -eq 0 ] || fail "exit $rc under the file-size limit"
cmp -s "$ini" "$tmp/before.ini" || fail "the settings file changed"
[ "$(LC_ALL=C ls -A "$tmp/program")" = "$(printf 'Picoram.ini\npicoram')" ] || fail "left beside it: $(ls -A "$tmp/program")"
echo "file-size limit: told, exit 0, settings file intact"

# --- 4: a temporary of a killed write
cp "$tmp/before.ini" "$tmp/program/Picoram.ini.Ab12Cd"
touch -d '2 hours ago' "$tmp/program/Picoram.ini.Ab12Cd"
start
wait_for practice_window || fail "no window"
[ ! -e "$tmp/program/Picoram.ini.Ab12Cd" ] || fail "the stale temporary is still there"
kill -TERM "$pid"
wait_exit "$pid"; rc=$?
pid=""
[ "$rc" -eq 0 ] || fail "exit $rc"
echo "stale temporary removed at start"
echo "PASS"
