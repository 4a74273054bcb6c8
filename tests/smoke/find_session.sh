#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Finding in the real program under Xvfb with openbox: 编辑 → 查找 of a type
# in a fragmented film selects its first box in the tree bar (the items on the
# way opened, the tree focused); F3 goes to the
# next, leaving the first one's row unselected; a byte pattern selects the
# deepest box that holds it; 编辑 → 转到偏移 selects the box at an offset;
# 文件 → 退出 ends the program.
set -uo pipefail
source "$(dirname "$0")/session.sh" find "$0" "$@"
app=$1 textshot=$2 film=$(realpath "$3")
rowselected='#000080'   # a focused tree's selected row
tree="190x450+0+60"     # the tree bar above the bar of the boxes found, the main window at 0,0

shot() { sleep 0.7; import -window root "$work/$1.png"; }
# A dialog titled $1 shown: its window id.
dialog_of() {
    local dialog=""
    for i in $(seq 50); do
        dialog=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1)
        [ -n "$dialog" ] && break
        sleep 0.2
    done
    [ -n "$dialog" ] || fail "no dialog titled $1"
    sleep 0.4
    # As a click on it would: the window manager activates it.
    xdotool windowactivate --sync "$dialog" >/dev/null 2>&1
    sleep 0.2
    echo "$dialog"
}
# Edit → Find of text $1; $2 the key of the way to look (alt+t type, alt+b bytes).
find_text() {
    # The main window has the focus already: asking the window manager to
    # activate it again would leave Qt's idea of the active window behind
    # when the dialog comes up.
    xdotool key ctrl+f
    dialog_of 查找 >/dev/null
    # The dialog has the focus, on its text, selected.
    xdotool type --delay 5 "$1"
    xdotool key "$2"
    sleep 0.3
    # Its button 查找(&F).
    xdotool key alt+f
    for i in $(seq 25); do xdotool search --onlyvisible --name '^查找$' >/dev/null 2>&1 || break; sleep 0.2; done
    xdotool search --onlyvisible --name '^查找$' >/dev/null 2>&1 && fail "the Find dialog stayed open for $1"
}
# The rows of the tree bar: "selected" when a selected row shows, and whether
# the unselected row of text $2 shows, in shot $1.
selected_rows() { pixels "$1" "$tree" "$rowselected"; }
row_shows() { [ -n "$(find_picture "$1" "$work/$2-row.png" "$tree")" ]; }

for t in trun mfro mfra tfhd; do
    "$textshot" row "$t" "$work/$t-row.png" || fail "could not draw the reference text $t"
done

openbox >/dev/null 2>&1 &
pids+=($!)
sleep 0.5
start_viewer "$app"
open_through_dialog "$film"
wait_title "$(basename "$film")"
sleep 1
shot opened
row_shows opened trun && fail "a trun row shows before anything is looked for"

# By type: the first trun selected, the tree focused and opened down to it.
find_text trun alt+t
shot first
[ "$(selected_rows first)" -gt 100 ] || fail "Find selected no row of the tree bar"
row_shows first trun && fail "the first trun shows unselected: Find did not select it"
row_shows first tfhd || fail "the traf holding the first trun was not opened"
# F3: the next trun; the first one's row now shows unselected.
xdotool key F3
shot next
row_shows next trun || fail "F3 did not go on from the first trun"
[ "$(selected_rows next)" -gt 100 ] || fail "F3 selected no row"

# Go to offset 0: the file's first box, ftyp.
xdotool key ctrl+g
dialog_of 转到偏移 >/dev/null
xdotool type --delay 5 "0x0"
# To its OK button and press it: in a fresh Xvfb server Return does not
# always reach the edit as Return.
xdotool key Tab Tab
sleep 0.3
xdotool key space
for i in $(seq 25); do xdotool search --onlyvisible --name '^转到偏移$' >/dev/null 2>&1 || break; sleep 0.2; done
shot offset
xdotool search --onlyvisible --name '^转到偏移$' >/dev/null 2>&1 && fail "Go to offset's dialog stayed open"
row_shows offset trun || fail "Go to offset left the second trun selected"
[ "$(selected_rows offset)" -gt 100 ] || fail "Go to offset selected no row"

# By bytes: mfro's type, found in mfro (inside mfra), not in mfra.
find_text "6d 66 72 6f" alt+b
shot bytes
row_shows bytes mfro && fail "the bytes of mfro's type did not select mfro"
row_shows bytes mfra || fail "mfra is not listed above the box found"

quit_through_menu
echo "find: ok"
