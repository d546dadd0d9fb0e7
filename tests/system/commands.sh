#!/usr/bin/env bash
# The commands for scripts on the real executable, with no terminal, in C.UTF-8, in C and in a
# Latin-1 locale built with localedef: --list and --best of a file whose header holds 82h (é) and
# B0h (a light shade Latin-1 lacks), the NAME typed in the locale's character set, a missing file
# and a file the user may not read; then --create and --add of a game named in the locale's set,
# a score below 1, a file that exists, a full disk (strace), a read-only file and the lock held by
# another copy. Each case checks standard output and standard error byte for byte and the exit
# status, and the file's bytes (no file of the directory changed by the commands that only show).
set -euo pipefail
program=$(realpath "${1:?usage: commands.sh PATH_TO_TALLYMOOR}")
readonly program
readonly nobody=65534

fail() {
  echo "commands: $*" >&2
  exit 1
}

for tool in setpriv localedef od md5sum strace flock; do
  command -v "$tool" >/dev/null || fail "$tool is not installed"
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
mkdir "$work/locales" "$work/scores"
chmod 755 "$work/scores"
localedef -i fr_FR -f ISO-8859-1 "$work/locales/fr_FR.ISO-8859-1" >/dev/null 2>&1 ||
  fail "localedef could not build fr_FR.ISO-8859-1 (Debian's locales package)"
# glibc's newlocale leaks its copy of LOCPATH, once per call: a sanitizer build is told so.
printf 'leak:__argz_add_sep\n' > "$work/lsan.supp"

cd "$work/scores"
printf 'Caf\202 \260 (filename:caf\202.gs)\r\n=====================\r\n 9800 \r\n 7150 \r\n1\r\n' \
  > $'caf\202.gs'
printf 'Wobble Quest (filename:wq.gs)\r\n=====================\r\n 12400 \r\n1\r\n' > WQ.GS
printf 'Secret (filename:secret.gs)\r\n=====================\r\n 1 \r\n1\r\n' > secret.gs
chmod 600 secret.gs
# The user that may not read secret.gs: nobody when the tests run as root, who reads everything.
as_other=()
if [[ $(id -u) == 0 ]]; then
  as_other=(setpriv --reuid=$nobody --regid=$nobody --clear-groups)
  chown 0:0 secret.gs
else
  chmod 000 secret.gs
