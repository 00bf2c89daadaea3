#!/usr/bin/env bash
# Runs every fuzz target for SECONDS each on its seed corpus and the inputs
# of past faults; fails on the first crash, leak or timeout (the input that
# did it is kept in the work folder and named in the output).
#
#   tests/fuzz/run.sh SECONDS [BUILD_DIR] [TARGET...]
#
# BUILD_DIR defaults to build/fuzz, else build/asan (the presets that build
# the libFuzzer targets). New inputs found go to BUILD_DIR/fuzz-work, never
# into the tree.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:?usage: tests/fuzz/run.sh SECONDS [BUILD_DIR] [TARGET...]}
build=${2:-}
if [ -z "$build" ]; then
  if [ -d build/fuzz/fuzz ]; then build=build/fuzz; else build=build/asan; fi
fi
shift $(( $# >= 2 ? 2 : $# ))
bin="$build/fuzz"
[ -d "$bin" ] || { echo "no fuzz targets in $bin: build the fuzz or asan preset first" >&2; exit 2; }
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for t in "$bin"/fuzz_*; do targets+=("$(basename "$t" | sed 's/^fuzz_//')"); done
fi

work="$build/fuzz-work"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
status=0
for t in "${targets[@]}"; do
  mkdir -p "$work/corpus/$t" "$work/artifacts"
  inputs=("$work/corpus/$t" "tests/fuzz/corpus/$t")
  [ -d "tests/fuzz/regressions/$t" ] && inputs+=("tests/fuzz/regressions/$t")
  echo "== $t: $seconds s" >&2
  if ! "$bin/fuzz_$t" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 -print_final_stats=1 \
      -artifact_prefix="$work/artifacts/$t-" "${inputs[@]}" 2> "$work/$t.log"; then
    tail -n 60 "$work/$t.log" >&2
    echo "== $t FAILED (log: $work/$t.log)" >&2
    status=1
    continue
  fi
  grep -E "^stat::number_of_executed_units|^Done" "$work/$t.log" >&2 || true
done
exit $status
