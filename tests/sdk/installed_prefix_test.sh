#!/usr/bin/env bash
# installed_prefix_test.sh SOURCE_DIR BUILD_DIR PICTURE_CHECK
#
# Installs this build into a temporary prefix and moves the prefix (so that
# nothing may depend on where it was installed), then uses only the moved
# prefix: the layout, each public header compiled alone, the package's
# version rule, the embedding example built from its installed copy with
# find_package and run headless, a one-file program built with pkg-config,
# and the programs' --help, --version and manual pages.
set -euo pipefail
src=$(realpath "$1")
build=$(realpath "$2")
picture_check=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
step() { echo "== $*"; }

# Programs run headless, with the fonts the reference images were made with.
unset DISPLAY WAYLAND_DISPLAY FREETYPE_PROPERTIES
export KELGRID_REGISTRY=$work/registry

step "install and move the prefix"
cmake --install "$build" --prefix "$work/staged" >"$work/install.log"
mv "$work/staged" "$work/sdk"
sdk=$work/sdk

for f in bin/kelgrid-host bin/kelgrid-regsvr bin/kelgrid-gallery lib/libkelplatform.so lib/libkelplatform.so.1 \
         lib/kelgrid/KELGRID.OCX lib/cmake/KelGrid/KelGridConfig.cmake lib/cmake/KelGrid/KelGridConfigVersion.cmake \
         lib/pkgconfig/kelplatform.pc include/kelgrid/platform/Com.h share/kelgrid/examples/w2.kgf \
         share/kelgrid/examples/w2-demo.kgs share/kelgrid/examples/embed/CMakeLists.txt \
         share/man/man1/kelgrid-host.1 share/man/man1/kelgrid-regsvr.1 \
         share/doc/kelgrid/README.md share/doc/kelgrid/LICENSE; do
  [ -e "$sdk/$f" ] || fail "the install lacks $f"
