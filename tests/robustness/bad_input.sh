#!/usr/bin/env bash
# Hostile score files, refused names and a broken command interpreter, on the real program.
#
# Usage: bad_input.sh PATH_TO_TALLYMOOR
#
# Every case runs the program with its keys on standard input and its output redirected, under
# a time limit and without a controlling terminal (so nothing is drawn on the terminal that runs
# the tests and no listing pauses for a page key). Each case checks that the program ends by
# itself with status 0, shows the expected screens, and changes no file unless a score was
# merged. The last case runs the program in a tmux pane at 80x25 on a score file full of escape
# sequences and checks that none of them reaches the terminal.
set -euo pipefail

readonly program=${1:?usage: bad_input.sh PATH_TO_TALLYMOOR}
readonly run_limit=30  # seconds for one run of the program

fail() { echo "bad_input: $*" >&2; exit 1; }

for tool in timeout setsid cksum tmux stty; do
  command -v "$tool" >/dev/null || fail "required tool '$tool' is missing"
done
[[ -x $program ]] || fail "no executable at $program"

# shellcheck source=../system/tmux_driver.sh
. "$(dirname "${BASH_SOURCE[0]}")/../system/tmux_driver.sh"

work=$(mktemp -d)
work=$(realpath "$work")
cleanup() {
  tmux_stop
  rm -rf "$work"
}
trap cleanup EXIT
readonly dir=$work/scores

failures=0
# Reports one check of a case; a failed check is counted, the run goes on to the next case.
check() {  # case-name description command...
  local name=$1 what=$2; shift 2
  if "$@"; then return 0; fi
  echo "FAIL [$name]: $what" >&2
  failures=$((failures + 1))
}

readonly score_prompt='Score (or ENTER for list of scores):'
readonly cycle_prompt='Press ENTER to continue, Q to quit'
readonly missing_prompt='No such file. Do you want to create one (Y/N):'
readonly help_end='Press any key to continue'

header() { printf 'Wobble Quest (filename:wq.gs)\r\n=====================\r\n'; }

fresh_directory() { rm -rf "$dir"; mkdir "$dir"; }
directory_sum() { (cd "$dir" && find . -type f -print0 | sort -z | xargs -0r cksum); }

# Runs the program in the score directory; keys from $1, extra environment from the rest.
status=0
run_program() {
  local keys=$1; shift
  status=0
  (cd "$dir" && printf '%s' "$keys" | env "$@" setsid -w timeout "$run_limit" "$program" \
    >"$work/stdout" 2>"$work/stderr") || status=$?
}

occurrences() { grep -aoF -- "$1" "$work/stdout" | wc -l; }
shows() { grep -aqF -- "$1" "$work/stdout"; }
shows_times() { (($(occurrences "$1") == $2)); }
ended_ok() { ((status == 0)); }
ended_by_the_report() { ((status == 1)); }
unchanged() { [[ $(directory_sum) == "$1" ]]; }

# --- Score files that are only listed: the listing or the score prompt again, nothing changes.

garbage_bytes() {  # a fixed pseudo-random byte stream: the same garbage in every run
  local i x=12345 out=''
  for ((i = 0; i < 6000; i++)); do
    x=$(((x * 1103515245 + 12345) % 2147483648))
    out+=$(printf '\\%03o' $(((x >> 16) & 255)))
  done
  printf "$out"
}
file_garbage() { garbage_bytes; }
file_megabyte_line() { header; head -c 1048576 /dev/zero | tr '\0' x; printf '\r\n 500 \r\n1\r\n'; }
file_short_header() { printf 'ab\r\n=====================\r\n 500 \r\n1\r\n'; }
file_empty() { :; }
file_nul_and_eof() { header; printf ' 9\0000\0000 \r\n 800 \r\n\032 700 \r\n1\r\n'; }
file_many_lines() { header; seq 200000 -2 2 | sed 's/.*/ & \r/'; printf '1\r\n'; }
file_escapes() {
  printf 'Wobble \033]0;PWNED\007 Quest \033[2J\033P+q544e\033\\ (filename:wq.gs)\r\n'
  printf '=====================\r\n'
  printf ' 900 \033[?1049h\r\n 800 \033]2;PWNED\033\\\r\n 700 \033Pq#0;2;0;0;0\033\\\033[31m\r\n1\r\n'
}

