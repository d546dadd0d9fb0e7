# A driver for end-to-end tests: a command in a detached tmux session of exactly 80x25 (or the
# size in TMUX_COLS and TMUX_ROWS), keys sent to it, its screen read back, and its exit status.
# Source it from a bash script:
#   . tmux_driver.sh
#   tmux_start ./program args     # starts it; TMUX_DIR holds the run's files
#   tmux_resize 80 24             # gives the window another size while it runs
#   tmux_send q Enter             # keys by tmux name; tmux_send_hex 1b 5b 41 for raw bytes
#   tmux_wait_for "text" 5        # waits up to 5 s for the text on the screen
#   tmux_capture                  # prints the rows (tmux_capture -e keeps the attributes)
#   tmux_wait_exit 5              # waits for the end; prints the exit status
#   tmux_stop                     # ends the server and removes TMUX_DIR (also run at exit
#                                 # unless the script has an exit trap of its own)

TMUX_SOCKET="tallymoor-test-$$"
TMUX_DIR=""

# Runs tmux on the private server of this test.
tmux_cmd() {
  tmux -u -L "$TMUX_SOCKET" -f /dev/null "$@"
}

# Starts "$@" in a new session of TMUX_COLS x TMUX_ROWS (80x25 unless set) with no status line;
# its exit status goes to a file.
tmux_start() {
  command -v tmux >/dev/null || { echo "tmux_driver: tmux is not installed" >&2; exit 1; }
  TMUX_DIR=$(mktemp -d)
  [ -n "$(trap -p EXIT)" ] || trap tmux_stop EXIT
  local quoted
  printf -v quoted '%q ' "$@"
  printf '%s\n' "$quoted" > "$TMUX_DIR/command"
  local run_dir
  printf -v run_dir '%q' "$TMUX_DIR"
  # The status line is off before the session exists, so the pane has all 25 rows from the start.
  tmux_cmd start-server \; set -g status off \; set -g remain-on-exit on \; \
    new-session -d -s test -x "${TMUX_COLS:-80}" -y "${TMUX_ROWS:-25}" \
    "sh $run_dir/command; echo \$? > $run_dir/status.tmp; mv $run_dir/status.tmp $run_dir/status"
}

# Gives the window (and its pane) $1 columns and $2 rows.
tmux_resize() {
  tmux_cmd resize-window -t test -x "$1" -y "$2"
}

# Sends keys by tmux name (q, Enter, Escape, C-c, F1, ...).
tmux_send() {
  tmux_cmd send-keys -t test "$@"
}

# Sends raw bytes given in hex (1b 5b 41).
tmux_send_hex() {
  tmux_cmd send-keys -t test -H "$@"
}

# Prints the pane's rows; extra options go to capture-pane (-e for attributes and colours).
tmux_capture() {
  tmux_cmd capture-pane -p -t test "$@"
}

# Waits up to $2 seconds (default 5) for the text $1 on the screen; fails with the screen shown.
tmux_wait_for() {
  local text=$1 timeout=${2:-5} waited=0
  while ! tmux_capture | grep -qF -- "$text"; do
    sleep 0.1
    waited=$((waited + 1))
    if [ "$waited" -ge $((timeout * 10)) ]; then
      echo "tmux_driver: \"$text\" did not appear within ${timeout}s; the screen:" >&2
      tmux_capture >&2
      return 1
    fi
  done
}

# Waits up to $1 seconds (default 5) for the command to end and prints its exit status.
tmux_wait_exit() {
  local timeout=${1:-5} waited=0
  while [ ! -f "$TMUX_DIR/status" ]; do
    sleep 0.1
    waited=$((waited + 1))
    if [ "$waited" -ge $((timeout * 10)) ]; then
      echo "tmux_driver: the command did not end within ${timeout}s" >&2
      return 1
    fi
  done
  cat "$TMUX_DIR/status"
}

# Ends the tmux server and removes the run's files.
tmux_stop() {
  tmux_cmd kill-server 2>/dev/null || true
  [ -n "$TMUX_DIR" ] && rm -rf "$TMUX_DIR"
  TMUX_DIR=""
}
