#!/usr/bin/env bash
# Types on a real (virtual) X keyboard with the Japanese layout into the built program
# and checks that the drills end with their times in the settings file.
#
#   scripts/realkeys_test.sh build/picoram [build/picoram_xshot build/picoram_weak_record]
#
# Needs Xvfb, xdotool, setxkbmap and sqlite3 (scripts/setup.sh --test installs them). Keys are
# sent by X keycode, so the jp layout decides which character each key produces:
#   1. the ordered alphanumeric drill, "\" typed on the yen key;
#   2. the same drill, "\" typed on the ro key;
#   3. a kana word drill of 30 words with a small kana (Shift) and a voicing mark;
#   4. the same from a UTF-8 kana7.txt written as people write (が, ー on the yen key);
#   5. ろーろー: ろ on the ro key and ー on the yen key rank a time; the two keys
#      swapped (both type "\") are misses, and the drill never ends; one yen key where
#      ろ is asked is one miss, and the record keeps ー as pressed instead of ろ;
#      Shift+comma where を is asked, one miss kept as 、;
#   6. a romaji word drill of こんにちは typed in three spellings (nn, n' with Shift+7,
#      chi and ti);
#   7. the ordered romaji drill (あ..ん) with one wrong key first: still ranked; romaji
#      words in mixed spellings, っ doubled and standalone (まっちゃ) and tsu/tu,
#      shi/si (つくし); a file with a line of ゛ alone, which romaji never asks;
#   8. にがて練習 (given picoram_xshot and picoram_weak_record): a record where Q goes
#      wrong, the ordered drill, then F3; each key asked is read off the screen and
#      typed. The drill is in the record as にがて, not ranked, and the best times stay.
# Exits 0 when every drill ranked its time (and the swapped one none), 77 (skipped) when
# a tool is missing, 1 otherwise.
set -euo pipefail

. "$(dirname "$0")/test_lib.sh"
need_program prog "${1:-}"
xshot="" weak_record=""
[ -z "${2:-}" ] || need_program xshot "$2"
[ -z "${3:-}" ] || need_program weak_record "$3"
need_tools Xvfb xdotool setxkbmap xdpyinfo sqlite3 iconv

test_tmpdir tmp
drill_pids=()

export QT_QPA_PLATFORM=xcb

# The 46 keys of the ordered alphanumeric drill; $1 is the key that types "\".
ordered_keys() {
  local k out=()
  for k in A B C D E F G H I J K L M N O P Q R S T U V W X Y Z 1 2 3 4 5 6 7 8 9 0 \
           minus caret "$1" at colon semicolon bracketleft bracketright comma period; do
    out+=("${KC[$k]}")
  done
  echo "${out[@]}"
}

# Each drill plays on a display of its own, all side by side: most of a drill is
# waiting for the result sequence's eight seconds.
#   on_own_display run_drill NAME ...   starts it in the background; `finish` waits.
on_display() {
  # -noreset keeps the layout when setxkbmap's client leaves.
  start_xvfb "$tmp/xvfb-$2.log"
  setxkbmap jp
  # A runtime folder of its own: one copy of the program per user runs at a time.
  export XDG_RUNTIME_DIR="$tmp/runtime-$2"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  # And a record of its own, to be read back.
  export XDG_DATA_HOME="$tmp/data-$2"
  "$@"
}
on_own_display() {
  start_own on_display "$@"
  drill_pids+=("$own_pid")
}

finish() {
  local pid status=0
  for pid in "${drill_pids[@]}"; do wait_pid "$pid" || status=1; done
  drill_pids=()
  return $status
}

