#!/usr/bin/env bash
# Builds KelGrid and runs the whole test suite. `scripts/test.sh asan` runs it
# under the address and undefined-behaviour sanitizers instead.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}

scripts/deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset" -j "$(nproc)"
