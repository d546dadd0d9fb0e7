#!/usr/bin/env bash
# Fault injection into one merge, and into one creation of a score file, of the real executable.
#
# Usage: fault_injection.sh PATH_TO_TALLYMOOR
#
# The merge: one run adds the score 705 to a score file of 150 scores. The creation: one run
# answers the missing-file dialog with Y and a game's name. A plain traced run first finds every
# system call of the write (from the opening of the directory lock to its release) that touches
# the score file, the temporary file (unnamed, or "scoretmp." and random characters for the
# instant of the commit) or the directory. Then, for each of those calls in turn, the run is
# repeated with strace making exactly that call fail (ENOSPC, EIO, EACCES) or killing the program
# on entry to it (SIGKILL). After every run:
#   - the score file holds exactly the old or exactly the new content, byte for byte (for the
#     creation: no file at all, or the complete new one; never an empty or partial file);
#   - an error run ended by itself with status 0 and showed the score prompt a second time (for
#     the creation: ended with the fatal report and status 1), and left no "scoretmp";
#   - a killed run was really killed at that call;
#   - a plain run afterwards still brings the file to the new content (nothing left behind, a
#     leftover "scoretmp" or lock included, stops the next write), so no score is lost.
# A table of every case is printed; any bad outcome makes the script fail.
set -euo pipefail

program=$(realpath "${1:?usage: fault_injection.sh PATH_TO_TALLYMOOR}")
readonly program
# The calls traced and faulted; each write must make those of its own list below.
readonly syscalls=(openat newfstatat read write fcntl fchown fchmod flistxattr fsync linkat renameat close flock)
readonly merge_syscalls=(openat newfstatat read write fcntl fchown fchmod flistxattr fsync linkat renameat close flock)
readonly create_syscalls=(openat newfstatat write fcntl fsync linkat close flock)
readonly errors=(ENOSPC EIO EACCES)
readonly run_limit=20   # seconds for one run of the program; a hang fails the case
# A sanitizer build cannot look for leaks while it is traced; the other tests look for them.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0

fail() { echo "fault_injection: $*" >&2; exit 1; }

require_tools() {
  local tool
  for tool in strace timeout setsid cmp awk; do
    command -v "$tool" >/dev/null || fail "required tool '$tool' is missing"
  done
  [[ -x $program ]] || fail "no executable at $program"
}

work=$(mktemp -d)
work=$(realpath "$work")
trap 'rm -rf "$work"' EXIT
readonly dir=$work/scores
mkdir "$dir"

# The score file before the merge: 150 scores from 1500 down to 10, every line CR LF.
write_old_file() {
  local s
  printf 'Wobble Quest (filename:wq.gs)\r\n=====================\r\n'
  for ((s = 1500; s >= 10; s -= 10)); do printf ' %d \r\n' "$s"; done
  printf '1\r\n'
}

# The score file after the merge: 705 between 710 and 700.
write_new_file() {
  local s
  printf 'Wobble Quest (filename:wq.gs)\r\n=====================\r\n'
  for ((s = 1500; s >= 10; s -= 10)); do
    ((s == 700)) && printf ' 705 \r\n'
    printf ' %d \r\n' "$s"
  done
  printf '1\r\n'
}

# Keys: the help screen, file wq, score 705. If the merge succeeds, the listing follows and
# Enter at the end-of-cycle prompt starts a new cycle, where "q" Enter quits. If the merge fails,
# the score prompt comes again: Enter there lists the file and "q" at the end-of-cycle prompt
# quits. Either way the run ends by itself before the input runs out.
printf ' wq\r705\r\rq\r' >"$work/merge.keys"
write_old_file >"$work/merge.old"
write_new_file >"$work/merge.new"
cmp -s "$work/merge.old" "$work/merge.new" && fail "old and new expected contents are the same"

# The creation: the dialog's Y and the game's name; then Enter at the score prompt lists the new
# file and "q" quits. A failed creation ends the program with the fatal report.
printf ' wq\ryWobble Quest\r\rq\r' >"$work/create.keys"
printf 'Wobble Quest (filename:wq.gs)\r\n=====================\r\n1\r\n' >"$work/create.new"

