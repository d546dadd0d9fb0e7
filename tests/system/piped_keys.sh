#!/usr/bin/env bash
# The real program with its keys piped in and its output redirected, detached from any terminal:
# a script with Linux line ends adds a score to an existing file and makes a new one through the
# missing-file dialog, and 260 characters piped at a prompt keep the first 255 (piped characters
# go in one at a time, never refused in batches).
set -euo pipefail
readonly program=${1:?usage: piped_keys.sh PATH_TO_TALLYMOOR}
readonly run_limit=30  # seconds for one run of the program

fail() {
  echo "piped_keys: $*" >&2
  exit 1
}

for tool in timeout setsid od; do
  command -v "$tool" >/dev/null || fail "$tool is not installed"
done
[[ -x $program ]] || fail "no executable at $program"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs the program in $work/$1 with the bytes $2 on standard input; fails unless it ends with
# status 0.
run_program() {
  local status=0
  (cd "$work/$1" && printf '%s' "$2" | setsid -w timeout "$run_limit" "$program" \
    > "$work/$1.out" 2> "$work/$1.err") || status=$?
  [[ $status -eq 0 ]] || fail "$1: exit status $status; standard error: $(cat "$work/$1.err")"
}

# Fails unless file $2 holds exactly the bytes printf makes of $3.
expect_file() {
  local want got
  want=$(printf '%s' "$3" | od -An -c)
  got=$(od -An -c < "$2")
  [[ $got == "$want" ]] || fail "$1: $2 holds$(printf '\n%s' "$got")"$'\n'"instead of$(printf '\n%s' "$want")"
}

# x leaves the help screen, wq and 7000 answer the two prompts, the empty line leaves the
# listing and q ends.
mkdir "$work/existing"
printf 'Wobble Quest (filename:wq.gs)\r\n=====================\r\n 9800 \r\n 2300 \r\n1\r\n' \
  > "$work/existing/wq.gs"
run_program existing $'xwq\n7000\n\nq\n'
expect_file "LF script" "$work/existing/wq.gs" \
  $'Wobble Quest (filename:wq.gs)\r\n=====================\r\n 9800 \r\n 7000 \r\n 2300 \r\n1\r\n'
[[ ! -e $work/existing/scoretmp ]] || fail "LF script: scoretmp was left behind"

# The same script for a new file answers the dialog too.
mkdir "$work/new"
run_program new $'xwq\nyWobble Quest\n7000\n\nq\n'
expect_file "LF script, new file" "$work/new/wq.gs" \
  $'Wobble Quest (filename:wq.gs)\r\n=====================\r\n 7000 \r\n1\r\n'

# CR LF ends the file name: the LF after the CR does nothing at the score prompt (as an Enter
# it would give an empty score, and 7000 would go nowhere); q then ends at the listing.
mkdir "$work/crlf"
printf 'Wobble Quest (filename:wq.gs)\r\n=====================\r\n 9800 \r\n1\r\n' > "$work/crlf/wq.gs"
run_program crlf $'xwq\r\n7000\rq'
expect_file "CR LF" "$work/crlf/wq.gs" \
  $'Wobble Quest (filename:wq.gs)\r\n=====================\r\n 9800 \r\n 7000 \r\n1\r\n'

# 260 characters as the game's name: the first 255 are kept, the other 5 refused one by one.
name=""
for ((i = 0; i < 260; i++)); do name+=$(printf "\\x$(printf '%x' $((97 + i % 26)))"); done
mkdir "$work/long"
run_program long $'xwq\ny'"$name"$'\n7000\n\nq\n'
expect_file "260 characters" "$work/long/wq.gs" \
  "${name:0:255}"$' (filename:wq.gs)\r\n=====================\r\n 7000 \r\n1\r\n'

echo "piped_keys: ok"