# run NAME DRILL SETTINGS WORKFILE WORKCONTENT KEYS...
# Starts a fresh copy of the program, types Space then KEYS, and waits for DRILL_1.
run_drill() {
  local name=$1 drill=$2 settings=$3 workfile=$4 workcontent=$5
  shift 5
  local dir="$tmp/$name"
  mkdir -p "$dir/program" "$dir/work"
  cp "$prog" "$dir/program/picoram"
  # No start here is a first one, which would offer the course in a box first.
  [ -n "$settings" ] || settings='[Level]\r\nMode=1\r\n'
  printf '%b' "$settings" >"$dir/program/Picoram.ini"
  [ -n "$workfile" ] && printf '%b' "$workcontent" >"$dir/work/$workfile"

  start_app "$dir/work" "$dir/out.log" "$dir/program/picoram"
  local win
  win=$(timeout 20 xdotool search --sync --onlyvisible --pid "$app_pid" | head -1) || true
  [ -n "$win" ] || { echo "$name: no window" >&2; cat "$dir/out.log" >&2; return 1; }
  xdotool windowfocus --sync "$win"
  xdotool mousemove --window "$win" 300 50
  sleep 0.5

  xdotool key "${KC[space]}"
  # A drill of at least one clock second, so its time cannot read as an empty place.
  sleep 1.2
  xdotool key --delay 40 "$@"

  # The result sequence ranks the time at its eighth second.
  local ini="" value="" tries=200
  [ -n "${EXPECT_NO_TIME:-}" ] && tries=90
  for _ in $(seq $tries); do
    ini=$(find "$dir/program" -maxdepth 1 -iname 'picoram.ini' | head -1)
    if [ -n "$ini" ]; then
      value=$(tr -d '\r' <"$ini" | sed -n "s/^${drill}_1=//p")
      [ -n "$value" ] && [ "$value" != 0 ] && break
    fi
    sleep 0.1
  done
  end_pid "$app_pid"
  if [ -n "${EXPECT_NO_TIME:-}" ]; then
    [ -z "$value" ] || { echo "$name: $drill ranked ${value}s, but its keys were wrong" >&2; return 1; }
    echo "$name: $drill not ranked, as its keys were wrong"
    return 0
  fi
  if [ -z "$value" ]; then
    echo "$name: no time for $drill" >&2
    [ -n "$ini" ] && cat "$ini" >&2
    return 1
  fi
  echo "$name: $drill ranked ${value}s"
}

status=0
# ordered drill, the yen key for "\"
on_own_display run_drill yen OneAbc "" "" "" $(ordered_keys yen)
# ordered drill, the ro key for "\"
on_own_display run_drill ro OneAbc "" "" "" $(ordered_keys ro)

# Sihan in kana mode: きっふ゜ (ki, small tsu with Shift, fu, the semi-voiced mark),
# from a question file in the working directory, 30 times.
kana_word=$(printf '\xe3\x81\x8d\xe3\x81\xa3\xe3\x81\xb5\xe3\x82\x9c' | iconv -f UTF-8 -t CP932 | od -An -tx1 | tr -d ' \n' | sed 's/../\\x&/g')
word_keys=()
for _ in $(seq 30); do
  word_keys+=("${KC[G]}" "shift+${KC[Z]}" "${KC[2]}" "${KC[bracketleft]}")
done
on_own_display run_drill kana WordKana30 '[Level]\r\nMode=3\r\n[Key]\r\nMode=0\r\n' kana1.txt "$kana_word" "${word_keys[@]}"

# Sihan in kana mode from a UTF-8 file as a Linux editor saves it: がっこうのケーキ is
# asked as か゛っこうのケーキ (か, then ゛ on its own key; ー on the yen key), 30 times.
utf8_word=$(printf '\xe3\x81\x8c\xe3\x81\xa3\xe3\x81\x93\xe3\x81\x86\xe3\x81\xae\xe3\x82\xb1\xe3\x83\xbc\xe3\x82\xad\n' \
  | od -An -tx1 | tr -d ' \n' | sed 's/../\\x&/g')
utf8_keys=()
for _ in $(seq 30); do
  utf8_keys+=("${KC[T]}" "${KC[at]}" "shift+${KC[Z]}" "${KC[B]}" "${KC[4]}" "${KC[K]}" "${KC[colon]}" "${KC[yen]}" "${KC[G]}")
done
on_own_display run_drill utf8 WordKana30 '[Level]\r\nMode=3\r\n[Key]\r\nMode=0\r\n' kana7.txt "$utf8_word" "${utf8_keys[@]}"

