#!/usr/bin/env bash
# Installs the .deb into a clean Debian bookworm tree and uses it there as a learner
# would: starts the menu entry's command as a normal user, plays the first drill with
# real keys (jp layout), closes, starts again, opens the record window (F2), and checks
# the best time was kept in ~/.config/picoram/Picoram.ini although /usr/bin cannot be
# written.
#
#   sudo scripts/package_check.sh [cmake options for scripts/package.sh]
#
# Slow (a few minutes; the first run also builds the Debian tree with debootstrap), so it
# is not part of the test command. Needs root (debootstrap, chroot, mounts); never
# installs the package on this machine. The tree is kept and reused:
# PICORAM_DEB_ROOT (default /var/tmp/picoram-deb-root). The archive is the host's (the
# Debian entries of its apt sources). Screenshots: build-package/package-check/*.png.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)
root=${PICORAM_DEB_ROOT:-/var/tmp/picoram-deb-root}
learner=learner
[ "$(id -u)" -eq 0 ] || { echo "needs root (debootstrap, chroot, mounts)" >&2; exit 2; }

scripts/setup.sh --package-check
scripts/package.sh --build-only "$@"
cmake --build build-package -j2 --target picoram_xshot >/dev/null
deb=$(ls -t build-package/picoram_*.deb | head -1)
xshot=$repo/build-package/picoram_xshot
out=$repo/build-package/package-check
rm -rf "$out"
mkdir -p "$out"
install -d -m 700 "$out/runtime"

step() { echo "== $*"; }
fail() {
  echo "FAILED: $*" >&2
  [ -n "${DISPLAY:-}" ] && shot fail.png && echo "the screen then: ${out#"$repo/"}/fail.png" >&2
  exit 1
}
shot() { XDG_RUNTIME_DIR=$out/runtime "$xshot" "$out/$1" 2>>"$out/xshot.log"; }

