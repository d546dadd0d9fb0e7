#!/usr/bin/env bash
# The real program in tmux at 80x25: the help screen, the line editor's keys at the file prompt,
# the directory listing, the whole road of one score (the missing-file dialog, the merge, the
# marked listing) and Q, with the files, the exit status and the terminal's mode checked.
set -euo pipefail
program=$1
. "$(dirname "$0")/tmux_driver.sh"

work=$(mktemp -d)
cleanup() { tmux_stop; rm -rf "$work"; }
trap cleanup EXIT

fail() {
  echo "program_in_tmux: $*" >&2
  echo "the screen:" >&2
  tmux_capture >&2 || true
  exit 1
}

# Row $1 (1-25) of the pane, trailing blanks removed.
row() { tmux_capture | sed -n "${1}p" | sed 's/ *$//'; }

expect_row() {
  local n=$1 want=$2 waited=0
  until [ "$(row "$n")" = "$want" ]; do
    sleep 0.1
    waited=$((waited + 1))
    [ "$waited" -lt 100 ] || fail "row $n is \"$(row "$n")\", not \"$want\""
  done
}

printf 'A (filename:alpha.gs)\r\n=====================\r\n1\r\n' > "$work/alpha.gs"
: > "$work/beta.gs"

# The pane stays a moment after the program: tmux may lose the last output of a pane whose
# process has already gone.
tmux_start sh -c 'cd "$1" && stty -g > stty.before && TERM=tmux-256color LANG=C.UTF-8 "$2"; status=$?; stty -g > stty.after; sleep 1; exit $status' \
  sh "$work" "$program"
tmux_cmd pipe-pane -O -t test "cat >> $work/output.bytes"

tmux_wait_for "Press any key to continue" 5 || fail "no help screen"
expect_row 2 "                           Tallymoor"
expect_row 24 "Press any key to continue"
tmux_send x
prompt="8 letters or less please. Don't write the extension .gs -->"
expect_row 2 "$prompt"

# F1 does nothing and Up is refused with a beep: the line stays as it was.
tmux_send a b
tmux_send F1 Up
tmux_send c
expect_row 2 "${prompt}abc"
# Ctrl+Left goes to the start of the word, Ctrl+Right to its end; Ins then inserts.
tmux_send Space d e f
tmux_send C-Left
tmux_send X
expect_row 2 "${prompt}abc Xef"
tmux_send C-Left C-Left C-Right
: > "$work/output.bytes"
tmux_send Insert
tmux_send Y
expect_row 2 "${prompt}abc YXef"
grep -qaF $'\e[2 q' "$work/output.bytes" || fail "insert mode did not change the cursor's shape"
# Esc deletes the line; an empty answer lists the score files.
tmux_send Escape
expect_row 2 "$prompt"
tmux_send Enter
tmux_wait_for "Press ENTER to continue" 5 || fail "no directory listing"
tmux_capture | grep -q "alpha.gs" || fail "the listing does not show alpha.gs"
tmux_capture | grep -q "beta.gs" || fail "the listing does not show beta.gs"
tmux_send z

# The whole road of one score into a new file.
expect_row 1 "Name of the score file (or Q to quit,ENTER for list of files)"
tmux_send w q Enter
expect_row 1 "No such file. Do you want to create one (Y/N):"
tmux_send y
tmux_wait_for "Actual name of the game:" 5 || fail "no game-name prompt"
tmux_send -l "Wobble Quest"
tmux_send Enter
expect_row 3 "Score (or ENTER for list of scores):"
tmux_send 2 5 0 Enter
expect_row 1 "Wobble Quest (filename:wq)"
expect_row 2 "====================="
expect_row 3 " 1 : 250  <-- score just entered"
expect_row 23 "Press ENTER to continue, Q to quit"
tmux_send q
status=$(tmux_wait_exit 10) || fail "the program did not end"
[ "$status" -eq 0 ] || fail "exit status $status"
# tmux adds its own "Pane is dead" line once the program has ended; the pane may still be
# catching up with the program's last output when the status is there.
screen_is_clear() { [ -z "$(tmux_capture | grep -v '^Pane is dead' | sed 's/ *$//' | tr -d '\n')" ]; }
waited=0
until screen_is_clear; do
  sleep 0.1
  waited=$((waited + 1))
  [ "$waited" -lt 50 ] || fail "Q did not clear the screen"
done
diff "$work/stty.before" "$work/stty.after" >/dev/null || fail "the terminal's mode was not given back"
expected=$(printf 'Wobble Quest (filename:wq.gs)\r\n=====================\r\n 250 \r\n1\r\n' | od -An -c)
[ "$(od -An -c < "$work/wq.gs")" = "$expected" ] || fail "wq.gs holds $(od -c < "$work/wq.gs")"
[ ! -e "$work/scoretmp" ] || fail "scoretmp was left behind"
echo "program_in_tmux: ok"
