#!/usr/bin/env bash
# The real program with its keys piped in and its output redirected, detached from any terminal:
# a script with Linux line ends adds a score to an existing file and makes a new one through the
# missing-file dialog; key files with LF, CR LF and CR line ends reach each kind of prompt (the
# file prompt, the dialog's question, the game's name, the score, the end of a cycle); piped
# bytes are read in the locale's character set (C.UTF-8, C, a Latin-1 locale built with
# localedef) and a redirected listing shows a file's high bytes in it; 260 characters piped at a
# prompt keep the first 255 (piped characters go in one at a time, never refused in batches).
set -euo pipefail
readonly program=${1:?usage: piped_keys.sh PATH_TO_TALLYMOOR}
readonly run_limit=30  # seconds for one run of the program

fail() {
  echo "piped_keys: $*" >&2
  exit 1
}

for tool in timeout setsid od localedef; do
  command -v "$tool" >/dev/null || fail "$tool is not installed"
done
[[ -x $program ]] || fail "no executable at $program"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir "$work/locales"
localedef -i fr_FR -f ISO-8859-1 "$work/locales/fr_FR.ISO-8859-1" >/dev/null 2>&1 ||
  fail "localedef could not build fr_FR.ISO-8859-1 (Debian's locales package)"
# glibc's newlocale leaks its copy of LOCPATH, once per call: a sanitizer build is told so.
printf 'leak:__argz_add_sep\n' > "$work/lsan.supp"

# Runs the program in $work/$1 with the bytes $2 on standard input, in the locale $3 (C.UTF-8
# unless given); fails unless it ends with status 0.
run_program() {
  local status=0
  (cd "$work/$1" && printf '%s' "$2" | env LOCPATH="$work/locales" \
    LSAN_OPTIONS=suppressions="$work/lsan.supp":print_suppressions=0 \
    LANG= LC_CTYPE= LC_ALL="${3:-C.UTF-8}" \
    setsid -w timeout "$run_limit" "$program" > "$work/$1.out" 2> "$work/$1.err") || status=$?
  [[ $status -eq 0 ]] || fail "$1: exit status $status; standard error: $(cat "$work/$1.err")"
}

# Fails unless the output of the run in $work/$1 shows the text $2 (printf's escapes) $3 times.
expect_shown() {
  local text count
  text=$(printf "$2")
  count=$(grep -caF -- "$text" "$work/$1.out" || true)
  [[ $count == "$3" ]] || fail "$1: \"$2\" shown $count times, not $3"
}

# Fails unless file $2 holds exactly the bytes printf makes of $3.
expect_file() {
  local want got
  want=$(printf '%s' "$3" | od -An -c)
  got=$(od -An -c < "$2")
  [[ $got == "$want" ]] || fail "$1: $2 holds$(printf '\n%s' "$got")"$'\n'"instead of$(printf '\n%s' "$want")"
}

# x leaves the help screen, wq and 7000 answer the two prompts, the empty line leaves the
# listing and q ends.
mkdir "$work/existing"
printf 'Wobble Quest (filename:wq.gs)\r\n=====================\r\n 9800 \r\n 2300 \r\n1\r\n' \
  > "$work/existing/wq.gs"
run_program existing $'xwq\n7000\n\nq\n'
expect_file "LF script" "$work/existing/wq.gs" \
  $'Wobble Quest (filename:wq.gs)\r\n=====================\r\n 9800 \r\n 7000 \r\n 2300 \r\n1\r\n'
[[ ! -e $work/existing/scoretmp ]] || fail "LF script: scoretmp was left behind"

# The same script for a new file answers the dialog too.
mkdir "$work/new"
run_program new $'xwq\nyWobble Quest\n7000\n\nq\n'
expect_file "LF script, new file" "$work/new/wq.gs" \
  $'Wobble Quest (filename:wq.gs)\r\n=====================\r\n 7000 \r\n1\r\n'

