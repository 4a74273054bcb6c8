#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# defaults_test.sh DISTBUILD CACHE APPID SAMPLE: the package in a clean Debian
# root (debootstrap, kept in CACHE), installed with apt beside a player's
# desktop entry, as a desktop without defaults of its own sees it: the player
# stays the default opener of the playback types, for xdg-mime (with and
# without the entries' cache) and for GLib; we open the types that no player
# claims. The programs run there with the libraries the package depends on.
# Purging it takes all of that back. Skipped (77) where no root can be made.
set -uo pipefail
source "$(dirname "$0")/common.sh"
dist=$1 cache=$2 appid=$3 sample=$4
skip() { echo "defaults: SKIPPED: $*"; exit 77; }
ours="$appid.desktop"
playback="video/mp4 video/3gpp video/3gpp2 video/quicktime audio/mp4 audio/x-m4b"
natural="application/mp4 image/heif image/heic image/avif video/mj2"

debs=("$dist"/tessery_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "not one package in $dist (package.deb makes it)"
[ "$(id -u)" -eq 0 ] || skip "making a root and changing into it needs root"
command -v debootstrap >/dev/null || skip "no debootstrap"
unshare --mount true 2>/dev/null || skip "no mount namespace for the root's /proc"

# The root, made once: Debian's minimal system with the desktop's tools for
# entries and media types, from the mirror apt uses here.
. /etc/os-release
base="$cache/base"
if [ ! -f "$base/.made" ]; then
    rm -rf "$base"
    mkdir -p "$cache"
    mirror=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE)' 'Identifier: Packages' |
             awk -v r="$VERSION_CODENAME" '$2 == r { print $1; exit }')
    [ -n "$mirror" ] || skip "apt knows no mirror of $VERSION_CODENAME"
    debootstrap --variant=minbase --include=xdg-utils,desktop-file-utils,shared-mime-info,libglib2.0-bin \
        --keyring=/usr/share/keyrings/debian-archive-keyring.gpg "$VERSION_CODENAME" "$base" "$mirror" \
        >"$cache/debootstrap.log" 2>&1 || { tail -n 5 "$cache/debootstrap.log"; skip "debootstrap failed"; }
    touch "$base/.made"
fi
run="$cache/run"
rm -rf "$run"
cp -a "$base" "$run" || fail "cannot copy the root"
trap 'rm -rf "$work" "$run"' EXIT
cp /etc/resolv.conf "$run/etc/resolv.conf" 2>/dev/null   # for apt, if it has to fetch
inroot() {   # COMMAND...: in the root, with /proc (in a mount namespace of its own) and a bare environment
    unshare --mount --fork sh -c 'mount -t proc proc "$0/proc" && exec chroot "$0" "$@"' "$run" \
        env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LC_ALL=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"
}
default() { inroot xdg-mime query default "$1"; }
gio_default() { inroot gio mime "$1" | head -n 1 | sed -n 's/^Default application for .*: //p'; }

# A player, installed before us, with the entry a player has (and a program,
# without which GLib takes no entry).
printf '#!/bin/sh\nexit 0\n' >"$run/usr/bin/mpv" && chmod 755 "$run/usr/bin/mpv"
cat >"$run/usr/share/applications/mpv.desktop" <<EOF
[Desktop Entry]
Type=Application
Name=mpv Media Player
Exec=mpv -- %U
Categories=AudioVideo;Audio;Video;Player;
MimeType=${playback// /;};
EOF
inroot update-desktop-database -q /usr/share/applications || fail "update-desktop-database in the root"

cp "${debs[0]}" "$run/tmp/tessery.deb"
cp "$sample" "$run/tmp/sample.mp4"
install() { inroot apt-get install -y -q --no-install-recommends /tmp/tessery.deb >>"$work/apt.log" 2>&1; }
if ! install && ! { inroot apt-get update -q >>"$work/apt.log" 2>&1 && install; }; then
    tail -n 20 "$work/apt.log" >&2
    grep -Eq 'Failed to fetch|Temporary failure resolving|Could not (resolve|connect)' "$work/apt.log" &&
        skip "apt cannot reach the mirror for the package's dependencies"
    fail "apt cannot install the package in a clean root"
fi

grep -q "^application/mp4=.*$ours" "$run/usr/share/applications/mimeinfo.cache" ||
    fail "installing did not update the entries' cache"
[ -f "$run/usr/share/mime/application/mp4.xml" ] || fail "installing did not update the media types"
check_defaults() {   # HOW: the player's types stay the player's, ours are ours
    local t got
    for t in $playback; do
        got=$(default "$t"); [ "$got" = mpv.desktop ] || fail "$1: xdg-mime gives $t to '$got', not the player"
    done
    for t in $natural; do
        got=$(default "$t"); [ "$got" = "$ours" ] || fail "$1: xdg-mime gives $t to '$got', not us"
    done
}
check_defaults "with the cache"
for t in video/mp4 audio/mp4 video/quicktime; do
    got=$(gio_default "$t"); [ "$got" = mpv.desktop ] || fail "GLib gives $t to '$got', not the player"
done
got=$(gio_default application/mp4); [ "$got" = "$ours" ] || fail "GLib gives application/mp4 to '$got', not us"
# A desktop without the cache reads the entries themselves.
mv "$run/usr/share/applications/mimeinfo.cache" "$work/"
check_defaults "without the cache"
mv "$work/mimeinfo.cache" "$run/usr/share/applications/"

# The package's dependencies are all its programs need.
missing=$(inroot sh -c 'ldd /usr/bin/tessery /usr/bin/tessery-dump /usr/libexec/tessery/tessery-dump-draw' | grep 'not found')
[ -z "$missing" ] || fail "libraries missing in a clean root: $missing"
inroot tessery-dump --map 320x240 /tmp/sample.mp4 | grep -c "^	root	" >/dev/null || fail "tessery-dump --map in a clean root"

# Where it cannot learn its own folder (no /proc), the dump tool says so; it
# never runs a tessery-dump-draw from the working folder.
printf '#!/bin/sh\necho planted\n' >"$run/tmp/tessery-dump-draw" && chmod 755 "$run/tmp/tessery-dump-draw"
got=$(chroot "$run" env -i PATH=/usr/bin:/bin sh -c 'cd /tmp && tessery-dump --map 320x240 sample.mp4' 2>&1)
[ $? -eq 1 ] && [ "$got" = "tessery-dump: tessery-dump-draw: cannot find our own folder" ] ||
    fail "without /proc, tessery-dump --map: '$got'"

inroot dpkg --purge tessery >>"$work/apt.log" 2>&1 || fail "dpkg --purge"
got=$(default application/mp4); [ -z "$got" ] || fail "after purging, xdg-mime gives application/mp4 to '$got'"
[ "$(default video/mp4)" = mpv.desktop ] || fail "after purging, the player lost video/mp4"
[ ! -e "$run/usr/share/mime/application/mp4.xml" ] || fail "after purging, application/mp4 is still known"
for d in usr/libexec/tessery usr/share/doc/tessery; do [ ! -e "$run/$d" ] || fail "after purging, /$d is left"; done
echo "defaults: ok"
