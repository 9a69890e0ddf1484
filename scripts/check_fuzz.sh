#!/usr/bin/env bash
# Fuzzes every target of fuzz/targets.h for SECONDS (default 120) on all cores: the four run at
# once, each in libFuzzer's fork mode over its share of the cores, from the committed corpus
# and every input that once found a fault. Prints each target's totals and fails on any
# finding, which it copies to fuzz/regressions/TARGET/ (commit it: the tests replay it).
#   bash scripts/check_fuzz.sh [SECONDS]
# With --merge instead of SECONDS, merges what a run found into fuzz/corpus (-merge=1 keeps
# only inputs that add coverage).
set -euo pipefail
cd "$(dirname "$0")/.."
targets=(conversion differential picture_file deflate)
CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DBORVALE_FUZZ=ON -DBORVALE_BUILD_TESTS=OFF \
  -DBORVALE_BUILD_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build-fuzz

options() {  # the options every run of target $1 shares
  echo -timeout=30 -rss_limit_mb=2048 -max_len=4096
  # A note of hostile lines takes a hundred times a plain one: the conversion target chooses the
  # inputs it mutates by their speed as well, and leaves the slow lines' paths to the
  # differential target. A feature seen 32 times is no longer rare (255 by default): the list of
  # rare ones, searched for every feature of every run, stays short.
  if [ "$1" = conversion ]; then
    echo -dict=fuzz/borvale.dict -entropic_scale_per_exec_time=1 \
      -entropic_feature_frequency_threshold=32
  fi
}

if [ "${1:-}" = --merge ]; then
  for target in "${targets[@]}"; do
    mkdir -p "build-fuzz/corpus/$target"
    # shellcheck disable=SC2046
    ./build-fuzz/"${target}_fuzzer" -merge=1 $(options "$target") "fuzz/corpus/$target" \
      "build-fuzz/corpus/$target"
  done
  exit 0
fi

# Fork mode keeps each job's inputs and features in files under TMPDIR, made and deleted by the
# thousand: on a disk, making them was a tenth of the fuzzers' time. In memory when there is
# room, gone when the script ends.
if [ -z "${TMPDIR:-}" ] && [ -w /dev/shm ] &&
  [ "$(df -Pk /dev/shm | awk 'NR == 2 { print $4 }')" -ge 1048576 ]; then
  TMPDIR=$(mktemp -d /dev/shm/borvale-fuzz.XXXXXX)
  export TMPDIR
  trap 'rm -rf "$TMPDIR"' EXIT
fi

seconds=${1:-120}
cores=$(nproc)
jobs=$(( cores / ${#targets[@]} > 0 ? cores / ${#targets[@]} : 1 ))
pids=()
for target in "${targets[@]}"; do
  mkdir -p "build-fuzz/corpus/$target" "build-fuzz/artifacts/$target" "fuzz/regressions/$target"
  # shellcheck disable=SC2046
  ./build-fuzz/"${target}_fuzzer" -fork="$jobs" -max_total_time="$seconds" \
    -print_final_stats=1 -artifact_prefix="build-fuzz/artifacts/$target/" $(options "$target") \
    "build-fuzz/corpus/$target" "fuzz/corpus/$target" "fuzz/regressions/$target" \
    $(if [ "$target" = conversion ]; then echo examples; fi) \
    > "build-fuzz/$target.log" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
  target=${targets[$i]}
  status=0
  wait "${pids[$i]}" || status=$?
  # The fork mode's last report: "#EXECUTIONS: cov: ... time: ELAPSEDs job: ...". The run
  # outlasts SECONDS by its last jobs' ends: the rate is over the time the report gives.
  last=$(grep -E '^#[0-9]+:' "build-fuzz/$target.log" | tail -n 1 || true)
  executions=$(echo "$last" | sed -E 's/^#([0-9]+):.*/\1/')
  elapsed=$(echo "$last" | sed -nE 's/.* time: ([0-9]+)s.*/\1/p')
  elapsed=$(( ${elapsed:-0} > 0 ? ${elapsed:-0} : seconds ))
  echo "$target: ${executions:-0} executions in ${elapsed} s on $jobs cores" \
    "($(( ${executions:-0} / elapsed / jobs )) a second a core); last report: $last"
  findings=$(find "build-fuzz/artifacts/$target" -type f)
  if [ "$status" -ne 0 ] || [ -n "$findings" ]; then
    failed=1
    echo "$target found a fault:" >&2
    tail -n 40 "build-fuzz/$target.log" >&2
    for finding in $findings; do
      cp "$finding" "fuzz/regressions/$target/"
      echo "kept as fuzz/regressions/$target/$(basename "$finding")" >&2
    done
  fi
done
exit "$failed"
