# Sourced by the tests that drive the real program (scripts/realkeys_*_test.sh,
# tests/install/installed_start.sh, tests/fault/*.sh). Sourcing it sets the exit trap.
#   KC[NAME]                  the X keycode of a JIS key by its name (KC[A], KC[yen], KC[ro]).
#   skip MSG...               exit $TEST_SKIP (77, as tests/CMakeLists.txt has it): this
#                             machine lacks a tool or a part.
#   fail MSG...               exit 1; a script may define its own after sourcing.
#   need_tools TOOL...        skips unless every TOOL is on the PATH.
#   need_program VAR PATH     VAR=PATH made absolute; fails unless it is an executable
#                             file: a wrong path is a broken test, never a skip.
#   test_tmpdir VAR           VAR=a new folder, removed at exit (read-only parts too).
#   start_xvfb LOG [SCREEN]   Xvfb on a display number of its own (tests run side by
#                             side), DISPLAY exported once the server answers; fails
#                             when it does not within 10 s. Sets xvfb_pid. SCREEN is
#                             its size, 1024x768x24 unless given.
#   start_app [--fsize KIB] DIR LOG CMD...
#                             CMD in DIR in the background, its output added to LOG,
#                             under a file-size limit when given; fails when CMD is no
#                             program. Sets app_pid.
#   track_pid PID             PID (a child of this shell) is ended at exit.
#   end_pid PID               ends PID: SIGTERM, SIGKILL after 3 s; reaped, untracked.
#   wait_pid PID              PID's exit status once it ends by itself; untracked.
#   at_exit CMD...            CMD runs at exit, before the tracked processes are ended
#                             (the last given first): for what needs ending its own way.
#   decline_course_offer      a first start's box offering the course (はじめてコース),
#                             within 10 s, answered いいえ with Esc; fails if none came.
#   start_own CMD...          CMD (a function, say) in a subshell in the background,
#                             in a process group of its own; sets own_pid. The subshell
#                             ends what it started at its exit; at this shell's exit the
#                             group is ended as one, by its id, since a subshell hears a
#                             SIGTERM only once its command in progress is done.
# Processes (and the groups of start_own) are only ever ended by the ids this shell got
# for them, never by name.

TEST_SKIP=77

# The X keycodes of a JIS keyboard's keys (as xdotool types them, whatever the layout), by
# the key's name: KC[A], KC[yen] (the ¥ key), KC[ro] (the ろ key), KC[F5].
declare -A KC=(
  [A]=38 [B]=56 [C]=54 [D]=40 [E]=26 [F]=41 [G]=42 [H]=43 [I]=31 [J]=44 [K]=45 [L]=46 [M]=58
  [N]=57 [O]=32 [P]=33 [Q]=24 [R]=27 [S]=39 [T]=28 [U]=30 [V]=55 [W]=25 [X]=53 [Y]=29 [Z]=52
  [1]=10 [2]=11 [3]=12 [4]=13 [5]=14 [6]=15 [7]=16 [8]=17 [9]=18 [0]=19
  [minus]=20 [caret]=21 [yen]=132 [at]=34 [bracketleft]=35 [semicolon]=47 [colon]=48
  [bracketright]=51 [comma]=59 [period]=60 [slash]=61 [ro]=97 [space]=65
  [F4]=70 [F5]=71
)

skip() {
  echo "skipped: $*" >&2
  exit "$TEST_SKIP"
}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

need_tools() {
  local tool
  for tool; do
    command -v "$tool" >/dev/null 2>&1 || skip "missing $tool (scripts/setup.sh --test)"
  done
}

need_program() {
  local path=""
  [ -z "${2:-}" ] || path=$(readlink -f -- "$2" 2>/dev/null) || path=""
  [ -n "$path" ] && [ -f "$path" ] && [ -x "$path" ] || fail "not an executable program: '${2:-}'"
  printf -v "$1" '%s' "$path"
}

test_tmpdir() {
  local dir
  dir=$(mktemp -d) || fail "no temporary folder"
  _test_dirs+=("$dir")
  printf -v "$1" '%s' "$dir"
}

# A process group is kept as its id with a minus sign, as kill takes it.
track_pid() { _test_pids+=("$1"); }

_untrack() {
  local i
  for i in "${!_test_pids[@]}"; do
    [ "${_test_pids[i]#-}" != "$1" ] || unset '_test_pids[i]'
  done
}

