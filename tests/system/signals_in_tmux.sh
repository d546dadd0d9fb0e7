#!/usr/bin/env bash
# The real program's signals in tmux, under dash, which repairs no terminal mode: kill -INT,
# -QUIT and -TERM from outside end it with the terminal's mode given back and the cursor
# visible; a stop by job control (kill -TSTP, then dash's fg) gives the terminal back while it
# is stopped and takes it again afterwards, the whole screen drawn again over what the shell
# wrote meanwhile, keys and Ctrl+C's *Break* working; a start in the background stops without
# touching the terminal until fg.
set -euo pipefail
program=$(realpath "$1")
. "$(dirname "$0")/tmux_driver.sh"
command -v dash >/dev/null || { echo "signals_in_tmux: dash is not installed" >&2; exit 1; }

work=$(mktemp -d)
cleanup() { tmux_stop; rm -rf "$work"; }
trap cleanup EXIT

fail() {
  echo "signals_in_tmux: $*" >&2
  echo "the screen:" >&2
  tmux_capture >&2 || true
  exit 1
}

# Runs "$@" every 0.1 s until it succeeds, for at most 5 s.
eventually() {
  local waited=0
  until "$@"; do
    sleep 0.1
    waited=$((waited + 1))
    [ "$waited" -lt 50 ] || return 1
  done
}

# The pane's format variable $1 (pane_tty, cursor_flag).
pane() { tmux_cmd display -p -t test "#{$1}"; }
pane_mode() { stty -F "$(pane pane_tty)" -g; }
cursor_shown() { [ "$(pane cursor_flag)" = 1 ]; }
cursor_hidden() { [ "$(pane cursor_flag)" = 0 ]; }
# Row $1 (1-25) of the pane, trailing blanks removed.
row() { tmux_capture | sed -n "${1}p" | sed 's/ *$//'; }
row_is() { [ "$(row "$1")" = "$2" ]; }
on_screen() { tmux_capture | grep -qF -- "$1"; }
off_screen() { ! on_screen "$1"; }
# The program's process state (the field after the name in /proc/PID/stat: T when stopped)
# and whether it is gone.
state_of() { sed 's/.*) //; s/ .*//' "/proc/$1/stat" 2>/dev/null || true; }
stopped() { case $(state_of "$1") in T*) return 0 ;; *) return 1 ;; esac; }
gone() { ! kill -0 "$1" 2>/dev/null; }
program_pid() { eventually test -s "$work/program.pid" && cat "$work/program.pid"; }

# The program, its pid written first so that the test can signal exactly this one.
cat > "$work/run" <<EOF
#!/bin/sh
echo \$\$ > "$work/program.pid.tmp" && mv "$work/program.pid.tmp" "$work/program.pid"
TERM=tmux-256color LANG=C.UTF-8 exec "$program"
EOF
chmod +x "$work/run"
# The directory listing's command: it runs until the test lets it end.
cat > "$work/listing" <<EOF
#!/bin/sh
echo listing-runs
while [ ! -e "$work/listing.go" ]; do sleep 0.05; done
echo listing-ends
EOF
chmod +x "$work/listing"

help_end="Press any key to continue"
file_prompt="8 letters or less please. Don't write the extension .gs -->"

# --- Signals from outside end the program with the terminal given back exactly.
for sig in INT QUIT TERM; do
  rm -f "$work/program.pid" "$work/stty.before" "$work/stty.after"
  tmux_start dash -c 'cd "$1" || exit; ulimit -c 0; stty -g > stty.before; ./run; status=$?; stty -g > stty.after; echo "ended with $status"; sleep 60' dash "$work"
  # tmux_start sets a trap of its own.
  trap cleanup EXIT
  eventually on_screen "$help_end" || fail "SIG$sig: no help screen"
  pid=$(program_pid) || fail "SIG$sig: no pid"
  cursor_hidden || fail "SIG$sig: the cursor is shown on the help screen"
  [ "$(pane_mode)" != "$(cat "$work/stty.before")" ] || fail "SIG$sig: the terminal is not in raw mode"
  kill -s "$sig" "$pid"
  number=$(kill -l "$sig")
  eventually on_screen "ended with $((128 + number))" || fail "SIG$sig: the program did not die of the signal"
  gone "$pid" || fail "SIG$sig: the program is still there"
  cmp -s "$work/stty.before" "$work/stty.after" || fail "SIG$sig: the terminal's mode was not given back"
  cursor_shown || fail "SIG$sig: the cursor was not made visible"
  tmux_stop
done

# --- Job control in an interactive dash: stopped by SIGTSTP, continued by fg. The mode file of
# the cases above goes first, so that the one read is this shell's, whole.
rm -f "$work/stty.before"
tmux_start env PS1='$ ' ENV= HOME="$work" COMSPEC="$work/listing" dash -i
trap cleanup EXIT
eventually on_screen '$' || fail "no shell prompt"
tmux_send "set -m; cd '$work' && stty -g > stty.before && clear" Enter
eventually test -s "$work/stty.before" || fail "the shell did not start"
original=$(cat "$work/stty.before")
# The pane's mode read from outside, and waited for where the program has just stopped or ended:
# on a loaded machine the shell may still be taking the terminal back from the job.
mode_is_original() { [ "$(pane_mode)" = "$original" ]; }
rm -f "$work/program.pid"
tmux_send './run' Enter
eventually row_is 24 "$help_end" || fail "no help screen"
pid=$(program_pid) || fail "no pid"
eventually cursor_hidden || fail "the cursor is shown on the help screen"
help_screen=$(tmux_capture)
raw=$(pane_mode)
[ "$raw" != "$original" ] || fail "the terminal is not in raw mode"

