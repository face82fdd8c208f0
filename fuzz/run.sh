#!/bin/sh
# `make fuzz`: runs every libFuzzer target of a fuzz build for a given time,
# then lists executions per second and what each target found.
#
#   sh fuzz/run.sh <build folder> <seconds per target> <targets at a time>
#
# Each target keeps its growing corpus in <build>/fuzz/corpus/<target>/
# (started from the seeds and fuzz/regressions/<target>/), its log in
# <build>/fuzz/logs/<target>.log and what it found (crash-, leak-, timeout-,
# oom- inputs) in <build>/fuzz/found/<target>/. Every target runs, on its
# seeds and its regressions when it has them and from nothing otherwise.
# Exit status 1 when a target found something new (copy the input into
# fuzz/regressions/<target>/ with the mend) or did not run: a target that
# cannot start, or that ends in error without a finding, is a failure in the
# summary.
set -eu

here=$(cd "$(dirname "$0")" && pwd)

# One target: sh fuzz/run.sh --one <build folder> <seconds> <target name>
if [ "${1:-}" = "--one" ]; then
  out="$2/fuzz"
  seconds=$3
  name=$4
  mkdir -p "$out/corpus/$name" "$out/found/$name" "$out/logs"
  # libFuzzer refuses a folder that is not there: only those that are.
  set -- "$out/corpus/$name"
  if [ -d "$out/seeds/$name" ]; then set -- "$@" "$out/seeds/$name"; fi
  if [ -d "$here/regressions/$name" ]; then set -- "$@" "$here/regressions/$name"; fi
  # -timeout: an input that takes 10 s is a hang; memory is limited to 2 GiB.
  status=0
  "$out/bin/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -close_fd_mask=3 -artifact_prefix="$out/found/$name/" "$@" \
    >"$out/logs/$name.log" 2>&1 || status=$?
  echo "$status" >"$out/logs/$name.status"
  exit 0
fi

# Absolute paths: a target works in folders of its own.
build=$(cd "$1" 2>/dev/null && pwd) || { echo "no build folder $1" >&2; exit 2; }
seconds=$2
jobs=$3
out="$build/fuzz"

case "$seconds" in '' | *[!0-9]*) echo "FUZZ_SECONDS must be a whole number of seconds" >&2; exit 2 ;; esac
case "$jobs" in '' | *[!0-9]* | 0) echo "FUZZ_JOBS must be a whole number above 0" >&2; exit 2 ;; esac
[ -d "$out/bin" ] || { echo "no fuzz targets in $out/bin: build the fuzz preset first" >&2; exit 2; }
mkdir -p "$out/corpus" "$out/logs" "$out/found"
# The targets write each input into a scratch folder (and the tools their
# header files, flushed to disk): a memory file system keeps that quick.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  TMPDIR=/dev/shm
  export TMPDIR
fi

targets=$(cd "$out/bin" && ls fuzz_* 2>/dev/null | sed 's/^fuzz_//' | sort)
[ -n "$targets" ] || { echo "no fuzz targets in $out/bin: build the fuzz preset first" >&2; exit 2; }
count=$(echo "$targets" | wc -l)
echo "fuzz: $count targets, $seconds s each, $jobs at a time"
before=$(find "$out/found" -type f | sort)
for name in $targets; do rm -f "$out/logs/$name.status"; done
echo "$targets" | xargs -P "$jobs" -n 1 sh "$0" --one "$build" "$seconds"

printf '\n%-24s %12s %10s %9s %s\n' target executions execs/s new_units found
new_total=0
failed_total=0
for name in $targets; do
  log="$out/logs/$name.log"
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" 2>/dev/null | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" 2>/dev/null | tail -1)
  units=$(sed -n 's/^stat::new_units_added: *//p' "$log" 2>/dev/null | tail -1)
  status=$(cat "$out/logs/$name.status" 2>/dev/null || echo "none")
  found=""
  for f in $(find "$out/found/$name" -type f 2>/dev/null | sort); do
    if ! echo "$before" | grep -qxF "$f"; then
      found="$found $(basename "$f")"
      new_total=$((new_total + 1))
    fi
  done
  # A finding ends the target in error; an error without one, or no
  # statistics at all, is a target that did not run.
  if [ -z "$found" ] && { [ -z "$execs" ] || [ "$status" != 0 ]; }; then
    found=" FAILED (exit status $status, see $log)"
    failed_total=$((failed_total + 1))
  fi
  printf '%-24s %12s %10s %9s %s\n' "$name" "${execs:--}" "${rate:--}" "${units:--}" "${found:- none}"
done
echo
if [ "$failed_total" -gt 0 ]; then
  echo "fuzz: $failed_total target(s) did not run; the logs are in $out/logs"
fi
if [ "$new_total" -gt 0 ]; then
  echo "fuzz: $new_total new finding(s) in $out/found; the logs are in $out/logs"
fi
if [ "$failed_total" -gt 0 ] || [ "$new_total" -gt 0 ]; then
  exit 1
fi
echo "fuzz: every target ran; no new crash, hang or leak"
