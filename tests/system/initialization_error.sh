#!/usr/bin/env bash
# A terminal that cannot be set up (a type terminfo does not know, one that cannot move its
# cursor, one whose cursor addressing expands to nothing, no type at all): the program says so
# alone on a line, names the cause in one line on standard error, and ends with exit status 1,
# the terminal's mode untouched.
set -euo pipefail
program=$1
. "$(dirname "$0")/tmux_driver.sh"

out=$(mktemp -d)
cleanup() { tmux_stop; rm -rf "$out"; }
trap cleanup EXIT

# A terminfo entry whose cup gives nothing for any cell.
printf 'tallymoor-nocup|cursor addressing that expands to nothing,\n\tcols#80, lines#25, clear=\\E[H\\E[J, cup=%%p1%%,\n' > "$out/nocup.ti"
tic -o "$out/terminfo" "$out/nocup.ti"

# The TERM value, and the line expected on standard error.
cases=(
  'nonexistent|tallymoor: terminal type "nonexistent" is not known to terminfo'
  'dumb|tallymoor: terminal type "dumb" cannot move the cursor'
  'tallymoor-nocup|tallymoor: terminal type "tallymoor-nocup" cannot move the cursor'
  '|tallymoor: TERM is not set'
)

for case in "${cases[@]}"; do
  term=${case%%|*}
  expected=${case#*|}
  rm -f "$out"/stty.* "$out/stderr"
  # The pane stays a moment after the program: tmux may lose the last output of a pane whose
  # process has already gone.
  tmux_start sh -c 'stty -g > "$1/stty.before"; TERMINFO="$1/terminfo" TERM=$3 "$2" 2> "$1/stderr"; status=$?; stty -g > "$1/stty.after"; sleep 1; exit $status' \
    sh "$out" "$program" "$term"
  tmux_wait_for "Error during run-time initialization" 10
  tmux_capture | grep -qx "Error during run-time initialization" ||
    { echo "TERM=$term: the initialization error is not alone on its line:" >&2; tmux_capture >&2; exit 1; }
  status=$(tmux_wait_exit 10)
  [ "$status" -eq 1 ] || { echo "TERM=$term: exit status $status, not 1" >&2; exit 1; }
  [ "$(cat "$out/stderr")" = "$expected" ] && [ "$(wc -l < "$out/stderr")" -eq 1 ] ||
    { echo "TERM=$term: standard error holds:" >&2; cat "$out/stderr" >&2; exit 1; }
  diff "$out/stty.before" "$out/stty.after" || { echo "TERM=$term: the terminal's mode changed" >&2; exit 1; }
  tmux_stop
done
echo "initialization_error: ok"