# CR LF ends the file name: the LF after the CR does nothing at the score prompt (as an Enter
# it would give an empty score, and 7000 would go nowhere); q then ends at the listing.
mkdir "$work/crlf"
printf 'Wobble Quest (filename:wq.gs)\r\n=====================\r\n 9800 \r\n1\r\n' > "$work/crlf/wq.gs"
run_program crlf $'xwq\r\n7000\rq'
expect_file "CR LF" "$work/crlf/wq.gs" \
  $'Wobble Quest (filename:wq.gs)\r\n=====================\r\n 9800 \r\n 7000 \r\n1\r\n'

# Each line end at every kind of prompt: the file prompt, the dialog's question (a lone key: the
# line feed of the CR LF before it must not answer it), the game's name, the score, the end of
# the cycle (the line end there starts the next cycle), and the file prompt and score again; q
# ends. Two listings and two file prompts, one dialog, no list of files.
for ending in 'LF|\n' 'CR LF|\r\n' 'CR|\r'; do
  IFS='|' read -r name eol <<< "$ending"
  eol=$(printf "$eol.")
  eol=${eol%.}
  dir="line_ends_${name// /_}"
  mkdir "$work/$dir"
  run_program "$dir" "xwq${eol}yWobble Quest${eol}7000${eol}${eol}wq${eol}5000${eol}q${eol}"
  expect_file "$name line ends" "$work/$dir/wq.gs" \
    $'Wobble Quest (filename:wq.gs)\r\n=====================\r\n 7000 \r\n 5000 \r\n1\r\n'
  expect_shown "$dir" 'No such file. Do you want to create one' 1
  expect_shown "$dir" 'Press ENTER to continue, Q to quit' 2
  expect_shown "$dir" 'Press ENTER to continue' 2
  expect_shown "$dir" 'Name of the score file' 2
  expect_shown "$dir" 'Press any key to continue' 1
done

# A game's name piped in the locale's character set: é and ö go in as the code page 437 bytes
# 82h and 94h, a byte of no character of the set as it stands, a character code page 437 lacks
# (€, ¤) not at all; in the C locale every byte stands.
typed_runs=0
locale_cases=(
  'C.UTF-8|Caf\303\251 W\303\266rld|Caf\202 W\224rld'
  'C.UTF-8|x\377y\342\202\254z|x\377yz'
  'fr_FR.ISO-8859-1|Caf\351 W\366rld\244|Caf\202 W\224rld'
  'C|Caf\303\251|Caf\303\251'
)
for row in "${locale_cases[@]}"; do
  IFS='|' read -r locale typed stored <<< "$row"
  dir="typed_$((++typed_runs))"
  mkdir "$work/$dir"
  run_program "$dir" "xgame"$'\n'"y$(printf "$typed")"$'\n7000\n\nq\n' "$locale"
  expect_file "game name in $locale" "$work/$dir/game.gs" \
    "$(printf "$stored")"$' (filename:game.gs)\r\n=====================\r\n 7000 \r\n1\r\n'
done

# A redirected listing shows the file's bytes from 80h up (82h é, B0h a light shade) in the
# locale's character set, '?' where it has none, and as they stand in the C locale.
listing_runs=0
listing_cases=(
  'C.UTF-8|Caf\303\251 \342\226\221 (filename:box)'
  'fr_FR.ISO-8859-1|Caf\351 ? (filename:box)'
  'C|Caf\202 \260 (filename:box)'
)
for row in "${listing_cases[@]}"; do
  IFS='|' read -r locale shown <<< "$row"
  dir="listing_$((++listing_runs))"
  mkdir "$work/$dir"
  printf 'Caf\202 \260 (filename:box.gs)\r\n=====================\r\n 40 \r\n1\r\n' > "$work/$dir/box.gs"
  run_program "$dir" $'xbox\n\nq' "$locale"
  expect_shown "$dir" "$shown\r" 1
  expect_shown "$dir" ' 1 : 40 \r' 1
done

# 260 characters as the game's name: the first 255 are kept, the other 5 refused one by one.
name=""
for ((i = 0; i < 260; i++)); do name+=$(printf "\\x$(printf '%x' $((97 + i % 26)))"); done
mkdir "$work/long"
run_program long $'xwq\ny'"$name"$'\n7000\n\nq\n'
expect_file "260 characters" "$work/long/wq.gs" \
  "${name:0:255}"$' (filename:wq.gs)\r\n=====================\r\n 7000 \r\n1\r\n'

echo "piped_keys: ok"
