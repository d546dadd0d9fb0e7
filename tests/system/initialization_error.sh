#!/usr/bin/env bash
# A terminal that cannot be set up (a type terminfo does not know): the program says so alone on
# a line and ends with exit status 0, the terminal's mode untouched.
set -euo pipefail
program=$1
. "$(dirname "$0")/tmux_driver.sh"

out=$(mktemp -d)
cleanup() { tmux_stop; rm -rf "$out"; }
trap cleanup EXIT

# The pane stays a moment after the program: tmux may lose the last output of a pane whose
# process has already gone.
tmux_start sh -c 'stty -g > "$1/stty.before"; TERM=no-such-terminal "$2"; status=$?; stty -g > "$1/stty.after"; sleep 1; exit $status' \
  sh "$out" "$program"
tmux_wait_for "Error during run-time initialization" 10
tmux_capture | grep -qx "Error during run-time initialization" ||
  { echo "the initialization error is not alone on its line:" >&2; tmux_capture >&2; exit 1; }
status=$(tmux_wait_exit 10)
[ "$status" -eq 0 ] || { echo "exit status $status" >&2; exit 1; }
diff "$out/stty.before" "$out/stty.after" || { echo "the terminal's mode changed" >&2; exit 1; }
echo "initialization_error: ok"
