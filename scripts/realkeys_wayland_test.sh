#!/usr/bin/env bash
# The program on Wayland, natively: sway as a headless compositor, the program with
# QT_QPA_PLATFORM=wayland, and the first ド素人 英数 drill (Space, then its 46 keys in
# order) typed on a virtual JIS keyboard of our own; the drill must rank its time.
#   scripts/realkeys_wayland_test.sh build/picoram build/tests/picoram_wl_keys
# sway refuses root: as root, everything after the checks runs as a throw-away user.
# Skips (exit 77) where sway, Qt's Wayland plugin or the keyboard client are missing.
set -euo pipefail
. "$(dirname "$0")/test_lib.sh"

if [ "${1:-}" != --inner ]; then
  need_program prog "${1:-}"
  # Empty when the build had no Wayland headers; a path given must be the client.
  [ -n "${2:-}" ] || skip "no keyboard client (built without the Wayland and xkbcommon headers)"
  need_program keys "$2"
  need_tools sway swaymsg setsid setpriv
  compgen -G "/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so" >/dev/null \
    || skip "missing Qt's Wayland platform plugin"

  test_tmpdir tmp
  . "$(dirname "$0")/unprivileged.sh"
  at_exit unpriv_end
  mkdir "$tmp/program" "$tmp/scripts"
  cp "$prog" "$tmp/program/picoram"
  # Not a first start, which would offer the course in a box first.
  printf '[Level]\r\nMode=1\r\n' >"$tmp/program/Picoram.ini"
  cp "$keys" "$tmp/wl_keys"
  # The user may not reach the checkout (CI's may sit under /root): it runs copies.
  cp "$0" "$(dirname "$0")/test_lib.sh" "$tmp/scripts/"
  unpriv_begin "$tmp" || fail "could not make a user to run sway"
  unpriv_run bash "$tmp/scripts/$(basename "$0")" --inner "$tmp"
  status=0
  wait "$unpriv_pid" || status=$?
  exit $status
fi

# As the user that runs the compositor.
tmp=$2
fail() {
  echo "$*" >&2
  for log in "$tmp/sway.log" "$tmp/out.log"; do
    [ -s "$log" ] && { echo "--- $(basename "$log")" >&2; tail -15 "$log" >&2; }
  done
  exit 1
}

export HOME="$tmp" XDG_RUNTIME_DIR="$tmp/runtime" XDG_CONFIG_HOME="$tmp/config"
export XDG_DATA_HOME="$tmp/data" XDG_CACHE_HOME="$tmp/cache"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY SWAYSOCK
# No bar, no X server; the keyboard the seat has is the jp one whatever types on it.
cat >"$tmp/sway.conf" <<'CONF'
xwayland disable
output HEADLESS-1 resolution 1024x768
input type:keyboard xkb_layout jp
CONF
WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
  start_app "$tmp" "$tmp/sway.log" sway -c "$tmp/sway.conf"
sway_pid=$app_pid
for _ in $(seq 100); do
  WAYLAND_DISPLAY=$(cd "$XDG_RUNTIME_DIR" && ls wayland-[0-9]* 2>/dev/null | grep -v lock | head -1) || true
  SWAYSOCK=$(ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock 2>/dev/null | head -1) || true
  [ -n "$WAYLAND_DISPLAY" ] && [ -n "$SWAYSOCK" ] && break
  kill -0 "$sway_pid" 2>/dev/null || fail "sway did not start"
  sleep 0.1
done
[ -n "$WAYLAND_DISPLAY" ] && [ -n "$SWAYSOCK" ] || fail "sway made no Wayland socket in 10 s"
export WAYLAND_DISPLAY SWAYSOCK

# The compositor and the keyboard work before anything is judged: the client connects,
# the compositor takes the jp keymap, and the seat hands it back to a keyboard. The
# keyboard stays up for the program, which binds the seat's keyboard as it starts.
coproc KEYS { exec "$tmp/wl_keys" 40 2>"$tmp/keys.log"; }
track_pid "$KEYS_PID"
read -r -t 10 proof <&"${KEYS[0]}" || proof=""
case $proof in
  "jp keymap uploaded"*) echo "$proof" ;;
  *) cat "$tmp/keys.log" >&2; fail "the virtual keyboard does not work on sway" ;;
esac
# type KEY...: the compositor has them all when it returns.
type_keys() {
  local answer=""
  echo "$*" >&"${KEYS[1]}"
  read -r -t 30 answer <&"${KEYS[0]}" || true
  [ "$answer" = typed ] || { cat "$tmp/keys.log" >&2; fail "the keys were not typed"; }
}

# Evdev codes of a JIS keyboard (X keycode - 8).
declare -A EV=(
  [A]=30 [B]=48 [C]=46 [D]=32 [E]=18 [F]=33 [G]=34 [H]=35 [I]=23 [J]=36 [K]=37 [L]=38 [M]=50
  [N]=49 [O]=24 [P]=25 [Q]=16 [R]=19 [S]=31 [T]=20 [U]=22 [V]=47 [W]=17 [X]=45 [Y]=21 [Z]=44
  [1]=2 [2]=3 [3]=4 [4]=5 [5]=6 [6]=7 [7]=8 [8]=9 [9]=10 [0]=11
  [minus]=12 [caret]=13 [yen]=124 [at]=26 [bracketleft]=27 [semicolon]=39 [colon]=40
  [bracketright]=43 [comma]=51 [period]=52 [slash]=53 [ro]=89 [space]=57
)
drill=()
for k in A B C D E F G H I J K L M N O P Q R S T U V W X Y Z 1 2 3 4 5 6 7 8 9 0 \
         minus caret yen at colon semicolon bracketleft bracketright comma period; do
  drill+=("${EV[$k]}")
done

export QT_QPA_PLATFORM=wayland
start_app "$tmp/program" "$tmp/out.log" "$tmp/program/picoram"
# sway focuses a new window; asking it to, until it has one, is the wait.
for _ in $(seq 200); do
  swaymsg "[pid=$app_pid] focus" >/dev/null 2>&1 && break
  kill -0 "$app_pid" 2>/dev/null || fail "the program ended on Wayland"
  sleep 0.1
done
swaymsg "[pid=$app_pid] focus" >/dev/null 2>&1 || fail "no window of the program on sway in 20 s"
sleep 0.5

type_keys "${EV[space]}"
sleep 1.2  # a drill of at least one clock second, so its time cannot read as an empty place
type_keys "${drill[@]}"

# The result sequence ranks the time at its eighth second.
value=""
for _ in $(seq 150); do
  value=$( { tr -d '\r' <"$tmp/program/Picoram.ini" | sed -n 's/^OneAbc_1=//p'; } 2>/dev/null || true)
  [ -n "$value" ] && [ "$value" != 0 ] && break
  sleep 0.1
done
[ -n "$value" ] && [ "$value" != 0 ] || fail "the drill typed on Wayland ranked no time (OneAbc_1)"
echo "Wayland (sway, headless): OneAbc ranked ${value}s"
