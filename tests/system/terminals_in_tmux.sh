#!/usr/bin/env bash
# The real program in tmux under each terminal type of the table, at 80x25: the help screen and
# the road of one score (the file prompt, the missing-file dialog, the game's name, the score,
# the marked listing, Q) cell for cell, and no terminfo padding ($<...>) among the bytes it
# sent. Then at 80x24: rows 1 to 24, the function-key line (Ctrl+T at a prompt) in the bottom
# row and off again, the notice below 80x24, and resizes followed while it runs.
set -euo pipefail
program=$1
. "$(dirname "$0")/tmux_driver.sh"

work=$(mktemp -d)
cleanup() { tmux_stop; rm -rf "$work"; }
trap cleanup EXIT

terminals=(vt100 vt220 linux screen tmux-256color xterm-256color)

fail() {
  echo "terminals_in_tmux: $*" >&2
  echo "the screen:" >&2
  tmux_capture >&2 || true
  exit 1
}

# The screens, as rows from the top (trailing blanks dropped); every row not given is empty.
help_rows() {
  cat <<'ROWS'

                           Tallymoor
            A high-score keeper for the games of the Orvex handheld

If you want this program to display in full screen, press ALT-ENTER now.

This simple program will help Orvex owners to keep score of those games
which Orvex is not keeping. Upon startup the program will ask you the
filename. If not present, it will ask whether you want to create it.
If yes, so respond that way and you can enter the first score.
(I recommend short names. I use two letters file names, like wq for
Wobble Quest for example. Later you can enter the actual name of the game
which will be displayed along the scores.). If you enter a file name longer
than 8 characters, the program will truncate it to the first 8 characters.
The program will create file with the name you gave and will add a .gs
extension to it. Later don't worry about that, don't enter it when the
filename is asked. You can create as many score files as you wish,
just make sure they are in the same folder as the orvtally.exe file
(this one). The program will sort your scores from high to low.
You can also just run the program and list the scores of any
of the score files.
If you want to delete a score file, you have to do it manually.

Press any key to continue
ROWS
}
prompt_rows() {
  printf '%s\n' "Name of the score file (or Q to quit,ENTER for list of files)" \
    "8 letters or less please. Don't write the extension .gs -->"
}
dialog_rows() { printf '%s\n' "No such file. Do you want to create one (Y/N):"; }
game_rows() { dialog_rows; printf '%s\n' "Actual name of the game:"; }
score_rows() { dialog_rows; printf '%s\n' "Actual name of the game:Wobble Quest" "Score (or ENTER for list of scores):"; }
listing_rows() {
  printf '%s\n' "Wobble Quest (filename:wq)" "=====================" " 1 : 250  <-- score just entered"
  for _ in $(seq 4 22); do echo; done
  printf '%s\n' "Press ENTER to continue, Q to quit"
}
key_line="1       2       3       4       5       6       7       8       9       10"

# The first $2 rows of the screen that `$1` prints, padded with empty rows.
rows_of() {
  "$1" | awk -v rows="$2" 'NR <= rows { print } END { for (row = NR + 1; row <= rows; row++) print "" }'
}

# Waits up to 5 s for the pane to show exactly the rows in file $1; fails with the difference.
expect_screen() {
  local expected=$1 what=$2 waited=0
  until diff -u "$expected" <(tmux_capture | sed 's/ *$//') > "$work/diff"; do
    sleep 0.1
    waited=$((waited + 1))
    [ "$waited" -lt 50 ] || { cat "$work/diff" >&2; fail "$what: the pane does not show the expected rows"; }
  done
}

# The pane shows the rows of screen function $1 ($2 rows), with row $3 replaced by $4 when given.
expect_rows() {
  rows_of "$1" "$2" > "$work/expected"
  if [ $# -ge 4 ]; then
    awk -v row="$3" -v text="$4" 'NR == row { print text; next } { print }' "$work/expected" > "$work/expected.new"
    mv "$work/expected.new" "$work/expected"
  fi
  expect_screen "$work/expected" "$current: $1"
}

# Starts the program in a fresh directory under TERM=$1; every byte it sends goes to
# $dir/output.bytes (the program waits until the pane's output is piped there).
start_program() {
  dir="$work/$1"
  mkdir -p "$dir"
  tmux_start sh -c 'cd "$1" && while [ ! -e go ]; do sleep 0.05; done && TERM=$3 LANG=C.UTF-8 "$2"; status=$?; sleep 1; exit $status' \
    sh "$dir" "$program" "$1"
  tmux_cmd pipe-pane -O -t test "cat >> $(printf '%q' "$dir/output.bytes")"
  touch "$dir/go"
}

# Q ends the program with exit status 0.
expect_end() {
  local status
  status=$(tmux_wait_exit 10) || fail "$current: the program did not end"
  [ "$status" -eq 0 ] || fail "$current: exit status $status"
}

for term in "${terminals[@]}"; do
  current="TERM=$term"
  infocmp "$term" > /dev/null 2>&1 || fail "$current: this machine has no terminfo entry for $term"
  start_program "$term"
  expect_rows help_rows 25
  tmux_send x
  expect_rows prompt_rows 25
  tmux_send w q Enter
  expect_rows dialog_rows 25
  tmux_send y
  expect_rows game_rows 25
  tmux_send -l "Wobble Quest"
  tmux_send Enter
  expect_rows score_rows 25
  tmux_send 2 5 0 Enter
  expect_rows listing_rows 25
  tmux_send q
  expect_end
  ! grep -qaF '$<' "$dir/output.bytes" || fail "$current: terminfo padding was sent as text"
  tmux_stop
done

# 80x24, then 80x23 and 80x25 while it runs.
current="80x24"
TMUX_ROWS=24 start_program xterm-256color
expect_rows help_rows 24
tmux_send x
expect_rows prompt_rows 24
tmux_send C-t
expect_rows prompt_rows 24 24 "$key_line"
tmux_send C-t
expect_rows prompt_rows 24
tmux_send C-t
tmux_resize 80 23
notice_rows() { echo "Tallymoor needs a terminal of at least 80x24; this one is 80x23."; }
current="80x23"
expect_rows notice_rows 23
tmux_resize 80 24
current="80x24 again"
expect_rows prompt_rows 24 24 "$key_line"
tmux_resize 80 25
current="80x25"
expect_rows prompt_rows 25 25 "$key_line"
tmux_send C-t
expect_rows prompt_rows 25
tmux_send q Enter
expect_end
! grep -qaF '$<' "$dir/output.bytes" || fail "$current: terminfo padding was sent as text"
echo "terminals_in_tmux: ok"
