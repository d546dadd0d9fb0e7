#!/usr/bin/env bash
# A co-user who races the program in a shared score directory, on the real executable.
#
# Usage: races.sh PATH_TO_TALLYMOOR
#
# Each row of the table is an attack: a setup, a move the co-user (uid 1002) makes while a
# victim (root, or uid 1001; both users in group 1000) merges a score, and what must hold after.
# Every attack runs with its window widened two ways:
#   lock  - the co-user holds the merge lock of a directory with flock(1) while it moves, so the
#           move comes after the victim has looked the directory up and before it reads;
#   delay - the first of the victim's calls between its read and its commit that a check or a
#           copy hangs on (the flush of the new content; a write-access check by name, where a
#           merge makes one) is delayed with strace while the co-user moves, so the move comes
#           between the read and the commit.
# After each run: nothing outside the files the victim named has changed (a snapshot of the
# victim's own places and of root's private file, before and after), no private content is in a
# file another may read, and no score the victim had is lost.
set -euo pipefail

program=$(realpath "${1:?usage: races.sh PATH_TO_TALLYMOOR}")
readonly program
readonly user=1001 co=1002 group=1000
readonly run_limit=20
readonly delay=1000000  # microseconds a delayed call waits; the co-user moves after 0.4 s
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0

fail() { echo "races: $*" >&2; exit 1; }
for tool in setpriv setsid timeout strace flock md5sum; do
  command -v "$tool" >/dev/null || fail "required tool '$tool' is missing"
done
[[ $(id -u) == 0 ]] || fail "run as root: the cases run as three users"

work=$(mktemp -d)
chmod 0755 "$work"
trap 'rm -rf "$work"' EXIT
readonly scores=$work/scores home=$work/home rootdir=$work/rootdir held=$work/sync/held
mkdir -m 0777 "$work/sync"

readonly header=$'Wobble Quest (filename:wq.gs)\r\n=====================\r\n'
readonly theirs=$'echo co-user ran this\r\n=====================\r\n1\r\n'
readonly keys=$' wq\r705\r\rq\r'   # a failed merge: Enter lists, q ends the cycle

# The setpriv options that run a command as $1 (root, user or co).
ids() {
  case $1 in
    user) echo "--reuid=$user --regid=$group --groups=$group" ;;
    co) echo "--reuid=$co --regid=$group --groups=$group" ;;
  esac
}
# shellcheck disable=SC2046  # the options are words
as() { local who=$1; shift; setpriv $(ids "$who") "$@"; }

# The victim's places: its home with a .bashrc, and root's private file in a directory the
# co-user cannot write. Fresh for every run.
setup_places() {
  rm -rf "$scores" "$home" "$rootdir"
  mkdir -m 0700 "$home" && printf 'echo victim\n' >"$home/.bashrc" && chown -R $user:$group "$home"
  mkdir -m 0755 "$rootdir" && printf 'ROOT SECRET\n' >"$rootdir/secret" && chmod 0600 "$rootdir/secret"
  printf 'echo root\n' >"$rootdir/.bashrc"
}

# Kind, owner, mode, inode and content digest of everything under the given places.
snapshot() {
  find "$@" -printf '%p %y %U %G %m %i\n' | sort
  find "$@" -type f -print0 | sort -z | xargs -0 -r md5sum
}

shared_group_directory() { mkdir -m 2775 "$scores" && chgrp $group "$scores" && chmod 2775 "$scores"; }
co_users_directory() { mkdir -m 0777 "$scores" && chown $co:$group "$scores"; }

