#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The byte map and File → Compare in the real program under Xvfb with openbox:
# 查看 → 按字节比例 turns a film's picture (by the standard's rules) into its byte map (mostly mdat's
# payload, its header and the boxes before it), where a click on mdat selects
# it in the tree bar and shows it in the details bar and resting over it
# shows a tip, kept over a restart and
# switched back; 文件 → 比较 of a film and the same film with one field
# patched shows the changed box coloured in both byte maps and marked in both
# trees, and a click on it in one map selects it in both trees; 文件 → 退出
# ends the program.
set -uo pipefail
source "$(dirname "$0")/session.sh" bytemap "$0" "$@"
app=$1 textshot=$2
film=$(realpath "$3") patched=$(realpath "$4")
payload='#CDDEF0' header='#7A8AA0' changed='#FFB040' selected='#005AFF'
hexheader='#BEDCFF' rowselected='#000080'   # the hex pane's header bytes, a tree's selected row

shot() { sleep 0.7; import -window root "$work/$1.png"; }
menu() {
    xdotool windowactivate --sync "$wid"
    xdotool key "alt+$1"
    sleep 0.4
    xdotool key "$2"
    sleep 0.5
}

"$textshot" row "mvhd [不同]" "$work/mvhd-row.png" && "$textshot" row "moov [内有不同]" "$work/moov-row.png" &&
    "$textshot" row "mdat" "$work/mdat-row.png" ||
    fail "could not draw the reference texts"

openbox >/dev/null 2>&1 &
pids+=($!)
sleep 0.5
start_viewer "$app"
open_through_dialog "$film"
wait_title "$(basename "$film")"
sleep 1
# The document window: what lies between the bars, below the tool bar.
area="500x500+300+150"
shot specified
[ "$(pixels specified "$area" "$payload")" -eq 0 ] || fail "the specified picture shows the byte map's colours"

# The standard's rules read mdat as media, not boxes. 查看 → 按字节比例: the
# byte map, mostly mdat's payload, with headers drawn apart.
menu v i
sleep 1
menu v y
shot bytes
n=$(pixels bytes "$area" "$payload")
echo "bytemap: $n of 250000 pixels are payload"
[ "$n" -gt 100000 ] || fail "the byte map does not show mdat's payload"
[ "$(pixels bytes 1200x800+0+0 "$header")" -gt 0 ] || fail "the byte map shows no header bytes"

# A click on mdat's payload selects mdat in the tree bar (its row highlighted)
# and shows it in the details bar (its header's bytes highlighted there).
[ "$(pixels bytes 300x700+900+60 "$hexheader")" -eq 0 ] || fail "the details bar shows a box before any click"
xdotool mousemove 550 400 click 1
shot clicked-view
[ "$(pixels clicked-view 300x700+900+60 "$hexheader")" -gt 0 ] || fail "a click in the picture shows no details"
# The tree bar shows its selection when it has the focus (F6).
[ -n "$(find_picture clicked-view "$work/mdat-row.png" "190x700+0+60")" ] || fail "the tree bar does not list mdat"
xdotool key F6
shot tree-focused
[ -z "$(find_picture tree-focused "$work/mdat-row.png" "190x700+0+60")" ] || fail "mdat's row is not selected"
read -r sw sh sx sy <<<"$(bounds tree-focused 190x700+0+60 "$rowselected")"
echo "bytemap: the selected row ${sw}x$sh at $sx,$sy"
[ "${sw:-0}" -gt 20 ] && [ "$sy" -gt 40 ] && [ "$sy" -lt 60 ] || fail "a click in the picture did not select mdat's row"

# Resting over the picture shows a tip (its yellow background).
tipcolour='#FFFFDC'
[ "$(pixels tree-focused 1200x800+0+0 "$tipcolour")" -eq 0 ] || fail "a tip shows before the mouse rests on the picture"
xdotool mousemove 500 420 sleep 0.3 mousemove 502 422
sleep 2
shot tip
[ "$(pixels tip 1200x800+0+0 "$tipcolour")" -gt 1000 ] || fail "no tip over the picture"

# Kept over a restart.
quit_through_menu
start_viewer "$app"
open_through_dialog "$film"
wait_title "$(basename "$film")"
shot restarted
[ "$(pixels restarted "$area" "$payload")" -gt 100000 ] || fail "the byte map was not kept over a restart"
menu v y
shot switched
[ "$(pixels switched "$area" "$payload")" -eq 0 ] || fail "查看 → 按字节比例 did not switch back"

# 文件 → 比较(&C) of the main window's own menu (the document window closed
# first, Ctrl+F4): the patched pair side by side.
xdotool windowactivate --sync "$wid" key ctrl+F4
sleep 1
menu f c
pick "比较：选择第一个文件" "$film"
pick "比较：选择第二个文件" "$patched"
# The window is no X window of its own: wait for its pictures.
for i in $(seq 20); do
    shot compare
    [ "$(pixels compare "330x390+210+355" "$changed")" -gt 0 ] && break
done
# The compare window fills the room between the bars: each half's map shows
# the changed box (mvhd) in the changed colour.
read -r lw lh lx ly <<<"$(bounds compare "330x390+210+355" "$changed")"
read -r rw rh rx ry <<<"$(bounds compare "330x390+555+355" "$changed")"
echo "bytemap: changed ${lw}x$lh at $lx,$ly and ${rw}x$rh at $rx,$ry"
[ "${lw:-0}" -gt 0 ] && [ "${rw:-0}" -gt 0 ] || fail "the changed box is not coloured in both maps"
# A click on it in the first map selects it in both: the selection's ring
# shows in both maps, and both trees show mvhd, marked, below moov, marked.
xdotool mousemove $((210 + lx + lw / 2)) $((355 + ly + lh / 2)) click 1
shot clicked
[ "$(pixels clicked "330x390+210+355" "$selected")" -gt 0 ] || fail "the chosen box is not ringed in the first map"
[ "$(pixels clicked "330x390+555+355" "$selected")" -gt 0 ] || fail "its match is not ringed in the second map"
# Both trees show moov marked above mvhd, chosen; Up to moov, and both
# show mvhd marked.
xdotool key Up
shot trees
for half in "330x255+210+92" "330x255+555+92"; do
    [ -n "$(find_picture clicked "$work/moov-row.png" "$half")" ] || fail "a tree does not show moov marked ($half)"
    [ -n "$(find_picture trees "$work/mvhd-row.png" "$half")" ] || fail "a tree does not show mvhd marked ($half)"
done
quit_through_menu
echo "bytemap: ok"
