#!/usr/bin/env bash
# Score files on a shared machine and in odd places, on the real executable.
#
# Usage: shared_score_files.sh PATH_TO_TALLYMOOR
#
# Each case sets up a score directory, runs one cycle of the program on it (the score 705 into
# wq.gs, or the missing-file dialog) and checks what the directory holds afterwards: a planted
# "scoretmp" of every kind is never touched and never in the way, no temporary file is left, the
# replaced file keeps its mode,
# owner, group, extended attributes and ACL, a symbolic link stays a link and its target gets the
# score, no open waits on a FIFO, the byte 1Ah never costs a score, LF-only files merge, a
# directory deeper than PATH_MAX works, and a failed directory flush after the rename stores the
# score once. Cases about another user run through setpriv as nobody (65534) as well as root.
set -euo pipefail

program=$(realpath "${1:?usage: shared_score_files.sh PATH_TO_TALLYMOOR}")
readonly program
readonly run_limit=10   # seconds for one run; a run that waits (a FIFO) fails its case
readonly nobody=65534
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0

fail() { echo "shared_score_files: $*" >&2; exit 1; }
for tool in setpriv setsid timeout strace setfattr getfattr setfacl getfacl cmp; do
  command -v "$tool" >/dev/null || fail "required tool '$tool' is missing"
done
[[ $(id -u) == 0 ]] || fail "run as root: the cases change owners and run as another user"

work=$(mktemp -d)
chmod 0755 "$work"
trap 'rm -rf "$work"' EXIT
readonly dir=$work/scores

readonly header=$'Wobble Quest (filename:wq.gs)\r\n=====================\r\n'
readonly old=$header$' 800 \r\n1\r\n'
readonly new=$header$' 800 \r\n 705 \r\n1\r\n'
# The help screen, wq, the score 705, Enter at the end of the cycle, q at the next file prompt.
# A failed merge shows the score prompt again: Enter lists, and q ends the cycle.
readonly merge_keys=$' wq\r705\r\rq\r'

fresh() {  # a new, empty score directory with mode $1
  rm -rf "$dir"
  mkdir "$dir"
  chmod "$1" "$dir"
}

# Runs the program in the score directory on the keys $2 as user $1 (root or nobody), with any
# further words as a command in front of it (strace, say); its screen text goes to $work/out.
run_as() {
  local user=$1 keys=$2; shift 2
  local -a as=()
  [[ $user == nobody ]] && as=(setpriv --reuid=$nobody --regid=$nobody --clear-groups)
  printf '%s' "$keys" >"$work/keys"
  (cd "$dir" && setsid -w timeout "$run_limit" "${as[@]}" "$@" "$program" \
    <"$work/keys" >"$work/out" 2>&1)
}

holds() { [[ $(cat "$1"; printf x) == "$2"x ]]; }  # file $1 holds exactly $2
prompts() { grep -o 'Score (or ENTER for list of scores):' "$work/out" | wc -l; }
marked() { grep -c ' <-- score just entered' "$work/out" || true; }
# No temporary file of the program's is left in directory $1 ("scoretmp" itself is no name of
# the program's: the planted cases check that it stays as it was).
no_scoretmp() { ! compgen -G "$1/scoretmp.*" >/dev/null; }
# What stands at "scoretmp" in $1: its kind, owner, and its content or target.
scoretmp_state() {
  local p=$1/scoretmp
  stat -c '%F %U %i' "$p"
  if [[ -L $p ]]; then readlink "$p"; elif [[ -f $p ]]; then cat "$p"; elif [[ -d $p ]]; then ls "$p"; fi
}

# ---- the cases: each sets up, runs, and returns non-zero when what it finds is wrong ----

