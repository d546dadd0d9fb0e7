#!/usr/bin/env bash
# A terminal that cannot be set up (a type terminfo does not know): the program says so alone on
# a line and ends with exit status 0, the terminal's mode untouched.
set -euo pipefail
program=$1
. "$(dirname "$0")/tmux_driver.sh"

out=$(mktemp -d)
cleanup() { tmux_stop; rm -rf "$out"; }
trap cleanup EXIT

tmux_start sh -c 'stty -g > "$1/stty.before"; TERM=no-such-terminal "$2"; status=$?; stty -g > "$1/stty.after"; exit $status' \
  sh "$out" "$program"
status=$(tmux_wait_exit 5)
[ "$status" -eq 0 ] || { echo "exit status $status" >&2; exit 1; }
tmux_capture | grep -qx "Error during run-time initialization" ||
  { echo "no initialization error on the screen:" >&2; tmux_capture >&2; exit 1; }
diff "$out/stty.before" "$out/stty.after" || { echo "the terminal's mode changed" >&2; exit 1; }
echo "initialization_error: ok"
