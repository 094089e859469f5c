#!/usr/bin/env bash
# Builds and runs every benchmark, each against a baseline measured in the same run,
# and prints the ratios. Not part of the tests.
#   scripts/bench.sh [clock-ticks] [start-up-runs]
# clock-ticks: length of the drill-clock run in seconds (default 150);
# start-up-runs: starts of each program under Xvfb, medians taken (default 10); also the
# openings of the record window.
set -euo pipefail
cd "$(dirname "$0")/.."
ticks=${1:-150}
runs=${2:-10}
scripts/setup.sh --test
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DPICORAM_BENCH=ON -DPICORAM_WERROR=ON >/dev/null
cmake --build build-bench -j"$(nproc)" --target picoram bench_keys bench_question_file bench_clock \
  bench_floor_window bench_floor_text_window bench_startup_probe bench_record bench_romaji \
  bench_make_record bench_floor_chart_window bench_record_window_probe bench_sound bench_course bench_sentences >/dev/null
b=build-bench/bench

echo "== One key press through the practice window (offscreen)"
QT_QPA_PLATFORM=offscreen $b/bench_keys --benchmark_color=false

echo; echo "== Loading a question file at drill start, 30 files present (offscreen)"
QT_QPA_PLATFORM=offscreen $b/bench_question_file --benchmark_color=false

echo; echo "== The romaji judge, a 16-kana word: building it (goal < 50 µs), one key and the guide after it (goal < 10 µs)"
$b/bench_romaji --benchmark_color=false

echo; echo "== 文章練習: a 200-character reading's automaton (goal < 1 ms), one key of a long sentence with its repaint (goal: within a frame)"
QT_QPA_PLATFORM=offscreen $b/bench_sentences --benchmark_color=false

echo; echo "== A lesson's questions built at its start (goal < 1 ms), and a course file read"
$b/bench_course --benchmark_color=false

echo; echo "== The learner's record: one drill written (goal < 5 ms), the record window over 10,000 drills offscreen"
QT_QPA_PLATFORM=offscreen $b/bench_record --benchmark_color=false

echo; echo "== A key to its sound at the sound server, a null sink recorded (goal < 30 ms)"
snd=$(mktemp -d)
mkdir -m 700 "$snd/runtime"
HOME="$snd" XDG_RUNTIME_DIR="$snd/runtime" pulseaudio -n --daemonize=no --exit-idle-time=-1 \
  --use-pid-file=no -L "module-native-protocol-unix socket=$snd/native auth-anonymous=1" \
  -L "module-null-sink sink_name=picoram_bench rate=44100 channels=1" >"$snd/server.log" 2>&1 &
snd_pid=$!
for _ in $(seq 100); do PULSE_SERVER="unix:$snd/native" pactl info >/dev/null 2>&1 && break; sleep 0.05; done
(
  export PULSE_SERVER="unix:$snd/native"
  pactl set-default-sink picoram_bench
  pactl load-module module-remap-source master=picoram_bench.monitor source_name=picoram_bench_rec >/dev/null
  pactl set-default-source picoram_bench_rec
  QT_QPA_PLATFORM=offscreen PICORAM_SOUND_MODULE_DIR="$PWD/build-bench" $b/bench_sound 30
) || echo "(no sound server here)"
kill "$snd_pid" 2>/dev/null || true
wait "$snd_pid" 2>/dev/null || true
rm -rf "$snd"

echo; echo "== Start-up to the first shown window and its first frame, under Xvfb ($runs runs each)"
tmp=$(mktemp -d)
xvfb_pid=""
trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; rm -rf "$tmp"' EXIT
for n in $(seq 241 340); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then disp=$n; break; fi
done
Xvfb ":$disp" -noreset -screen 0 1024x768x24 >"$tmp/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do DISPLAY=":$disp" xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
# A desktop's runtime folder (/run/user/N) is in memory: the program's lock file there
# costs no disk flush.
runtime="$tmp/runtime"
if [ -d /dev/shm ] && [ -w /dev/shm ]; then runtime=$(mktemp -d -p /dev/shm picoram-bench.XXXXXX); fi
mkdir -p -m 700 "$runtime"
mkdir "$tmp/program"
# A desktop session has a session bus; without one, every Qt program starts dbus-launch.
eval "$(DISPLAY=":$disp" dbus-launch --sh-syntax)"
trap 'kill "$DBUS_SESSION_BUS_PID" 2>/dev/null; [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; rm -rf "$tmp" "$runtime"' EXIT
cp build-bench/picoram build-bench/libpicoram_record.so "$tmp/program/"
# Each start is a learner's later start: a settings file that has already offered the
# larger size, and with it no first start's course offer either, so the figures are the
# practice window's alone and not a box opened after its first frame. The painted
# pictures are kept from the uncounted first run, as from a learner's first start;
# the second pass has nowhere to keep them, so every start paints them all.
printf '[Display]\r\nOffered=1\r\n' >"$tmp/seed.ini"
for scale in 1 2; do
  for cache in "$tmp/cache" /dev/null/no-cache; do
    [ "$cache" = "$tmp/cache" ] && what="pictures kept" || what="pictures painted every start"
    echo "-- QT_SCALE_FACTOR=$scale, $what"
    (cd "$tmp/program" && DISPLAY=":$disp" QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale \
      XDG_RUNTIME_DIR="$runtime" XDG_CACHE_HOME="$cache" \
      "$OLDPWD/$b/bench_startup_probe" "$runs" 2000 "$OLDPWD/$b/bench_floor_window" "$tmp/program/picoram" \
      "$OLDPWD/$b/bench_floor_text_window" \
      -- "$tmp/program/Picoram.ini" "$tmp/seed.ini")
  done
done

echo; echo "== The record window on screen, F2 to its first frame, against a Qt Charts dialog of as many points ($runs runs)"
# A learner's records of a month and a half, a year and a half and ten years, made once
# (the largest takes about a minute) and kept in the build folder.
for record in rec1k:1000:50 rec10k:10000:500 rec100k:100000:3650; do
  IFS=: read -r name count days <<<"$record"
  home=build-bench/records/$name
  if [ ! -s "$home/floor-args" ]; then
    mkdir -p "$home"
    $b/bench_make_record "$home" "$count" "$days"
  fi
  rm -rf "$tmp/$name" && cp -r "$home" "$tmp/$name"
done
mkdir -p build-bench/shots
(cd "$tmp/program" && DISPLAY=":$disp" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$runtime" XDG_CACHE_HOME="$tmp/cache" \
  "$OLDPWD/$b/bench_record_window_probe" "$runs" "$OLDPWD/$b/bench_floor_chart_window" "$tmp/program/picoram" \
  "$tmp/rec1k" "$tmp/rec10k" "$tmp/rec100k" -- "$tmp/program/Picoram.ini" --shots "$OLDPWD/build-bench/shots")
echo "(the windows' first frames and tabs, from the uncounted first run: build-bench/shots/*.png)"

echo; echo "== Drill clock against the wall clock ($ticks ticks, real timers)"
QT_QPA_PLATFORM=offscreen $b/bench_clock "$ticks" 2>/dev/null
