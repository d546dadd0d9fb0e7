#!/usr/bin/env python3
"""Measures tallymoor on the real executable and prints the figures as a Markdown table, each
beside its anchor measured in the same run.

Usage: figures.py BUILD_DIR [--runs N] [--cycles N] [--pty-cycles N] [--out FILE]
Python standard library only; strace is used when installed.
"""
import argparse
import datetime
import json
import os
import platform
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pty_session import PtySession  # noqa: E402

SCORES = 997
HEADER = b"Wobble Quest (filename:wq.gs)\r\n=====================\r\n"
ENV = dict(os.environ, TERM="xterm", LANG="C.UTF-8", LC_ALL="C.UTF-8")


# ---- score files and key scripts ----

def score_file(path, count=SCORES, step=1000):
    with open(path, "wb") as f:
        f.write(HEADER)
        f.write(b"".join(b" %d \r\n" % ((count - i) * step) for i in range(count)))
        f.write(b"1\r\n")


def new_score(k):
    # Distinct from the file's multiples of 1000 and from each other; spread over the file.
    return 1000 * ((k * 389) % SCORES + 1) + 1 + k


def cycle_keys(cycles):
    keys = b" " + b"".join(b"wq\r%d\r " % new_score(k) for k in range(cycles)) + b"q"
    return keys


def check_scores(path, cycles):
    lines = open(path, "rb").read().split(b"\r\n")
    assert lines[0] + b"\r\n" + lines[1] + b"\r\n" == HEADER, "header changed"
    assert lines[-1] == b"" and lines[-2] == b"1", "sentinel lost"
    values = [float(x) for x in lines[2:-2]]
    assert values == sorted(values, reverse=True), "scores out of order"
    expected = {(i + 1) * 1000.0 for i in range(SCORES)} | {float(new_score(k)) for k in range(cycles)}
    assert set(values) == expected and len(values) == len(expected), "a score is missing"


# ---- timing: spawn, wait, monotonic clock ----

def spawn_timed(argv, cwd, stdin_path="/dev/null", stdout_path="/dev/null", tty=None):
    fa = [(os.POSIX_SPAWN_OPEN, 0, stdin_path, os.O_RDONLY, 0)]
    if tty:
        # A new session; opening the pty makes it the controlling terminal.
        fa += [(os.POSIX_SPAWN_OPEN, 1, tty, os.O_RDWR, 0), (os.POSIX_SPAWN_DUP2, 1, 2)]
    else:
        fa += [(os.POSIX_SPAWN_OPEN, 1, stdout_path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644),
               (os.POSIX_SPAWN_DUP2, 1, 2)]
    prog = shutil.which(argv[0]) if "/" not in argv[0] else argv[0]
    old = os.getcwd()
    os.chdir(cwd)
    try:
        t0 = time.perf_counter_ns()
        pid = os.posix_spawn(prog, argv, ENV, file_actions=fa, setsid=True)
        _, status, rusage = os.wait4(pid, 0)
        t1 = time.perf_counter_ns()
    finally:
        os.chdir(old)
    if os.waitstatus_to_exitcode(status) != 0:
        raise RuntimeError(f"{argv} ended with status {status}")
    return (t1 - t0) / 1e6, rusage.ru_maxrss


def interleaved(commands, runs, **kw):
    """Median milliseconds of each command over `runs` rounds, the commands taking turns."""
    times = {name: [] for name in commands}
    rss = {}
    drain = kw.pop("drain", None)
    for _ in range(runs):
        for name, (argv, cwd, extra) in commands.items():
            ms, maxrss = spawn_timed(argv, cwd, **dict(kw, **extra))
            times[name].append(ms)
            rss[name] = maxrss
            if drain:
                drain()
    return {n: statistics.median(t) for n, t in times.items()}, rss


# ---- system calls ----

