#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# package_test.sh SOURCE DISTBUILD VERSION APPID SAMPLE: `make package` into
# DISTBUILD, then the package: its file list and control fields, lintian (no
# error, no warning), the hardening of its programs, the licence and the
# changelog, and, unpacked into a staging root, the desktop entry, metainfo,
# media types, icons and manual pages checked with the desktop's own tools and
# the installed dump tool run with its helper in libexec.
set -uo pipefail
source "$(dirname "$0")/common.sh"
src=$1 dist=$2 version=$3 appid=$4 sample=$5
sizes="16 32 48 64 128 256"
natural="application/mp4;image/heif;image/heic;image/avif;video/mj2;"

rm -f "$dist"/tessery_*.deb
run_make package >"$work/make.log" 2>&1 || { tail -n 40 "$work/make.log" >&2; fail "make package failed"; }
debs=("$dist"/tessery_"$version"-*_"$(dpkg --print-architecture)".deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "not one package in $dist: $(ls "$dist")"
deb=${debs[0]}
debversion=$(dpkg-deb -f "$deb" Version)

# What it holds: the two programs, the helper, the desktop's files, the licence
# and the changelog, the lintian overrides; nothing else.
{
    echo ./usr/bin/tessery
    echo ./usr/bin/tessery-dump
    echo ./usr/libexec/tessery/tessery-dump-draw
    echo "./usr/share/applications/$appid.desktop"
    echo ./usr/share/doc/tessery/changelog.Debian.gz
    echo ./usr/share/doc/tessery/copyright
    for n in $sizes; do echo "./usr/share/icons/hicolor/${n}x$n/apps/$appid.png"; done
    echo ./usr/share/lintian/overrides/tessery
    echo ./usr/share/man/man1/tessery-dump.1.gz
    echo ./usr/share/man/man1/tessery.1.gz
    echo "./usr/share/metainfo/$appid.metainfo.xml"
    echo "./usr/share/mime/packages/$appid.xml"
} | sort >"$work/expected"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort >"$work/contents"
diff -u "$work/expected" "$work/contents" || fail "the package holds other files than expected"
cp "$work/contents" "$dist/package-contents"   # for the install test

# Its control fields; the library dependencies come from the binaries, with versions.
[ "$(dpkg-deb -f "$deb" Package)" = tessery ] || fail "package name"
case "$debversion" in "$version"-[0-9]*) ;; *) fail "package version $debversion" ;; esac
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6; do
    echo "$depends" | grep -Eq "(^|, )${lib//+/\\+} \(>= [0-9]" || fail "Depends lacks $lib: $depends"
done
echo "$depends" | grep -q "fonts-wqy-microhei" || fail "Depends lacks a Chinese font: $depends"
dpkg-deb -f "$deb" Recommends | grep -q qt6-translations-l10n || fail "Recommends lacks Qt's translations"

# lintian: no error and no warning (information and overridden tags are listed).
lintian --pedantic --display-info --show-overrides "$deb" >"$work/lintian" 2>"$work/lintian.err"
status=$?
cat "$work/lintian"
grep -E '^[EW]: ' "$work/lintian" && fail "lintian finds errors or warnings"
[ "$status" -eq 0 ] || { cat "$work/lintian.err" >&2; fail "lintian failed ($status)"; }

root="$work/root"
dpkg-deb -x "$deb" "$root" || fail "cannot unpack"
share="$root/usr/share"

# Built with Debian's flags: read-only relocations bound at start, position
# independent, fortified; no path back into the build tree.
for prog in usr/bin/tessery usr/bin/tessery-dump usr/libexec/tessery/tessery-dump-draw; do
    readelf -d "$root/$prog" >"$work/dynamic" || fail "$prog is no program"
    grep -Eq 'FLAGS.*BIND_NOW|FLAGS_1.*NOW' "$work/dynamic" || fail "$prog is not bound at start (BIND_NOW)"
    grep -Eq 'FLAGS_1.*PIE' "$work/dynamic" || fail "$prog is not position independent"
    readelf -lW "$root/$prog" | grep -c GNU_RELRO >/dev/null || fail "$prog has no read-only relocations"
    grep -Eq 'R(UN)?PATH' "$work/dynamic" && fail "$prog keeps a library path"
done
for prog in usr/bin/tessery-dump usr/libexec/tessery/tessery-dump-draw; do
    readelf --dyn-syms -W "$root/$prog" >"$work/symbols" || fail "$prog has no symbols"
    grep -q '__[a-z]*printf_chk' "$work/symbols" || fail "$prog is not fortified"
done

# The licence, machine-readable, and the changelog of this version.
copyright="$share/doc/tessery/copyright"
head -n 1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "copyright is not in the machine-readable format"
grep -qx 'License: Apache-2.0' "$copyright" || fail "copyright names no Apache-2.0 licence"
grep -q '/usr/share/common-licenses/Apache-2.0' "$copyright" || fail "copyright does not point at the licence text"
zcat "$share/doc/tessery/changelog.Debian.gz" >"$work/changelog" || fail "changelog.Debian.gz is not gzip"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$debversion" ] ||
    fail "the changelog's version is not the package's $debversion"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Source)" = tessery ] || fail "the changelog is not tessery's"

