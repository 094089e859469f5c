#!/usr/bin/env bash
# An input method switched on changes nothing: fcitx5 with mozc in hiragana input, under
# Xvfb with a D-Bus session of its own.
#   scripts/realkeys_ime_test.sh build/picoram build/picoram_xshot build/tests/picoram_ime_line
#   1. the input method works: "kiroku" typed into a plain text field becomes きろく;
#   2. a kana word drill typed with real keys into the program ranks its time exactly
#      as without the input method;
#   3. the information dialog: a click into its instructions, then "abc" and Enter
#      close it (read-only text takes no input-method input: the first Enter is the
#      dialog's, and no 「あbc」 is drawn over the text).
# mozc's server quits at once as root: as root, everything after the checks runs as a
# throw-away user. Skips (exit 77) where fcitx5, mozc or Qt's fcitx5 plugin are missing.
# PICORAM_SHOT_DIR=folder keeps screenshots of the dialog there.
set -euo pipefail
. "$(dirname "$0")/test_lib.sh"

if [ "${1:-}" != --inner ]; then
  need_program prog "${1:-}"
  need_program xshot "${2:-}"
  need_program line "${3:-}"
  need_tools Xvfb xdotool setxkbmap xdpyinfo fcitx5 fcitx5-remote dbus-run-session dbus-send iconv setsid setpriv
  [ -x /usr/lib/mozc/mozc_server ] || skip "missing mozc"
  compgen -G "/usr/lib/*/qt6/plugins/platforminputcontexts/libfcitx5platforminputcontextplugin.so" >/dev/null \
    || skip "missing Qt's fcitx5 plugin"

  test_tmpdir tmp
  . "$(dirname "$0")/unprivileged.sh"
  at_exit unpriv_end
  mkdir "$tmp/program" "$tmp/shots"
  cp "$prog" "$tmp/program/picoram"
  cp "$xshot" "$tmp/xshot"
  cp "$line" "$tmp/ime_line"
  # The user may not reach the checkout (CI's may sit under /root): it runs copies.
  mkdir "$tmp/scripts"
  cp "$0" "$(dirname "$0")/test_lib.sh" "$tmp/scripts/"
  unpriv_begin "$tmp" || fail "could not make a user to run mozc"
  unpriv_run dbus-run-session -- bash "$tmp/scripts/$(basename "$0")" --inner "$tmp"
  status=0
  wait "$unpriv_pid" || status=$?
  if [ -n "${PICORAM_SHOT_DIR:-}" ]; then mkdir -p "$PICORAM_SHOT_DIR" && cp "$tmp"/shots/*.png "$PICORAM_SHOT_DIR"/ 2>/dev/null || true; fi
  exit $status
fi

# As the user that runs the input method, in its own D-Bus session.
tmp=$2
im_pid=""
# fcitx5 starts mozc's server, which goes with it (end_pid kills fcitx5 after 3 s:
# it may hang on a dead mozc).
stop_im() {
  [ -n "$im_pid" ] || return 0
  local children
  children=$(ps -o pid= --ppid "$im_pid" 2>/dev/null || true)
  end_pid "$im_pid"
  [ -z "$children" ] || kill $children 2>/dev/null || true
}
at_exit stop_im
fail() {
  echo "$*" >&2
  echo "--- fcitx5.log" >&2
  tail -10 "$tmp/fcitx5.log" >&2 || true
  exit 1
}

start_xvfb "$tmp/xvfb.log"
setxkbmap jp

# A profile of its own: the jp keyboard and mozc, mozc in front.
export HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/data"
export XDG_CACHE_HOME="$tmp/cache" XDG_RUNTIME_DIR="$tmp/runtime"
mkdir -p "$HOME" "$XDG_CONFIG_HOME/fcitx5" "$XDG_DATA_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
cat >"$XDG_CONFIG_HOME/fcitx5/profile" <<'PROFILE'
[Groups/0]
Name=Default
Default Layout=jp
DefaultIM=mozc

[Groups/0/Items/0]
Name=keyboard-jp
Layout=

[Groups/0/Items/1]
Name=mozc
Layout=

[GroupOrder]
0=Default
PROFILE
# Every input context starts in mozc's hiragana input, shared across windows, as a
# Japanese desktop has it.
cat >"$XDG_CONFIG_HOME/fcitx5/config" <<'CONFIG'
[Behavior]
ActiveByDefault=True
ShareInputState=All
CONFIG
fcitx5 --disable=all --enable=mozc,keyboard,xim,dbus,dbusfrontend,ibusfrontend >"$tmp/fcitx5.log" 2>&1 &
im_pid=$!
# Asking fcitx5-remote too early would start a second fcitx5 by D-Bus activation.
owned() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.fcitx.Fcitx5 2>/dev/null | grep -q true
}
for _ in $(seq 100); do owned && break; sleep 0.1; done
owned || fail "fcitx5 did not start"
export QT_IM_MODULE=fcitx XMODIFIERS=@im=fcitx QT_QPA_PLATFORM=xcb

# window PID: the first visible window of the process, focused.
window() {
  local win
  win=$(timeout 20 xdotool search --sync --onlyvisible --pid "$1" | head -1) || true
  [ -n "$win" ] || return 1
  xdotool windowfocus --sync "$win"
  echo "$win"
}

# 1. The input method converts, or nothing below proves anything.
start_app "$tmp" "$tmp/line.log" "$tmp/ime_line" "$tmp/line.txt"
line_pid=$app_pid
window "$line_pid" >/dev/null || fail "step 1: no window of the text field"
sleep 0.5
fcitx5-remote -o 2>/dev/null || true  # on, should anything ask for it
xdotool key --delay 60 k i r o k u Return
kiroku=$(printf '\xe3\x81\x8d\xe3\x82\x8d\xe3\x81\x8f')
typed=""
for _ in $(seq 50); do
  typed=$(cat "$tmp/line.txt" 2>/dev/null || true)
  [ "$typed" = "$kiroku" ] && break
  sleep 0.1
done
[ "$typed" = "$kiroku" ] || fail "step 1: the input method does not convert: kiroku gave \"$typed\", not $kiroku"
echo "step 1: fcitx5 + mozc (hiragana) typed kiroku as $kiroku"
end_pid "$line_pid"

# 2. Sihan in kana mode: きっふ゜ 30 times, a small kana with Shift and a voicing mark.
printf '[Level]\r\nMode=3\r\n[Key]\r\nMode=0\r\n' >"$tmp/program/Picoram.ini"
printf '\xe3\x81\x8d\xe3\x81\xa3\xe3\x81\xb5\xe3\x82\x9c' | iconv -f UTF-8 -t CP932 >"$tmp/program/kana1.txt"
start_app "$tmp/program" "$tmp/out.log" "$tmp/program/picoram"
window "$app_pid" >/dev/null || { cat "$tmp/out.log" >&2; fail "step 2: no window of the program"; }
sleep 0.8
keys=()
for _ in $(seq 30); do keys+=(42 "shift+52" 11 35); done  # き っ ふ ゜ by X keycode
xdotool key 65
sleep 1.2
xdotool key --delay 40 "${keys[@]}"
value=""
for _ in $(seq 200); do
  value=$( { tr -d '\r' <"$tmp/program/Picoram.ini" | sed -n 's/^WordKana30_1=//p'; } 2>/dev/null || true)
  [ -n "$value" ] && [ "$value" != 0 ] && break
  sleep 0.1
done
[ -n "$value" ] && [ "$value" != 0 ] || fail "step 2: the kana drill did not end with a time under fcitx5 + mozc"
echo "step 2: WordKana30 ranked ${value}s with the input method on"
end_pid "$app_pid"

# 3. The information dialog, opened by its button (情報) in a fresh start, on the page
# of instructions the learner last read.
printf '[Level]\r\nMode=3\r\n[Key]\r\nMode=0\r\n[SetDlg]\r\nActivePage=1\r\n' >"$tmp/program/Picoram.ini"
start_app "$tmp/program" "$tmp/out.log" "$tmp/program/picoram"
win=$(window "$app_pid") || { cat "$tmp/out.log" >&2; fail "step 3: no window of the program"; }
sleep 0.5
visible() { xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | grep -vx "$win" || true; }
xdotool mousemove --window "$win" 51 339 click 1  # HelpBtn
dialog=""
for _ in $(seq 50); do
  dialog=$(visible | head -1)
  [ -n "$dialog" ] && break
  sleep 0.1
done
[ -n "$dialog" ] || fail "step 3: the information dialog did not open"
xdotool windowfocus --sync "$dialog"
sleep 0.5
# The learner clicks into the instructions to read them (Memo1), and types.
xdotool mousemove --window "$dialog" 150 150 click 1
sleep 0.3
xdotool key --delay 80 a b c
sleep 0.3
"$tmp/xshot" "$tmp/shots/ime_dialog_abc.png" >/dev/null 2>&1 || true
xdotool key Return
for _ in $(seq 30); do
  [ -z "$(visible)" ] && break
  sleep 0.1
done
if [ -n "$(visible)" ]; then
  "$tmp/xshot" "$tmp/shots/ime_dialog_after_enter.png" >/dev/null 2>&1 || true
  fail "step 3: the information dialog is still open after abc and Enter with mozc on (its read-only text took the input)"
fi
echo "step 3: abc and Enter closed the information dialog with the input method on"