def strace_counts(exe, work, cycles):
    d = tempfile.mkdtemp(dir=work)
    score_file(os.path.join(d, "wq.gs"))
    keys = os.path.join(d, "keys")
    open(keys, "wb").write(cycle_keys(cycles))
    out = os.path.join(d, "count")
    subprocess.run(["strace", "-f", "-c", "-U", "name,calls", "-o", out, exe], cwd=d, env=ENV,
                   stdin=open(keys, "rb"), stdout=subprocess.DEVNULL, check=True)
    counts = {}
    for line in open(out):
        m = re.match(r"\s*(\w+)\s+(\d+)\s*$", line)
        if m and m.group(1) not in ("total", "syscall"):
            counts[m.group(1)] = int(m.group(2))
        m = re.match(r"\s*(\d+)\s+(\w+)\s*$", line)
        if m:
            counts[m.group(2)] = int(m.group(1))
    shutil.rmtree(d)
    return counts


def strace_merge(exe, work):
    """The calls of one merge that touch wq.gs, the temporary file or their directory, in order."""
    d = tempfile.mkdtemp(dir=work)
    score_file(os.path.join(d, "wq.gs"))
    out = os.path.join(d, "trace")
    subprocess.run(["strace", "-f", "-y", "-qq", "-s", "256", "-o", out, exe], cwd=d, env=ENV,
                   input=cycle_keys(1), stdout=subprocess.DEVNULL, check=True)
    names = ("wq.gs", "scoretmp", d)
    calls = []
    for line in open(out):
        line = re.sub(r"^\d+\s+", "", line.strip())
        if not any(n in line for n in names) and not re.match(r"(rename|fsync|fdatasync|flock)", line):
            continue
        m = re.match(r"(\w+)\((.*)\)\s*=\s*(-?\w+)", line)
        if not m:
            continue
        call, args, result = m.groups()
        first = re.match(r'(\d+<[^>]*>|AT_FDCWD(?:<[^>]*>)?|"[^"]*")(?:,\s*("[^"]*"))?', args)
        fd_part, path = (first.groups() if first else ("", None))
        where = (path.strip('"') if path and path != '""' else fd_part) or ""
        where = where.strip('"')
        if call in ("read", "write", "pread64", "pwrite64", "readv", "writev", "lseek", "close",
                    "fsync", "fdatasync", "ftruncate", "getdents64", "flock", "fstat", "fcntl"):
            where = fd_part.strip('"')
        if call.startswith("rename"):
            target = "temporary -> wq.gs"
        elif "scoretmp." in where or (d + "/#") in where:  # named for the commit, or unnamed
            target = "temporary"
        elif "wq.gs" in where:
            target = "wq.gs"
        elif where.rstrip(">").endswith(d) or where in ('"."', "."):
            target = "dir"
        elif where.startswith("/") and d.startswith(where.rstrip("/") + "/"):
            target = "a parent dir"
        else:
            target = "?"
        if target == "?":
            continue
        size = result if call in ("read", "write", "pread64", "pwrite64") else ""
        calls.append((call, target, size, result))
    shutil.rmtree(d)
    # Consecutive calls alike are shown once with their count.
    merged = []
    for c in calls:
        key = (c[0], c[1], c[2])
        if merged and merged[-1][0] == key:
            merged[-1][1] += 1
        else:
            merged.append([key, 1, c[3]])
    return calls, merged


# ---- the pseudo-terminal session ----

def listing_waits(entries):
    # Page 1 holds 18 entries below the header, each later page 20; a full page waits for a key.
    return 0 if entries < 18 else 1 + (entries - 18) // 20


def proc_status_kb(pid, field):
    for line in open(f"/proc/{pid}/status"):
        if line.startswith(field + ":"):
            return int(line.split()[1])
    return 0


def gnu_time_maxrss(argv, cwd, stdin_path="/dev/null"):
    """Maximum resident set in kB as GNU time reports it (its own small fork is the floor)."""
    if not os.path.exists("/usr/bin/time"):
        return None
    r = subprocess.run(["/usr/bin/time", "-f", "%M", "-o", "/dev/stderr"] + argv, cwd=cwd, env=ENV,
                       stdin=open(stdin_path, "rb"), stdout=subprocess.DEVNULL,
                       stderr=subprocess.PIPE, text=True, check=True)
    return int(r.stderr.strip().splitlines()[-1])


