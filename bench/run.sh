#!/usr/bin/env bash
# Builds Tallymoor in release mode with the benchmarks and prints the table of figures, each
# beside its anchor measured in the same run; the table also goes to bench/results.md.
#
#   bench/run.sh [--runs N] [--cycles N] [--pty-cycles N] [--disk DIR]
#
# BUILD_DIR (default build-release-bench), TMPFS (default /dev/shm) and DISK (a directory on a real
# disk for the same cycles with real flushes; default the build directory) may be set. Needs cmake,
# a C++20 compiler, Google Benchmark, python3; strace and GNU time when installed.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(dirname "$here")
build=${BUILD_DIR:-$root/build-release-bench}
tmpfs=${TMPFS:-/dev/shm}

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTALLYMOOR_BENCH=ON -DTALLYMOOR_TESTS=OFF \
  >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null

python3 "$here/figures.py" "$build" --tmpfs "$tmpfs" --disk "${DISK:-$build}" --out "$here/results.md" "$@"