# ろーろー: both keys type "\"; in kana mode each kana is only on its own key.
ro_word=$(printf '\xe3\x82\x8d\xe3\x83\xbc\xe3\x82\x8d\xe3\x83\xbc\n' | od -An -tx1 | tr -d ' \n' | sed 's/../\\x&/g')
ro_keys=() swapped_keys=()
for _ in $(seq 30); do
  ro_keys+=("${KC[ro]}" "${KC[yen]}" "${KC[ro]}" "${KC[yen]}")
  swapped_keys+=("${KC[yen]}" "${KC[ro]}" "${KC[yen]}" "${KC[ro]}")
done
on_own_display run_drill ro_bar WordKana30 '[Level]\r\nMode=3\r\n[Key]\r\nMode=0\r\n' kana7.txt "$ro_word" "${ro_keys[@]}"
EXPECT_NO_TIME=1 on_own_display run_drill ro_bar_swapped WordKana30 '[Level]\r\nMode=3\r\n[Key]\r\nMode=0\r\n' kana7.txt \
  "$ro_word" "${swapped_keys[@]}"

# ろーろー with the yen key once where ろ is asked: one miss, ranked, and the record
# keeps ー as what was pressed instead of ろ (the learner's record and its heat map).
# xdotool's own sleep lets the miss mark go down before the right keys come.
# The drill's measures too: its right keys (a key with Shift once), its misses, and its
# milliseconds within a tick of its clock's seconds.
#   record_check NAME "ASKED>PRESSED:TIMES" "RIGHT MISSES" DRILL ...
record_check() {
  local name=$1 want=$2 measures=$3
  shift 3
  run_drill "$name" "$@" || return 1
  local db="$XDG_DATA_HOME/picoram/record.sqlite" seen kept
  seen=$(sqlite3 "$db" "SELECT key || '>' || pressed || ':' || times FROM drill_confusion")
  [ "$seen" = "$want" ] || { echo "$name: the record has \"$seen\" as what was pressed instead, not \"$want\"" >&2; return 1; }
  kept=$(sqlite3 "$db" "SELECT right_keys || ' ' || misses || ' ' || (elapsed_ms BETWEEN seconds * 1000 - 100
    AND seconds * 1000 + 1100) || ' ' || seconds || ' ' || elapsed_ms FROM drill")
  [ "${kept% * *}" = "$measures 1" ] ||
    { echo "$name: the record's measures are \"$kept\" (right, misses, ms fit, s, ms), not \"$measures\"" >&2; return 1; }
  echo "$name: the record has $seen; right keys, misses, ms fit, s, ms: $kept"
}
on_own_display record_check ro_bar_one_miss "$(printf '\xe3\x82\x8d>\xe3\x83\xbc:1')" "120 1" WordKana30 \
  '[Level]\r\nMode=3\r\n[Key]\r\nMode=0\r\n' kana7.txt "$ro_word" "${KC[yen]}" sleep 1.3 key --delay 40 "${ro_keys[@]}"

# を is Shift+0; Shift on the ね key (comma) types 、, which the record keeps as pressed
# instead of を, whatever character the layout gives Shift+comma.
wo_word=$(printf '\xe3\x82\x92\n' | od -An -tx1 | tr -d ' \n' | sed 's/../\\x&/g')
wo_keys=()
for _ in $(seq 30); do wo_keys+=("shift+${KC[0]}"); done
on_own_display record_check wo_comma_one_miss "$(printf '\xe3\x82\x92>\xe3\x80\x81:1')" "30 1" WordKana30 \
  '[Level]\r\nMode=3\r\n[Key]\r\nMode=0\r\n' kana7.txt "$wo_word" "shift+${KC[comma]}" sleep 1.3 key --delay 40 "${wo_keys[@]}"