done
soname=$(readelf -d "$sdk/lib/libkelplatform.so" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
[ "$soname" = libkelplatform.so.1 ] || fail "SONAME is '$soname'"

step "nothing installed names the source or build tree"
if grep -rIl -e "$src" -e "$build" "$sdk"; then fail "the files above name $src or $build"; fi
for f in "$sdk"/bin/* "$sdk"/lib/libkelplatform.so.1 "$sdk"/lib/kelgrid/KELGRID.OCX; do
  runpath=$(readelf -d "$f" | sed -n 's/.*R\(UN\)\{0,1\}PATH.*\[\(.*\)\]/\2/p')
  case "$runpath" in *"$build"* | *"$src"*) fail "$f has run path $runpath" ;; esac
done

step "exactly the public headers are installed, and each compiles alone"
diff <(cd "$src/platform/include/platform" && ls *.h) <(cd "$sdk/include/kelgrid/platform" && ls) ||
  fail "installed headers differ from platform/include/platform"
ls "$sdk/include/kelgrid/platform" | xargs -P "$(nproc)" -I{} sh -c \
  'echo "#include <platform/{}>" | g++ -std=c++20 -fsyntax-only -I"$1/include/kelgrid" -x c++ - 2>&1 | sed "s|^|{}: |"' \
  _ "$sdk" >"$work/headers.log"
[ ! -s "$work/headers.log" ] || { cat "$work/headers.log" >&2; fail "installed headers do not compile alone"; }

step "the package version: any 1.x asked for is served, 0.x and 2.x are not"
for asked in 1.0:TRUE 1:TRUE 0.9:FALSE 2.0:FALSE; do
  version=${asked%%:*}
  expected=${asked##*:}
  printf 'include("%s")\nmessage("${PACKAGE_VERSION_COMPATIBLE}")\n' \
    "$sdk/lib/cmake/KelGrid/KelGridConfigVersion.cmake" >"$work/version.cmake"
  got=$(cmake -DPACKAGE_FIND_VERSION="$version" -DPACKAGE_FIND_VERSION_MAJOR="${version%%.*}" \
          -DCMAKE_SIZEOF_VOID_P=8 -P "$work/version.cmake" 2>&1)
  [ "$got" = "$expected" ] || fail "asking for KelGrid $version: compatible is '$got', expected $expected"
done

step "build the installed embedding example with find_package alone"
cp -r "$sdk/share/kelgrid/examples/embed" "$work/embed"
cmake -S "$work/embed" -B "$work/embed-build" -G Ninja -DCMAKE_PREFIX_PATH="$sdk" >"$work/embed-configure.log" ||
  { cat "$work/embed-configure.log" >&2; fail "configuring the example"; }
found=$(sed -n 's/^KelGrid_DIR:PATH=//p' "$work/embed-build/CMakeCache.txt")
[ "$found" = "$sdk/lib/cmake/KelGrid" ] || fail "find_package found KelGrid in '$found'"
cmake --build "$work/embed-build" >"$work/embed-build.log" || { cat "$work/embed-build.log" >&2; fail "building the example"; }
if grep -l -e "$src" -e "$build" "$work/embed-build/build.ninja"; then fail "the example's build names the tree"; fi

step "the example says how to register the control when it is not"
if "$work/embed-build/embed-example" --headless >"$work/out" 2>"$work/err"; then fail "ran without a registered control"; fi
grep -q "kelgrid-regsvr $sdk/lib/kelgrid/KELGRID.OCX" "$work/err" || { cat "$work/err" >&2; fail "no registration hint"; }

step "register the installed module and run the example headless"
"$sdk/bin/kelgrid-regsvr" "$sdk/lib/kelgrid/KELGRID.OCX" >/dev/null
(cd "$work" && "$work/embed-build/embed-example" --headless --screenshot "$work/embed.png" >"$work/out" 2>"$work/err") ||
  { cat "$work/err" >&2; fail "the example failed"; }
cat >"$work/expected" <<'OUT'
label: Amount of Tea (row 4) was "" is now "1.75"
row 0: "" "Item" "Amount"
row 1: "" "Coffee" "3.20"
row 2: "" "Bread" "2.45"
row 3: "" "Milk" "1.10"
row 4: "" "Tea" "1.75"
OUT
diff "$work/expected" "$work/out" || fail "the example printed something else"
"$picture_check" sdk_embed_example "$work/embed.png" || fail "the example's picture"

step "a one-file program built with pkg-config"
cat >"$work/one.cpp" <<'CPP'
// Creates the grid control by ProgID, gives it its default configuration and
// reads one of its properties.
#include <platform/Automation.h>
#include <platform/Com.h>
#include <platform/OleObject.h>

#include <cstdio>

int main() {
  OleInitialize(nullptr);
  CLSID clsid{};
  IPersistPropertyBag* persist = nullptr;
  IDispatch* grid = nullptr;
  if (FAILED(CLSIDFromProgID("KELGRID.KelGridCtrl.1", &clsid)) ||
      FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IPersistPropertyBag,
                              reinterpret_cast<void**>(&persist))) ||
      FAILED(persist->InitNew()) ||
      FAILED(persist->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&grid))))
    return 1;
  char name[] = "NumRows";
  LPOLESTR names[] = {name};
  DISPID id = 0;
  VARIANT rows;
  VariantInit(&rows);
  DISPPARAMS none{};
  if (FAILED(grid->GetIDsOfNames(GUID_NULL, names, 1, LOCALE_USER_DEFAULT, &id)) ||
      FAILED(grid->Invoke(id, GUID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, &rows, nullptr, nullptr)))
    return 1;
  std::printf("NumRows %d\n", rows.iVal);
  grid->Release();
  persist->Release();
  OleUninitialize();
  return 0;
}
CPP
export PKG_CONFIG_PATH=$sdk/lib/pkgconfig
[ "$(pkg-config --modversion kelplatform)" = 1.0 ] || fail "pkg-config --modversion kelplatform"
# shellcheck disable=SC2046
g++ -std=c++20 "$work/one.cpp" -o "$work/one" $(pkg-config --cflags --libs kelplatform) \
  -Wl,-rpath,"$(pkg-config --variable=libdir kelplatform)" || fail "building with pkg-config"
[ "$("$work/one")" = "NumRows 5" ] || fail "the pkg-config program printed '$("$work/one")'"

step "--help, --version and wrong options of the installed programs"
for program in kelgrid-host kelgrid-regsvr kelgrid-gallery; do
  exe=$sdk/bin/$program
  "$exe" --help >"$work/out" 2>"$work/err" || fail "$program --help exits $?"
  grep -q "^usage: $program" "$work/out" && [ ! -s "$work/err" ] || fail "$program --help: usage not on standard output"
  [ "$("$exe" --version)" = "$program 1.0" ] || fail "$program --version"
  set +e
  "$exe" --no-such-option >"$work/out" 2>"$work/err"
  status=$?
  set -e
  [ $status -eq 2 ] || fail "$program --no-such-option exits $status"
  grep -q "usage: $program" "$work/err" && [ ! -s "$work/out" ] || fail "$program: wrong option, usage not on standard error"
done

step "the manual pages"
for page in kelgrid-host kelgrid-regsvr; do
  MANWIDTH=80 man --warnings -l "$sdk/share/man/man1/$page.1" >"$work/man.txt" 2>"$work/man.err" || fail "man -l $page"
  [ ! -s "$work/man.err" ] || { cat "$work/man.err" >&2; fail "man warns about $page.1"; }
  grep -q "^NAME" "$work/man.txt" && grep -q "$page -" "$work/man.txt" || fail "$page.1 has no NAME line"
done
echo "ok"