# A planted "scoretmp" in a directory every user may write: a file, a link to a victim file, a
# link to the score file itself, a dangling link, a FIFO, a directory with a file in it. It is an
# ordinary name: the merge goes on beside it and leaves it as it was, and so does a creation.
# The merging user's own "ScoreTmp" is another name and stays too.
planted() {  # $1 the user who merges, $2 what is planted
  local user=$1
  fresh 0777
  printf '%s' "$old" >"$dir/wq.gs"
  printf 'victim\r\n' >"$dir/victim"
  printf 'mine\r\n' >"$dir/ScoreTmp"
  case $2 in
    victim-link) ln -s victim "$dir/scoretmp" ;;
    score-link) ln -s wq.gs "$dir/scoretmp" ;;
    dangling-link) ln -s nowhere "$dir/scoretmp" ;;
    fifo) mkfifo "$dir/scoretmp" ;;
    file) printf 'planted\r\n' >"$dir/scoretmp" ;;
    directory) mkdir "$dir/scoretmp" && printf 'x' >"$dir/scoretmp/x" ;;
  esac
  [[ $user == nobody ]] && chown -h "$nobody:$nobody" "$dir/wq.gs" "$dir/ScoreTmp"
  local before; before=$(scoretmp_state "$dir")
  run_as "$user" "$merge_keys"
  holds "$dir/wq.gs" "$new" && [[ ! -L $dir/wq.gs ]] && holds "$dir/victim" $'victim\r\n' &&
    holds "$dir/ScoreTmp" $'mine\r\n' && [[ ! -e $dir/nowhere ]] && no_scoretmp "$dir" &&
    [[ $(scoretmp_state "$dir") == "$before" ]] || return 1
  run_as "$user" $' nq\ryNew Game\r\rq\r'
  [[ -f $dir/nq.gs ]] && no_scoretmp "$dir" && [[ $(scoretmp_state "$dir") == "$before" ]]
}

# Another user's "scoretmp" in a sticky directory, which no one else may remove: it is no
# longer in anyone's way. The merge stores the score once and the other's file stays.
others_scoretmp_in_sticky_directory() {
  fresh 1777
  printf '%s' "$old" >"$dir/wq.gs"
  chown "$nobody:$nobody" "$dir/wq.gs"
  printf 'root\r\n' >"$dir/scoretmp"
  run_as nobody "$merge_keys"
  holds "$dir/wq.gs" "$new" && holds "$dir/scoretmp" $'root\r\n' && (($(prompts) == 1)) &&
    no_scoretmp "$dir"
}

# Mode, owner, group, a user attribute and an ACL entry survive a merge by root.
metadata_kept_by_root() {
  fresh 0755
  printf '%s' "$old" >"$dir/wq.gs"
  chown "$nobody:games" "$dir/wq.gs"
  chmod 0640 "$dir/wq.gs"
  setfattr -n user.game -v wobble "$dir/wq.gs"
  setfacl -m u:daemon:r "$dir/wq.gs"
  local before; before=$(stat -c '%a %U %G' "$dir/wq.gs"; getfattr -d "$dir/wq.gs"; getfacl -p "$dir/wq.gs")
  run_as root "$merge_keys"
  holds "$dir/wq.gs" "$new" &&
    [[ $(stat -c '%a %U %G' "$dir/wq.gs"; getfattr -d "$dir/wq.gs"; getfacl -p "$dir/wq.gs") == "$before" ]]
}

# A file shared with a group keeps 0664 whatever the merging user's umask.
shared_mode_under_umask_077() {
  fresh 0755
  printf '%s' "$old" >"$dir/wq.gs"
  chmod 0664 "$dir/wq.gs"
  (umask 077 && run_as root "$merge_keys")
  holds "$dir/wq.gs" "$new" && [[ $(stat -c %a "$dir/wq.gs") == 664 ]]
}

# Another user merges into a file all may write: the mode stays; the owner it cannot give back
# is no failure.
shared_file_merged_by_another() {
  fresh 0777
  printf '%s' "$old" >"$dir/wq.gs"
  chmod 0666 "$dir/wq.gs"
  run_as nobody "$merge_keys"
  holds "$dir/wq.gs" "$new" && [[ $(stat -c %a "$dir/wq.gs") == 666 ]] && no_scoretmp "$dir"
}

# A user who may not write the score file cannot replace it through the directory either.
unwritable_file_of_another() {
  fresh 0777
  printf '%s' "$old" >"$dir/wq.gs"
  chmod 0644 "$dir/wq.gs"
  run_as nobody "$merge_keys"
  holds "$dir/wq.gs" "$old" && [[ $(stat -c %U "$dir/wq.gs") == root ]] && no_scoretmp "$dir" &&
    (($(prompts) == 2))
}

# A symlinked score file: the link stays, its target (relative to the link's own directory)
# gets the score, the lock and the temporary file live in the target's directory.
symlinked_score_file() {
  fresh 0755
  mkdir "$dir/data"
  printf '%s' "$old" >"$dir/data/real.gs"
  ln -s data/real.gs "$dir/wq.gs"
  run_as root "$merge_keys"
  [[ -L $dir/wq.gs && $(readlink "$dir/wq.gs") == data/real.gs ]] &&
    holds "$dir/data/real.gs" "$new" && no_scoretmp "$dir" && no_scoretmp "$dir/data"
}