fi
before=$(md5sum ./* | md5sum)
wrap=()  # a command the program runs under (strace)

# Runs the program in locale $1 with the arguments after it, as the other user: its standard
# output in $work/out, standard error in $work/err, exit status in $status.
run_in() {
  local locale=$1
  shift
  status=0
  env LOCPATH="$work/locales" LSAN_OPTIONS=suppressions="$work/lsan.supp":print_suppressions=0 \
    LANG= LC_CTYPE= LC_ALL="$locale" "${as_other[@]}" "${wrap[@]}" "$program" "$@" \
    < /dev/null > "$work/out" 2> "$work/err" || status=$?
}

# Fails unless file $2 holds exactly the bytes printf makes of $3 (case $1).
expect_bytes() {
  local want got
  want=$(printf "$3" | od -An -c)
  got=$(od -An -c < "$2")
  [[ $got == "$want" ]] ||
    fail "$1: $(basename "$2") holds$(printf '\n%s' "$got")"$'\n'"instead of$(printf '\n%s' "$want")"
}

# The locale, the name café typed in it, and é and the light shade as it shows them.
locales=(
  'C.UTF-8|caf\303\251|\303\251|\342\226\221'
  'C|caf\202|?|?'
  'fr_FR.ISO-8859-1|caf\351|\351|?'
)
for row in "${locales[@]}"; do
  IFS='|' read -r locale typed e_acute shade <<< "$row"
  cafe=$(printf "$typed")

  run_in "$locale" --list "$cafe"
  [[ $status == 0 ]] || fail "$locale --list: exit status $status; $(cat "$work/err")"
  expect_bytes "$locale --list" "$work/out" \
    "Caf$e_acute $shade (filename:caf$e_acute)\n=====================\n 1 : 9800 \n 2 : 7150 \n"
  expect_bytes "$locale --list" "$work/err" ""

  run_in "$locale" --list wq
  [[ $status == 0 ]] || fail "$locale --list wq: exit status $status; $(cat "$work/err")"
  expect_bytes "$locale --list wq" "$work/out" \
    "Wobble Quest (filename:wq)\n=====================\n 1 : 12400 \n"

  run_in "$locale" --best
  [[ $status == 0 ]] || fail "$locale --best: exit status $status; $(cat "$work/err")"
  expect_bytes "$locale --best" "$work/out" \
    "WQ.GS      12400  1  Wobble Quest (filename:wq)\ncaf$e_acute.gs     9800  2  Caf$e_acute $shade (filename:caf$e_acute)\nsecret.gs  permission denied, or not a regular file\n"
  expect_bytes "$locale --best" "$work/err" ""

  run_in "$locale" --list nofile
  [[ $status == 1 ]] || fail "$locale --list nofile: exit status $status, not 1"
  expect_bytes "$locale --list nofile" "$work/out" ""
  expect_bytes "$locale --list nofile" "$work/err" "tallymoor: nofile.gs: no such score file\n"

  run_in "$locale" --list secret
  [[ $status == 1 ]] || fail "$locale --list secret: exit status $status, not 1"
  expect_bytes "$locale --list secret" "$work/out" ""
  expect_bytes "$locale --list secret" "$work/err" \
    "tallymoor: secret.gs: permission denied, or not a regular file\n"
done

# A listing that cannot be written: exit status 1 and the reason on standard error.
status=0
"$program" --list wq > /dev/full 2> "$work/err" || status=$?
[[ $status == 1 ]] || fail "--list into a full device: exit status $status, not 1"
grep -q "tallymoor: write error" "$work/err" || fail "--list into a full device said nothing"

[[ $(md5sum ./* | md5sum) == "$before" ]] || fail "a command changed a file of the directory"

# Expects status $2, standard output $3 and standard error $4 (printf forms) of case $1.
expect_run() {
  [[ $status == "$2" ]] || fail "$1: exit status $status, not $2; $(cat "$work/err")"
  expect_bytes "$1" "$work/out" "$3"
  expect_bytes "$1" "$work/err" "$4"
}

# The commands that change files, as root, each locale in a directory of its own: the game's
# name and NAME typed in the locale's set are stored as their code page 437 bytes.
as_other=()
readonly created='Caf\202 (filename:caf\202.gs)\r\n=====================\r\n'
for row in "${locales[@]}"; do
  IFS='|' read -r locale typed e_acute shade <<< "$row"
  cafe=$(printf "$typed")
  mkdir "$work/$locale" && cd "$work/$locale"
  shown="caf$e_acute.gs"

  run_in "$locale" --create "$cafe" "$(printf "${typed^}")"
  expect_run "$locale --create" 0 "" ""
  expect_bytes "$locale --create" $'caf\202.gs' "${created}1\r\n"

  run_in "$locale" --add "$cafe" 9000 8000
  expect_run "$locale --add" 0 "$shown: 9000 is number 1 of 1\n$shown: 8000 is number 2 of 2\n" ""
  run_in "$locale" --add "$cafe" 123456789 0.5 7000
  expect_run "$locale --add below 1" 1 "$shown: 1.234568E+08 is number 1 of 3\n" \
    "tallymoor: $shown: scores below 1 are not kept\n"
  run_in "$locale" --add "$cafe" many
  expect_run "$locale --add not a number" 1 "" "tallymoor: $shown: the score is not a number\n"
  run_in "$locale" --create "$cafe" Other
  expect_run "$locale --create over a file" 1 "" "tallymoor: $shown: a file of that name exists\n"
  expect_bytes "$locale --add" $'caf\202.gs' \
    "$created 1.234568E+08 \r\n 9000 \r\n 8000 \r\n1\r\n"

  # A full disk found at the flush of the new content (a sanitizer build's run time makes writes
  # of its own, so the first write is not the program's): nothing changes, nothing is left.
  before=$(md5sum ./* | md5sum)
  wrap=(strace -f -o /dev/null -e trace=fsync -e inject=fsync:error=ENOSPC:when=1)
  run_in "$locale" --add "$cafe" 5000
  [[ $status == 1 ]] && grep -q -F ': the disk is full' "$work/err" ||
    fail "$locale --add on a full disk: status $status; $(cat "$work/err")"
  run_in "$locale" --create new Game
  wrap=()
  [[ $status == 1 ]] && grep -q -F 'new.gs: the disk is full' "$work/err" ||
    fail "$locale --create on a full disk: status $status; $(cat "$work/err")"
  [[ $(md5sum ./* | md5sum) == "$before" && $(ls -A | wc -l) == 1 ]] ||
    fail "$locale: a full disk changed the directory: $(ls -A)"
done

# A read-only file, and the lock held by another copy for longer than the 5 seconds a merge
# waits: the file as it was.
cd "$work/C"
before=$(md5sum ./* | md5sum)
chmod 444 $'caf\202.gs'
run_in C --add $'caf\202' 5000
expect_run "--add to a read-only file" 1 "" \
  "tallymoor: caf?.gs: permission denied, or not a regular file\n"
chmod 644 $'caf\202.gs'
flock -x . sleep 7 &
holder=$!
sleep 0.5
run_in C --add $'caf\202' 5000
expect_run "--add while another copy holds the lock" 1 "" \
  "tallymoor: caf?.gs: another copy of tallymoor holds the lock\n"
wait "$holder"
[[ $(md5sum ./* | md5sum) == "$before" ]] || fail "a failed --add changed the file"
echo "commands: ok"
