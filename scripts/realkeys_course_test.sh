#!/usr/bin/env bash
# はじめてコース typed on a real (virtual) X keyboard with the Japanese layout:
#
#   scripts/realkeys_course_test.sh build/picoram build/picoram_xshot data
#
#   1. a first start (no settings file, no record) offers the course in a box; Esc says
#      いいえ and the window waits for Space;
#   2. the ordered drill, each key's look in slot 8 of the question line kept; then F4,
#      Enter on the course window (lesson 1 chosen), Enter on the home position, and
#      lesson 1 typed by those looks passes: the end of the lesson is shown, [Course]
#      Abc=1 kept, LessonAbc01 in the record;
#   3. F4, Enter: lesson 2 with a wrong key before every third: not passed, Abc stays 1;
#   4. after a restart no offer, and F4, Enter start lesson 2 at once (still open): typed
#      right, it passes (Abc=2);
#   5. カナ: the ordered kana drill keeps each kana's look, then lesson 1 (は and ま) after
#      the home position, typed by those looks on the kana keys, passes (Kana=1);
#   6. ローマ字 with two lessons passed: the ordered romaji drill keeps each kana's look,
#      then the third lesson is typed with し as si and shi, つ as tu and tsu in turn.
# The lesson files are the shipped ones (DATA), beside the program as a teacher's would be.
# Exits 0 when all of it holds, 77 (skipped) when a tool is missing, 1 otherwise.
set -euo pipefail

. "$(dirname "$0")/test_lib.sh"
need_program prog "${1:-}"
need_program xshot "${2:-}"
data=${3:-}
[ -f "$data/lessons_abc.txt" ] || fail "no lesson files in '$data'"
need_tools Xvfb xdotool setxkbmap xdpyinfo sqlite3

test_tmpdir tmp
export QT_QPA_PLATFORM=xcb

# A program folder of its own for the part NAME ($name, $dir): the program and the shipped
# lessons, and a folder to start it in.
program_folder() {
  name=$1 dir="$tmp/$1"
  mkdir -p "$dir/program" "$dir/work"
  cp "$prog" "$dir/program/picoram"
  cp "$data"/lessons_*.txt "$dir/program/"
}

