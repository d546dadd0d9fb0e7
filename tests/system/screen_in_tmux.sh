#!/usr/bin/env bash
# Runs screen_demo in tmux at 80x25: after the full draw and after an update the pane shows
# exactly the model's 25 rows, the terminal's mode is the same before and after, and the exit
# status is 0.
set -euo pipefail
demo=$1
. "$(dirname "$0")/tmux_driver.sh"

out=$(mktemp -d)
cleanup() { tmux_stop; rm -rf "$out"; }
trap cleanup EXIT

# Waits up to 5 s for the pane to show exactly the rows of file $1.
expect_screen() {
  local expected=$1 waited=0
  until [ -f "$expected" ] && diff -u "$expected" <(tmux_capture | sed 's/ *$//') >"$out/diff"; do
    sleep 0.1
    waited=$((waited + 1))
    if [ "$waited" -ge 50 ]; then
      echo "the pane does not show $(basename "$expected"):" >&2
      cat "$out/diff" >&2
      exit 1
    fi
  done
}

tmux_start sh -c 'stty -g > "$1/stty.before"; LANG=C.UTF-8 LC_ALL=C.UTF-8 "$2" "$1"; status=$?; stty -g > "$1/stty.after"; exit $status' \
  sh "$out" "$demo"

expect_screen "$out/first.txt"
[ "$(tmux_capture | wc -l)" -eq 25 ] || { echo "the pane is not 25 rows" >&2; exit 1; }
tmux_send x
expect_screen "$out/second.txt"
tmux_send q
status=$(tmux_wait_exit 5)
[ "$status" -eq 0 ] || { echo "screen_demo exited with $status" >&2; exit 1; }
diff "$out/stty.before" "$out/stty.after" || { echo "the terminal's mode was not given back" >&2; exit 1; }
echo "screen_in_tmux: ok"
