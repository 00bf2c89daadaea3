#!/usr/bin/env bash
# kelgrid-host on a 32767 x 32767 grid with 3 GB of address space: the table
# cannot be had, so the run must end with one line naming the form, the line
# of the count and "out of memory", and a non-zero status, never an abort.
# Usage: OutOfMemoryUlimit.sh HOST REGSVR MODULE SOURCE_DIR
set -u
host=$1 regsvr=$2 module=$3 src=$4
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export KELGRID_REGISTRY=$dir/registry DISPLAY= WAYLAND_DISPLAY=
"$regsvr" "$module" >/dev/null || exit 1
form=$dir/huge.kgf
sed 's/^  NumRows = 6$/  NumRows = 32767/; s/^  NumCols = 6$/  NumCols = 32767/' "$src/examples/w2.kgf" >"$form"
line=$(grep -n '^  NumCols = 32767$' "$form" | cut -d: -f1)

(ulimit -v 3000000; exec "$host" --headless "$form") >"$dir/out" 2>"$dir/err"
status=$?
errors=$(grep -v 'running headless' "$dir/err")
echo "status $status; stderr: $errors"
[ "$status" -ne 0 ] && [ "$status" -lt 128 ] || { echo "expected a plain non-zero exit"; exit 1; }
[ "$(printf '%s\n' "$errors" | wc -l)" -eq 1 ] || { echo "expected one line of error"; exit 1; }
case $errors in
  "kelgrid-host: $form:$line: "*"out of memory"*) ;;
  *) echo "expected '$form:$line: ... out of memory'"; exit 1 ;;
esac
