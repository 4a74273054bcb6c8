#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The other box rules in the real program under Xvfb with openbox. With a box
# selected and expanded in the tree bar and the details bar showing it,
# 查看 → 按标准结构解析 scans the file again: the details bar goes empty, the
# tree bar lists the new tree and goes on working. The file deleted, the way
# back fails with a message and the window says which rules its tree still
# follows, the bars still showing it. Then the document closes, and
# 文件 → 退出 ends the program with status 0.
set -uo pipefail
source "$(dirname "$0")/session.sh" rescan "$0" "$@"
app=$1
sample="$work/film.3gp"   # a copy: it is deleted on the way
cp "$2" "$sample" || fail "cannot copy the sample"
header='#BEDCFF'   # the hex pane's highlight of a box's header

shot() { import -window root "$work/$1.png"; }
# The width of the header's highlight in screenshot $1: 0 when no box shows.
highlight() {
    local w
    read -r w _ <<<"$(convert "$work/$1.png" -fill black +opaque "$header" -format '%@' info: 2>/dev/null | tr 'x+' '  ')"
    echo "${w:-0}"
}
# A screenshot $1 taken until the details bar shows a box ($2 = shown) or none.
shot_until() {
    for ((k = 0; k < 25; k++)); do
        sleep 0.2
        shot "$1"
        if [ "$2" = shown ]; then [ "$(highlight "$1")" -gt 0 ] && return 0; else [ "$(highlight "$1")" = 0 ] && return 0; fi
    done
    return 1
}
title() { xdotool getwindowname "$wid" 2>/dev/null; }
switch_rules() {
    xdotool windowactivate --sync "$wid" key alt+v
    sleep 0.4
    xdotool key i
}
# In the tree bar: moov expanded, its trak selected and expanded (root, ftyp, moov, mvhd, trak).
select_trak() {
    xdotool mousemove --window "$wid" 60 114 click 1
    sleep 0.3
    xdotool key Home Down Down Right Down Down Right
}

openbox >/dev/null 2>&1 &
pids+=($!)
sleep 0.5
start_viewer "$app"
open_through_dialog "$sample"
poll 10 title_is "Quillmap - film.3gp" || fail "the sample did not open: $(title)"
sleep 1
select_trak
shot_until selected shown || fail "the details bar shows no box"

echo "rescan: the standard rules with the trak selected"
switch_rules
shot_until switched none || fail "the details bar still shows a box of the old tree"
visible '^Tessery$' && fail "the switch showed a message"
title_is "Quillmap - film.3gp" || fail "the title is $(title)"
select_trak
shot_until again shown || fail "the tree bar does not work on the new tree"

echo "rescan: the file deleted, back to the own rules"
rm -f "$sample"
switch_rules
poll 10 visible '^Tessery$' || fail "no message for the file that is gone"
for try in 1 2 3; do
    xdotool windowactivate --sync "$(xdotool search --onlyvisible --name '^Tessery$' | head -1)" key Return 2>/dev/null
    poll 3 eval '! visible "^Tessery$"' && break
done
visible '^Tessery$' && fail "the message box did not close"
poll 5 title_is "Quillmap - film.3gp（仍按标准结构解析）" || fail "the title does not say which rules: $(title)"
shot failed
[ "$(highlight failed)" -gt 0 ] || fail "the details bar lost the box of the tree that stayed"

echo "rescan: the document closes"
xdotool windowactivate --sync "$wid" key ctrl+F4
poll 10 title_is "Quillmap" || fail "the document did not close: $(title)"
shot_until closed none || fail "the details bar shows a box of a closed document"

quit_through_menu
echo "rescan: ok"
