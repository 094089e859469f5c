#!/usr/bin/env bash
# The program installed as a package installs it, into a temporary DESTDIR made
# read-only afterwards, started under a virtual X server with the menu entry's command:
#   1. every file is in its place, the question files and help page in share/picoram;
#   2. the first start writes its settings to $XDG_CONFIG_HOME/picoram/Picoram.ini,
#      nothing beside the program, and its pictures to $XDG_CACHE_HOME/picoram, all
#      of these folders its own;
#   3. the record window opens (F2) from the installed module, which the program
#      itself does not link;
#   4. a restart reads them back (level and best time kept), and a word drill finds
#      the installed question files.
#   installed_start.sh BUILD_DIR CMAKE
# Exits 77 (skipped) when Xvfb or xdotool is missing.
set -uo pipefail
. "$(dirname "$0")/../../scripts/test_lib.sh"

build=${1:-}
# The program it installs: a build folder without it is a broken test, not a skip.
need_program built "$build/picoram"
need_program cmake "${2:-$(command -v cmake)}"
need_tools Xvfb xdotool xdpyinfo

test_tmpdir tmp
fail() { echo "FAIL: $*"; [ -f "$tmp/out.log" ] && cat "$tmp/out.log"; exit 1; }

root="$tmp/root"
DESTDIR="$root" "$cmake" --install "$build" --prefix /usr >"$tmp/install.log" 2>&1 ||
  fail "install: $(cat "$tmp/install.log")"
id=io.github.picoram.Picoram
for f in bin/picoram share/picoram/abc1.txt share/picoram/kana1.txt share/picoram/question_files.html \
         share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/icons/hicolor/scalable/apps/$id.svg share/icons/hicolor/48x48/apps/$id.png; do
  [ -f "$root/usr/$f" ] || fail "not installed: usr/$f"
done
# The record window's module: off the linker's path, and the only thing linking Charts.
module=$(find "$root/usr" -name libpicoram_record.so)
case "$module" in
  "$root"/usr/lib*/picoram/libpicoram_record.so) ;;
  *) fail "record module not in lib/picoram: ${module:-missing}" ;;
esac
if command -v readelf >/dev/null && readelf -d "$root/usr/bin/picoram" | grep -q 'NEEDED.*Charts'; then
  fail "the program links Qt Charts itself"
fi
# The sound module likewise, the only thing linking Qt Multimedia.
module=$(find "$root/usr" -name libpicoram_sound.so)
case "$module" in
  "$root"/usr/lib*/picoram/libpicoram_sound.so) ;;
  *) fail "sound module not in lib/picoram: ${module:-missing}" ;;
esac
if command -v readelf >/dev/null && readelf -d "$root/usr/bin/picoram" | grep -q 'NEEDED.*\(Multimedia\|pulse\)'; then
  fail "the program links Qt Multimedia itself"
fi
chmod -R a-w "$root"

# Every folder of its own: whatever the caller's environment names (a developer's real
# cache, say) is neither written nor needed. The program and the libraries under it
# (fontconfig's cache) write to these.
export QT_QPA_PLATFORM=xcb HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/data"
export XDG_CACHE_HOME="$tmp/cache" XDG_STATE_HOME="$tmp/state" XDG_RUNTIME_DIR="$tmp/runtime"
mkdir -p "$HOME" "$tmp/work"
mkdir -m 700 "$XDG_RUNTIME_DIR"
start_xvfb "$tmp/xvfb.log"
cd "$tmp/work"
settings="$XDG_CONFIG_HOME/picoram/Picoram.ini"

# The menu entry's command, found on the PATH as the desktop finds it.
command=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/$id.desktop")
# shellcheck disable=SC2086  # the entry's command line, split as the desktop splits it
start() { PATH="$root/usr/bin:$PATH" start_app "$tmp/work" "$tmp/out.log" $command; }
window() { xdotool search --sync --onlyvisible --name "$1" >/dev/null 2>&1; }
stop() {
  kill -TERM "$app_pid"
  for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
  wait_pid "$app_pid"; local rc=$?
  app_pid=""
  [ "$rc" -eq 0 ] || fail "ended with $rc"
}

start
timeout 20 bash -c "$(declare -f window); window '^一文字を順番に出題'" || fail "no practice window"
win=$(xdotool search --onlyvisible --name '^一文字を順番に出題' | head -1)
xdotool windowfocus --sync "$win" 2>/dev/null
xdotool key --window "$win" F2
timeout 20 bash -c "$(declare -f window); window '^きろく$'" ||
  fail "F2 opened no record window$(xdotool search --onlyvisible --name '^情報$' >/dev/null 2>&1 && echo ': a box said it cannot be opened')"
record=$(xdotool search --onlyvisible --name '^きろく$' | head -1)
xdotool windowfocus --sync "$record" 2>/dev/null
xdotool key --window "$record" Escape
for _ in $(seq 50); do xdotool search --onlyvisible --name '^きろく$' >/dev/null 2>&1 || break; sleep 0.1; done
xdotool search --onlyvisible --name '^きろく$' >/dev/null 2>&1 && fail "the record window did not close"
echo "first start: F2 opens the record window from the installed module"
stop
[ -f "$settings" ] || fail "no settings in $settings"
grep -q '^Mode=1' "$settings" || fail "level not written: $(cat "$settings")"
[ -z "$(find "$root" -name 'Picoram.ini*')" ] || fail "settings written into the installed tree"
[ -z "$(ls -A "$tmp/work")" ] || fail "files written into the working folder"
echo "first start: settings in \$XDG_CONFIG_HOME/picoram"
pictures=$(find "$XDG_CACHE_HOME/picoram" -name '*.pic' 2>/dev/null | wc -l)
[ "$pictures" -gt 0 ] || fail "no painted pictures kept in \$XDG_CACHE_HOME/picoram"
[ ! -e "$HOME/.cache/picoram" ] || fail "pictures kept in \$HOME/.cache although \$XDG_CACHE_HOME is set"
echo "first start: $pictures painted pictures kept in \$XDG_CACHE_HOME/picoram"

# The upper level, as a learner who cleared the lower ones leaves it, with a best time.
printf '[Level]\nMode=3\n[Key]\nMode=1\n[Ranking]\nOneAbc_1=50\nOneKana_1=55\nOneAbcRandom_1=70\nOneKanaRandom_1=75\nWordAbc30_1=77\n' \
  >"$settings"
start
timeout 20 bash -c "$(declare -f window); window '^単語を３０問出題'" || fail "the level was not read back"
win=$(xdotool search --onlyvisible --name '^単語を３０問出題' | head -1)
xdotool windowfocus --sync "$win" 2>/dev/null
xdotool key --window "$win" space
sleep 1
if xdotool search --onlyvisible --name '^情報$' >/dev/null 2>&1; then fail "a word drill found no question file"; fi
stop
grep -q '^Mode=3' "$settings" && grep -q '^WordAbc30_1=77' "$settings" || fail "settings lost: $(cat "$settings")"
echo "restart: level and best time kept; a word drill starts from the installed question files"
echo "PASS"
