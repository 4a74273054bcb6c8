#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# install_test.sh SOURCE DISTBUILD SAMPLE: `make install` and `make uninstall`
# round trips. Into a staging folder (DESTDIR): the package's files below the
# prefix, the installed dump tool drawing through its helper, and nothing of
# ours left after uninstalling. Into a prefix of the running system (no
# DESTDIR): the desktop's caches there learn the entry and the media types,
# and forget them again.
set -uo pipefail
source "$(dirname "$0")/common.sh"
src=$1 dist=$2 sample=$3
ours() {   # PREFIX: the files below it, less the caches the desktop's tools make
    (cd "$1" && find . ! -type d | sort |
        awk '!/\/(mimeinfo|icon-theme)\.cache$/ && !(/^\.\/share\/mime\// && !/^\.\/share\/mime\/packages\//)')
}

stage="$work/stage"
run_make install DESTDIR="$stage" PREFIX=/usr/local >"$work/make.log" 2>&1 ||
    { tail -n 40 "$work/make.log" >&2; fail "make install DESTDIR failed"; }
# The package's files, less what only the package has (the lintian overrides).
[ -f "$dist/package-contents" ] || fail "no file list of the package (package.deb runs first)"
grep -v '/lintian/' "$dist/package-contents" | sed 's#^\./usr/#./#' >"$work/expected"
ours "$stage/usr/local" | diff -u "$work/expected" - || fail "make install puts other files than the package holds"
[ ! -e "$stage/usr/local/share/mime/mime.cache" ] || fail "make install DESTDIR refreshed the staged caches"
"$stage/usr/local/bin/tessery-dump" --map 320x240 "$sample" | grep -c "^	root	" >/dev/null ||
    fail "the installed tessery-dump --map does not find its helper"
run_make uninstall DESTDIR="$stage" PREFIX=/usr/local >"$work/make.log" 2>&1 ||
    { tail -n 40 "$work/make.log" >&2; fail "make uninstall DESTDIR failed"; }
left=$(find "$stage" ! -type d -o -name tessery)
[ -z "$left" ] || fail "make uninstall leaves: $left"

prefix="$work/prefix"
run_make install PREFIX="$prefix" >"$work/make.log" 2>&1 || { tail -n 40 "$work/make.log" >&2; fail "make install failed"; }
grep -q '^application/mp4=.*io\.github\.tessery\.Quillmap\.desktop' "$prefix/share/applications/mimeinfo.cache" ||
    fail "make install did not refresh the desktop entries' cache"
[ -f "$prefix/share/mime/application/mp4.xml" ] || fail "make install did not refresh the media types"
run_make uninstall PREFIX="$prefix" >"$work/make.log" 2>&1 || { tail -n 40 "$work/make.log" >&2; fail "make uninstall failed"; }
left=$(ours "$prefix")
[ -z "$left" ] || fail "make uninstall leaves: $left"
grep -q 'tessery' "$prefix/share/applications/mimeinfo.cache" && fail "make uninstall did not refresh the desktop entries' cache"
[ ! -e "$prefix/share/mime/application/mp4.xml" ] || fail "make uninstall did not refresh the media types"
echo "install: ok"
