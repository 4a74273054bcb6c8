#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# package_test.sh BUILD VERSION APPID SAMPLE: builds the Debian package of
# BUILD with CPack, checks its file list and its dependencies, unpacks it into
# a staging root, validates the desktop entry, metainfo, media types, icons and
# manual pages there, and runs the installed dump tool.
set -uo pipefail
build=$1 version=$2 appid=$3 sample=$4
work=$(mktemp -d /tmp/tessery-package-XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "package: $*" >&2; exit 1; }
sizes="16 32 48 64 128 256"

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb="$work/out/tessery_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no package $deb: $(ls "$work/out")"

# What it holds: the two programs and the desktop's files, nothing else.
{
    echo ./usr/bin/tessery
    echo ./usr/bin/tessery-dump
    echo ./usr/bin/tessery-dump-draw
    echo "./usr/share/applications/$appid.desktop"
    for n in $sizes; do echo "./usr/share/icons/hicolor/${n}x$n/apps/$appid.png"; done
    echo ./usr/share/man/man1/tessery-dump.1.gz
    echo ./usr/share/man/man1/tessery.1.gz
    echo "./usr/share/metainfo/$appid.metainfo.xml"
    echo "./usr/share/mime/packages/$appid.xml"
} | sort >"$work/expected"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort >"$work/contents"
diff -u "$work/expected" "$work/contents" || fail "the package holds other files than expected"

# Its control fields; the library dependencies come from the binaries, with versions.
dpkg -I "$deb" >"$work/info" || fail "dpkg -I cannot read the package"
[ "$(dpkg-deb -f "$deb" Package)" = tessery ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6; do
    echo "$depends" | grep -Eq "(^|, )${lib//+/\\+} \(>= [0-9]" || fail "Depends lacks $lib: $depends"
done
echo "$depends" | grep -q "fonts-wqy-microhei" || fail "Depends lacks a Chinese font: $depends"
dpkg-deb -f "$deb" Recommends | grep -q qt6-translations-l10n || fail "Recommends lacks Qt's translations"

# The staging root, as the package installs it.
root="$work/root"
dpkg-deb -x "$deb" "$root" || fail "cannot unpack"
share="$root/usr/share"
desktop-file-validate "$share/applications/$appid.desktop" || fail "desktop entry"
grep -qx 'Exec=tessery --open %F' "$share/applications/$appid.desktop" || fail "desktop entry does not open its files"
grep -qx "Icon=$appid" "$share/applications/$appid.desktop" || fail "desktop entry names another icon"
appstreamcli validate --no-net "$share/metainfo/$appid.metainfo.xml" || fail "metainfo"
appstreamcli validate-tree --no-net "$root" || fail "metainfo with the installed tree"

# The media types: the package's own file makes a database that knows them.
mkdir -p "$work/mime/packages"
cp "$share/mime/packages/$appid.xml" "$work/mime/packages/"
update-mime-database "$work/mime" || fail "update-mime-database refuses the media types"
[ -f "$work/mime/application/mp4.xml" ] || fail "no application/mp4 in the database"
grep -q ftyp "$work/mime/magic" || fail "application/mp4 is not known by its ftyp box"

for n in $sizes; do
    got=$(identify -format '%m %wx%h' "$share/icons/hicolor/${n}x$n/apps/$appid.png" 2>&1)
    [ "$got" = "PNG ${n}x$n" ] || fail "icon $n: $got"
done

for page in tessery tessery-dump; do
    warnings=$(zcat "$share/man/man1/$page.1.gz" | LC_ALL=C.UTF-8 groff -k -man -Tutf8 -ww -z 2>&1)
    [ -z "$warnings" ] || fail "manual page $page: $warnings"
    zcat "$share/man/man1/$page.1.gz" | grep -q "Tessery $version" || fail "manual page $page: no version"
done

# The installed programs carry no path back into the build tree, and the dump tool runs.
for prog in tessery tessery-dump tessery-dump-draw; do
    readelf -d "$root/usr/bin/$prog" | grep -Eq 'R(UN)?PATH' && fail "$prog keeps a library path"
done
got=$("$root/usr/bin/tessery-dump" --version) || fail "installed tessery-dump --version failed"
[ "$got" = "tessery-dump $version" ] || fail "installed tessery-dump --version: '$got'"
first=$("$root/usr/bin/tessery-dump" --tsv "$sample" | head -n 1)
rootline=$(printf '\troot\t0\t%s\t' "$(stat -c %s "$sample")")
case "$first" in "$rootline"*) ;; *) fail "installed tessery-dump does not scan: '$first'" ;; esac
# The drawing modes run in the installed tessery-dump-draw beside it.
"$root/usr/bin/tessery-dump" --map 320x240 "$sample" | grep -q "^	root	" ||
    fail "installed tessery-dump --map does not list the map"

# `cmake --install` with a prefix puts the same files below it.
cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log" >&2; fail "cmake --install"; }
(cd "$work/prefix" && find . -type f | sort) >"$work/installed"
sed 's#^\./usr/#./#' "$work/contents" | diff -u - "$work/installed" || fail "cmake --install puts other files"
echo "package: ok ($(basename "$deb"), Depends: $depends)"
