#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# What the checks found, in the real program under Xvfb with openbox: a film
# whose sound track's mdhd says timescale 0 (tessery-dump --check: exit 3)
# opened through File Open; 查看 → 问题 shows the bar below, filled, its
# finding marked by a red icon, and the picture outlines the mdhd in red;
# a click on the finding selects the mdhd and highlights its timescale in
# the details bar; 文件 → 退出 ends it.
set -uo pipefail
source "$(dirname "$0")/session.sh" problems "$0" "$@"
app=$1 dump=$2 sample=$3
red='#E60000' field='#FFC85A'   # an error's outline and icon; a chosen field's bytes

count() {   # pixels of colour $2 in the region $3 (WxH+X+Y) of screenshot $1
    convert "$1" -crop "$3" +repage -fill black +opaque "$2" -fill white -opaque "$2" -format '%[fx:mean*w*h]' info:
}
shot() { sleep 0.5; import -window root "$work/$1.png"; }

# The sound track's mdhd (version 0) at 983: its timescale 20 bytes in.
film="$work/timescale0.mp4"
cp "$sample" "$film"
[ "$(dd if="$film" bs=1 skip=987 count=4 status=none)" = mdhd ] || fail "the sample's second mdhd is not at 983"
printf '\000\000\000\000' | dd of="$film" bs=1 seek=1003 conv=notrunc status=none
"$dump" --check "$film" >"$work/check.txt"
[ $? -eq 3 ] || fail "tessery-dump --check does not exit 3 on the crafted film: $(cat "$work/check.txt")"
grep -q $'^error\tmedia.timescale-zero\tmoov/trak\\[1\\]/mdia/mdhd\t' "$work/check.txt" ||
    fail "the crafted film's error is not on its mdhd: $(cat "$work/check.txt")"

openbox >/dev/null 2>&1 &
pids+=($!)
sleep 0.5
start_viewer "$app"
open_through_dialog "$film"
wait_title timescale0
sleep 1
shot opened
# The picture: the whole film, its mdhd outlined in red in the document window.
n=$(count "$work/opened.png" "$red" "${WIDTH}x${HEIGHT}+$X+$Y")
echo "problems: $n red pixels with the bar hidden"
[ "${n%.*}" -gt 20 ] || fail "no red outline in the picture"

xdotool windowfocus --sync "$wid" key alt+v
sleep 0.4
xdotool key p
shot bar
read -r iw ih ix iy <<<"$(bounds bar "${WIDTH}x$((HEIGHT / 3))+$X+$((Y + HEIGHT * 2 / 3))" "$red")"
echo "problems: icon ${iw}x$ih at $ix,$iy in the lower third"
[ "${iw:-0}" -gt 4 ] && [ "$iw" -le 14 ] && [ "$ih" -le 14 ] || fail "the problems bar shows no error icon below"
iy=$((Y + HEIGHT * 2 / 3 + iy))
ix=$((X + ix))
read -r w _ _ _ <<<"$(bounds bar "${WIDTH}x$HEIGHT+$X+$Y" "$field")"
[ "$w" = 0 ] || fail "a field is highlighted before any finding is chosen"

# A click on the finding: the mdhd selected, its timescale's 4 bytes highlighted.
xdotool mousemove $((ix + 40)) $((iy + ih / 2)) click 1
shot chosen
read -r fw fh fx fy <<<"$(bounds chosen "${WIDTH}x$HEIGHT+$X+$Y" "$field")"
fx=$((X + fx))
echo "problems: field highlight ${fw}x$fh at $fx,$fy"
[ "$fw" -gt 0 ] || fail "choosing the finding highlights no field's bytes"
[ "$fx" -gt $((X + WIDTH / 2)) ] || fail "the highlighted bytes are not in the details bar at the right"
[ "$fh" -lt 30 ] || fail "the timescale's 4 bytes are not one row"
"$dump" --iso --path moov/trak[1]/mdia/mdhd "$film" | head -1 | grep -q 'mdhd  offset 983' || fail "the dump tool lost the mdhd"

quit_through_menu
echo "problems: ok"
