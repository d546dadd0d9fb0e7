#!/usr/bin/env bash
# The bash completion file: installed by CMake where bash-completion looks for it, it registers
# a function for tallymoor that completes the options, and after --list, --add and --create the
# NAMEs of the score files of the current directory (tallymoor --add w<Tab> gives wq).
set -euo pipefail
build=$(cd "${1:?usage: bash_completion.sh BUILD_DIR}" && pwd)
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

fail() {
  echo "bash_completion: $*" >&2
  exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" > "$work/install.log" ||
  fail "cmake --install failed: $(cat "$work/install.log")"
completion=$work/prefix/share/bash-completion/completions/tallymoor
[[ -f $completion ]] || fail "no completion file at share/bash-completion/completions/tallymoor"
cmp -s "$completion" "$source_dir/completion/tallymoor" || fail "the installed file is another"

mkdir "$work/scores"
cd "$work/scores"
touch wq.gs WOBBLE.GS 'x y.gs' longername.gs .gs notes.txt
mkdir dir.gs

# The words on the command line (the last one being completed) and the replies, one per line.
cases=(
  'tallymoor --list w|wq'
  'tallymoor --list |WOBBLE\nwq\nx\\ y'
  'tallymoor --list W|WOBBLE'
  'tallymoor --list z|'
  'tallymoor --|--help\n--version\n--list\n--best\n--add\n--create'
  'tallymoor -|-h\n--help\n-V\n--version\n--list\n--best\n--add\n--create'
  'tallymoor --l|--list'
  'tallymoor --add w|wq'
  'tallymoor --create W|WOBBLE'
  'tallymoor |-h\n--help\n-V\n--version\n--list\n--best\n--add\n--create'
  'tallymoor --best |'
  'tallymoor --list wq |'
  'tallymoor w|'
)
for row in "${cases[@]}"; do
  words=${row%%|*}
  expected=$(printf -- "${row#*|}")
  got=$(bash --norc --noprofile -c '
    . "$1"
    [[ $(complete -p tallymoor) == "complete -F _tallymoor tallymoor" ]] || { echo "not registered"; exit 1; }
    read -r -a COMP_WORDS <<< "$2"
    [[ $2 == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    _tallymoor
    [[ ${#COMPREPLY[@]} -eq 0 ]] || printf "%s\n" "${COMPREPLY[@]}" | LC_ALL=C sort' \
    bash "$completion" "$words") || fail "[$words]: $got"
  expected=$(printf '%s\n' "$expected" | LC_ALL=C sort)
  [[ $got == "$expected" ]] || fail "[$words] gives$(printf '\n%s' "$got")"$'\n'"instead of$(printf '\n%s' "$expected")"
done
echo "bash_completion: ok"