def merge_at_scale(exe, work, sizes, runs):
    """Per file size: one cycle (the merge, the replacement, the listing, which has no pages when
    output is redirected) as the median time of such a run less that of a run that stops at the
    help screen, beside cp of the same file, timed in the same rounds so that both meet the same
    state of the machine; and the peak memory of the cycle (GNU time)."""
    d = tempfile.mkdtemp(prefix="scale-", dir=work)
    wq = os.path.join(d, "wq.gs")
    keys = {"none": os.path.join(d, "keys0"), "merge": os.path.join(d, "keys1")}
    open(keys["none"], "wb").write(b" ")
    open(keys["merge"], "wb").write(b" wq\r705\r")
    results = []
    for count in sizes:
        score_file(wq, count, step=1)
        size = os.path.getsize(wq)
        t = {"none": [], "merge": [], "cp": []}
        for _ in range(max(3, runs // max(1, count // 10000))):
            for k in ("none", "merge"):
                score_file(wq, count, step=1)
                ms, _ = spawn_timed([exe], d, stdin_path=keys[k])
                t[k].append(ms)
            lines = open(wq, "rb").read().count(b"\r\n")
            assert lines == count + 4, f"the score was not merged into the {count}-score file"
            score_file(wq, count, step=1)
            ms, _ = spawn_timed(["cp", "wq.gs", "copy.gs"], d)
            t["cp"].append(ms)
        rss = gnu_time_maxrss([exe], d, keys["merge"])
        cycle = statistics.median(t["merge"]) - statistics.median(t["none"])
        results.append((count, size, cycle, statistics.median(t["cp"]), rss))
    shutil.rmtree(d)
    return results


def pty_figures(exe, work, cycles):
    d = tempfile.mkdtemp(dir=work)
    score_file(os.path.join(d, "wq.gs"))
    s = PtySession(exe, d)
    fig = {}
    fig["help"] = s.settle()
    fig["prompt_after_clear"] = s.key(b" ")
    typed = []
    for k in range(cycles):
        for c in b"wq":
            s.key(bytes([c]))
        s.key(b"\r")
        if k == 0:
            # 200 characters typed one by one at the end of the score line, then rubbed out.
            typed = [s.key(b"7") for _ in range(200)]
            for _ in range(200):
                s.key(b"\x7f")
        digits = b"%d" % new_score(k)
        per_digit = [s.key(bytes([c])) for c in digits]
        if k == 0:
            fig["score_digits"] = per_digit
        first_page = s.key(b"\r")
        pages = []
        for _ in range(listing_waits(SCORES + k + 1)):
            pages.append(s.key(b" "))
        back = s.key(b" ")
        if k == 0:
            fig["first_page"] = first_page
            fig["pages"] = pages[:-1]
            fig["last_page"] = pages[-1] if pages else 0
            fig["cycle_end_clear"] = back
    fig["vmhwm_kb"] = proc_status_kb(s.proc.pid, "VmHWM")
    s.key(b"q")
    rusage = s.finish()
    fig["typed"] = typed
    fig["maxrss_kb"] = rusage.ru_maxrss
    fig["exit"] = s.proc.returncode
    check_scores(os.path.join(d, "wq.gs"), cycles)
    shutil.rmtree(d)
    return fig


def start_up_floors(work):
    """Two tiny C++ programs that only build a std::string from one byte of standard input: one
    linked with the shared libstdc++ as tallymoor is, one with it linked in statically. They show
    what loading the shared C++ run time alone costs at start-up."""
    cxx = shutil.which("c++") or shutil.which("g++")
    if not cxx:
        return {}
    src = os.path.join(work, "floor.cpp")
    with open(src, "w") as f:
        f.write("#include <cstdio>\n#include <string>\n"
                "int main() { std::string s(100, static_cast<char>(std::getchar())); "
                "return s.size() > 200; }\n")
    out = {}
    for name, flags in (("a C++ program with shared libstdc++", []),
                        ("the same with -static-libstdc++ -static-libgcc",
                         ["-static-libstdc++", "-static-libgcc"])):
        exe = os.path.join(work, f"floor{len(out)}")
        if subprocess.run([cxx, "-O2", src, "-o", exe] + flags).returncode == 0:
            out[name] = exe
    return out


def startup_pty(exe, work, runs):
    master, slave = os.openpty()
    import fcntl, struct, termios  # noqa: E401
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    tty = os.ttyname(slave)

    def drain():
        import select
        while select.select([master], [], [], 0)[0]:
            os.read(master, 65536)

    cmds = {"tallymoor": ([exe], work, {}), "true": (["/bin/true"], work, {}),
            "tput": (["tput", "clear"], work, {})}
    med, _ = interleaved(cmds, runs, tty=tty, drain=drain)
    os.close(master)
    os.close(slave)
    return med


# ---- Google Benchmark programs ----

def gbench(path):
    if not os.path.exists(path):
        return None
    out = subprocess.run([path, "--benchmark_format=json", "--benchmark_min_time=0.2s"],
                         capture_output=True, text=True)
    if out.returncode != 0:
        out = subprocess.run([path, "--benchmark_format=json"], capture_output=True, text=True)
    data = json.loads(out.stdout)
    return {b["name"]: b for b in data["benchmarks"]}


def machine():
    model = "unknown"
    for line in open("/proc/cpuinfo"):
        if line.startswith("model name"):
            model = line.split(":", 1)[1].strip()
            break
    return f"{os.cpu_count()} CPUs, {model}, Linux {platform.release()}"


def fs_type(path):
    best = ("", "?")
    for line in open("/proc/mounts"):
        dev, mnt, kind = line.split()[:3]
        if (path + "/").startswith(mnt.rstrip("/") + "/") and len(mnt) >= len(best[0]):
            best = (mnt, kind)
    return best


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("--runs", type=int, default=200)
    ap.add_argument("--cycles", type=int, default=200)
    ap.add_argument("--pty-cycles", type=int, default=50)
    ap.add_argument("--tmpfs", default="/dev/shm")
    ap.add_argument("--disk", default=None, help="a directory on a real disk, for the same cycles")
    ap.add_argument("--out", default=None)
    a = ap.parse_args()
    exe = os.path.abspath(os.path.join(a.build, "tallymoor"))
    work = tempfile.mkdtemp(prefix="tallymoor-bench-", dir=a.tmpfs)
    tmpfs_mount, tmpfs_kind = fs_type(work)
    rows = []   # (figure, tallymoor, anchor, ratio, goal, met)

    def row(*r):
        rows.append(r)
        print("  " + " | ".join(str(x) for x in r), file=sys.stderr, flush=True)

    yes = lambda ok: "yes" if ok else "**no**"  # noqa: E731

    # Start-up to exit at the end of standard input.
    print(f"start-up, {a.runs} runs each ...", file=sys.stderr)
    cmds = {"tallymoor": ([exe], work, {}), "true": (["/bin/true"], work, {}),
            "tput": (["tput", "clear"], work, {})}
    floors = start_up_floors(work)
    for name, path in floors.items():
        cmds[name] = ([path], work, {})
    med, rss = interleaved(cmds, a.runs)
    row("start-up to exit, stdin and stdout /dev/null, no terminal (median ms)",
        f"{med['tallymoor']:.3f}", f"tput clear {med['tput']:.3f}; /bin/true {med['true']:.3f}",
        f"{med['tallymoor'] / med['tput']:.2f}x tput; {med['tallymoor'] / med['true']:.2f}x true",
        "<= 1.5x tput", yes(med['tallymoor'] <= 1.5 * med['tput']))
    for name in floors:
        row(f"start-up floor: {name} (median ms)", f"{med[name]:.3f}", f"tput clear {med['tput']:.3f}",
            f"{med[name] / med['tput']:.2f}x tput", "-", "-")
    medp = startup_pty(exe, work, a.runs)
    row("start-up to exit, stdin /dev/null, stdout an 80x25 pty (median ms)",
        f"{medp['tallymoor']:.3f}", f"tput clear {medp['tput']:.3f}; /bin/true {medp['true']:.3f}",
        f"{medp['tallymoor'] / medp['tput']:.2f}x tput; {medp['tallymoor'] / medp['true']:.2f}x true",
        "<= 1.5x tput", yes(medp['tallymoor'] <= 1.5 * medp['tput']))

    # Cycles: one score added to a 997-score file, per cycle, stdin piped.
    def cycles_on(where, label, runs=5):
        d = tempfile.mkdtemp(prefix="cycles-", dir=where)
        keys = {n: os.path.join(d, f"keys{n}") for n in (0, a.cycles)}
        for n, p in keys.items():
            open(p, "wb").write(cycle_keys(n))
        wq = os.path.join(d, "wq.gs")
        t = {0: [], a.cycles: []}
        maxrss = 0
        for _ in range(runs):
            for n in (0, a.cycles):
                score_file(wq)
                ms, r = spawn_timed([exe], d, stdin_path=keys[n], stdout_path=os.path.join(d, "out"))
                t[n].append(ms)
                if n:
                    maxrss = r
                    check_scores(wq, n)
        score_file(wq)
        maxrss = gnu_time_maxrss([exe], d, keys[a.cycles])
        score_file(wq)
        cp, _ = interleaved({"cp": (["cp", "wq.gs", "copy.gs"], d, {})}, a.runs)
        per = (statistics.median(t[a.cycles]) - statistics.median(t[0])) / a.cycles
        out_bytes = os.path.getsize(os.path.join(d, "out"))
        shutil.rmtree(d)
        return per, cp["cp"], maxrss, out_bytes

    print(f"cycles on {tmpfs_mount} ({tmpfs_kind}) ...", file=sys.stderr)
    per, cp, cyc_rss, _ = cycles_on(work, "tmpfs")
    row(f"one score added to a 997-score file, per cycle over {a.cycles} cycles in one run, "
        f"stdin piped, stdout a file; {tmpfs_mount} ({tmpfs_kind}) (ms)",
        f"{per:.3f}", f"cp of the file {cp:.3f}", f"{per / cp:.2f}x cp", "< 2 ms", yes(per < 2.0))
    if a.disk:
        kind = fs_type(os.path.abspath(a.disk))
        perd, cpd, _, _ = cycles_on(os.path.abspath(a.disk), "disk", runs=1)
        row(f"the same on {kind[0]} ({kind[1]}, a real disk; for comparison) (ms)",
            f"{perd:.3f}", f"cp of the file {cpd:.3f}", f"{perd / cpd:.2f}x cp", "-", "-")

    # The merge at scale: one cycle per file size beside cp, and its peak memory.
    print("merge at scale ...", file=sys.stderr)
    goals = {100_000: ("<= 3x cp", lambda cycle, cp_ms: cycle <= 3 * cp_ms),
             1_000_000: ("< 60 ms", lambda cycle, cp_ms: cycle < 60)}
    for count, size, cycle, cp_ms, rss in merge_at_scale(exe, work, (997, 10_000, 100_000, 1_000_000, 1_500_000), 20):
        goal, met = goals.get(count, ("-", None))
        row(f"one cycle (merge, replacement, the listing to redirected output) on a {count:,}-score file "
            f"({size / 1e6:.1f} MB), {tmpfs_mount} (ms)", f"{cycle:.2f}", f"cp of the file {cp_ms:.3f}",
            f"{cycle / cp_ms:.1f}x cp", goal, yes(met(cycle, cp_ms)) if met else "-")
        if rss is not None and count == 1_500_000:
            limit = 2 * size / 1024 + 3 * 1024
            row(f"peak memory of that cycle on the {count:,}-score file (GNU time max RSS, MB)",
                f"{rss / 1024:.1f}", f"file {size / 1e6:.1f} MB", f"{rss * 1024 / size:.2f}x the file",
                "<= 2x the file + 3 MB", yes(rss <= limit))

    # System calls.
    trace_lines = []
    if shutil.which("strace"):
        print("system calls ...", file=sys.stderr)
        c0 = strace_counts(exe, work, 0)
        c10 = strace_counts(exe, work, 10)
        per_cycle = {k: (c10.get(k, 0) - c0.get(k, 0)) / 10 for k in set(c0) | set(c10)}
        per_cycle = {k: v for k, v in per_cycle.items() if v > 0}
        total = sum(per_cycle.values())
        top = ", ".join(f"{k} {v:g}" for k, v in sorted(per_cycle.items(), key=lambda kv: -kv[1]))
        calls, merged = strace_merge(exe, work)
        counted = {}
        for call, target, size, _ in calls:
            counted[(call, target)] = counted.get((call, target), 0) + 1
        blocks = [c for c in calls if c[0] in ("read", "write") and c[1] in ("wq.gs", "temporary")]
        sizes = sorted({int(c[2]) for c in blocks if c[2].lstrip("-").isdigit()})
        flushes = [c for c in calls if c[0] in ("fsync", "fdatasync")]
        renames = [c for c in calls if c[0].startswith("rename")]
        row("system calls per cycle (strace -f -c, 10 cycles less 0)", f"{total:g}", top, "", "-", "-")
        row("calls on wq.gs / the temporary file / the directory in one cycle (strace -f -y)", str(len(calls)),
            "; ".join(f"{k[0]}({k[1]}) {v}" for k, v in counted.items()),
            f"block sizes {sizes}; flushes {len(flushes)}; renames {len(renames)}",
            "512-byte blocks, flushes, one rename",
            yes(len(renames) == 1 and len(flushes) >= 2 and all(s <= 512 for s in sizes)))
        trace_lines = [f"{k[0]}({k[1]}){' = ' + k[2] if k[2] else ''}" + (f"  x{n}" if n > 1 else "")
                       for k, n, _ in merged]

    # Bytes through the pseudo-terminal, and the peak memory of the interactive run.
    print(f"pseudo-terminal session, {a.pty_cycles} cycles ...", file=sys.stderr)
    f = pty_figures(exe, work, a.pty_cycles)
    typed = f["typed"]
    row("bytes: help screen at start-up (full screen of text)", f["help"], "80x25 = 2000 cells", "", "-", "-")
    row("bytes: file prompt screen after clear_screen (from the help screen)", f["prompt_after_clear"],
        "", "", "-", "-")
    row("bytes: screen after clear_screen at the end of a cycle (listing to file prompt)",
        f["cycle_end_clear"], "", "", "-", "-")
    row("bytes: score entered: merge, clear_screen, first listing page", f["first_page"], "", "", "-", "-")
    pages = f["pages"]
    row("bytes: a full listing page (next 20 entries), median / max", 
        f"{statistics.median(pages):g} / {max(pages)}" if pages else "-", "", "", "-", "-")
    over = [(i + 1, b) for i, b in enumerate(typed) if b > 1]
    row("bytes per typed character at the end of a line: 200 typed one by one, mean / max",
        f"{statistics.mean(typed):.2f} / {max(typed)}", "floor 1",
        "more than 1 at characters " + ", ".join(f"{i} ({b} bytes)" for i, b in over) if over else "",
        "<= 4 (mean)", yes(statistics.mean(typed) <= 4))
    digits = f["score_digits"]
    row("bytes per typed character: the digits of a score at the score prompt, each",
        " ".join(str(x) for x in digits), "floor 1", "", "<= 4", yes(max(digits) <= 4))
    true_rss = gnu_time_maxrss(["/bin/true"], work)
    tput_rss = gnu_time_maxrss(["tput", "clear"], work)
    startup_rss = gnu_time_maxrss([exe], work)
    row(f"peak memory, interactive run in an 80x25 pty, {a.pty_cycles} cycles "
        "(VmHWM before the last key, MB)",
        f"{f['vmhwm_kb'] / 1024:.2f}",
        f"GNU time max RSS: /bin/true {true_rss / 1024:.2f}, tput clear {tput_rss / 1024:.2f}",
        f"start-up alone {startup_rss / 1024:.2f}; piped {a.cycles} cycles {cyc_rss / 1024:.2f} "
        "(GNU time)", "< 5 MB", yes(f["vmhwm_kb"] < 5 * 1024))

    # Google Benchmark figures.
    nt = gbench(os.path.join(a.build, "bench", "numtext_bench"))
    if nt:
        for arg, what in (("0", "random floats over the whole range"), ("1", "scores 1 to 10^7")):
            def ns(name):
                b = nt.get(f"{name}/{arg}")
                if not b:
                    return None
                scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[b.get("time_unit", "ns")]
                return b["real_time"] * scale
            n, s_, p, d_ = ns("BM_number_text"), ns("BM_snprintf_7G"), ns("BM_parse_number"), ns("BM_strtod")
            short, sci, fc = ns("BM_to_chars_shortest"), ns("BM_to_chars_scientific_6"), ns("BM_from_chars")
            random = arg == "0"
            if n and s_ and short and sci:
                goal = 10 if random else 8
                row(f"number_text ns/call, {what}", f"{n:.1f}",
                    f"to_chars shortest {short:.1f}; to_chars(scientific, 6) {sci:.1f}; snprintf %.7G {s_:.1f}",
                    f"{short / n:.2f}x shortest; {s_ / n:.1f}x %.7G", f"<= {goal} ns", yes(n <= goal))
            if p and d_ and fc:
                row(f"parse_number ns/call, {what}", f"{p:.1f}", f"strtod {d_:.1f}; from_chars {fc:.1f}",
                    f"{d_ / p:.2f}x strtod speed", "faster than strtod" if random else "<= 10 ns",
                    yes(p < d_ if random else p <= 10))
    else:
        row("number_text / parse_number", "numtext_bench not built", "", "", "", "")
    sb = gbench(os.path.join(a.build, "bench", "screen_bytes_bench"))
    if sb:
        for name, b in sb.items():
            counters = {k: v for k, v in b.items() if k not in (
                "name", "run_name", "run_type", "repetitions", "repetition_index", "threads",
                "iterations", "real_time", "cpu_time", "time_unit", "family_index",
                "per_family_instance_index", "aggregate_name", "label")}
            desc = ", ".join(f"{k} {v:g}" for k, v in counters.items() if isinstance(v, (int, float)))
            row(f"renderer (screen_bytes_bench) {name}", desc, "", "", "-", "-")
    shutil.rmtree(work)

    now = datetime.datetime.now().astimezone().strftime("%Y-%m-%d %H:%M %Z")
    md = [f"Measured {now} on {machine()}; work files on {tmpfs_mount} ({tmpfs_kind}); "
          f"medians of {a.runs} runs; build {os.path.abspath(a.build)} (Release).", "",
          "| Figure | Tallymoor | Anchor (same run) | Ratio | Goal | Met |",
          "|---|---|---|---|---|---|"]
    md += ["| " + " | ".join(str(x).replace("|", "/") for x in r) + " |" for r in rows]
    if trace_lines:
        md += ["", "The calls of one cycle on wq.gs, the temporary file and their directory, in order "
               "(strace -f -y; alike neighbours counted):", "", "```"] + trace_lines + ["```"]
    text = "\n".join(md) + "\n"
    print(text)
    if a.out:
        with open(a.out, "w") as fo:
            fo.write("# Benchmark figures\n\nMade by `bench/run.sh`.\n\n" + text)


if __name__ == "__main__":
    main()
