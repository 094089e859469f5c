#!/usr/bin/env bash
# The miss sound through a real sound server, as a learner hears it:
#   scripts/sound_test.sh build/picoram build/libpicoram_sound.so build/picoram_tone_meter
# A PulseAudio server of the test's own with a null sink; its monitor is recorded and
# measured. First the sink must hear a known tone (1000 Hz, played with paplay), so the
# test can fail; then the program, with only the miss sound on, plays the ordered
# alphanumeric drill on real keys (Xvfb, jp): a wrong key must be heard as the miss
# tone (294 Hz), and the right key after it must stay silent, as its sound is off. A
# start with no sound chosen loads nothing of sound at all.
set -euo pipefail

. "$(dirname "$0")/test_lib.sh"
. "$(dirname "$0")/unprivileged.sh"
need_program prog "${1:-}"
need_program module "${2:-}"
need_program meter "${3:-}"
need_tools pulseaudio pactl parec paplay Xvfb xdotool setxkbmap xdpyinfo
test_tmpdir tmp
chmod 755 "$tmp"

MissHz=294 RightHz=1568 KnownHz=1000

# The server, with a socket anyone may use: as root it runs as a throw-away user when
# it will not run as root.
server_dir="$tmp/server"
mkdir -p "$server_dir/runtime" "$server_dir/home"
chmod 700 "$server_dir/runtime"
socket="$server_dir/runtime/native"
export PULSE_SERVER="unix:$socket"
start_server() {
  local how=$1
  local cmd=(env HOME="$server_dir/home" XDG_RUNTIME_DIR="$server_dir/runtime"
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --disable-shm=yes
    -L "module-native-protocol-unix socket=$socket auth-anonymous=1"
    -L "module-null-sink sink_name=picoram_test rate=44100 channels=1"
    --log-target=stderr)
  if [ "$how" = self ]; then
    "${cmd[@]}" >>"$tmp/server.log" 2>&1 &
    server_pid=$!
    track_pid "$server_pid"
  else
    unpriv_begin "$server_dir" || skip "no throw-away user for the sound server"
    at_exit unpriv_end
    unpriv_run "${cmd[@]}" >>"$tmp/server.log" 2>&1
    server_pid=$unpriv_pid
  fi
  for _ in $(seq 100); do
    pactl info >/dev/null 2>&1 && return 0
    kill -0 "$server_pid" 2>/dev/null || break
    sleep 0.05
  done
  return 1
}
if ! start_server self; then
  [ "$(id -u)" -eq 0 ] || { cat "$tmp/server.log" >&2; skip "the sound server does not start here"; }
  echo "the sound server refused to run as root; as a user of its own" >&2
  start_server user || { cat "$tmp/server.log" >&2; skip "the sound server does not start here"; }
fi
pactl set-default-sink picoram_test

# Records the sink's monitor into $1 until stop_recording.
start_recording() {
  parec -d picoram_test.monitor --format=s16le --rate=44100 --channels=1 --raw --latency-msec=10 >"$1" &
  rec_pid=$!
  track_pid "$rec_pid"
  sleep 0.4
}
stop_recording() {
  sleep 0.4
  end_pid "$rec_pid"
}
# "SHARE RMS ONSET" of one frequency in a recording.
heard() { "$meter" "$1" "$2" | cut -d' ' -f2-; }
present() {
  local share rms
  read -r share rms _ <<<"$1"
  awk -v s="$share" -v r="$rms" 'BEGIN { exit !(s >= 0.5 && r >= 300) }'
}

# ---- the sink hears a known tone, and not one that was never played
"$meter" --wav "$KnownHz" 400 "$tmp/known.wav"
start_recording "$tmp/known.raw"
paplay "$tmp/known.wav"
stop_recording
known=$(heard "$tmp/known.raw" "$KnownHz")
never=$(heard "$tmp/known.raw" "$MissHz")
echo "known tone ${KnownHz} Hz: share rms onset = $known; ${MissHz} Hz there: $never"
present "$known" || fail "the null sink did not hear the known ${KnownHz} Hz tone ($known)"
! present "$never" || fail "the measure hears ${MissHz} Hz in a tone of ${KnownHz} Hz ($never)"

# ---- the program: only the miss sound on
start_xvfb "$tmp/xvfb.log"
setxkbmap jp
xdotool mousemove 0 0
app="$tmp/app"
mkdir -p "$app" "$tmp/runtime" "$tmp/data"
chmod 700 "$tmp/runtime"
cp "$prog" "$app/picoram"
cp "$module" "$app/"
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$tmp/runtime" XDG_DATA_HOME="$tmp/data"
# Without a sound chosen, nothing of sound is loaded: the start costs what it did.
start_app "$app" "$tmp/app.log" "$app/picoram"
timeout 20 xdotool search --sync --onlyvisible --pid "$app_pid" >/dev/null || fail "no window"
sleep 1
grep -q 'libpicoram_sound\|libQt6Multimedia\|libpulse' "/proc/$app_pid/maps" &&
  fail "the sound module is loaded though no sound is on"
end_pid "$app_pid"
printf '[Sound]\r\nMiss=1\r\nMissVolume=100\r\n' >"$app/Picoram.ini"
start_app "$app" "$tmp/app.log" "$app/picoram"
timeout 20 xdotool search --sync --onlyvisible --pid "$app_pid" >/dev/null || fail "no window"
sleep 1
xdotool key space
sleep 1
start_recording "$tmp/miss.raw"
xdotool key b  # A is asked first
sleep 1        # the miss mark is up for two ticks, and keys are ignored meanwhile
xdotool key a
stop_recording
miss=$(heard "$tmp/miss.raw" "$MissHz")
right=$(heard "$tmp/miss.raw" "$RightHz")
echo "after a miss, ${MissHz} Hz: $miss; ${RightHz} Hz (right key, off): $right"
present "$miss" || { cat "$tmp/app.log" >&2; fail "the miss sound was not heard ($miss)"; }
! present "$right" || fail "the right key sounded though its sound is off ($right)"
grep -q 'libpicoram_sound' "/proc/$app_pid/maps" || fail "the sound module was never loaded"
echo "the miss sound is heard through the sink"
