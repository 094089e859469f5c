#!/usr/bin/env bash
# Fuzzes the question-file and sentence-file readers, the settings-file reader and writer, and the
# romaji judge.
#   scripts/fuzz.sh [target|all] [seconds]    (default: all, 60 seconds each)
# Targets: fuzz_question_file, fuzz_sentence_file, fuzz_settings_file, fuzz_romaji, fuzz_lesson_file. "all" runs them side by side.
# Each run first replays fuzz/regressions/<target>/, then fuzzes from the seed
# corpus in fuzz/corpus/<target>/ and the inputs earlier runs kept in
# build-fuzz/corpus/<target>/. A finding is written to build-fuzz/findings/ and
# makes the command fail; keep it in fuzz/regressions/<target>/ once fixed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --test

which="${1:-all}"
seconds="${2:-60}"
targets=(fuzz_question_file fuzz_sentence_file fuzz_settings_file fuzz_romaji fuzz_lesson_file)
if [ "$which" != all ]; then
  case " ${targets[*]} " in *" $which "*) targets=("$which") ;; *)
    echo "unknown target: $which (one of: ${targets[*]}, all)" >&2; exit 2 ;; esac
fi

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPICORAM_FUZZ=ON -DPICORAM_TESTS=OFF -DPICORAM_GUI=OFF -DPICORAM_WERROR=ON >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target "${targets[@]}"

mkdir -p build-fuzz/findings build-fuzz/logs
run() {
  local t=$1 bin=build-fuzz/fuzz/$1 log=build-fuzz/logs/$1.log
  local regressions=(fuzz/regressions/"$t"/*)
  mkdir -p build-fuzz/corpus/"$t"
  : >"$log"
  if [ -e "${regressions[0]}" ]; then
    "$bin" -artifact_prefix=build-fuzz/findings/"$t"- "${regressions[@]}" >>"$log" 2>&1 || return 1
  fi
  "$bin" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix=build-fuzz/findings/"$t"- \
    build-fuzz/corpus/"$t" fuzz/corpus/"$t" >>"$log" 2>&1
}

pids=()
for t in "${targets[@]}"; do run "$t" & pids+=($!); done
status=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then
    echo "$t: no finding in ${seconds}s ($(grep -o 'stat::number_of_executed_units: *[0-9]*' build-fuzz/logs/"$t".log | grep -o '[0-9]*$') runs)"
  else
    status=1
    echo "$t: FINDING (full log: build-fuzz/logs/$t.log)" >&2
    grep -E 'invariant broken|ERROR:|SUMMARY:|runtime error|Test unit written' build-fuzz/logs/"$t".log >&2 || tail -40 build-fuzz/logs/"$t".log >&2
  fi
done
exit $status
