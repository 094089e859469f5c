#!/usr/bin/env bash
# 文章練習 typed on a real (virtual) X keyboard with the Japanese layout:
#
#   scripts/realkeys_sentences_test.sh build/picoram
#
# In カナ and in ローマ字, F5 opens the sentence window over the practice window; Space
# starts 5 sentences of 今日はいい天気ですね。 (a bunsho1.txt in the working folder), one
# wrong key first, then each sentence typed through (カナ: き, Shift+よ for ょ, て and ゛
# for で, Shift+。; ローマ字: kyouhaiitenkidesune. and other spellings). Each drill must be ranked by
# characters a minute in the settings file (SentenceKana5_1, SentenceRomaji5_1: the 55
# characters over the drill's time, not its seconds) and be in the record under its id
# with its one miss, ranked, with its measures where the record keeps them. A drill of one
# minute ends at its minute in the middle of a sentence and counts what was typed.
# Needs Xvfb, xdotool, setxkbmap and sqlite3; exits 77 (skipped) when one is missing.
set -euo pipefail

. "$(dirname "$0")/test_lib.sh"
need_program prog "${1:-}"
need_tools Xvfb xdotool setxkbmap xdpyinfo sqlite3

test_tmpdir tmp
drill_pids=()
export QT_QPA_PLATFORM=xcb

# 今日はいい天気ですね。 is 11 characters; five of them.
characters=55

on_display() {
  start_xvfb "$tmp/xvfb-$2.log"
  setxkbmap jp
  export XDG_RUNTIME_DIR="$tmp/runtime-$2"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  export XDG_DATA_HOME="$tmp/data-$2"
  "$@"
}

# sentence_drill NAME DRILL SETTINGS KEYS...: the first key of KEYS is the miss.
sentence_drill() {
  local name=$1 drill=$2 settings=$3 miss=$4
  shift 4
  local dir="$tmp/$name"
  mkdir -p "$dir/program" "$dir/work"
  cp "$prog" "$dir/program/picoram"
  printf '%b' "$settings" >"$dir/program/Picoram.ini"
  printf '今日はいい天気ですね。\tきょうはいいてんきですね。\n' >"$dir/work/bunsho1.txt"

  start_app "$dir/work" "$dir/out.log" "$dir/program/picoram"
  local win
  win=$(timeout 20 xdotool search --sync --onlyvisible --pid "$app_pid" | head -1) || true
  [ -n "$win" ] || { echo "$name: no window" >&2; cat "$dir/out.log" >&2; return 1; }
  xdotool windowfocus --sync "$win"
  sleep 0.5
  xdotool key "${KC[F5]}"
  local sentences
  sentences=$(timeout 10 xdotool search --sync --onlyvisible --name '文章練習' | head -1) || true
  [ -n "$sentences" ] || { echo "$name: F5 opened no sentence window" >&2; cat "$dir/out.log" >&2; return 1; }
  xdotool windowfocus --sync "$sentences" || true
  sleep 0.5
  xdotool key "${KC[space]}"
  sleep 1.2
  # The miss mark is up for a second, and keys are not taken meanwhile.
  xdotool key "$miss" sleep 1.3 key --delay 30 "$@"

  local value="" ini="$dir/program/Picoram.ini"
  for _ in $(seq 200); do
    value=$(tr -d '\r' <"$ini" | sed -n "s/^${drill}_1=//p")
    [ -n "$value" ] && [ "$value" != 0 ] && break
    sleep 0.1
  done
  sleep 0.5
  end_pid "$app_pid"
  [ -n "$value" ] && [ "$value" != 0 ] || { echo "$name: $drill was not ranked" >&2; cat "$ini" >&2; return 1; }

  local db="$XDG_DATA_HOME/picoram/record.sqlite" row seconds misses ranked
  row=$(sqlite3 "$db" "SELECT seconds || ' ' || misses || ' ' || ranked FROM drill WHERE drill = '$drill'")
  read -r seconds misses ranked <<<"$row"
  [ "$misses" = 1 ] && [ "$ranked" = 1 ] ||
    { echo "$name: the record has \"$row\" for $drill, not one miss and ranked" >&2; return 1; }
  # Characters a minute over the drill's milliseconds, which its whole seconds bound.
  local low=$((characters * 60 / (seconds + 1))) high=$((characters * 60 / (seconds > 0 ? seconds : 1)))
  [ "$value" -ge "$low" ] && [ "$value" -le "$high" ] ||
    { echo "$name: $drill ranked $value, not $characters characters over ${seconds}s a minute" >&2; return 1; }
  # The measures, where the record has their columns.
  local columns
  columns=$(sqlite3 "$db" "SELECT group_concat(name, ' ') FROM pragma_table_info('drill')")
  if [[ " $columns " == *" characters "* ]]; then
    local kept
    kept=$(sqlite3 "$db" "SELECT characters FROM drill WHERE drill = '$drill'")
    [ "$kept" = "$characters" ] || { echo "$name: the record keeps $kept characters, not $characters" >&2; return 1; }
  fi
  echo "$name: $drill ranked $value characters a minute (${seconds}s, 1 miss)"
}