# Sihan in romaji mode: こんにちは from kana7.txt, typed konnnichiha, kon'nitiha and
# konnnitiha in turn.
romaji_word=$(printf '\xe3\x81\x93\xe3\x82\x93\xe3\x81\xab\xe3\x81\xa1\xe3\x81\xaf\n' | od -An -tx1 | tr -d ' \n' | sed 's/../\\x&/g')
romaji_keys() {
  local word=$1 out=() i c
  for ((i = 0; i < ${#word}; i++)); do
    c=${word:i:1}
    if [ "$c" = "'" ]; then out+=("shift+${KC[7]}"); else out+=("${KC[${c^^}]}"); fi
  done
  echo "${out[@]}"
}
spellings=(konnnichiha "kon'nitiha" konnnitiha)
romaji_word_keys=()
for n in $(seq 0 29); do
  read -ra one <<<"$(romaji_keys "${spellings[n % 3]}")"
  romaji_word_keys+=("${one[@]}")
done
on_own_display run_drill romaji_word WordRomaji30 '[Level]\r\nMode=3\r\n[Key]\r\nMode=0\r\nRomaji=1\r\n' kana7.txt \
  "$romaji_word" "${romaji_word_keys[@]}"

# The same with っ and the spellings learners argue about: まっちゃ as a doubled
# consonant (mattya, maccha) and standalone (maltucha, maxtsucha), and つくし as
# tsukushi, tukusi, tsukusi and tukushi, one word after the other.
mixed_drill() {
  local name=$1 word=$2
  shift 2
  local hex keys=() n one
  hex=$(printf '%s\n' "$word" | od -An -tx1 | tr -d ' \n' | sed 's/../\\x&/g')
  local spelt=("$@")
  for n in $(seq 0 29); do
    read -ra one <<<"$(romaji_keys "${spelt[n % ${#spelt[@]}]}")"
    keys+=("${one[@]}")
  done
  on_own_display run_drill "$name" WordRomaji30 '[Level]\r\nMode=3\r\n[Key]\r\nMode=0\r\nRomaji=1\r\n' kana7.txt \
    "$hex" "${keys[@]}"
}
mixed_drill romaji_small_tsu まっちゃ mattya maccha maltucha maxtsucha
mixed_drill romaji_tsu_shi つくし tsukushi tukusi tsukusi tukushi
# A line of ゛ alone has nothing to type in romaji: never asked, ねこ thirty times.
mixed_drill romaji_mark_alone $'ねこ\n゛' neko

# Sirouto in romaji mode: K for あ (a miss; the mark is up for a second, keys are not
# taken then), then the 46 kana in spellings of every kind.
sirouto_keys=("${KC[K]}" sleep 1.3 key --delay 40)
for s in a i u e o ka ki ku ke ko sa shi su se so ta chi tsu te to na ni nu ne no \
         ha hi fu he ho ma mi mu me mo ya yu yo ra ri ru re ro wa wo nn; do
  read -ra one <<<"$(romaji_keys "$s")"
  sirouto_keys+=("${one[@]}")
done
on_own_display run_drill romaji_sirouto OneRomaji '[Level]\r\nMode=1\r\n[Key]\r\nMode=1\r\nRomaji=1\r\n' "" "" \
  "${sirouto_keys[@]}"

# にがて練習 on real keys. The ordered drill shows each key in slot 8 of the question
# line in turn, and what each looks like there is kept (a hash of the screen); the
# にがて drill's questions are then read by that look ("/" is the one the ordered
# drill never asks).
weak_drill() {
  local name=$1 dir="$tmp/$1"
  mkdir -p "$dir/program" "$dir/work"
  cp "$prog" "$dir/program/picoram"
  printf '[Level]\r\nMode=1\r\n[Key]\r\nMode=1\r\n' >"$dir/program/Picoram.ini"
  local db="$XDG_DATA_HOME/picoram/record.sqlite"
  "$weak_record" "$db" Q >"$dir/record.log" 2>&1 || { echo "$name: no weak Q in the record" >&2; cat "$dir/record.log" >&2; return 1; }

  start_app "$dir/work" "$dir/out.log" "$dir/program/picoram"
  local win
  win=$(timeout 20 xdotool search --sync --onlyvisible --pid "$app_pid" | head -1) || true
  [ -n "$win" ] || { echo "$name: no window" >&2; cat "$dir/out.log" >&2; return 1; }
  xdotool windowfocus --sync "$win"
  xdotool mousemove --window "$win" 300 50
  sleep 0.5
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$win")"
  coproc PROBE { exec "$xshot" --serve; }
  track_pid "$PROBE_PID"
  probe() {
    local field=$1 answer
    shift
    echo "$((X + $1)) $((Y + $2)) $3 $4" >&"${PROBE[1]}"
    read -r answer <&"${PROBE[0]}"
    echo "$answer" | tr ' ' '\n' | sed -n "s/^$field=//p"
  }
  slot8() { probe hash 311 32 29 31; }
  idle() { [ "$(probe white 137 32 29 31)" -gt 0 ]; }
  # The look of slot 8 once it is no longer `$1`.
  next_look() {
    local look
    for _ in $(seq 100); do
      look=$(slot8)
      [ "$look" != "$1" ] && { sleep 0.05; slot8; return; }
      sleep 0.03
    done
    echo "$1"
  }
  wait_idle() {
    for _ in $(seq 200); do idle && return 0; sleep 0.1; done
    return 1
  }

  declare -A key_of=()
  local k look="" seen
  xdotool key "${KC[space]}"
  sleep 1.2
  for k in A B C D E F G H I J K L M N O P Q R S T U V W X Y Z 1 2 3 4 5 6 7 8 9 0 \
           minus caret yen at colon semicolon bracketleft bracketright comma period; do
    look=$(next_look "$look")
    key_of[$look]=$k
    xdotool key "${KC[$k]}"
  done
  # Ranked at the eighth second (the result before it reaches slot 2 too), then idle.
  local ranked=""
  for _ in $(seq 150); do
    ranked=$(tr -d '\r' <"$dir/program/Picoram.ini" | sed -n 's/^OneAbc_1=//p')
    [ -n "$ranked" ] && [ "$ranked" != 0 ] && break
    sleep 0.1
  done
  [ -n "$ranked" ] && [ "$ranked" != 0 ] || { echo "$name: the ordered drill was not ranked" >&2; return 1; }
  wait_idle || { echo "$name: the ordered drill did not end" >&2; return 1; }
  cp "$dir/program/Picoram.ini" "$dir/before.ini"

  xdotool key F3
  sleep 0.5
  ! idle || { echo "$name: F3 started no drill" >&2; return 1; }
  local n asked=() q=0
  look=""
  for n in $(seq 40); do
    look=$(next_look "$look")
    k=${key_of[$look]:-slash}
    asked+=("$k")
    [ "$k" = Q ] && q=$((q + 1))
    xdotool key "${KC[$k]}"
  done
  # Written at the result sequence's eighth second; the report comes after it.
  seen=""
  for _ in $(seq 150); do
    seen=$(sqlite3 "$db" "SELECT weak || ' ' || ranked || ' ' || misses FROM drill ORDER BY id DESC LIMIT 1")
    [ "$seen" = "1 0 0" ] && break
    sleep 0.1
  done
  # Looked at before the program is stopped, which may write what it keeps at exit.
  local same=0
  cmp -s "$dir/before.ini" "$dir/program/Picoram.ini" && same=1
  end_pid "$app_pid"
  [ "$seen" = "1 0 0" ] || { echo "$name: the last drill reads \"$seen\" (weak ranked misses), asked ${asked[*]}" >&2; return 1; }
  [ "$q" -eq 20 ] || { echo "$name: Q asked $q times of 40: ${asked[*]}" >&2; return 1; }
  local timed
  timed=$(sqlite3 "$db" "SELECT timed FROM drill_key WHERE key = 'Q' AND drill_id = (SELECT max(id) FROM drill)")
  [ "${timed:-0}" -gt 0 ] || { echo "$name: no time for Q" >&2; return 1; }
  [ "$same" = 1 ] || { echo "$name: the settings changed" >&2; diff "$dir/before.ini" "$dir/program/Picoram.ini" >&2; return 1; }
  echo "$name: 40 keys, Q 20 times ($timed timed), recorded as にがて, not ranked, best times untouched"
}
if [ -n "$xshot" ] && [ -n "$weak_record" ]; then
  on_own_display weak_drill nigate
else
  echo "nigate: left out (give picoram_xshot and picoram_weak_record)"
fi

finish || status=1
exit $status