# The host's apt sources that point at Debian's archive only (no third-party ones).
debian_only() {
  local uris
  uris=$(sed -n -e 's/^URIs:[[:space:]]*//p' -e 's/^deb[[:space:]]\+\(\[[^]]*\][[:space:]]\+\)\?\([^[:space:]]\+\).*/\2/p' "$1" | tr ' ' '\n' | sed '/^$/d')
  [ -n "$uris" ] && ! grep -qvE '/debian(-security)?/?$' <<<"$uris"
}
sources=()
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] && debian_only "$f" && sources+=("$f")
done
[ ${#sources[@]} -gt 0 ] || fail "no Debian archive in the host's apt sources"
mirror=$(sed -n -e 's/^URIs:[[:space:]]*//p' -e 's/^deb[[:space:]]\+\(\[[^]]*\][[:space:]]\+\)\?\([^[:space:]]\+\).*/\2/p' "${sources[@]}" \
  | tr ' ' '\n' | grep -E '/debian/?$' | head -1)

# Debian's own checks of a package, before the slow part: no errors. Warnings and notes
# are shown; those the package keeps on purpose are in data/debian/lintian-overrides.
step "lintian $(basename "$deb")"
status=0
lintian --fail-on error --display-info "$deb" >"$out/lintian.txt" 2>&1 || status=$?
grep -v 'root privileges' "$out/lintian.txt" || true
[ "$status" -eq 0 ] || fail "lintian: errors, or it could not run (exit code $status)"
echo "lintian: no errors"

if [ ! -e "$root/.picoram-base" ]; then
  step "debootstrap bookworm into $root from $mirror"
  rm -rf "$root.part"
  debootstrap --variant=minbase bookworm "$root.part" "$mirror" >"$out/debootstrap.log" 2>&1 \
    || fail "debootstrap (see $out/debootstrap.log)"
  mv "$root.part" "$root"
  touch "$root/.picoram-base"
else
  step "reusing the Debian tree in $root"
fi
rm -f "$root/etc/apt/sources.list" "$root"/etc/apt/sources.list.d/*
for f in "${sources[@]}"; do cp "$f" "$root/etc/apt/${f#/etc/apt/}"; done
cp /etc/resolv.conf "$root/etc/resolv.conf"

xvfb_pid=""
app_pid=""
mounted=()
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount "${mounted[$i]}" || true; done
}
trap cleanup EXIT
mount -t proc proc "$root/proc" && mounted+=("$root/proc")
mount -t sysfs sysfs "$root/sys" && mounted+=("$root/sys")
mount --bind /dev "$root/dev" && mounted+=("$root/dev")
mount -t devpts devpts "$root/dev/pts" && mounted+=("$root/dev/pts")
in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "$@"; }

step "installing $(basename "$deb") with apt (Depends only, no Recommends)"
echo "Depends: $(dpkg-deb -f "$deb" Depends)"
if in_root dpkg -s picoram >/dev/null 2>&1; then
  in_root apt-get purge -y -qq picoram >"$out/purge.log" 2>&1
fi
in_root apt-get autoremove --purge -y -qq >>"$out/purge.log" 2>&1
in_root apt-get update -qq
cp "$deb" "$root/tmp/"
in_root sh -c "cd /tmp && apt-get install -y -q --no-install-recommends ./$(basename "$deb")" >"$out/apt.log" 2>&1 \
  || { tail -20 "$out/apt.log" >&2; fail "apt-get install"; }
grep -E '^[0-9]+ upgraded' "$out/apt.log"
rm -f "$root/tmp/$(basename "$deb")"

desktop=$(ls "$root"/usr/share/applications/*.desktop)
[ "$(wc -l <<<"$desktop")" -eq 1 ] || fail "expected one desktop entry, found: $desktop"
# The command a menu runs: the Exec value without its field codes.
command=$(sed -n 's/^Exec=//p' "$desktop" | head -1 | sed -E 's/ +%[fFuUdDnNickvm]//g')
[ -n "$command" ] || fail "no Exec= in $desktop"
echo "menu entry ${desktop#"$root"}: Exec=$command"

in_root id -u "$learner" >/dev/null 2>&1 || in_root useradd -m -s /bin/sh "$learner"
home=$root/home/$learner
rm -rf "$home/.config/picoram" "$home/.local/share/picoram" "$home/.cache/picoram" "$root/tmp/runtime-$learner"
in_root install -d -m 700 -o "$learner" -g "$learner" "/tmp/runtime-$learner"
ini=$home/.config/picoram/Picoram.ini

# A display nobody uses, shared with the tree through its socket folder.
for n in $(seq 151 199); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then disp=$n; break; fi
done
[ -n "${disp:-}" ] || fail "no free display"
Xvfb ":$disp" -noreset -screen 0 1024x768x24 >"$out/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=":$disp"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || fail "Xvfb did not start"
setxkbmap jp
mkdir -p "$root/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix" && mounted+=("$root/tmp/.X11-unix")

# As the learner, with a desktop session's environment, from the home folder.
as_learner() {
  chroot --userspec="$learner:$learner" "$root" /usr/bin/env -i \
    HOME="/home/$learner" USER="$learner" LOGNAME="$learner" SHELL=/bin/sh \
    PATH=/usr/local/bin:/usr/bin:/bin LANG=C.UTF-8 DISPLAY="$DISPLAY" \
    XDG_RUNTIME_DIR="/tmp/runtime-$learner" /bin/sh -c "cd \"\$HOME\" && $1"
}
[ "$(as_learner 'id -u')" != 0 ] || fail "the learner is root"
as_learner 'test -w /usr/bin' && fail "/usr/bin is writable for the learner"
echo "learner uid $(as_learner 'id -u'); /usr/bin not writable for them"

step "question files, sentence files, lessons and help page as the installed program finds them"
as_learner "$(cut -d' ' -f1 <<<"$command") --check" >"$out/check.txt" 2>&1 || { cat "$out/check.txt" >&2; fail "picoram --check"; }
for f in abc1.txt kana1.txt bunsho1.txt lessons_abc.txt lessons_kana.txt lessons_romaji.txt; do
  grep -q "^/usr/share/picoram/$f（" "$out/check.txt" || { cat "$out/check.txt" >&2; fail "$f not found in /usr/share/picoram"; }
done
grep -E '^/usr/share/picoram/' "$out/check.txt" | sed 's/（.*//' | tr '\n' ' '
echo
[ -f "$root/usr/share/picoram/question_files.html" ] || fail "no help page in /usr/share/picoram"
echo "help page /usr/share/picoram/question_files.html (the information dialog names it: 4-information-end.png)"

declare -A KC=(
  [A]=38 [B]=56 [C]=54 [D]=40 [E]=26 [F]=41 [G]=42 [H]=43 [I]=31 [J]=44 [K]=45 [L]=46 [M]=58
  [N]=57 [O]=32 [P]=33 [Q]=24 [R]=27 [S]=39 [T]=28 [U]=30 [V]=55 [W]=25 [X]=53 [Y]=29 [Z]=52
  [1]=10 [2]=11 [3]=12 [4]=13 [5]=14 [6]=15 [7]=16 [8]=17 [9]=18 [0]=19
  [minus]=20 [caret]=21 [yen]=132 [at]=34 [bracketleft]=35 [semicolon]=47 [colon]=48
  [bracketright]=51 [comma]=59 [period]=60 [slash]=61 [space]=65
)
# The first drill (alphanumeric, in order), "\" on the yen key.
keys=()
for k in A B C D E F G H I J K L M N O P Q R S T U V W X Y Z 1 2 3 4 5 6 7 8 9 0 \
         minus caret yen at colon semicolon bracketleft bracketright comma period; do
  keys+=("${KC[$k]}")
done

start() {
  as_learner "exec $command" >>"$out/program.log" 2>&1 &
  app_pid=$!
  win=$(timeout 30 xdotool search --sync --onlyvisible --classname picoram | head -1) || true
  [ -n "$win" ] || { cat "$out/program.log" >&2; fail "no window from: $command"; }
  xdotool windowfocus --sync "$win"
  sleep 1
  # A first start offers the course in a box once the window is drawn: いいえ, typed as on a
  # keyboard (a key sent to a window is ignored, and the box may be gone by then), and back
  # to the window.
  local box="" _
  for _ in $(seq 30); do
    box=$(xdotool search --onlyvisible --name '^はじめてコース$' 2>/dev/null | head -1) || true
    [ -n "$box" ] && break
    sleep 0.1
  done
  if [ -n "$box" ]; then
    xdotool windowfocus --sync "$box" 2>/dev/null || true
    xdotool key Escape
    for _ in $(seq 50); do
      xdotool search --onlyvisible --name '^はじめてコース$' >/dev/null 2>&1 || break
      sleep 0.1
    done
    xdotool windowfocus --sync "$win"
  fi
}
# Clicks "終わり" and waits for the program to end by itself.
finish() {
  xdotool mousemove --window "$win" 51 365 click 1
  local status=0
  timeout 15 tail --pid="$app_pid" -f /dev/null || fail "still running 15 s after 終わり (a message on close?)"
  wait "$app_pid" || status=$?
  app_pid=""
  [ "$status" -eq 0 ] || fail "exit code $status"
}
best() { if [ -f "$ini" ]; then tr -d '\r' <"$ini" | sed -n 's/^OneAbc_1=//p'; fi; }

step "first start as $learner: $command"
start
xdotool mousemove --window "$win" 300 50
xdotool key "${KC[space]}"
sleep 1.2
xdotool key --delay 40 "${keys[@]}"
time1=""
for _ in $(seq 200); do
  time1=$(best)
  [ -n "$time1" ] && [ "$time1" != 0 ] && break
  sleep 0.1
done
[ -n "$time1" ] && [ "$time1" != 0 ] || { cat "$out/program.log" >&2; fail "no best time in ${ini#"$root"}"; }
echo "drill ended: OneAbc_1=$time1 in ${ini#"$root"} (owner $(in_root stat -c %U "${ini#"$root"}"))"
shot 1-after-drill.png
finish
echo "closed with 終わり, exit code 0"
record=$home/.local/share/picoram/record.sqlite
[ -s "$record" ] || fail "no record in ${record#"$root"}"
echo "record kept in ${record#"$root"}"
ls "$root/usr/bin" | grep -qi '^picoram\.ini$' && fail "a settings file appeared in /usr/bin"

step "second start: the best time kept"
start
shot 2-restart.png
# The record window's module and Qt Charts under it come only through the package's
# Depends: F2 shows whether they are there.
xdotool key F2
rec=$(timeout 20 xdotool search --sync --onlyvisible --name '^きろく$' | head -1) || true
[ -n "$rec" ] || { cat "$out/program.log" >&2; fail "F2 opened no record window"; }
sleep 0.5
shot 2-record.png
xdotool windowfocus --sync "$rec" 2>/dev/null
xdotool key Escape
for _ in $(seq 50); do xdotool search --onlyvisible --name '^きろく$' >/dev/null || break; sleep 0.1; done
xdotool search --onlyvisible --name '^きろく$' >/dev/null && fail "the record window stayed open after Esc"
echo "F2 opened the record window (its module and Qt Charts from the package)"
xdotool mousemove --window "$win" 51 339 click 1
dlg=$(timeout 10 xdotool search --sync --onlyvisible --name '説明と情報' | head -1) || true
[ -n "$dlg" ] || fail "the information dialog did not open"
xdotool mousemove --window "$dlg" 24 13 click 1
sleep 0.5
shot 3-information.png
# The page's end names the user's folder and the help page.
xdotool mousemove --window "$dlg" 150 200 click --repeat 8 5
sleep 0.5
shot 4-information-end.png
xdotool mousemove --window "$dlg" 261 300 click 1
for _ in $(seq 50); do
  xdotool search --onlyvisible --name '説明と情報' >/dev/null || break
  sleep 0.1
done
xdotool search --onlyvisible --name '説明と情報' >/dev/null && fail "the information dialog stayed open after 閉じる"
finish
time2=$(best)
[ "$time2" = "$time1" ] || fail "best time $time1 became '$time2' after a restart"
echo "after restart and close: OneAbc_1=$time2"
grep -v '^$' "$out/program.log" | sed 's/^/program: /' | head -20 || true
echo "screenshots: ${out#"$repo/"}/*.png"
echo "PACKAGE CHECK PASSED"
