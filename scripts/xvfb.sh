# Sourced by the scripts that drive the real program under a virtual X server.
#   start_xvfb LOG   starts Xvfb on a display it picks itself (so tests run side by side
#                    never take the same one), sets xvfb_pid, exports DISPLAY; returns 1
#                    when the server did not come up within 10 s.
start_xvfb() {
  local log=$1 numfile n=""
  numfile=$(mktemp)
  Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 3>"$numfile" >"$log" 2>&1 &
  xvfb_pid=$!
  # Xvfb writes its display number once it takes connections.
  for _ in $(seq 200); do
    n=$(cat "$numfile")
    [ -n "$n" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.05
  done
  rm -f "$numfile"
  [ -n "$n" ] || return 1
  export DISPLAY=":$n"
  xdpyinfo >/dev/null 2>&1
}