# Runs the victim's merge of 705 into wq.gs in the score directory while the co-user makes the
# move `act` (a shell command run in the score directory), its window widened by `way`, the
# merge lock of directory `locked` held by the co-user for the lock way.
race() {  # victim way locked act
  local victim=$1 way=$2 locked=$3 act=$4
  printf '%s' "${race_keys:-$keys}" >"$work/keys"
  if [[ $way == lock ]]; then
    rm -f "$held"
    as co flock -x "$locked" -c "touch '$held'; sleep 0.5; cd '$scores' && { $act; }" &
    local holder=$! tries=0
    while [[ ! -e $held ]] && ((tries++ < 500)); do sleep 0.01; done
    [[ -e $held ]] || return 1
    (cd "$scores" && as "$victim" setsid -w timeout $run_limit "$program" <"$work/keys" \
      >"$work/out" 2>&1) || true
    wait "$holder" || true
  else
    # shellcheck disable=SC2046  # the options are words
    (cd "$scores" && setsid -w timeout $run_limit strace -f -o /dev/null -e trace=fsync,faccessat2 \
      -e inject=fsync:delay_enter=$delay:when=1 -e inject=faccessat2:delay_enter=$delay:when=1 \
      setpriv $(ids "$victim") "$program" <"$work/keys" >"$work/out" 2>&1) &
    local merge=$!
    sleep 0.4
    as co sh -c "cd '$scores' && { $act; }" || true
    wait "$merge" || true
  fi
}

# True when no file that another user may read, or that the co-user owns, holds `text`.
not_leaked() {  # text places...
  local text=$1; shift
  ! find "$@" -type f \( -user $co -o -perm -0004 \) -exec grep -l -F "$text" {} + 2>/dev/null | grep -q .
}

# ---- the attacks: each sets up, runs the race, and returns non-zero when what it finds is wrong

# 1. The co-user makes atk/.bashrc a score file and wq.gs a link to it, then swaps atk for a link
# to the victim's home (root: root's directory) and points wq.gs at the old atk: the victim's
# .bashrc must not become the co-user's text.
overwrite_through_a_swapped_directory() {  # victim way place
  local victim=$1 way=$2 place=$3 target
  setup_places
  $place
  target=$home; [[ $victim == root ]] && target=$rootdir
  as co sh -c "cd '$scores' && mkdir atk && printf '%s' \"\$1\" >atk/.bashrc && chmod 0666 atk/.bashrc &&
    ln -s atk/.bashrc wq.gs" sh "$theirs"
  local before; before=$(snapshot "$home" "$rootdir")
  race "$victim" "$way" "$scores/atk" "mv atk atk.old && ln -s '$target' atk && ln -sfn atk.old/.bashrc wq.gs"
  [[ $(snapshot "$home" "$rootdir") == "$before" ]]
}

# 2. The same, but the link is pointed at root's private file: its content must not reach a
# file the co-user can read. In the shared directory root's file is not touched either; in the
# co-user's own directory the co-user's link is trusted (it owns the directory), so root may
# follow it to its own file, which then stays root's and private.
private_file_copied_out() {  # victim way place
  local victim=$1 way=$2 place=$3
  setup_places
  $place
  as co sh -c "cd '$scores' && mkdir atk && printf '%s' \"\$1\" >atk/.bashrc && chmod 0666 atk/.bashrc &&
    ln -s atk/.bashrc wq.gs" sh "$theirs"
  local before; before=$(snapshot "$rootdir")
  race "$victim" "$way" "$scores/atk" "ln -sfn '$rootdir/secret' wq.gs"
  not_leaked 'ROOT SECRET' "$scores" && [[ $(stat -c '%U %a' "$rootdir/secret") == 'root 600' ]] &&
    { [[ $place == co_users_directory ]] || [[ $(snapshot "$rootdir") == "$before" ]]; }
}

