#!/usr/bin/env bash
# The keyboard layout as the learner's desktop has it, with real keys under Xvfb:
#   scripts/realkeys_layout_test.sh build/picoram
#   - jp: the ordered alphanumeric drill runs to its best time, no notice;
#   - us: the notice about the layout comes once (at "^", which a US layout types as
#     "="), and the same drill still runs to its best time, keys judged by position.
# Nobody clicks or focuses the window: it must take the keyboard itself.
set -euo pipefail

. "$(dirname "$0")/test_lib.sh"
need_program prog "${1:-}"
need_tools Xvfb xdotool setxkbmap xdpyinfo
test_tmpdir tmp
start_xvfb "$tmp/xvfb.log"
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$tmp/runtime" XDG_DATA_HOME="$tmp/data"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# The ordered drill by X keycode: A..Z, 1..9, 0, - ^ yen @ : ; [ ] , .
first=(38 56 54 40 26 41 42 43 31 44 45 46 58 57 32 33 24 27 39 28 30 55 25 53 29 52
       10 11 12 13 14 15 16 17 18 19 20 21)
rest=(132 34 48 47 35 51 59 60)

notices() { xdotool search --onlyvisible --name '^情報$' 2>/dev/null | wc -l; }

run() {
  local layout=$1 dir="$tmp/$1"
  setxkbmap "$layout"
  # Away from where the window opens: without a window manager, X would otherwise
  # send the keys to whatever lies under the pointer.
  xdotool mousemove 0 0
  mkdir -p "$dir"
  cp "$prog" "$dir/picoram"
  # Not a first start, which would offer the course in a box first.
  printf '[Level]\r\nMode=1\r\n' >"$dir/Picoram.ini"
  start_app "$dir" "$dir/out.log" "$dir/picoram"
  timeout 20 xdotool search --sync --onlyvisible --pid "$app_pid" >/dev/null || { echo "$layout: no window" >&2; return 1; }
  sleep 0.8
  xdotool key space
  sleep 1.2
  xdotool key --delay 40 "${first[@]}"
  sleep 0.8
  if [ "$layout" = us ]; then
    [ "$(notices)" -eq 1 ] || { echo "us: no notice about the layout" >&2; return 1; }
    box=$(xdotool search --onlyvisible --name '^情報$' | head -1)
    xdotool windowfocus --sync "$box"
    xdotool key Return
    sleep 0.5
  fi
  [ "$(notices)" -eq 0 ] || { echo "$layout: a notice is open" >&2; return 1; }
  xdotool key --delay 40 "${rest[@]}"
  local value=""
  for _ in $(seq 150); do
    value=$( { tr -d '\r' <"$dir/Picoram.ini" | sed -n 's/^OneAbc_1=//p'; } 2>/dev/null || true)
    [ -n "$value" ] && break
    sleep 0.1
  done
  [ "$(notices)" -eq 0 ] || { echo "$layout: a notice came after the drill" >&2; return 1; }
  end_pid "$app_pid"
  [ -n "$value" ] || { echo "$layout: the drill did not end with a time" >&2; return 1; }
  echo "$layout: OneAbc ranked ${value}s"
}

run jp
run us