# The program's visible window named NAME (exactly), within about 15 s; empty if none.
window_named() {
  local name=$1 w
  for _ in $(seq 150); do
    for w in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
      [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$name" ] && { echo "$w"; return 0; }
    done
    sleep 0.1
  done
}
ini_value() { { tr -d '\r' <"$dir/program/Picoram.ini"; } 2>/dev/null | sed -n "s/^$1=//p" | tail -1; }
last_drill() { sqlite3 "$XDG_DATA_HOME/picoram/record.sqlite" "SELECT drill || ' ' || misses FROM drill ORDER BY id DESC LIMIT 1"; }

X=0 Y=0
probe() {
  local field=$1 answer
  shift
  echo "$((X + $1)) $((Y + $2)) $3 $4" >&"${PROBE[1]}"
  read -r answer <&"${PROBE[0]}"
  echo "$answer" | tr ' ' '\n' | sed -n "s/^$field=//p"
}
slot8() { probe hash 311 32 29 31; }
line() { probe hash 108 32 464 31; }
count() { probe hash 15 183 38 16; }

start() {
  start_app "$dir/work" "$dir/out.log" "$dir/program/picoram"
  main=""
  local w
  for _ in $(seq 200); do
    for w in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
      [ "$(xdotool getwindowname "$w" 2>/dev/null)" != はじめてコース ] && main=$w
    done
    [ -n "$main" ] && break
    sleep 0.1
  done
  [ -n "$main" ] || { cat "$dir/out.log" >&2; fail "$name: no window"; }
  local WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$main")"
}
focus_main() {
  xdotool windowfocus --sync "$main"
  sleep 0.3
}

declare -A key_of=()
# Types what each question shows, by `look` (slot8 or line) through key_of, until the
# questions end; a wrong key (Q) before every MISS-th question when MISS is not 0.
#   type_by_look LOOK MISS
type_by_look() {
  local look_fn=$1 every=$2 n=0 look k before tries
  while :; do
    k=""
    for tries in $(seq 15); do
      look=$($look_fn)
      k=${key_of[$look]:-}
      [ -n "$k" ] && break
      sleep 0.1
    done
    [ -n "$k" ] || break
    n=$((n + 1))
    if [ "$every" -gt 0 ] && [ $((n % every)) = 0 ]; then
      xdotool key "${KC[Q]}"
      sleep 1.2  # the miss mark is up a second, keys are not taken then
    fi
    before=$(count)
    # shellcheck disable=SC2086
    xdotool key --delay 30 $k
    for tries in $(seq 40); do [ "$(count)" != "$before" ] && break; sleep 0.05; done
  done
  typed=$n
}

# ---- 英数
program_folder abc
start_xvfb "$tmp/xvfb.log"
setxkbmap jp
export XDG_RUNTIME_DIR="$tmp/runtime" XDG_DATA_HOME="$tmp/data"
mkdir -m 700 "$XDG_RUNTIME_DIR"
coproc PROBE { exec "$xshot" --serve; }
track_pid "$PROBE_PID"
start
offer=$(window_named はじめてコース)
[ -n "$offer" ] || fail "a first start offered no course"
xdotool windowfocus --sync "$offer"
xdotool key Escape
sleep 0.5
echo "first start: the course is offered; Esc declines it"

focus_main
xdotool key "${KC[space]}"
sleep 1.2
look=""
for k in A B C D E F G H I J K L M N O P Q R S T U V W X Y Z 1 2 3 4 5 6 7 8 9 0 \
         minus caret yen at colon semicolon bracketleft bracketright comma period; do
  for _ in $(seq 100); do
    l=$(slot8)
    [ "$l" != "$look" ] && { sleep 0.05; l=$(slot8); break; }
    sleep 0.03
  done
  look=$l
  key_of[$look]=${KC[$k]}
  xdotool key "${KC[$k]}"
done
for _ in $(seq 150); do [ -n "$(ini_value OneAbc_1)" ] && break; sleep 0.1; done
[ -n "$(ini_value OneAbc_1)" ] || fail "the ordered drill was not ranked"
sleep 4.5  # back at idle

# Lesson 1: the course window, the home position, then the keys.
xdotool key F4
course=$(window_named "はじめてコース（英数）")
[ -n "$course" ] || fail "F4 opened no course window"
xdotool windowfocus --sync "$course"
xdotool key Return
home=$(window_named ホームポジション)
[ -n "$home" ] || fail "no home position before the first lesson"
xdotool windowfocus --sync "$home"
xdotool key Return
focus_main
type_by_look slot8 0
end=$(window_named レッスンの結果)
[ -n "$end" ] || fail "lesson 1: no end of the lesson after $typed keys"
[ "$(ini_value Abc)" = 1 ] || fail "lesson 1 typed right ($typed keys) did not pass: Abc=$(ini_value Abc)"
[ "$(last_drill)" = "LessonAbc01 0" ] || fail "the record's last drill is $(last_drill)"
echo "lesson 1: $typed keys, 合格, lesson 2 open ([Course] Abc=1), LessonAbc01 in the record"
xdotool windowfocus --sync "$end"
xdotool key Escape
sleep 0.5

# Lesson 2 with a miss before every third key.
focus_main
xdotool key F4
course=$(window_named "はじめてコース（英数）")
[ -n "$course" ] || fail "F4 opened no course window the second time"
xdotool windowfocus --sync "$course"
xdotool key Return
focus_main
type_by_look slot8 3
end=$(window_named レッスンの結果)
[ -n "$end" ] || fail "lesson 2 with misses: no end of the lesson"
[ "$(ini_value Abc)" = 1 ] || fail "lesson 2 with misses passed: Abc=$(ini_value Abc)"
case $(last_drill) in LessonAbc02\ 0 | LessonAbc02\ ) fail "lesson 2 recorded without its misses" ;; LessonAbc02\ *) ;; *) fail "the record's last drill is $(last_drill)" ;; esac
echo "lesson 2 with misses ($(last_drill | cut -d' ' -f2)): not passed"
xdotool windowfocus --sync "$end"
xdotool key Escape
sleep 0.5
end_pid "$app_pid"