kana_keys=()
romaji_keys=()
# ローマ字 in the spellings learners mix: kyo and kilyo, n before k and nn, de.
spellings=(kyouhaiitenkidesune kilyouhaiitennkidesune kyouhaiitennkidesune kixyouhaiitenkidesune
  kyouhaiitenkidesune)
for n in 0 1 2 3 4; do
  # き ょ う は い い て ん き て ゛ す ね 。
  kana_keys+=("${KC[G]}" "shift+${KC[9]}" "${KC[4]}" "${KC[F]}" "${KC[E]}" "${KC[E]}" "${KC[W]}" "${KC[Y]}"
    "${KC[G]}" "${KC[W]}" "${KC[at]}" "${KC[R]}" "${KC[comma]}" "shift+${KC[period]}")
  word=${spellings[n]}
  for ((i = 0; i < ${#word}; i++)); do c=${word:i:1}; romaji_keys+=("${KC[${c^^}]}"); done
  romaji_keys+=("${KC[period]}")
done

start_own on_display sentence_drill kana SentenceKana5 '[Level]\r\nMode=1\r\n[Key]\r\nMode=0\r\n' "${KC[Q]}" \
  "${kana_keys[@]}"
drill_pids+=("$own_pid")
start_own on_display sentence_drill romaji SentenceRomaji5 '[Level]\r\nMode=1\r\n[Key]\r\nMode=0\r\nRomaji=1\r\n' \
  "${KC[Q]}" "${romaji_keys[@]}"
drill_pids+=("$own_pid")

# One minute ([Sentences] Length=2, the length chosen last): one sentence and 今日はいい天
# with half of 気 (kyouhaiitenk) typed, then nothing. It ends at its minute in the middle
# of the second sentence: 11 + 6 characters in 60 s, 17 a minute.
timed_drill() {
  local name=$1 dir="$tmp/$1"
  mkdir -p "$dir/program" "$dir/work"
  cp "$prog" "$dir/program/picoram"
  printf '[Level]\r\nMode=1\r\n[Key]\r\nMode=0\r\nRomaji=1\r\n[Sentences]\r\nLength=2\r\n' >"$dir/program/Picoram.ini"
  printf '今日はいい天気ですね。\tきょうはいいてんきですね。\n' >"$dir/work/bunsho1.txt"
  start_app "$dir/work" "$dir/out.log" "$dir/program/picoram"
  local win sentences keys=() c word=kyouhaiitenkidesune.kyouhaiitenk
  win=$(timeout 20 xdotool search --sync --onlyvisible --pid "$app_pid" | head -1) || true
  [ -n "$win" ] || { echo "$name: no window" >&2; return 1; }
  xdotool windowfocus --sync "$win"
  sleep 0.5
  xdotool key "${KC[F5]}"
  sentences=$(timeout 10 xdotool search --sync --onlyvisible --name '文章練習' | head -1) || true
  [ -n "$sentences" ] || { echo "$name: F5 opened no sentence window" >&2; return 1; }
  xdotool windowfocus --sync "$sentences" || true
  sleep 0.5
  for ((i = 0; i < ${#word}; i++)); do
    c=${word:i:1}
    if [ "$c" = . ]; then keys+=("${KC[period]}"); else keys+=("${KC[${c^^}]}"); fi
  done
  xdotool key "${KC[space]}" sleep 1 key --delay 30 "${keys[@]}"
  local value="" ini="$dir/program/Picoram.ini"
  for _ in $(seq 800); do
    value=$(tr -d '\r' <"$ini" | sed -n "s/^SentenceRomaji1Min_1=//p")
    [ -n "$value" ] && break
    sleep 0.1
  done
  sleep 0.5
  end_pid "$app_pid"
  local row
  row=$(sqlite3 "$XDG_DATA_HOME/picoram/record.sqlite" \
    "SELECT seconds || ' ' || characters || ' ' || ranked FROM drill WHERE drill = 'SentenceRomaji1Min'")
  [ "$value" = 17 ] && [ "$row" = "60 17 1" ] ||
    { echo "$name: ranked \"$value\", recorded \"$row\" (seconds characters ranked), not 17 a minute" >&2; return 1; }
  echo "$name: SentenceRomaji1Min ended at its minute mid-sentence: 17 characters, 17 a minute"
}
start_own on_display timed_drill timed
drill_pids+=("$own_pid")

status=0
for pid in "${drill_pids[@]}"; do wait_pid "$pid" || status=1; done
exit $status