# name of the file function | what the screen must show (|-separated) | "listing" or "prompt"
listing_cases=(
  "file_garbage||either"
  "file_megabyte_line||prompt"
  "file_short_header||prompt"
  "file_empty||prompt"
  "file_nul_and_eof| 1 : 900 |listing"
  "file_many_lines| 1 : 200000 | 100000 : 2 |listing"
  "file_escapes| 1 : 900 | 3 : 700 |listing"
)

listing_case() {
  local entry=$1 maker texts outcome before text
  maker=${entry%%|*}; outcome=${entry##*|}; texts=${entry#*|}; texts=${texts%|*}
  fresh_directory
  "$maker" >"$dir/wq.gs"
  before=$(directory_sum)
  # Empty answer: list. Listed: q ends at the end-of-cycle prompt. Not listed: the score prompt
  # comes again, q there is an answer the input ends in, and the end of input ends the program.
  run_program $' wq\r\rq'
  check "$maker" "exit status 0 within ${run_limit}s (got $status)" ended_ok
  check "$maker" "file unchanged by a listing" unchanged "$before"
  case $outcome in
    listing) check "$maker" "listing shown once" shows_times "$cycle_prompt" 1
             check "$maker" "score prompt once" shows_times "$score_prompt" 1 ;;
    prompt) check "$maker" "score prompt again, no listing" shows_times "$score_prompt" 2
            check "$maker" "no end-of-cycle prompt" shows_times "$cycle_prompt" 0 ;;
    either) check "$maker" "listing or the score prompt again" \
              test $(($(occurrences "$cycle_prompt") + $(occurrences "$score_prompt"))) -eq 2 ;;
  esac
  IFS='|' read -ra texts <<<"$texts"
  for text in "${texts[@]}"; do
    [[ -z $text ]] || check "$maker" "listing shows '$text'" shows "$text"
  done
  if [[ $maker == file_nul_and_eof ]]; then
    check "$maker" "nothing after Ctrl-Z is listed" shows_times ' : 700' 0
  fi
}

# --- Merges into unusual files: a score is merged whole, or the score prompt comes back and the
# file stays as it was.

merge_case_many_lines() {
  fresh_directory
  file_many_lines >"$dir/wq.gs"
  { header; seq 200000 -2 4 | sed 's/.*/ & \r/'; printf ' 3 \r\n 2 \r\n1\r\n'; } >"$work/expected"
  run_program $' wq\r3\rq'
  check many_lines_merge "exit status 0 (got $status)" ended_ok
  check many_lines_merge "100,001 scores, none dropped" cmp -s "$dir/wq.gs" "$work/expected"
  check many_lines_merge "new score marked" shows ' 100000 : 3  <-- score just entered'
}

merge_case_megabyte_line() {
  fresh_directory
  file_megabyte_line >"$dir/wq.gs"
  local before; before=$(directory_sum)
  run_program $' wq\r600\r\r'
  check megabyte_merge "exit status 0 (got $status)" ended_ok
  check megabyte_merge "score prompt again" shows_times "$score_prompt" 3
  check megabyte_merge "score file unchanged, no scoretmp" unchanged "$before"
}

# --- Names that the file rules refuse: error 64 at the existence check brings the missing-file
# dialog; N restarts with the help screen; Y fails to create and ends with the fatal report.

