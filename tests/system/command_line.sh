#!/usr/bin/env bash
# The options: --help and -h, --version and -V print their text on standard output with exit
# status 0, with no terminal at all and in tmux, where the bytes that reach the pane are the
# version line alone and the terminal's mode is the same after as before; a text that cannot be
# written gives 1. An argument beginning with "-" that is no option, or a command given the wrong
# number of arguments, gives the usage line alone on standard error and exit status 2, also in
# tmux without a byte more; any other argument is ignored and the program runs as always.
set -euo pipefail
program=$1
version=$2
. "$(dirname "$0")/tmux_driver.sh"

work=$(mktemp -d)
cleanup() { tmux_stop; rm -rf "$work"; }
trap cleanup EXIT

fail() {
  echo "command_line: $*" >&2
  exit 1
}

# Runs the program without a controlling terminal, standard input empty; the exit status in
# $status, standard output in $work/out, standard error in $work/err.
run_detached() {
  status=0
  setsid -w "$program" "$@" < /dev/null > "$work/out" 2> "$work/err" || status=$?
}

run_detached --version
[ "$status" -eq 0 ] || fail "--version: exit status $status"
[ "$(cat "$work/out")" = "tallymoor $version" ] || fail "--version printed \"$(cat "$work/out")\""
[ "$(wc -l < "$work/out")" -eq 1 ] || fail "--version printed more than one line"
[ ! -s "$work/err" ] || fail "--version wrote to standard error: $(cat "$work/err")"

run_detached wq --help --version
[ "$status" -eq 0 ] || fail "--help: exit status $status"
[ ! -s "$work/err" ] || fail "--help wrote to standard error: $(cat "$work/err")"
cp "$work/out" "$work/help.detached"
readonly usage_line="Usage: tallymoor [--list NAME|--best|--add NAME SCORE...|--create NAME GAME]"
[ "$(head -n 1 "$work/out")" = "$usage_line" ] ||
  fail "--help begins with \"$(head -n 1 "$work/out")\""
for line in "Keys at a prompt:" "  NAME\.gs .*" "Exit status: .*" "  -h, --help .*" \
  "  -V, --version .*" "  --list NAME .*" "  --best .*" "  --add NAME SCORE\.\.\." \
  "  --create NAME GAME"; do
  grep -qx -- "$line" "$work/out" || fail "--help has no line matching \"$line\""
done
! LC_ALL=C grep -q '[^ -~]' "$work/out" || fail "--help printed bytes other than printable ASCII"

# The short options give the same texts as the long ones.
for pair in "-h --help" "-V --version"; do
  read -r short long <<< "$pair"
  run_detached "$long"
  cp "$work/out" "$work/long.out"
  run_detached "$short"
  [ "$status" -eq 0 ] || fail "$short: exit status $status"
  cmp -s "$work/out" "$work/long.out" || fail "$short printed another text than $long"
done

# Usage errors: the usage line alone on standard error, nothing on standard output, status 2.
usage_errors=("-x" "--verbose" "--HELP" "-v" "-" "--" "wq -x --help" "--list" "--list wq xy"
  "--best wq" "--add wq" "--create wq" "--create wq Game Other")
for arguments in "${usage_errors[@]}"; do
  read -r -a args <<< "$arguments"
  run_detached "${args[@]}"
  [ "$status" -eq 2 ] || fail "[$arguments]: exit status $status, not 2"
  [ ! -s "$work/out" ] || fail "[$arguments] wrote to standard output: $(head -3 "$work/out")"
  [ "$(cat "$work/err")" = "$usage_line" ] && [ "$(wc -l < "$work/err")" -eq 1 ] ||
    fail "[$arguments]: standard error holds $(cat "$work/err")"
done

status=0
"$program" --version > /dev/full 2> "$work/err" || status=$?
[ "$status" -eq 1 ] || fail "--version into a full device: exit status $status, not 1"
grep -q "tallymoor: write error" "$work/err" || fail "--version into a full device said nothing"

# Any other argument: the program runs, shows its help screen and ends at the end of its input.
run_detached wq "x y" ""
[ "$status" -eq 0 ] || fail "with other arguments: exit status $status"
grep -q "Press any key to continue" "$work/out" || fail "with other arguments the program did not run"

# In a terminal: everything the pane receives between the two markers is the version line.
steps='cd "$1" && while [ ! -f go ]; do sleep 0.05; done;'
steps+=' stty -g > stty.before; printf "[before]\n";'
steps+=' "$2" --version; echo $? > version.status;'
steps+=' "$2" --help > help.out; echo $? > help.status;'
steps+=' "$2" -x; echo $? > unknown.status;'
steps+=' stty -g > stty.after; printf "[after]\n"; sleep 1'
tmux_start sh -c "$steps" sh "$work" "$program"
tmux_cmd pipe-pane -O -t test "cat >> $work/pane.bytes"
touch "$work/go"
tmux_wait_for "[after]" 10
waited=0
until grep -qF "[after]" "$work/pane.bytes" 2>/dev/null; do
  sleep 0.1
  waited=$((waited + 1))
  [ "$waited" -lt 50 ] || fail "the pane's bytes did not arrive"
done
statuses="$(cat "$work/version.status") $(cat "$work/help.status") $(cat "$work/unknown.status")"
[ "$statuses" = "0 0 2" ] ||
  fail "in a terminal: exit status $statuses (--version, --help, -x), not 0 0 2"
printf '[before]\r\ntallymoor %s\r\n%s\r\n[after]\r\n' "$version" "$usage_line" > "$work/pane.expected"
cmp -s "$work/pane.expected" "$work/pane.bytes" ||
  fail "the terminal received more than the version and usage lines: $(od -c "$work/pane.bytes" | head -20)"
diff "$work/stty.before" "$work/stty.after" > /dev/null || fail "the terminal's mode changed"
cmp -s "$work/help.detached" "$work/help.out" || fail "--help printed another text in a terminal"
echo "command_line: ok"
