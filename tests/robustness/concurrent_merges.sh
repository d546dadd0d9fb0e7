#!/usr/bin/env bash
# Concurrent merges into one score file.
#
# Usage: concurrent_merges.sh PATH_TO_TALLYMOOR
#
# Eight copies of the program run at once in one directory, each adding 50 scores of its own
# (copy k adds k*1000+1 .. k*1000+50) to wq.gs through piped standard input. The merges must
# serialise on the directory lock: afterwards the file holds all 400 scores in descending order
# between its header, separator and sentinel, byte for byte as the program writes them, every
# copy saw each of its 50 merges succeed, and no "scoretmp" is left.
set -euo pipefail

readonly program=${1:?usage: concurrent_merges.sh PATH_TO_TALLYMOOR}
readonly copies=8
readonly scores_per_copy=50
readonly run_limit=120  # seconds for one copy; a lock that is never released fails the test

fail() { echo "concurrent_merges: $*" >&2; exit 1; }

[[ -x $program ]] || fail "no executable at $program"
for tool in timeout setsid; do command -v "$tool" >/dev/null || fail "required tool '$tool' is missing"; done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
readonly dir=$work/scores
mkdir "$dir"

header() { printf 'Wobble Quest (filename:wq.gs)\r\n=====================\r\n'; }

# Keys for copy k: the help screen, then per score "wq" Enter, the score, Enter, and a key at
# the end-of-cycle prompt: blank (next cycle) after all but the last score, q after the last.
keys_for_copy() {
  local k=$1 i
  printf ' '
  for ((i = 1; i <= scores_per_copy; i++)); do
    printf 'wq\r%d\r' $((k * 1000 + i))
    if ((i < scores_per_copy)); then printf ' '; else printf 'q'; fi
  done
}

# The file every interleaving must end with: all scores, highest first.
expected_file() {
  local k i
  header
  for ((k = 1; k <= copies; k++)); do
    for ((i = 1; i <= scores_per_copy; i++)); do echo $((k * 1000 + i)); done
  done | sort -rn | while read -r s; do printf ' %d \r\n' "$s"; done
  printf '1\r\n'
}

main() {
  { header; printf '1\r\n'; } >"$dir/wq.gs"
  expected_file >"$work/expected"

  local k pids=()
  for ((k = 1; k <= copies; k++)); do
    keys_for_copy "$k" >"$work/keys.$k"
  done
  # All copies start together; each reads its keys through a pipe.
  for ((k = 1; k <= copies; k++)); do
    (cd "$dir" && cat "$work/keys.$k" | setsid -w timeout "$run_limit" "$program" >"$work/out.$k" 2>&1) &
    pids+=($!)
  done

  local bad=0 rc marks
  for ((k = 1; k <= copies; k++)); do
    rc=0
    wait "${pids[k - 1]}" || rc=$?
    marks=$(grep -o 'score just entered' "$work/out.$k" | wc -l)
    if ((rc != 0)); then
      echo "copy $k: exit status $rc" >&2; bad=1
    elif ((marks != scores_per_copy)); then
      echo "copy $k: $marks of $scores_per_copy merges shown as entered" >&2; bad=1
    fi
  done

  [[ ! -e $dir/scoretmp ]] || { echo "scoretmp left behind" >&2; bad=1; }
  if ! cmp -s "$dir/wq.gs" "$work/expected"; then
    echo "wq.gs differs from the expected 400 scores:" >&2
    diff <(tr -d '\r' <"$work/expected") <(tr -d '\r' <"$dir/wq.gs") | head -20 >&2 || true
    bad=1
  fi
  ((bad == 0)) || fail "FAILED"
  echo "concurrent_merges: $copies copies x $scores_per_copy scores merged, all $((copies * scores_per_copy)) present in order"
}

main
