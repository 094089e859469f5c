#!/usr/bin/env bash
# The practice window as a screen reader reads it: over a real accessibility bus (the
# AT-SPI bus launcher in a D-Bus session of its own), under Xvfb with the jp layout.
#   scripts/atspi_test.sh build/picoram build/tests/picoram_atspi_label tests/desktop/atspi_read.py
#   1. the bus answers: a plain Qt window's label is found by its name;
#   2. idle: the question line is one text on its panel, no empty slot is in the tree,
#      every button, lamp and picture has a name (none is "..");
#   3. Space starts the drill and the new question is heard as a name change; Space
#      held names the key and the finger, on the line and on the keyboard picture;
#   4. typed to the end, the result sequence's texts and the measures are heard as they come, and the
#      英数 lamp says it is cleared.
# Skips (exit 77) where Xvfb, xdotool, dbus-run-session, the bus launcher or Debian's
# Python AT-SPI client are missing.
set -euo pipefail

. "$(dirname "$0")/test_lib.sh"
launcher=/usr/libexec/at-spi-bus-launcher
py=/usr/bin/python3
if [ "${1:-}" != --inner ]; then
  need_program prog "${1:-}"
  need_program label "${2:-}"
  [ -f "${3:-}" ] || fail "no AT-SPI client: '${3:-}'"
  need_tools Xvfb xdotool setxkbmap xdpyinfo dbus-run-session
  [ -x "$launcher" ] || skip "missing $launcher (at-spi2-core)"
  [ -x "$py" ] && "$py" -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null \
    || skip "missing Debian's python3 with gir1.2-atspi-2.0"
  exec dbus-run-session -- bash "$0" --inner "$prog" "$label" "$(readlink -f -- "$3")"
fi
prog=$2 label=$3 client=$4
test_tmpdir tmp
read_tree() { "$py" "$client" "$@"; }
show_logs() {
  local f
  for f in "$tmp"/*.log; do
    echo "--- $(basename "$f")" >&2
    tail -5 "$f" >&2
  done
}
fail() {
  echo "FAIL: $*" >&2
  show_logs
  exit 1
}

# A copy of its own: the program keeps its settings beside itself.
mkdir "$tmp/program"
cp "$prog" "$tmp/program/picoram"
prog=$tmp/program/picoram

start_xvfb "$tmp/xvfb.log"
setxkbmap jp
"$launcher" --launch-immediately >"$tmp/bus.log" 2>&1 &
track_pid $!
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export HOME="$tmp" XDG_RUNTIME_DIR="$tmp/runtime" XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/data"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# 1. Without this, every look below could fail for the bus alone.
start_app "$tmp" "$tmp/label.log" "$label" "ためしのラベル"
read_tree find picoram-atspi-label "ためしのラベル" || fail "a plain Qt label is not on the accessibility bus"
end_pid "$app_pid"
echo "bus: a plain Qt label is found by its name"

# 2. Idle.
start_app "$tmp" "$tmp/picoram.log" "$prog"
read_tree find picoram "つぎのレベルへ" >/dev/null || fail "the practice window is not on the bus, or its level button has no name"
read_tree dump picoram >"$tmp/idle.tree" || fail "the tree cannot be read"
has() { # FILE ROLE NAME [DESCRIPTION]
  local file=$1 role=$2 name=$3
  if [ $# -ge 4 ]; then
    awk -F'\t' -v r="$role" -v n="$name" -v d="$4" '$2 == r && $3 == n && $4 == d { found = 1 } END { exit !found }' "$file"
  else
    awk -F'\t' -v r="$role" -v n="$name" '$2 == r && $3 == n { found = 1 } END { exit !found }' "$file"
  fi
}
has "$tmp/idle.tree" label "スペースキーで、練習スタート" || fail "the question line is not read as one text: $(cat "$tmp/idle.tree")"
! awk -F'\t' '$2 == "label" && $3 == "" { found = 1 } END { exit !found }' "$tmp/idle.tree" \
  || fail "empty labels in the tree (the line's slots?)"
! awk -F'\t' '$2 == "push button" && ($3 == ".." || $3 == "") { found = 1 } END { exit !found }' "$tmp/idle.tree" \
  || fail "a button without a name that says what it does"
for b in 英数で入力にする カナで入力にする ローマ字で入力にする つぎのレベルへ やりなおし 情報 終わり; do
  has "$tmp/idle.tree" "push button" "$b" || fail "no button named $b"
done
for m in 英数 カナ ローマ字; do
  grep -q "	${m}はまだクリアしていません	" "$tmp/idle.tree" || fail "the $m lamp does not say its state: $(cat "$tmp/idle.tree")"
done
for p in キーボードの絵 左手の絵 右手の絵; do
  has "$tmp/idle.tree" image "$p" || fail "no picture named $p"
done
echo "idle: line, buttons, lamps and pictures named"

# 3. The drill starts as Space comes up: its first question is heard.
read_tree names picoram 2 xdotool key space >"$tmp/start.heard"
has "$tmp/start.heard" label "A" || fail "the first question was not heard: $(cat "$tmp/start.heard")"
read_tree names picoram 1.5 xdotool keydown space >"$tmp/hint.heard"
read_tree dump picoram >"$tmp/hint.tree"
xdotool keyup space
has "$tmp/hint.heard" label "A。左手の小指で A" || fail "the hint was not heard: $(cat "$tmp/hint.heard")"
has "$tmp/hint.tree" image "キーボードの絵" "左手の小指で A" || fail "the keyboard picture does not say the hint"
read_tree names picoram 1.5 xdotool key a >"$tmp/next.heard"
has "$tmp/next.heard" label "B" || fail "the next question was not heard: $(cat "$tmp/next.heard")"
echo "drill: questions and the hint heard"

# 4. The rest of the ordered drill by X keycode ("\" on the yen key), then the results.
rest=(56 54 40 26 41 42 43 31 44 45 46 58 57 32 33 24 27 39 28 30 55 25 53 29 52
  10 11 12 13 14 15 16 17 18 19 20 21 132 34 48 47 35 51 59 60)
read_tree names picoram 14 xdotool key --delay 80 "${rest[@]}" >"$tmp/end.heard"
for t in "おしまい" "まちがい数　0回"; do
  has "$tmp/end.heard" label "$t" || fail "the result '$t' was not heard: $(cat "$tmp/end.heard")"
done
grep -q "	タイム　" "$tmp/end.heard" || fail "the time was not heard: $(cat "$tmp/end.heard")"
grep -Eq "	1秒に [0-9]+\.[0-9] 打鍵、正確率 100 パーセント$" "$tmp/end.heard" ||
  fail "keys a second and accuracy were not heard: $(cat "$tmp/end.heard")"
# The time is under the target: the lamp now says so.
read_tree dump picoram >"$tmp/end.tree"
grep -q "	英数でクリア済み	" "$tmp/end.tree" || fail "the lamp does not follow its state: $(cat "$tmp/end.tree")"
echo "results heard: $(awk -F'\t' '$3 ~ /^(おしまい|まちがい数|タイム|1秒に)/ { printf "%s / ", $3 }' "$tmp/end.heard")"
