#!/usr/bin/env bash
# Builds KelGrid and runs the main job. On a display it opens a real window;
# without one it runs headless and writes a screenshot.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default

demo=build/default/platform-demo
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$demo" "$@"
fi
out=${KELGRID_SCREENSHOT:-$PWD/kelgrid-demo.png}
"$demo" --headless --screenshot "$out" "$@"