# A FIFO where the score file should be: the existence check fails at once and the dialog
# follows; N starts over, and the end of the keys ends the program, all within the time limit.
fifo_score_file() {
  fresh 0755
  mkfifo "$dir/wq.gs"
  run_as root $' wq\rn'
  grep -q 'No such file. Do you want to create one (Y/N):' "$work/out" && [[ -p $dir/wq.gs ]]
}

# Ctrl+Z typed into a game's name is left out of the header; the score is stored after it.
end_mark_in_game_name() {
  fresh 0755
  run_as root $' wq\ryWobble\x1a Quest\r705\r\rq\r'
  holds "$dir/wq.gs" $'Wobble Quest (filename:wq.gs)\r\n=====================\r\n 705 \r\n1\r\n'
}

# A byte 1Ah with scores after it: the merge would lose them, so it fails and changes nothing.
end_mark_before_scores() {
  fresh 0755
  local bytes=$header$' 800 \r\n\x1a 900 \r\n1\r\n'
  printf '%s' "$bytes" >"$dir/wq.gs"
  run_as root "$merge_keys"
  holds "$dir/wq.gs" "$bytes" && no_scoretmp "$dir" && (($(prompts) == 2))
}

# A trailing 1Ah is harmless: the merge goes on and writes no 1Ah.
trailing_end_mark() {
  fresh 0755
  printf '%s\x1a' "$old" >"$dir/wq.gs"
  run_as root "$merge_keys"
  holds "$dir/wq.gs" "$new"
}

# A file with Linux line ends reads line by line; its first merge writes CR LF.
lf_only_file() {
  fresh 0755
  printf 'Wobble Quest (filename:wq.gs)\n=====================\n 800 \n1\n' >"$dir/wq.gs"
  run_as root "$merge_keys"
  holds "$dir/wq.gs" "$new" && (($(marked) == 1))
}

# A current directory whose path is longer than PATH_MAX (4096): 25 steps of 200 characters,
# made and entered one step at a time. GNU rm takes such a tree down.
deeper_than_path_max() {
  fresh 0755
  local step i
  step=$(printf 'd%.0s' {1..200})
  (cd "$dir" && for ((i = 0; i < 25; i++)); do mkdir "$step" && cd "$step" || exit 1; done &&
    printf '%s' "$old" >wq.gs && printf '%s' "$merge_keys" >"$work/keys" &&
    setsid -w timeout "$run_limit" "$program" <"$work/keys" >"$work/out" 2>&1 &&
    [[ $(cat wq.gs; printf x) == "$new"x ]]) 2>/dev/null
}

# The directory's flush after the rename fails: the rename was the commit, so the score is
# stored once and the listing shows it; no score prompt again, so no retyped score.
failed_directory_flush_after_rename() {
  fresh 0755
  printf '%s' "$old" >"$dir/wq.gs"
  run_as root "$merge_keys" strace -o /dev/null -e trace=fsync -e inject=fsync:error=EIO:when=2
  holds "$dir/wq.gs" "$new" && (($(marked) == 1)) && (($(prompts) == 1))
}

cases=(
  "planted root victim-link" "planted root score-link" "planted root dangling-link"
  "planted root fifo" "planted root file" "planted root directory"
  "planted nobody victim-link" "planted nobody score-link" "planted nobody dangling-link"
  "planted nobody fifo" "planted nobody file" "planted nobody directory"
  others_scoretmp_in_sticky_directory metadata_kept_by_root shared_mode_under_umask_077
  shared_file_merged_by_another unwritable_file_of_another symlinked_score_file fifo_score_file
  end_mark_in_game_name end_mark_before_scores trailing_end_mark lf_only_file
  deeper_than_path_max failed_directory_flush_after_rename
)

bad=0
for c in "${cases[@]}"; do
  # shellcheck disable=SC2086  # a case is a function and its words
  if (set +e; $c); then verdict=ok; else verdict=BAD; bad=$((bad + 1)); fi
  printf '%-45s %s\n' "$c" "$verdict"
done
echo "shared_score_files: ${#cases[@]} cases, $bad bad"
((bad == 0))
