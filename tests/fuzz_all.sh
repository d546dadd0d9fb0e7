#!/usr/bin/env bash
# Builds the libFuzzer targets with clang under AddressSanitizer and UndefinedBehaviorSanitizer
# and runs each from its seed corpus for a bounded time, all at once.
#   tests/fuzz_all.sh [SECONDS]    (60 by default; the README gives a long run)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
root=$PWD

CXX=clang++ cmake -S . -B build-fuzz -DTALLYMOOR_FUZZ=ON -DTALLYMOOR_TESTS=OFF >/dev/null
cmake --build build-fuzz -j "$(nproc)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pids=()
targets=()
for seeds in fuzz/corpus/*/; do
  name=$(basename "$seeds")
  mkdir -p "$work/$name"
  # New inputs go to the scratch copy; the seeds in the tree stay as they are.
  (cd "$work" && "$root/build-fuzz/fuzz/${name}_fuzz" -max_total_time="$seconds" -timeout=10 \
     -rss_limit_mb=2048 -print_final_stats=1 "$work/$name" "$root/$seeds" >"$work/$name.log" 2>&1) &
  pids+=($!)
  targets+=("$name")
done
failed=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    echo "fuzz ${targets[$i]}: ok ($(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$work/${targets[$i]}.log" | grep -o '[0-9]*$') runs)"
  else
    echo "fuzz ${targets[$i]}: FAILED" >&2
    tail -40 "$work/${targets[$i]}.log" >&2
    failed=1
  fi
done
exit $failed
