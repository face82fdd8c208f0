#!/bin/sh
# The summary and exit status of `make fuzz` (fuzz/run.sh), on a build folder
# of stub targets, one per case:
#   seeded    has a seed folder and a regression folder: both are given
#   unseeded  has neither: it runs from its empty corpus, no missing folder
#   crashes   writes a crash- input: a finding
#   errs      ends in error without a finding: a failure
#   broken    cannot start (not executable): a failure
# Each stub fails as libFuzzer does when a folder it is given is missing.
#
#   sh fuzz/run_sh_test.sh <fuzz/run.sh>
set -eu
script=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/korvane-fuzz-run-XXXXXX")
trap 'rm -rf "$work"' EXIT
fuzz="$work/build/fuzz"
mkdir -p "$fuzz/bin" "$fuzz/seeds/seeded"
# run.sh looks for regressions beside itself: a copy of it with its own.
mkdir -p "$work/src/regressions/seeded"
cp "$script" "$work/src/run.sh"

stub() {
  cat >"$fuzz/bin/fuzz_$1" <<STUB
#!/bin/sh
for a in "\$@"; do
  case "\$a" in
    -artifact_prefix=*) prefix=\${a#-artifact_prefix=} ;;
    -*) ;;
    *) [ -d "\$a" ] || { echo "ERROR: The required directory \"\$a\" does not exist"; exit 1; } ;;
  esac
done
echo "folders: \$*"
$2
STUB
  chmod +x "$fuzz/bin/fuzz_$1"
}
stats='printf "stat::number_of_executed_units: 1000\nstat::average_exec_per_sec:     500\nstat::new_units_added:          4\n"'
stub seeded "$stats"
stub unseeded "$stats"
stub crashes 'echo x >"${prefix}crash-1"; exit 77'
stub errs "$stats; exit 1"
printf '#!/bin/sh\nexit 0\n' >"$fuzz/bin/fuzz_broken"

status=0
sh "$work/src/run.sh" "$work/build" 1 2 >"$work/summary" 2>&1 || status=$?

failures=0
expect() {  # <what> <pattern of the summary>
  if ! grep -q -- "$2" "$work/summary"; then
    echo "FAILED: $1 (no line matching: $2)"
    failures=$((failures + 1))
  fi
}
expect "a seeded target runs with its statistics" '^seeded  *1000  *500  *4  *none$'
expect "a target without seeds still runs" '^unseeded  *1000  *500  *4  *none$'
expect "a finding is listed" '^crashes .* crash-1$'
expect "an error without a finding is a failure" '^errs .* FAILED (exit status 1'
expect "a target that cannot start is a failure" '^broken .* FAILED (exit status 126'
expect "the failures are counted" '2 target(s) did not run'
if ! grep -q "folders: .*corpus/seeded $fuzz/seeds/seeded $work/src/regressions/seeded" \
    "$fuzz/logs/seeded.log"; then
  echo "FAILED: the seeded target is given its corpus, seeds and regressions"
  failures=$((failures + 1))
fi
if [ "$status" -ne 1 ]; then
  echo "FAILED: exit status $status, not 1"
  failures=$((failures + 1))
fi
if [ "$failures" -gt 0 ]; then
  cat "$work/summary"
  exit 1
fi
echo "fuzz/run.sh: every case as expected"
