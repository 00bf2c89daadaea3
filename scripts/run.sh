#!/usr/bin/env bash
# Builds KelGrid, registers the control module and opens the W-2 wage form.
# On a display it opens a real window; without one it runs headless, fills in
# a wage line by script, prints the values it reads back as JSON and writes a
# screenshot, saying where.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default

bin=build/default
"$bin/kelgrid-regsvr" "$bin/lib/KELGRID.OCX" >/dev/null
form=examples/w2.kgf
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$bin/kelgrid-host" "$@" "$form"
fi
out=${KELGRID_SCREENSHOT:-$PWD/kelgrid-w2.png}
"$bin/kelgrid-host" --headless --script examples/w2-demo.kgs --screenshot "$out" "$@" "$form"
echo "kelgrid-host: the W-2 form is in $out" >&2