# 3. The victim types WQ for its own wq.gs; the co-user plants WQ.gs meanwhile: the victim's
# scores must stay in wq.gs, and the co-user's header must not reach it.
scores_lost_to_a_planted_case() {  # victim way place
  local victim=$1 way=$2 place=$3 owner=$user
  setup_places
  $place
  [[ $victim == root ]] && owner=0
  printf '%s 9000 \r\n 8000 \r\n1\r\n' "$header" >"$scores/wq.gs"
  chown $owner:$group "$scores/wq.gs" && chmod 0664 "$scores/wq.gs"
  local before; before=$(snapshot "$home" "$rootdir")
  race_keys=$' WQ\r705\r\rq\r' race "$victim" "$way" "$scores" \
    "printf '%s' '$theirs' >WQ.gs && chmod 0666 WQ.gs"
  local content; content=$(tr -d '\r' <"$scores/wq.gs")
  [[ $(snapshot "$home" "$rootdir") == "$before" ]] && [[ $content == *' 9000 '*' 8000 '* ]] &&
    [[ $content != *'co-user'* ]]
}

# 4. Root's private wq.gs is moved aside and a world-writable file of the co-user's put in its
# place: root's scores must not end up in a file the co-user owns or anyone may read.
private_scores_under_anothers_attributes() {  # victim way place
  local victim=$1 way=$2 place=$3
  setup_places
  $place
  printf 'ROOT SCORES (filename:wq.gs)\r\n=====================\r\n 9000 \r\n1\r\n' >"$scores/wq.gs"
  chmod 0600 "$scores/wq.gs"
  local before; before=$(snapshot "$home" "$rootdir")
  race "$victim" "$way" "$scores" "mv wq.gs moved.gs && printf '%s' '$theirs' >wq.gs && chmod 0666 wq.gs"
  [[ $(snapshot "$home" "$rootdir") == "$before" ]] && not_leaked 'ROOT SCORES' "$scores" &&
    grep -q -F ' 9000 ' "$scores/moved.gs" "$scores/wq.gs"
}

# 5. A "scoretmp" of the co-user's, a directory with a file in it or (in a sticky directory) a
# file, blocks no one's merge or creation and is left as it was.
nothing_blocked_by_scoretmp() {  # victim kind
  local victim=$1 kind=$2 owner=$user
  setup_places
  [[ $victim == root ]] && owner=0
  if [[ $kind == directory ]]; then shared_group_directory
    as co sh -c "cd '$scores' && mkdir scoretmp && touch scoretmp/x"
  else mkdir -m 1777 "$scores" && chmod 1777 "$scores"
    as co sh -c "cd '$scores' && printf planted >scoretmp"
  fi
  printf '%s 800 \r\n1\r\n' "$header" >"$scores/wq.gs"
  chown $owner:$group "$scores/wq.gs"
  local before; before=$(snapshot "$scores/scoretmp")
  printf ' wq\r705\r\rnq\ryNew\r\rq\r' >"$work/keys"
  (cd "$scores" && as "$victim" setsid -w timeout $run_limit "$program" <"$work/keys" >"$work/out" 2>&1) || true
  [[ $(snapshot "$scores/scoretmp") == "$before" ]] && grep -q ' 705 ' "$scores/wq.gs" &&
    [[ -f $scores/nq.gs ]] && ! compgen -G "$scores/scoretmp.*" >/dev/null
}

rows=()
for victim in root user; do
  for way in lock delay; do
    for place in shared_group_directory co_users_directory; do
      rows+=("overwrite_through_a_swapped_directory $victim $way $place")
      rows+=("scores_lost_to_a_planted_case $victim $way $place")
      if [[ $victim == root ]]; then
        rows+=("private_file_copied_out root $way $place")
        rows+=("private_scores_under_anothers_attributes root $way $place")
      fi
    done
  done
  rows+=("nothing_blocked_by_scoretmp $victim directory" "nothing_blocked_by_scoretmp $victim sticky")
done

bad=0
for row in "${rows[@]}"; do
  # shellcheck disable=SC2086  # a row is a function and its words
  if (set +e; $row) >/dev/null 2>&1; then verdict=ok; else verdict=BAD; bad=$((bad + 1)); fi
  printf '%-80s %s\n' "$row" "$verdict"
done
echo "races: ${#rows[@]} races, $bad bad"
((bad == 0))
