#!/usr/bin/env bash
# An input method switched on changes nothing: fcitx5 with mozc, in hiragana input,
# running under Xvfb with its own D-Bus session, and a kana word drill typed with real
# keys into the program, which must rank its time exactly as without the input method.
#   scripts/realkeys_ime_test.sh build/picoram
# Skips (exit 77) where fcitx5, mozc or Qt's fcitx5 plugin are not installed.
set -euo pipefail

prog=$(readlink -f "${1:?usage: $0 path/to/picoram}")
for tool in Xvfb xdotool setxkbmap xdpyinfo fcitx5 fcitx5-remote dbus-run-session iconv; do
  command -v "$tool" >/dev/null || { echo "missing $tool" >&2; exit 77; }
done
[ -x /usr/lib/mozc/mozc_server ] || { echo "missing mozc" >&2; exit 77; }

if [ -z "${PICORAM_IN_DBUS:-}" ]; then
  export PICORAM_IN_DBUS=1
  exec dbus-run-session -- bash "$0" "$@"
fi

tmp=$(mktemp -d)
xvfb_pid="" app_pid="" im_pid=""
cleanup() {
  [ -n "$app_pid" ] && { kill "$app_pid" 2>/dev/null; wait "$app_pid" 2>/dev/null; } || true
  [ -n "$im_pid" ] && kill "$im_pid" 2>/dev/null || true
  pkill -f "mozc_server" -u "$(id -u)" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

. "$(dirname "$0")/xvfb.sh"
start_xvfb "$tmp/xvfb.log" || { echo "skipped: Xvfb did not start"; cat "$tmp/xvfb.log" >&2; exit 77; }
setxkbmap jp

# A profile of its own: the jp keyboard and mozc, mozc in front.
export HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/data" XDG_RUNTIME_DIR="$tmp/runtime"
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
sleep 0.5
sleep 1; grep -qi "mozc" "$tmp/fcitx5.log" || { echo "fcitx5 has no mozc" >&2; tail -5 "$tmp/fcitx5.log" >&2; exit 1; }
export QT_IM_MODULE=fcitx XMODIFIERS=@im=fcitx QT_QPA_PLATFORM=xcb

# Sihan in kana mode: きっふ゜ 30 times, a small kana with Shift and a voicing mark.
mkdir -p "$tmp/program"
cp "$prog" "$tmp/program/picoram"
printf '[Level]\r\nMode=3\r\n[Key]\r\nMode=0\r\n' >"$tmp/program/Picoram.ini"
printf '\xe3\x81\x8d\xe3\x81\xa3\xe3\x81\xb5\xe3\x82\x9c' | iconv -f UTF-8 -t CP932 >"$tmp/program/kana1.txt"
(cd "$tmp/program" && exec "$tmp/program/picoram") >"$tmp/out.log" 2>&1 &
app_pid=$!
win=$(timeout 20 xdotool search --sync --onlyvisible --pid "$app_pid" | head -1) || true
[ -n "$win" ] || { echo "no window" >&2; cat "$tmp/out.log" >&2; exit 1; }
xdotool windowfocus --sync "$win"
sleep 0.8
fcitx5-remote -o 2>/dev/null || true  # on, should anything ask for it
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
[ -n "$value" ] && [ "$value" != 0 ] || { echo "the kana drill did not end with a time under fcitx5 + mozc" >&2; exit 1; }
echo "fcitx5 + mozc (hiragana) on: WordKana30 ranked ${value}s"
