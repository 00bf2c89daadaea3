#!/usr/bin/env bash
# debian_package_test.sh BUILD_DIR
#
# Makes the Debian packages of this build with `cpack -G DEB` (kelgrid and
# kelgrid-dev) and checks their fields and file lists. As root it then
# installs them with dpkg -i, registers the installed module into a
# temporary registry with the installed kelgrid-regsvr, runs the installed
# kelgrid-host headless on the installed W-2 example, builds the installed
# embedding example against /usr, removes both with dpkg -r and checks that
# none of their files is left. Not as root it says that it skipped the
# install.
set -euo pipefail
build=$(realpath "$1")

work=$(mktemp -d)
installed=0
cleanup() {
  if [ $installed -eq 1 ]; then dpkg --purge kelgrid-dev kelgrid >/dev/null 2>&1 || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
step() { echo "== $*"; }
unset DISPLAY WAYLAND_DISPLAY

step "cpack -G DEB"
(cd "$build" && cpack -G DEB -B "$work/cpack" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; fail "cpack"; }
runtime=$work/cpack/kelgrid_1.0_amd64.deb
development=$work/cpack/kelgrid-dev_1.0_amd64.deb
[ -f "$runtime" ] && [ -f "$development" ] || { ls "$work/cpack" >&2; fail "cpack made other packages"; }

# has_depends DEB PACKAGE...: the package's Depends names each PACKAGE.
has_depends() {
  local deb=$1
  shift
  local names
  names=$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | awk '{print $1}')
  for package in "$@"; do
    grep -qxF "$package" <<<"$names" || fail "$(basename "$deb"): Depends lacks $package ($(dpkg-deb -f "$deb" Depends))"
  done
}
# has_files DEB PATH...: the package holds each PATH.
has_files() {
  local deb=$1
  shift
  dpkg-deb -c "$deb" | awk '{print $6}' >"$work/list"
  for f in "$@"; do grep -qxF "$f" "$work/list" || fail "$(basename "$deb") lacks $f"; done
}

step "the packages' fields"
for deb in "$runtime" "$development"; do
  [ "$(dpkg-deb -f "$deb" Version)" = 1.0 ] || fail "$(basename "$deb"): Version $(dpkg-deb -f "$deb" Version)"
  echo "$(dpkg-deb -f "$deb" Package): Depends: $(dpkg-deb -f "$deb" Depends)"
done
# The fonts by name; the libraries as dpkg-shlibdeps found them.
has_depends "$runtime" fonts-dejavu-core fonts-liberation2 libsdl2-2.0-0 libfreetype6 libfontconfig1 libpng16-16 \
  libc6 libstdc++6
has_depends "$development" kelgrid libsdl2-dev libfreetype-dev libfontconfig-dev libpng-dev

step "the packages' files: all under /usr, nothing for a user's home"
has_files "$runtime" ./usr/bin/kelgrid-host ./usr/bin/kelgrid-regsvr ./usr/bin/kelgrid-gallery \
  ./usr/lib/libkelplatform.so.1 ./usr/lib/kelgrid/KELGRID.OCX ./usr/share/kelgrid/examples/w2.kgf \
  ./usr/share/man/man1/kelgrid-host.1 ./usr/share/man/man1/kelgrid-regsvr.1 ./usr/share/doc/kelgrid/LICENSE
has_files "$development" ./usr/include/kelgrid/platform/Com.h ./usr/lib/libkelplatform.so \
  ./usr/lib/cmake/KelGrid/KelGridConfig.cmake ./usr/lib/pkgconfig/kelplatform.pc \
  ./usr/share/kelgrid/examples/embed/CMakeLists.txt
: >"$work/files"
for deb in "$runtime" "$development"; do
  dpkg-deb -c "$deb" | awk '{print $6}' >>"$work/files"
  rm -rf "$work/control"
  dpkg-deb -e "$deb" "$work/control"
  if grep -nE 'HOME|/home|/root|~|regsvr|registry|/etc' "$work"/control/post* "$work"/control/pre* 2>/dev/null; then
    fail "a maintainer script of $(basename "$deb") reaches beyond the package's files"
  fi
done
if grep -v '^\./usr/' "$work/files"; then fail "the files above are not under /usr"; fi

