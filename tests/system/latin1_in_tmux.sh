#!/usr/bin/env bash
# The real program in tmux in a Latin-1 locale, built with localedef into a temporary directory:
# a typed é (0xE9) goes into a new file's game name as its code page 437 byte 0x82 and is shown
# as é again; a character that Latin-1 has and code page 437 lacks (¤, 0xA4) is refused with a
# beep; a cell byte Latin-1 has no glyph for (0xB0) is shown as '?'. What the program sends is
# read from the pane's output bytes (tmux itself shows its panes in UTF-8).
set -euo pipefail
program=$1
. "$(dirname "$0")/tmux_driver.sh"

work=$(mktemp -d)
cleanup() { tmux_stop; rm -rf "$work"; }
trap cleanup EXIT

fail() {
  echo "latin1_in_tmux: $*" >&2
  echo "the output since the last mark:" >&2
  od -c "$work/output.bytes" | tail -20 >&2 || true
  exit 1
}

# The output path names a directory: a bare locale name would go into the system's archive.
mkdir "$work/locales" "$work/scores"
localedef -i fr_FR -f ISO-8859-1 "$work/locales/fr_FR.ISO-8859-1" >/dev/null 2>&1 ||
  fail "localedef could not build fr_FR.ISO-8859-1 (Debian's locales package)"
# A score file whose game's name holds 0xB0 (a shade Latin-1 lacks) and 0x82 (é).
printf '\260\202 (filename:box.gs)\r\n=====================\r\n 40 \r\n1\r\n' > "$work/scores/box.gs"

# glibc's newlocale leaks its copy of LOCPATH, once per call: a sanitizer build is told so.
printf 'leak:__argz_add_sep\n' > "$work/lsan.supp"
tmux_start sh -c 'cd "$1" && LSAN_OPTIONS=suppressions="$4" LOCPATH="$2" LC_ALL=fr_FR.ISO-8859-1 TERM=tmux-256color "$3"; status=$?; sleep 1; exit $status' \
  sh "$work/scores" "$work/locales" "$program" "$work/lsan.supp"
: > "$work/output.bytes"
tmux_cmd pipe-pane -O -t test "cat >> $work/output.bytes"

# Waits up to 5 s for the bytes printf makes of $1 in the output since the last mark.
expect_output() {
  local want waited=0
  want=$(printf "$1")
  until grep -qaF -- "$want" "$work/output.bytes"; do
    sleep 0.1
    waited=$((waited + 1))
    [ "$waited" -lt 50 ] || fail "no $(printf '%q' "$want") in the output"
  done
}
mark() { : > "$work/output.bytes"; }

tmux_wait_for "Press any key to continue" 5 || fail "no help screen"
tmux_send x
tmux_wait_for "8 letters or less" 5 || fail "no file prompt"
tmux_send w q Enter
tmux_wait_for "Do you want to create one" 5 || fail "no missing-file dialog"
tmux_send y
tmux_wait_for "Actual name of the game:" 5 || fail "no game-name prompt"

mark
tmux_send_hex e9
expect_output '\351'
mark
tmux_send_hex a4
expect_output '\a'
grep -qaF $'\xa4' "$work/output.bytes" && fail "the refused currency sign was shown"
tmux_send t e Enter
tmux_wait_for "Score (or ENTER" 5 || fail "no score prompt"
mark
tmux_send 5 Enter
expect_output '\351te (filename:wq)'
tmux_wait_for "Press ENTER to continue" 5 || fail "no end-of-cycle prompt"
expected=$(printf '\202te (filename:wq.gs)\r\n=====================\r\n 5 \r\n1\r\n' | od -An -c)
[ "$(od -An -c < "$work/scores/wq.gs")" = "$expected" ] || fail "wq.gs holds $(od -c < "$work/scores/wq.gs")"

# The next file: its game's name is shown as "?é".
tmux_send Enter
tmux_wait_for "8 letters or less" 5 || fail "no file prompt for the second file"
mark
tmux_send b o x Enter
tmux_wait_for "Score (or ENTER" 5 || fail "no score prompt for box"
tmux_send Enter
expect_output '?\351 (filename:box)'
tmux_send q
status=$(tmux_wait_exit 10) || fail "the program did not end"
[ "$status" -eq 0 ] || fail "exit status $status"
echo "latin1_in_tmux: ok"
