#!/bin/bash
# install_test.sh BUILD_DIR [CMAKE]: installs the build as a packager does
# (DESTDIR staging and a prefix), then checks the program folder: the game's
# files and no developer tools, stripped binaries, control libraries that
# need no metafile or SVG library, a registry that names its libraries by
# file name; then adds the dev component, moves the folder and checks that
# the control libraries load from the new place.
set -u
build=$1
cmake=${2:-cmake}
work=$(mktemp -d "${TMPDIR:-/tmp}/tnf-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix=/opt/tanif33
stage=$work/stage
folder=$stage$prefix
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

install_component() {
    DESTDIR=$stage "$cmake" --install "$build" --prefix "$prefix" "$@" > "$work/install.log" 2>&1 ||
        { cat "$work/install.log"; echo "FAIL: cmake --install $*"; exit 1; }
}

install_component
# A second install over the first (an update) leaves one line per class.
install_component

for f in tanif33 tanif33-metafile controls.reg help/index.html Archivo/Modelos.tpu \
         libTaOcxSpi.so libTaOcxPot.so libTaOcxSel.so libTaOcxBul.so; do
    [ -f "$folder/$f" ] || fail "$f is not installed"
done
ls "$folder"/Imagenes/*.jpg > /dev/null 2>&1 || fail "no pictures in Imagenes/"
for f in tanif33-tool tanif33-regocx controls.reg.lock; do
    [ -e "$folder/$f" ] && fail "$f is installed without the dev component"
done

[ "$(grep -vc '^#' "$folder/controls.reg")" = 4 ] || fail "the registry does not hold four classes"
grep -v '^#' "$folder/controls.reg" | grep -q '/' && fail "the registry holds paths: $(cat "$folder/controls.reg")"

for lib in "$folder"/libTaOcx*.so; do
    needed=$(readelf -d "$lib" | grep NEEDED)
    echo "$needed" | grep -Eiq 'wmf|emf2svg|Qt6Svg' && fail "$(basename "$lib") needs: $needed"
done

install_component --component dev
[ -x "$folder/tanif33-tool" ] || fail "the dev component installs no tanif33-tool"
[ -x "$folder/tanif33-regocx" ] || fail "the dev component installs no tanif33-regocx"

for f in "$folder"/tanif33* "$folder"/*.so; do
    sections=$(readelf -S --wide "$f")
    echo "$sections" | grep -Eq '\.symtab|\.debug_' && fail "$(basename "$f") is not stripped"
done

moved=$work/elsewhere/Tanif33
mkdir -p "$(dirname "$moved")"
mv "$folder" "$moved"
# Which files the loader opened: the four libraries, from the moved folder.
QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 LD_DEBUG=files LD_DEBUG_OUTPUT=$work/ld \
    "$moved/tanif33-tool" controls --out "$work/controls.png" > "$work/tool.log" 2>&1 ||
    { cat "$work/tool.log"; fail "tanif33-tool controls fails from the moved folder"; }
loaded=$(cat "$work"/ld.* 2>/dev/null | grep -o 'file=[^ ]*libTaOcx[A-Za-z]*\.so' | sort -u)
[ "$(echo "$loaded" | grep -c "file=$moved/libTaOcx")" = 4 ] ||
    fail "the control libraries were not loaded from the moved folder: $loaded"

[ "$failures" = 0 ] && echo "install: all checks passed"
[ "$failures" = 0 ]