# The names typed; the comma goes inside double quotes, as an unquoted one makes the prompt redo.
refused_names=(ab\"d ab+d \"ab,d\" ab:d "ab;d" "ab<d" ab=d "ab>d" "ab[d" "ab]d" "ab|d" "ab*d" "ab?d")

refused_name_case() {
  local c=$1 before
  fresh_directory
  before=$(directory_sum)
  run_program " $c"$'\r'"N q"$'\r'
  check "name $c" "exit status 0 (got $status)" ended_ok
  check "name $c" "missing-file dialog" shows_times "$missing_prompt" 1
  check "name $c" "N restarts with the help screen" shows_times "$help_end" 2
  check "name $c" "no file created" unchanged "$before"
  run_program " $c"$'\r'"YGame"$'\r'
  check "name $c, Y" "exit status 1 (got $status)" ended_by_the_report
  check "name $c, Y" "fatal report" shows 'Bad file name in line 60 of module ZEDIVE2'
  check "name $c, Y" "no file created" unchanged "$before"
}

# --- The directory listing through a command interpreter that cannot be started: error 5, then
# the existence check of the empty name fails and the missing-file dialog comes; N restarts.

comspec_case() {
  local comspec=$1 before
  fresh_directory
  header >"$dir/wq.gs"; printf '1\r\n' >>"$dir/wq.gs"
  before=$(directory_sum)
  run_program $' \rN q\r' COMSPEC="$comspec"
  check "COMSPEC=$comspec" "exit status 0 (got $status)" ended_ok
  check "COMSPEC=$comspec" "no listing prompt" shows_times 'Press ENTER to continue' 0
  check "COMSPEC=$comspec" "missing-file dialog" shows_times "$missing_prompt" 1
  check "COMSPEC=$comspec" "N restarts with the help screen" shows_times "$help_end" 2
  check "COMSPEC=$comspec" "no file changed" unchanged "$before"
}

# --- The terminal: file bytes never reach it raw. The program runs in a tmux pane at 80x25;
# the pane's title, screen mode and tty settings are compared before and after the listing.
# (timeout --foreground: the program must stay in the foreground to read the pane's keys.)

wait_for() {  # file, up to 20 s
  local i
  for ((i = 0; i < 200; i++)); do [[ -e $1 ]] && return 0; sleep 0.1; done
  return 1
}

wait_for_screen() {  # text, up to 20 s; the screen is left in $work/pane
  tmux_wait_for "$1" 20 && tmux_capture >"$work/pane"
}

terminal_case() {
  fresh_directory
  file_escapes >"$dir/wq.gs"
  local before; before=$(directory_sum)
  # The pane's shell sets a known title first (which also proves that this tmux honours
  # OSC titles), records the tty settings, runs the program and records them again.
  cat >"$work/pane.sh" <<EOF
#!/usr/bin/env bash
printf '\033]2;BEFORE\033\\\\'
stty -g >"$work/stty.before"
touch "$work/started"
cd "$dir" && timeout --foreground $run_limit "$program"
echo \$? >"$work/status"
stty -g >"$work/stty.after"
EOF
  chmod +x "$work/pane.sh"
  tmux_start "$work/pane.sh"
  check terminal "pane of 80x25" \
    test "$(tmux_cmd display -p -t test '#{pane_width}x#{pane_height}')" = 80x25
  check terminal "pane started" wait_for "$work/started"
  check terminal "help screen" wait_for_screen "$help_end"
  local title_before; title_before=$(tmux_cmd display -p -t test '#{pane_title}')
  check terminal "control: the pane honours OSC titles" test "$title_before" = BEFORE
  tmux_cmd send-keys -t test ' ' 'wq' Enter
  check terminal "score prompt" wait_for_screen "$score_prompt"
  tmux_cmd send-keys -t test Enter
  check terminal "listing shown" wait_for_screen "$cycle_prompt"
  check terminal "title unchanged during the listing" \
    test "$(tmux_cmd display -p -t test '#{pane_title}')" = "$title_before"
  check terminal "alternate screen off" test "$(tmux_cmd display -p -t test '#{alternate_on}')" = 0
  check terminal "header text on screen" grep -qF 'Quest' "$work/pane"
  check terminal "the OSC text is drawn as text" grep -qF 'PWNED' "$work/pane"
  check terminal "score lines on screen" grep -qF ' 3 : 700' "$work/pane"
  check terminal "screen not cleared by ESC [ 2 J" grep -qF 'Wobble' "$work/pane"
  tmux_cmd send-keys -t test q
  check terminal "program ended" wait_for "$work/stty.after"
  check terminal "exit status 0" test "$(cat "$work/status" 2>/dev/null)" = 0
  check terminal "title unchanged after the end" \
    test "$(tmux_cmd display -p -t test '#{pane_title}')" = "$title_before"
  check terminal "alternate screen off after the end" \
    test "$(tmux_cmd display -p -t test '#{alternate_on}')" = 0
  check terminal "tty settings given back" cmp -s "$work/stty.before" "$work/stty.after"
  check terminal "file unchanged" unchanged "$before"
  tmux_stop
}

main() {
  local entry c comspec
  for entry in "${listing_cases[@]}"; do listing_case "$entry"; done
  merge_case_many_lines
  merge_case_megabyte_line
  for c in "${refused_names[@]}"; do refused_name_case "$c"; done
  for comspec in /nonexistent/command.com "$work" ''; do comspec_case "$comspec"; done
  terminal_case
  ((failures == 0)) || fail "$failures check(s) failed"
  echo "bad_input: all cases passed"
}

main