# A restart: no offer now, and lesson 2 is still the one offered.
start
sleep 1
[ -z "$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | grep -vx "$main" || true)" ] ||
  fail "the course was offered again"
focus_main
xdotool key F4
course=$(window_named "はじめてコース（英数）")
[ -n "$course" ] || fail "after a restart F4 opened no course window"
xdotool windowfocus --sync "$course"
xdotool key Return
focus_main
type_by_look slot8 0
end=$(window_named レッスンの結果)
[ -n "$end" ] || fail "lesson 2 after the restart: no end"
[ "$(ini_value Abc)" = 2 ] || fail "lesson 2 after the restart did not pass: Abc=$(ini_value Abc), last $(last_drill)"
[ "$(last_drill)" = "LessonAbc02 0" ] || fail "the record's last drill is $(last_drill)"
echo "after a restart: lesson 2 still open, typed right, passed ([Course] Abc=2)"
end_pid "$app_pid"

# ---- カナ: the ordered drill shows あ … ん one by one on their own keys, each kana's look in
# slot 8 kept; then lesson 1 (は and ま), after the home position, typed by those looks.
program_folder kana
printf '[Level]\r\nMode=1\r\n[Key]\r\nMode=0\r\n' >"$dir/program/Picoram.ini"
export XDG_DATA_HOME="$tmp/data-kana"
start
focus_main
key_of=()
xdotool key "${KC[space]}"
sleep 1.2
look=""
for k in 3 E 4 5 6 T G H colon B X D R P C Q A Z W S U I 1 comma K F V 2 caret minus \
         J N bracketright slash M 7 8 9 O L period semicolon ro 0 Y; do
  for _ in $(seq 100); do
    l=$(slot8)
    [ "$l" != "$look" ] && { sleep 0.05; l=$(slot8); break; }
    sleep 0.03
  done
  look=$l
  key_of[$look]=${KC[$k]}
  xdotool key "${KC[$k]}"
done
for _ in $(seq 150); do [ -n "$(ini_value OneKana_1)" ] && break; sleep 0.1; done
[ -n "$(ini_value OneKana_1)" ] || fail "the ordered kana drill was not ranked"
sleep 4.5
xdotool key F4
course=$(window_named "はじめてコース（カナ）")
[ -n "$course" ] || fail "F4 opened no kana course window"
xdotool windowfocus --sync "$course"
xdotool key Return
home=$(window_named ホームポジション)
[ -n "$home" ] || fail "no home position before the first kana lesson"
xdotool windowfocus --sync "$home"
xdotool key Return
focus_main
type_by_look slot8 0
end=$(window_named レッスンの結果)
[ -n "$end" ] || fail "the kana lesson: no end of the lesson after $typed keys"
[ "$(ini_value Kana)" = 1 ] || fail "the kana lesson typed right ($typed keys) did not pass: Kana=$(ini_value Kana)"
[ "$(last_drill)" = "LessonKana01 0" ] || fail "the record's last drill is $(last_drill)"
echo "kana: lesson 1 (は ま) of $typed keys passed ([Course] Kana=1), LessonKana01 in the record"
end_pid "$app_pid"