if [ "$(id -u)" -ne 0 ]; then
  echo "SKIPPED the install: not root (checked the packages' fields and file lists with dpkg-deb only)"
  exit 0
fi

# One package test at a time on this machine, and dpkg waits for apt.
exec 9>/tmp/kelgrid-debian-package-test.lock
flock -w 600 9 || fail "another package test holds the lock"
if dpkg-query -W -f='${Status}\n' kelgrid kelgrid-dev 2>/dev/null | grep -q 'ok installed'; then
  echo "SKIPPED the install: kelgrid is installed on this machine already, and it is left alone"
  exit 0
fi
dpkg_waiting() {
  local out
  for _ in $(seq 90); do
    if out=$(dpkg "$@" 2>&1); then return 0; fi
    grep -qi 'lock' <<<"$out" || break
    sleep 2
  done
  echo "$out" >&2
  return 1
}

step "dpkg -i"
installed=1
dpkg_waiting -i "$runtime" "$development" || fail "dpkg -i"

step "the installed kelgrid-regsvr registers into a temporary registry"
export KELGRID_REGISTRY=$work/registry
/usr/bin/kelgrid-regsvr /usr/lib/kelgrid/KELGRID.OCX || fail "kelgrid-regsvr"
[ -n "$(ls -A "$KELGRID_REGISTRY")" ] || fail "nothing was registered in $KELGRID_REGISTRY"

step "the installed kelgrid-host runs the installed W-2 example headless"
/usr/bin/kelgrid-host --headless --script /usr/share/kelgrid/examples/w2-demo.kgs --screenshot "$work/w2.png" \
  /usr/share/kelgrid/examples/w2.kgf >"$work/out" 2>"$work/err" || { cat "$work/err" >&2; fail "kelgrid-host"; }
cat >"$work/expected" <<'OUT'
"Acme Tools, Inc."
"48,250.00"
"Spouse  "
"D"
"Yes"
2
6
OUT
diff "$work/expected" "$work/out" || fail "kelgrid-host printed something else"
[ "$(head -c 8 "$work/w2.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "no PNG written"
/usr/bin/kelgrid-host --version | grep -qx 'kelgrid-host 1.0' || fail "kelgrid-host --version"
MANWIDTH=80 man -l /usr/share/man/man1/kelgrid-regsvr.1 | grep -q 'kelgrid-regsvr - ' || fail "man -l kelgrid-regsvr.1"

step "the installed embedding example builds against /usr and runs"
cp -r /usr/share/kelgrid/examples/embed "$work/embed"
cmake -S "$work/embed" -B "$work/embed-build" -G Ninja >"$work/embed.log" 2>&1 &&
  cmake --build "$work/embed-build" >>"$work/embed.log" 2>&1 || { cat "$work/embed.log" >&2; fail "building the example"; }
[ "$(sed -n 's/^KelGrid_DIR:PATH=//p' "$work/embed-build/CMakeCache.txt")" = /usr/lib/cmake/KelGrid ] ||
  fail "find_package did not find the installed package"
"$work/embed-build/embed-example" --headless >"$work/out" 2>"$work/err" || { cat "$work/err" >&2; fail "embed-example"; }
grep -qx 'row 4: "" "Tea" "1.75"' "$work/out" || { cat "$work/out" >&2; fail "embed-example printed something else"; }

step "dpkg -r leaves none of the packages' files"
dpkg_waiting -r kelgrid-dev kelgrid || fail "dpkg -r"
installed=0
while read -r f; do
  path=${f#.}
  [ -d "$path" ] && [ ! -L "$path" ] && continue
  if [ -e "$path" ] || [ -L "$path" ]; then fail "$path is still there"; fi
done <"$work/files"
for d in /usr/lib/kelgrid /usr/include/kelgrid /usr/share/kelgrid /usr/share/doc/kelgrid /usr/lib/cmake/KelGrid; do
  [ ! -e "$d" ] || fail "$d is still there"
done
# dpkg keeps its own record of kelgrid's ldconfig script until the purge.
dpkg --purge kelgrid >/dev/null
if dpkg-query -W -f='${Status}\n' kelgrid kelgrid-dev 2>/dev/null | grep -q installed; then
  fail "dpkg still lists kelgrid"
fi
echo "ok"
