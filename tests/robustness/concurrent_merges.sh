#!/usr/bin/env bash
# Concurrent merges into one score file.
#
# Usage: concurrent_merges.sh PATH_TO_TALLYMOOR [LARGE_FILE_SCORES]
#
# Sixteen copies of the program run at once in one directory, each adding scores of its own
# (copy k adds k*1000+1, k*1000+2, ...) to wq.gs through piped standard input: 25 each into a new
# file, then 10 each into a file of LARGE_FILE_SCORES scores (a million unless given; a build
# whose merges are several times slower, under the sanitizers, gives fewer), where one merge takes
# tens of milliseconds and a copy waits for fifteen others at every merge. The merges must serialise on the directory
# lock, and the waiting must be fair enough that no copy's wait runs out (5 seconds): afterwards
# the file holds every old and every new score in descending order between its header,
# separator and sentinel, byte for byte as the program writes them, every copy saw each of its
# merges succeed, and nothing else is left in the directory. The time each round took is printed.
# Last, eight copies of `tallymoor --add` with 25 scores each at once into a new file: each says
# every score was saved, and all 200 are there.
set -euo pipefail

program=$(realpath "${1:?usage: concurrent_merges.sh PATH_TO_TALLYMOOR}")
readonly program
readonly large_file_scores=${2:-1000000}
readonly copies=16
readonly run_limit=170  # seconds for one copy; a lock that is never released fails the test

fail() { echo "concurrent_merges: $*" >&2; exit 1; }

[[ -x $program ]] || fail "no executable at $program"
for tool in timeout setsid awk sort; do command -v "$tool" >/dev/null || fail "required tool '$tool' is missing"; done

# The waits are what is measured, not the disk: on tmpfs, where there is one, a merge's flush of
# ten megabytes does not stretch each copy's turn with the lock.
work=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
trap 'rm -rf "$work"' EXIT
readonly dir=$work/scores
mkdir "$dir"

header() { printf 'Wobble Quest (filename:wq.gs)\r\n=====================\r\n'; }

# Keys for copy k adding $2 scores: the help screen, then per score "wq" Enter, the score, Enter,
# and a key at the end-of-cycle prompt: blank (next cycle) after all but the last score, q after
# the last.
keys_for_copy() {
  local k=$1 count=$2 i
  printf ' '
  for ((i = 1; i <= count; i++)); do
    printf 'wq\r%d\r' $((k * 1000 + i))
    if ((i < count)); then printf ' '; else printf 'q'; fi
  done
}

# The old scores: $1 even numbers from 2*$1 down to 2.
old_scores() { awk -v n="$1" 'BEGIN { for (i = n; i >= 1; i--) print 2 * i }'; }

# One round: the score file starts with $1 old scores, and each copy adds $2.
round() {
  local old_count=$1 count=$2 k
  { header; old_scores "$old_count" | awk '{ printf " %d \r\n", $1 }'; printf '1\r\n'; } >"$dir/wq.gs"
  {
    header
    { old_scores "$old_count"
      for ((k = 1; k <= copies; k++)); do
        for ((i = 1; i <= count; i++)); do echo $((k * 1000 + i)); done
      done
    } | sort -rn | awk '{ printf " %d \r\n", $1 }'
    printf '1\r\n'
  } >"$work/expected"
  for ((k = 1; k <= copies; k++)); do keys_for_copy "$k" "$count" >"$work/keys.$k"; done

  local pids=() start=$SECONDS
  # All copies start together; each reads its keys through a pipe.
  for ((k = 1; k <= copies; k++)); do
    (cd "$dir" && cat "$work/keys.$k" | setsid -w timeout "$run_limit" "$program" >"$work/out.$k" 2>&1) &
    pids+=($!)
  done

  local bad=0 rc marks
  for ((k = 1; k <= copies; k++)); do
    rc=0
    wait "${pids[k - 1]}" || rc=$?
    marks=$(grep -c "score just entered" "$work/out.$k" || true)
    if ((rc != 0)); then
      echo "copy $k: exit status $rc" >&2; bad=1
    elif ((marks != count)); then
      echo "copy $k: $marks of $count merges shown as entered" >&2; bad=1
    fi
  done

  [[ $(ls -A "$dir") == wq.gs ]] || { echo "left in the directory: $(ls -A "$dir")" >&2; bad=1; }
  if ! cmp -s "$dir/wq.gs" "$work/expected"; then
    echo "wq.gs differs from the expected scores:" >&2
    diff <(tr -d '\r' <"$work/expected") <(tr -d '\r' <"$dir/wq.gs") | head -20 >&2 || true
    bad=1
  fi
  ((bad == 0)) || fail "FAILED: $copies copies x $count scores into $old_count"
  echo "concurrent_merges: $copies copies x $count scores into a file of $old_count scores:" \
    "all $((copies * count)) kept, in order, in $((SECONDS - start)) s"
}

# Eight copies of --add, each with 25 scores, at once.
command_round() {
  local adders=8 count=25 k i pids=() bad=0 rc
  { header; printf '1\r\n'; } >"$dir/wq.gs"
  {
    header
    for ((k = 1; k <= adders; k++)); do
      for ((i = 1; i <= count; i++)); do echo $((k * 1000 + i)); done
    done | sort -rn | awk '{ printf " %d \r\n", $1 }'
    printf '1\r\n'
  } >"$work/expected"
  for ((k = 1; k <= adders; k++)); do
    (cd "$dir" && timeout "$run_limit" "$program" --add wq $(seq $((k * 1000 + 1)) $((k * 1000 + count))) \
      >"$work/out.$k" 2>&1) &
    pids+=($!)
  done
  for ((k = 1; k <= adders; k++)); do
    rc=0
    wait "${pids[k - 1]}" || rc=$?
    if ((rc != 0)) || (($(grep -c ' is number ' "$work/out.$k" || true) != count)); then
      echo "--add copy $k: exit status $rc; $(grep -v ' is number ' "$work/out.$k" | head -3)" >&2
      bad=1
    fi
  done
  cmp -s "$dir/wq.gs" "$work/expected" || { echo "wq.gs lacks scores of --add" >&2; bad=1; }
  [[ $(ls -A "$dir") == wq.gs ]] || { echo "left in the directory: $(ls -A "$dir")" >&2; bad=1; }
  ((bad == 0)) || fail "FAILED: $adders copies of --add x $count scores"
  echo "concurrent_merges: $adders copies of --add x $count scores: all $((adders * count)) kept, in order"
}

round 0 25
round "$large_file_scores" 10
command_round