scenario=merge
reset_directory() {
  rm -f "$dir"/*
  [[ $scenario == create ]] || cp "$work/merge.old" "$dir/wq.gs"
}

# Runs the program in the score directory under strace with the given strace options.
run_traced() {
  local log=$1; shift
  # setsid: no controlling terminal, so nothing is drawn on the terminal that runs the tests.
  (cd "$dir" && setsid -w timeout "$run_limit" strace -f -y -o "$log" "$@" "$program" \
    <"$work/$scenario.keys" >"$work/stdout" 2>"$work/stderr")
}

# From a full trace, prints "syscall ordinal-in-process target kind" for every call of the write
# window that touches the score file, scoretmp or the directory.
merge_calls() {
  awk -v D="$dir" -v ROOT="$([[ $(id -u) == 0 ]] && echo 1)" '
    function target(line,    m) {
      if (line ~ /^[0-9]+ +(openat|newfstatat|linkat|renameat|unlinkat)\(/) {
        if (index(line, "\"scoretmp.")) return "temporary"
        if (index(line, "\"wq.gs\"")) return "wq.gs"
        if (index(line, "\".\"")) return (line ~ /O_TMPFILE/) ? "temporary" : "directory"
        return ""
      }
      if (match(line, /\([0-9]+<[^>]*>/)) {
        m = substr(line, RSTART + 1, RLENGTH - 1); sub(/^[0-9]+</, "", m); sub(/>$/, "", m)
        if (index(m, D "/#") == 1 || index(m, D "/scoretmp.") == 1) return "temporary"
        if (m == D "/wq.gs") return "wq.gs"
        if (m == D) return "directory"
      }
      return ""
    }
    # A call whose failure cannot touch the saved scores: closing a descriptor that was only
    # read (the score file once read whole, a directory), opening a directory to look a name up
    # in it, giving the temporary file the owner of the score file when not root (a refusal is expected from
    # other users), and flushing the directory after the rename (the rename was the commit). For
    # these the program may also carry on, provided the write completes.
    # Lookups that a failure only sends on to the scan of the directory (the lstat of the exact name),
    # or that fail the scan (opening the directory to read it, the fcntl of fdopendir), after which
    # the name is taken as it stands: the entry is still found or, when creating, still checked
    # by the link, which never replaces a name. The score file is only ever read, never written,
    # through its own descriptors; and the link of a creation is its commit, so the close of the
    # temporary file after it cannot fail it.
    function kind(i,    fd, t) {
      t = target(text[i])
      if (call[i] == "openat") {
        if (text[i] ~ /O_PATH/) return "harmless"
        return (t == "directory" && i != first) ? "harmless" : "must-report"
      }
      if (call[i] == "newfstatat") return (t == "wq.gs" && ++lookups[t] == 1) ? "harmless" : "must-report"
      if (call[i] == "fcntl" && t == "directory") return "harmless"
      if (call[i] == "fchown") return ROOT ? "must-report" : "harmless"
      if (call[i] == "fsync" && t == "directory") return "harmless"
      if (call[i] != "close") return "must-report"
      if (t == "wq.gs" || (t == "temporary" && committed)) return "harmless"
      fd = text[i]; sub(/^[0-9]+ +close\(/, "", fd); sub(/<.*/, "", fd)
      return (opened[fd] ~ /O_RDONLY|O_PATH/ && opened[fd] !~ /O_TMPFILE/) ? "harmless" : "must-report"
    }
    { n++; text[n] = $0
      name = $2; sub(/\(.*/, "", name); call[n] = name; ord[n] = ++count[name] }
    END {
      for (i = 1; i <= n; i++) if (call[i] == "flock" && text[i] ~ /LOCK_EX/) { lock = i; break }
      if (!lock) exit 3
      fd = text[lock]; sub(/^[0-9]+ +flock\(/, "", fd); sub(/<.*/, "", fd)
      for (first = lock; first > 0; first--)
        if (call[first] == "openat" && text[first] ~ ("= " fd "<" D ">$")) break
      for (last = lock; last <= n; last++)
        if (call[last] == "close" && index(text[last], "close(" fd "<" D ">)")) break
      if (first < 1 || last > n) exit 4
      for (i = 1; i <= last; i++) {
        if (call[i] == "openat" && match(text[i], /= [0-9]+</)) opened[substr(text[i], RSTART + 2, RLENGTH - 3)] = text[i]
        if (i < first) continue
        t = target(text[i]); if (t != "") print call[i], ord[i], t, kind(i)
        if (call[i] == "linkat" && index(text[i], "\"wq.gs\"")) committed = 1
      }
    }' "$1"
}

# Checks the score file against the two expected contents; prints old, new or CORRUPT (for the
# creation, "old" is no file at all).
content_state() {
  if [[ $scenario == create && ! -e $dir/wq.gs && ! -L $dir/wq.gs ]]; then echo old
  elif [[ $scenario == merge ]] && cmp -s "$dir/wq.gs" "$work/merge.old"; then echo old
  elif cmp -s "$dir/wq.gs" "$work/$scenario.new"; then echo new
  else echo CORRUPT
  fi
}

# After a faulty run, a plain run must still leave exactly the new content.
recovers() {
  local state=$1
  if [[ $state == old ]]; then
    (cd "$dir" && setsid -w timeout "$run_limit" "$program" <"$work/$scenario.keys" >/dev/null 2>&1) || return 1
  fi
  [[ $(content_state) == new && -z $(leftovers) ]]
}

# What the directory holds besides the score file.
leftovers() { (cd "$dir" && ls -A | grep -v -x 'wq.gs' || true); }

prompt_count() { grep -o 'Score (or ENTER for list of scores):' "$work/stdout" | wc -l; }

# What an error run must show: the score prompt again after a failed merge, the fatal report of
# the handler's own failure after a failed creation.
reported() {
  if [[ $scenario == create ]]; then grep -q ' in line 60 of module ZEDIVE2 ' "$work/stdout"
  else (($(prompt_count) >= 2))
  fi
}

# The exit status of a faulted run with the file in state $2 after a fault of kind $1: the
# merge's prompt comes again and q ends the program; a failed creation ends it with the fatal
# report, and one that completed (a harmless fault) as usual.
expected_status() {
  if [[ $scenario == create && ! ($1 == harmless && $2 == new) ]]; then echo 1; else echo 0; fi
}

bad=0
cases=0
report() {  # syscall ordinal target fault outcome verdict
  printf '%-6s %-10s %4s  %-9s  %-7s  %-40s %s\n' "$scenario" "$@"
  [[ $6 == ok ]] || bad=$((bad + 1))
  cases=$((cases + 1))
}

# One injected run and its checks.
run_case() {
  local syscall=$1 ordinal=$2 target=$3 kind=$4 fault=$5 rc=0 state outcome verdict=ok injection log
  reset_directory
  log=$work/trace.$syscall.$ordinal.$fault
  if [[ $fault == SIGKILL ]]; then injection=$syscall:signal=SIGKILL:when=$ordinal
  else injection=$syscall:error=$fault:when=$ordinal
  fi
  run_traced "$log" -e trace="$syscall" -e inject="$injection" 2>/dev/null || rc=$?
  state=$(content_state)
  outcome="file $state"
  [[ $state == CORRUPT ]] && verdict=BAD
  [[ $scenario == create || -e $dir/wq.gs ]] || { outcome="score file missing"; verdict=BAD; }
  if [[ $fault == SIGKILL ]]; then
    if grep -q 'killed by SIGKILL' "$log"; then outcome+=", killed"
    else outcome+=", not killed (rc $rc)"; verdict=BAD
    fi
    if [[ -n $(leftovers) ]]; then
      outcome+=", temporary file left"
      # Named for the commit, the temporary file is closed, then renamed over the score file.
      [[ $syscall == renameat || ($syscall == close && $target == temporary) ]] || verdict=BAD
      rm -f "$dir"/scoretmp.*
    fi
  else
    grep -q 'INJECTED' "$log" || { outcome+=", fault not injected"; verdict=BAD; }
    if ((rc != $(expected_status "$kind" "$state"))); then outcome+=", exit $rc"; verdict=BAD
    elif [[ -n $(leftovers) ]]; then outcome+=", left $(leftovers | tr '\n' ' ')"; verdict=BAD
    elif reported; then outcome+=", reported"
    elif [[ $kind == harmless && $state == new ]]; then outcome+=", ignored, write complete"
    else outcome+=", no prompt again"; verdict=BAD
    fi
  fi
  if [[ $state != CORRUPT ]] && ! recovers "$state"; then
    outcome+=", retry fails"; verdict=BAD
  fi
  report "$syscall" "$ordinal" "$target" "$fault" "$outcome" "$verdict"
}

# The plain traced run of the scenario, then every injected case of its write window.
sweep() {
  scenario=$1
  reset_directory
  local trace_syscalls
  trace_syscalls=$(IFS=,; echo "${syscalls[*]}")
  run_traced "$work/plain.trace" -e trace="$trace_syscalls" || fail "plain traced $scenario run failed"
  [[ $(content_state) == new ]] || fail "the plain $scenario run did not produce the expected file"
  (($(awk '{print $1}' "$work/plain.trace" | sort -u | wc -l) == 1)) \
    || fail "the program started other processes; occurrence counts would be ambiguous"

  local calls
  calls=$(merge_calls "$work/plain.trace") || fail "no $scenario window (directory lock) in the trace"
  local syscall seen
  for syscall in "${@:2}"; do
    seen=$(awk -v s="$syscall" '$1 == s' <<<"$calls" | wc -l)
    ((seen > 0)) || fail "the $scenario made no $syscall call on its files; the trace is not as expected"
  done

  local ordinal target fault kind
  while read -r syscall ordinal target kind; do
    for fault in "${errors[@]}" SIGKILL; do
      run_case "$syscall" "$ordinal" "$target" "$kind" "$fault"
    done
  done <<<"$calls"
}

# Kills at random moments, by SIGKILL and by SIGHUP (the terminal closed): the file is old or new,
# and the directory holds nothing else but in the instant of the commit.
random_kills() {
  scenario=merge
  local i signal delay state left=0 runs=200
  for ((i = 0; i < runs; i++)); do
    reset_directory
    signal=KILL; ((i % 2)) && signal=HUP
    delay=$(printf '0.%03d' $((RANDOM % 40 + 1)))
    { (cd "$dir" && setsid -w timeout -s "$signal" "$delay" "$program" <"$work/merge.keys" \
      >/dev/null 2>&1) || true; } 2>/dev/null
    state=$(content_state)
    [[ $state == CORRUPT ]] && { report kill-$signal "$i" wq.gs "$delay" "file CORRUPT" BAD; continue; }
    [[ -n $(leftovers) ]] && left=$((left + 1))
  done
  # Only the few microseconds between naming the temporary file and the rename leave it behind;
  # a loaded machine may stop the program right there now and then, so up to 1 run in 20 may
  # (a temporary file left at every kill point, as a name held for the whole write would be,
  # fails by far).
  local verdict=ok
  ((left * 20 <= runs)) || verdict=BAD
  report random-kill "$runs" directory mixed "$left runs left a temporary file" "$verdict"
}

# A creation where renameat2 has no RENAME_NOREPLACE (an NFS client, some FUSE file systems):
# the new file is linked at its name, which needs no such rename.
creation_without_rename_noreplace() {
  scenario=create
  local error
  for error in EINVAL ENOSYS EOPNOTSUPP; do
    reset_directory
    run_traced "$work/renameat2.trace" -e trace=renameat2 -e inject=renameat2:error=$error || true
    if [[ $(content_state) == new && -z $(leftovers) ]] && ! grep -q ' in line ' "$work/stdout"; then
      report renameat2 all directory "$error" "file created" ok
    else
      report renameat2 all directory "$error" "no file created" BAD
    fi
  done
}

main() {
  require_tools
  printf '%-6s %-10s %4s  %-9s  %-7s  %-40s %s\n' write syscall nth target fault outcome verdict
  sweep merge "${merge_syscalls[@]}"
  sweep create "${create_syscalls[@]}"
  random_kills
  creation_without_rename_noreplace
  echo "fault_injection: $cases cases, $bad bad"
  ((bad == 0))
}

main