# The desktop entry: our command and icon; the natural types, no player's.
entry="$share/applications/$appid.desktop"
desktop-file-validate "$entry" || fail "desktop entry"
grep -qx 'Exec=tessery --open %F' "$entry" || fail "desktop entry does not open its files"
grep -qx "Icon=$appid" "$entry" || fail "desktop entry names another icon"
grep -qx "MimeType=$natural" "$entry" || fail "desktop entry claims other types: $(grep MimeType "$entry")"

# The metainfo: valid, both licences, every type the viewer opens.
metainfo="$share/metainfo/$appid.metainfo.xml"
appstreamcli validate --no-net "$metainfo" || fail "metainfo"
appstreamcli validate-tree --no-net "$root" || fail "metainfo with the installed tree"
grep -q '<project_license>Apache-2.0</project_license>' "$metainfo" || fail "metainfo: no project_license Apache-2.0"
grep -q '<metadata_license>CC0-1.0</metadata_license>' "$metainfo" || fail "metainfo: no metadata_license"
for t in ${natural//;/ } video/mp4 video/3gpp video/3gpp2 video/quicktime audio/mp4 audio/x-m4b; do
    grep -q "<mediatype>$t</mediatype>" "$metainfo" || fail "metainfo does not name $t"
done

for n in $sizes; do
    got=$(identify -format '%m %wx%h' "$share/icons/hicolor/${n}x$n/apps/$appid.png" 2>&1)
    [ "$got" = "PNG ${n}x$n" ] || fail "icon $n: $got"
done

for page in tessery tessery-dump; do
    warnings=$(zcat "$share/man/man1/$page.1.gz" | LC_ALL=C.UTF-8 groff -k -man -Tutf8 -ww -z 2>&1)
    [ -z "$warnings" ] || fail "manual page $page: $warnings"
    zcat "$share/man/man1/$page.1.gz" | grep -c "Tessery $version" >/dev/null || fail "manual page $page: no version"
done

# The installed dump tool runs, and its drawing modes find the helper in libexec.
got=$("$root/usr/bin/tessery-dump" --version) || fail "installed tessery-dump --version failed"
[ "$got" = "tessery-dump $version" ] || fail "installed tessery-dump --version: '$got'"
first=$("$root/usr/bin/tessery-dump" --tsv "$sample" | head -n 1)
rootline=$(printf '\troot\t0\t%s\t' "$(stat -c %s "$sample")")
case "$first" in "$rootline"*) ;; *) fail "installed tessery-dump does not scan: '$first'" ;; esac
"$root/usr/bin/tessery-dump" --map 320x240 "$sample" | grep -c "^	root	" >/dev/null ||
    fail "installed tessery-dump --map does not list the map"
(cd "$work" && "$root/usr/bin/tessery-dump" --map 320x240 "$sample" >/dev/null) ||
    fail "installed tessery-dump --map depends on the working folder"

# The media types: HEIF, AVIF and Motion JPEG 2000 stay the system's own, with
# only the brands it does not know added; other ISO media are application/mp4.
mimecheck() {   # DIR PACKAGEFILE...: a database of the system's types and those files
    mkdir -p "$1/mime/packages"
    cp /usr/share/mime/packages/freedesktop.org.xml "${@:2}" "$1/mime/packages/"
    update-mime-database "$1/mime" 2>"$1/log" || { cat "$1/log" >&2; fail "update-mime-database refuses $*"; }
}
mimecheck "$work/system"
mimecheck "$work/ours" "$share/mime/packages/$appid.xml"
diff -u "$work/system/mime/globs2" "$work/ours/mime/globs2" || fail "our media types change the system's globs"
for t in image/heif image/avif video/mj2 video/mp4 video/quicktime; do
    cmp -s "$work/system/mime/$t.xml" "$work/ours/mime/$t.xml" || fail "our media types change the system's $t"
done
[ -f "$work/ours/mime/application/mp4.xml" ] || fail "no application/mp4 in the database"
typeof() {   # DB HEAD: the type the database gives a file that starts with HEAD
    local f="$work/file-$RANDOM"
    { printf "$2"; head -c 64 /dev/zero; } >"$f"
    env -i HOME="$work" XDG_DATA_HOME="$work/none" XDG_DATA_DIRS="$1" PATH=/usr/bin:/bin \
        gio info -a standard::content-type "$f" | sed -n 's/^ *standard::content-type: //p'
}
while read -r want head; do
    got=$(typeof "$work/ours" "$head")
    [ "$got" = "$want" ] || fail "a file starting '$head' is '$got', not $want"
done <<'EOF'
image/heif \x00\x00\x00\x18ftypheic\x00\x00\x00\x00mif1heic
image/heif \x00\x00\x00\x18ftypheis\x00\x00\x00\x00mif1heis
image/heif \x00\x00\x00\x18ftyphevm\x00\x00\x00\x00msf1hevm
image/avif \x00\x00\x00\x18ftypavif\x00\x00\x00\x00mif1avif
video/mj2 \x00\x00\x00\x0cjP\x20\x20\x0d\x0a\x87\x0a\x00\x00\x00\x14ftypmjp2\x00\x00\x00\x00mjp2
video/mj2 \x00\x00\x00\x0cjP\x20\x20\x0d\x0a\x87\x0a\x00\x00\x00\x14ftypmj2s\x00\x00\x00\x00mj2s
video/mp4 \x00\x00\x00\x18ftypisom\x00\x00\x00\x00isomavc1
application/mp4 \x00\x00\x00\x18ftypdash\x00\x00\x00\x00iso6dash
EOF
echo "package: ok ($(basename "$deb"), Depends: $depends)"