# ---- ローマ字: the ordered drill shows あ … ん one by one, each kana's look on the line kept;
# then lesson 8 (は行, seven passed), each kana typed with its spellings in turn.
program_folder romaji
printf '[Level]\r\nMode=1\r\n[Key]\r\nMode=1\r\nRomaji=1\r\n[Course]\r\nRomaji=7\r\n' >"$dir/program/Picoram.ini"
export XDG_DATA_HOME="$tmp/data-romaji"
start
focus_main
declare -A spell_of=()
xdotool key "${KC[space]}"
sleep 1.2
look=""
for s in a:あ i:い u:う e:え o:お ka:か ki:き ku:く ke:け ko:こ sa:さ shi:し su:す se:せ so:そ \
         ta:た chi:ち tsu:つ te:て to:と na:な ni:に nu:ぬ ne:ね no:の ha:は hi:ひ fu:ふ he:へ ho:ほ \
         ma:ま mi:み mu:む me:め mo:も ya:や yu:ゆ yo:よ ra:ら ri:り ru:る re:れ ro:ろ wa:わ wo:を nn:ん; do
  for _ in $(seq 100); do
    l=$(line)
    [ "$l" != "$look" ] && { sleep 0.05; l=$(line); break; }
    sleep 0.03
  done
  look=$l
  spell_of[$look]=${s#*:}
  keys=()
  spelling=${s%%:*}
  for ((i = 0; i < ${#spelling}; i++)); do c=${spelling:i:1}; keys+=("${KC[${c^^}]}"); done
  xdotool key --delay 30 "${keys[@]}"
done
for _ in $(seq 150); do [ -n "$(ini_value OneRomaji_1)" ] && break; sleep 0.1; done
[ -n "$(ini_value OneRomaji_1)" ] || fail "the ordered romaji drill was not ranked"
sleep 4.5

# Each kana with more than one spelling is typed in them in turn: ふ hu, fu; し si, shi;
# ち ti, chi; つ tu, tsu. The rest as the ordered drill had them.
declare -A turns=([ふ]="hu fu" [し]="si shi" [ち]="ti chi" [つ]="tu tsu") turn=()
spelt=()
for look in "${!spell_of[@]}"; do
  kana=${spell_of[$look]}
  key_of[$look]=$kana
done
# The keys of KANA's next spelling in romaji_out (no subshell: the turns are kept).
romaji_keys_of() {
  local kana=$1 spellings spelling out=() i c
  spellings=${turns[$kana]:-}
  if [ -n "$spellings" ]; then
    read -ra all <<<"$spellings"
    local n=${turn[$kana]:-0}
    spelling=${all[n % ${#all[@]}]}
    turn[$kana]=$((n + 1))
  else
    spelling=""
    for s in a:あ i:い u:う e:え o:お ka:か ki:き ku:く ke:け ko:こ sa:さ su:す se:せ so:そ ta:た te:て to:と \
             na:な ni:に nu:ぬ ne:ね no:の ha:は hi:ひ he:へ ho:ほ; do
      [ "${s#*:}" = "$kana" ] && spelling=${s%%:*}
    done
  fi
  [ -n "$spelling" ] || { echo "no spelling for $kana" >&2; return 1; }
  spelt+=("$kana=$spelling")
  for ((i = 0; i < ${#spelling}; i++)); do c=${spelling:i:1}; out+=("${KC[${c^^}]}"); done
  romaji_out="${out[*]}"
}
xdotool key F4
course=$(window_named "はじめてコース（ローマ字）")
[ -n "$course" ] || fail "F4 opened no romaji course window"
xdotool windowfocus --sync "$course"
xdotool key Return
focus_main
n=0
while :; do
  kana=""
  for _ in $(seq 15); do
    kana=${key_of[$(line)]:-}
    [ -n "$kana" ] && break
    sleep 0.1
  done
  [ -n "$kana" ] || break
  n=$((n + 1))
  before=$(count)
  romaji_keys_of "$kana" || fail "lesson 8 asked $kana"
  # shellcheck disable=SC2086
  xdotool key --delay 30 $romaji_out
  for _ in $(seq 40); do [ "$(count)" != "$before" ] && break; sleep 0.05; done
done
end=$(window_named レッスンの結果)
[ -n "$end" ] || fail "the romaji lesson: no end after $n kana (${spelt[*]})"
[ "$(ini_value Romaji)" = 8 ] || fail "the romaji lesson typed right did not pass: Romaji=$(ini_value Romaji), ${spelt[*]}"
[ "$(last_drill)" = "LessonRomaji08 0" ] || fail "the record's last drill is $(last_drill)"
printf '%s\n' "${spelt[@]}" | grep -qx 'ふ=hu' && printf '%s\n' "${spelt[@]}" | grep -qx 'ふ=fu' ||
  fail "ふ was not typed both ways: ${spelt[*]}"
echo "romaji: lesson 8 of $n kana passed, typed $(printf '%s\n' "${spelt[@]}" | sort -u | grep -E '^(ふ|し|ち|つ)=' | tr '\n' ' ')"
end_pid "$app_pid"
echo PASS
