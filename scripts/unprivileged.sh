# Sourced by the desktop tests whose parts will not run as root (sway refuses it,
# mozc's server quits at once). CI runs as root, a developer usually not.
#   unpriv_begin DIR   as root: makes a throw-away user of its own that owns DIR;
#                      otherwise the current user. Sets unpriv_uid.
#   unpriv_run CMD...  runs CMD as that user in a new session, in the background;
#                      sets unpriv_pid.
#   unpriv_end         ends every process of that session (as root: every process of
#                      the throw-away user, all of them ours) by id, then removes the user.
# A user is named after the test's own process id, so tests run side by side (here or
# in another worktree) never share one, and none ends another's processes.
unpriv_user="" unpriv_uid="" unpriv_pid="" unpriv_sid=""

# useradd and userdel fail at once while another holds the lock on /etc/passwd.
_unpriv_retry() {
  local _
  for _ in $(seq 50); do
    "$@" 2>/dev/null && return 0
    sleep 0.1
  done
  "$@"
}

unpriv_begin() {
  local dir=$1 name pid
  if [ "$(id -u)" -ne 0 ]; then
    unpriv_uid=$(id -u)
    return 0
  fi
  # Users left by a run that was killed outright: their test is gone and so are they.
  for name in $(getent passwd | cut -d: -f1 | grep '^picoram-t[0-9]*$' || true); do
    pid=${name#picoram-t}
    kill -0 "$pid" 2>/dev/null && continue
    [ -z "$(ps -o pid= -u "$name" 2>/dev/null)" ] && _unpriv_retry userdel "$name" || true
  done
  unpriv_user="picoram-t$$"
  _unpriv_retry useradd --system --no-create-home --user-group --shell /bin/sh \
    --home-dir "$dir" "$unpriv_user" || return 1
  unpriv_uid=$(id -u "$unpriv_user")
  # The sanitized build's leak suppressions, where the user can read them.
  if [[ ${LSAN_OPTIONS:-} =~ suppressions=([^:]*) ]] && [ -f "${BASH_REMATCH[1]}" ]; then
    cp "${BASH_REMATCH[1]}" "$dir/lsan.supp"
    export LSAN_OPTIONS=${LSAN_OPTIONS/"${BASH_REMATCH[0]}"/suppressions=$dir/lsan.supp}
  fi
  chown -R "$unpriv_user:" "$dir"
}

unpriv_run() {
  if [ -n "$unpriv_user" ]; then
    setsid setpriv --reuid="$unpriv_uid" --regid="$(id -g "$unpriv_user")" --clear-groups -- "$@" &
  else
    setsid "$@" &
  fi
  unpriv_pid=$!
  # setsid makes the session itself (our background job leads no process group).
  unpriv_sid=$unpriv_pid
}

# The ids of what is left: the session's processes, and as root the user's.
_unpriv_left() {
  {
    [ -z "$unpriv_sid" ] || ps -eo pid=,sid= | awk -v s="$unpriv_sid" '$2 == s { print $1 }'
    [ -z "$unpriv_user" ] || ps -o pid= -u "$unpriv_uid" 2>/dev/null || true
  } | sort -u
}

unpriv_end() {
  local pids _
  pids=$(_unpriv_left)
  [ -z "$pids" ] || kill $pids 2>/dev/null || true
  for _ in $(seq 30); do
    pids=$(_unpriv_left)
    [ -z "$pids" ] && break
    sleep 0.1
  done
  [ -z "$pids" ] || kill -KILL $pids 2>/dev/null || true
  [ -z "$unpriv_pid" ] || wait "$unpriv_pid" 2>/dev/null || true
  if [ -n "$unpriv_user" ]; then
    for _ in $(seq 20); do
      [ -z "$(ps -o pid= -u "$unpriv_uid" 2>/dev/null)" ] && break
      sleep 0.1
    done
    _unpriv_retry userdel "$unpriv_user" || true
  fi
  unpriv_user="" unpriv_sid="" unpriv_pid=""
  return 0
}
