#!/usr/bin/env bash
# The exit status of the real program: 0 after every end the user chose (Q at the file prompt or
# at the end of a cycle, the break key, the end of redirected input), 1 after the fatal report;
# each with its keys piped in and no terminal, and on a terminal in tmux. (A failed start-up is
# initialization_error.sh's.)
set -euo pipefail
program=$(realpath "${1:?usage: exit_status.sh PATH_TO_TALLYMOOR}")
readonly program
readonly run_limit=30  # seconds for one run of the program
. "$(dirname "$0")/tmux_driver.sh"

work=$(mktemp -d)
cleanup() { tmux_stop; rm -rf "$work"; }
trap cleanup EXIT

fail() {
  echo "exit_status: $*" >&2
  exit 1
}

# A directory with the score file wq.gs, and one where wq.gs is a FIFO: it fails the existence
# check, so the dialog's Y finds a file of that name and the creation's error 58 ends the
# program with the fatal report.
fresh_directory() {
  rm -rf "$work/scores"
  mkdir "$work/scores"
  printf 'Wobble Quest (filename:wq.gs)\r\n=====================\r\n 9800 \r\n1\r\n' > "$work/scores/wq.gs"
  mkfifo "$work/scores/ff.gs"
}

# The case, the keys piped in (printf's escapes), the exit status, and a text the output must
# hold.
piped_cases=(
  'Q at the file prompt|xq\n|0|8 letters or less'
  'Q at the end of a cycle|xwq\n\nq|0|Press ENTER to continue, Q to quit'
  'the end of redirected input|xwq\n|0|Score (or ENTER'
  'the break key|xwq\n12\003|0|*Break*'
  'the fatal report: input past its end in the dialog|xnew\ny|1|Input past end of file in line 60 of module ZEDIVE2'
  'the fatal report: the file exists after all|xff\nyGame\n|1|File already exists in line 60 of module ZEDIVE2'
)
for row in "${piped_cases[@]}"; do
  IFS='|' read -r name keys expected text <<< "$row"
  fresh_directory
  status=0
  (cd "$work/scores" && printf '%b' "$keys" | setsid -w timeout "$run_limit" "$program" \
    > "$work/out" 2> "$work/err") || status=$?
  [[ $status == "$expected" ]] || fail "piped, $name: exit status $status, not $expected"
  grep -qaF -- "$text" "$work/out" || fail "piped, $name: no \"$text\" in the output"
done

# On a terminal: the tmux keys after the help screen's key, what the screen shows before the
# last key (none: the program ends without one), the last key, and the exit status.
terminal_cases=(
  'Q at the file prompt|q Enter|||0'
  'Q at the end of a cycle|w q Enter Enter|Press ENTER to continue, Q to quit|q|0'
  'the break key|w q Enter 1 2 C-c|Hit any key to return to system|x|0'
  'the fatal report|f f Enter y G a m e Enter|Hit any key to return to system|x|1'
)
for row in "${terminal_cases[@]}"; do
  IFS='|' read -r name keys shown last expected <<< "$row"
  fresh_directory
  tmux_start sh -c 'cd "$1" && TERM=tmux-256color "$2"; status=$?; sleep 1; exit $status' \
    sh "$work/scores" "$program"
  tmux_wait_for "Press any key to continue" 10 || fail "terminal, $name: no help screen"
  tmux_send x
  tmux_wait_for "8 letters or less" 5 || fail "terminal, $name: no file prompt"
  read -r -a key_names <<< "$keys"
  tmux_send "${key_names[@]}"
  if [[ -n $shown ]]; then
    tmux_wait_for "$shown" 5 || fail "terminal, $name: no \"$shown\""
    # The closing sequence drops the keys typed during its short pause.
    sleep 0.5
    tmux_send "$last"
  fi
  status=$(tmux_wait_exit 10) || fail "terminal, $name: the program did not end"
  [[ $status == "$expected" ]] || fail "terminal, $name: exit status $status, not $expected"
  tmux_stop
done
echo "exit_status: ok"