kill -s TSTP "$pid"
eventually stopped "$pid" || fail "SIGTSTP did not stop the program (state $(state_of "$pid"))"
eventually mode_is_original ||
  fail "the terminal is not in its original mode while stopped: $(pane_mode) for $original"
cursor_shown || fail "the cursor is hidden while stopped"
eventually on_screen "Stopped" || fail "the shell does not show the job stopped"
tmux_send 'clear; echo written-while-stopped' Enter
eventually off_screen "$help_end" || fail "the shell did not clear the screen"
eventually on_screen "written-while-stopped" || fail "the shell did not write"

tmux_send 'fg' Enter
eventually row_is 24 "$help_end" || fail "fg did not draw the help screen again"
eventually off_screen "written-while-stopped" || fail "the shell's text stays on the screen"
[ "$(tmux_capture)" = "$help_screen" ] || fail "the screen after fg is not the help screen as it was"
[ "$(pane_mode)" = "$raw" ] || fail "the terminal is not in raw mode again after fg"
cursor_hidden || fail "the cursor is shown again after fg"

tmux_send x
eventually row_is 2 "$file_prompt" || fail "keys do not work after fg"
tmux_send a b
eventually row_is 2 "${file_prompt}ab" || fail "typing does not work after fg"
tmux_send C-c
eventually row_is 2 "${file_prompt}ab*Break*" || fail "Ctrl+C after fg does not break"
eventually row_is 3 "Hit any key to return to system" || fail "no break prompt"
stopped "$pid" && fail "stopped again"
kill -0 "$pid" || fail "Ctrl+C killed the program"
# Keys typed in the first moment after the break prompt are thrown away.
sleep 0.5
tmux_send z
eventually gone "$pid" || fail "the key after the break did not end the program"
eventually mode_is_original ||
  fail "the terminal's mode was not given back after the stop: $(pane_mode) for $original"
tmux_send 'clear' Enter

# --- Started in the background, the program stops untouched until fg.
eventually off_screen "Hit any key" || fail "the shell did not clear the screen"
rm -f "$work/program.pid" "$work/stty.after"
tmux_send './run &' Enter
pid=$(program_pid) || fail "no pid of the background start"
eventually stopped "$pid" || fail "the background start is not stopped (state $(state_of "$pid"))"
sleep 0.3
[ "$(pane_mode)" = "$original" ] || fail "the background start changed the terminal's mode"
off_screen "$help_end" || fail "the background start drew on the terminal"
tmux_send 'fg' Enter
eventually row_is 24 "$help_end" || fail "fg did not bring up the help screen"
[ "$(pane_mode)" = "$raw" ] || fail "the terminal is not in raw mode after fg"
tmux_send x
eventually row_is 2 "$file_prompt" || fail "keys do not work after the background start"

# While the listing's child has the terminal (in its original mode), SIGINT and SIGQUIT from
# outside are ignored, and a stop and fg leave the terminal in that mode until the child ends.
tmux_send Enter
eventually on_screen "listing-runs" || fail "the listing did not start"
[ "$(pane_mode)" = "$original" ] || fail "the terminal is not in its original mode for the listing"
kill -s INT "$pid"
kill -s QUIT "$pid"
sleep 0.3
kill -0 "$pid" || fail "SIGINT or SIGQUIT ended the program during the listing"
kill -s TSTP "$pid"
eventually stopped "$pid" || fail "SIGTSTP did not stop the program during the listing"
tmux_send 'clear' Enter
eventually off_screen "listing-runs" || fail "the shell did not clear the screen"
tmux_send 'fg' Enter
eventually on_screen "listing-runs" || fail "fg did not draw the listing again"
! stopped "$pid" || fail "fg did not continue the program"
[ "$(pane_mode)" = "$original" ] || fail "fg put the terminal in raw mode while the listing runs"
touch "$work/listing.go"
eventually on_screen "listing-ends" || fail "the listing did not end"
eventually on_screen "Press ENTER to continue" || fail "no prompt after the listing"
[ "$(pane_mode)" = "$raw" ] || fail "the terminal is not in raw mode after the listing"
tmux_send z
eventually row_is 1 "Name of the score file (or Q to quit,ENTER for list of files)" || fail "no file prompt"
tmux_send q Enter
eventually gone "$pid" || fail "Q did not end the program"
tmux_send 'stty -g > stty.after' Enter
eventually test -s "$work/stty.after" || fail "no mode after the end"
[ "$(cat "$work/stty.after")" = "$original" ] || fail "the terminal's mode was not given back after the background start"
echo "signals_in_tmux: ok"