end_pid() {
  local pid=$1 _
  [ -n "$pid" ] || return 0
  _untrack "$pid"
  kill "$pid" 2>/dev/null || true
  for _ in $(seq 30); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  ! kill -0 "$pid" 2>/dev/null || kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

# Tracked while it is waited for: a signal that breaks the wait exits through the trap.
wait_pid() {
  local status=0
  wait "$1" || status=$?
  _untrack "$1"
  return "$status"
}

at_exit() { _test_hooks+=("$*"); }

start_own() {
  local monitor=0
  [[ $- == *m* ]] && monitor=1
  set -m
  (
    _test_own
    "$@"
  ) &
  own_pid=$!
  [ "$monitor" = 1 ] || set +m
  track_pid "-$own_pid"
}

start_xvfb() {
  local log=$1 screen=${2:-1024x768x24} numfile n="" _
  numfile=$(mktemp) || fail "no temporary file"
  Xvfb -displayfd 3 -noreset -screen 0 "$screen" 3>"$numfile" >"$log" 2>&1 &
  xvfb_pid=$!
  track_pid "$xvfb_pid"
  # Xvfb writes its display number once it takes connections.
  for _ in $(seq 200); do
    n=$(cat "$numfile")
    [ -n "$n" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.05
  done
  rm -f "$numfile"
  [ -n "$n" ] || { cat "$log" >&2; fail "Xvfb gave no display within 10 s"; }
  export DISPLAY=":$n"
  for _ in $(seq 100); do
    xdpyinfo >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  cat "$log" >&2
  fail "Xvfb's display $DISPLAY does not answer"
}

start_app() {
  local fsize=""
  if [ "$1" = --fsize ]; then
    fsize=$2
    shift 2
  fi
  local dir=$1 log=$2
  shift 2
  case $1 in
    */*) [ -f "$1" ] && [ -x "$1" ] || fail "not an executable program: '$1'" ;;
    *) command -v "$1" >/dev/null || fail "not on the PATH: '$1'" ;;
  esac
  (
    cd "$dir" || exit 127
    [ -z "$fsize" ] || ulimit -f "$fsize"
    exec "$@"
  ) >>"$log" 2>&1 &
  app_pid=$!
  track_pid "$app_pid"
}

decline_course_offer() {
  local box="" _
  for _ in $(seq 100); do
    box=$(xdotool search --onlyvisible --name '^はじめてコース$' 2>/dev/null | head -1) || true
    [ -n "$box" ] && break
    sleep 0.1
  done
  [ -n "$box" ] || fail "a first start offered no course"
  xdotool windowfocus --sync "$box" 2>/dev/null || true
  # Typed as on a keyboard (XTEST), to the window that has the focus: the box.
  xdotool key Escape
  for _ in $(seq 50); do
    xdotool search --onlyvisible --name '^はじめてコース$' >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  fail "the box offering the course did not close on Esc"
}

# All at once, then one grace time for all.
_test_exit() {
  local status=$? pid i _
  trap - EXIT
  for ((i = ${#_test_hooks[@]} - 1; i >= 0; i--)); do eval "${_test_hooks[i]}" || true; done
  local pids=("${_test_pids[@]}")
  _test_pids=()
  for pid in "${pids[@]}"; do kill -- "$pid" 2>/dev/null || true; done
  for _ in $(seq 50); do
    local left=0
    for pid in "${pids[@]}"; do kill -0 -- "$pid" 2>/dev/null && left=1; done
    [ "$left" = 0 ] && break
    sleep 0.1
  done
  for pid in "${pids[@]}"; do
    ! kill -0 -- "$pid" 2>/dev/null || kill -KILL -- "$pid" 2>/dev/null || true
    wait "${pid#-}" 2>/dev/null || true
  done
  for i in "${_test_dirs[@]}"; do
    chmod -R u+w "$i" 2>/dev/null || true
    rm -rf "$i" || true
  done
  exit "$status"
}

# In a subshell: only what it starts from now on is its own.
_test_own() {
  _test_pids=() _test_dirs=() _test_hooks=()
  xvfb_pid="" app_pid="" own_pid=""
  trap _test_exit EXIT
  trap 'exit 143' TERM
  trap 'exit 130' INT
  trap 'exit 129' HUP
}

_test_own
