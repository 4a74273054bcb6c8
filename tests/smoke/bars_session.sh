#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# A desktop session with the real program: Xvfb (a server of its own) and
# openbox, driven with xdotool as a user would. It opens a sample through
# File Open, chooses boxes in the tree bar, edits a note in place and closes
# the document from the File menu meanwhile, floats and docks the tree bar,
# cancels a move of it with Escape, starts an edge drag and switches windows
# with Alt+Tab, closes the bar and brings it back from the View menu, and
# quits through 文件 → 退出. The program must end with status 0 and, in a
# sanitizer build, without a report.
set -uo pipefail
source "$(dirname "$0")/session.sh" bars-session "$0" "$@"
app=$1
sample=$2
apppid=""
# Stops the program too, should the script end before it did.
trap 'kill $apppid 2>/dev/null; cleanup' EXIT
report() {
    [ -f "$work/app.log" ] && sed 's/^/session: app: /' "$work/app.log" >&2
    fail "$@"
}
step() { echo "session: $*"; }

not_active() { [ "$(xdotool getactivewindow 2>/dev/null)" != "$wid" ]; }
alive() { kill -0 "$apppid" 2>/dev/null; }

shot() { import -window root "$work/$1.png"; }
# The workspace colour: the first x of it on screen row $1, or the first y in
# screen column $1.
workspace='#ABABAB'
first_x() { shot probe && convert "$work/probe.png" -crop "2000x1+0+$1" txt:- | awk -v c="$workspace" '$0 ~ c { split($1, a, ","); print a[1]; exit }'; }
first_y() { shot probe && convert "$work/probe.png" -crop "1x2000+$1+0" txt:- | awk -v c="$workspace" '$0 ~ c { split($1, a, "[,:]"); print a[2]; exit }'; }
# Pixels of other colours than the workspace's in the 5 x 4 pixels at $1 - 2, $2.
foreign() { shot probe && convert "$work/probe.png" -crop "5x4+$(($1 - 2))+$2" txt:- | grep -vc -e "$workspace" -e '^#'; }
# Pixels that differ between two shots within a region WxH+X+Y.
changed() { compare -metric AE -crop "$3" "$work/$1.png" "$work/$2.png" null: 2>&1 | cut -d' ' -f1 | cut -d. -f1; }
bar_edge_at() { [ "$(first_x "$probe_y")" = "$1" ]; }
bar_gone() { local x; x=$(first_x "$probe_y"); [ -n "$x" ] && [ "$x" -lt $((ws_left - 100)) ]; }
line_at() { [ "$(foreign "$1" "$2")" -gt 0 ]; }
no_line_at() { [ "$(foreign "$1" "$2")" -eq 0 ]; }
differs_from() { shot now && [ "$(changed "$1" now "$2")" -gt "${3:-20}" ] 2>/dev/null; }

# A menu item by its mnemonics, with the main window active. The program
# takes the keys in order, so the second finds the menu that the first opened.
menu() {
    xdotool windowactivate --sync "$wid"
    xdotool key "alt+$1" key "$2"
}
is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
# A dialog answered with Return until it goes (the first key may come before
# the dialog takes the focus).
accept() {
    local dlg
    dlg=$(window_of "$1")
    for try in 1 2 3; do
        xdotool windowactivate --sync "$dlg" key Return 2>/dev/null
        poll 3 hidden "$1" && return 0
    done
    return 1
}

# The window manager, started again should it end before it took over.
for try in 1 2; do
    openbox --sm-disable >>"$work/openbox.log" 2>&1 &
    wmpid=$!
    pids+=($wmpid)
    poll 30 wm_ready && break
    kill -0 "$wmpid" 2>/dev/null && state="still running" || state="gone"
    sed 's/^/session: openbox: /' "$work/openbox.log" >&2
    [ "$try" = 2 ] && report "openbox did not start ($state)"
    kill "$wmpid" 2>/dev/null
done

TESSERY_SETTINGS_DIR="$work/settings" QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME= \
    "$app" >"$work/app.log" 2>&1 &
apppid=$!
wid=$(timeout 30 xdotool search --sync --onlyvisible --name '^Quillmap$' | head -1)
[ -n "$wid" ] || report "no main window titled Quillmap"
xdotool windowmove --sync "$wid" 20 40 windowsize --sync "$wid" 1200 800
X=20
Y=40
# The workspace shows right of the docked tree bar: where it begins is the
# bar's edge. Rows near the bottom stay clear of the document windows.
probe_y=$((Y + 740))
ws_left=""
for i in $(seq 100); do
    ws_left=$(first_x "$probe_y")
    [ -n "$ws_left" ] && [ "$ws_left" -gt $((X + 100)) ] && break
    sleep 0.2
done
ws_top=$(first_y $((ws_left + 100)))   # left of the details bar
[ -n "$ws_left" ] && [ -n "$ws_top" ] || report "no workspace beside the tree bar"
step "workspace from x $ws_left, y $ws_top"
# The bar's window ends 2 pixels (the workspace's edge) before the workspace
# and begins 2 above it; its sizing edge is its last 5 pixels but one.
edge_x=$((ws_left - 6))
close_x=$((ws_left - 18))
grip_y=$((ws_top + 6))
grip_x=$((X + 50))
row() { echo $((ws_top + 21 + 16 * $1)); }   # the tree's rows: root, then its children
shot start

step "File Open"
menu f o
poll 20 visible '^打开$' || report "File Open showed no dialog"
dlg=$(window_of '^打开$')
xdotool windowactivate "$dlg"
poll 10 is_active "$dlg" || report "File Open did not take the focus"
xdotool type --delay 5 "$sample"
xdotool key Return
name=$(basename "$sample")
poll 20 title_has "$name" || report "title '$(xdotool getwindowname "$wid")' does not name $name"
map="500x300+$((ws_left + 40))+$((ws_top + 60))"
poll 20 differs_from start "$map" 1000 || report "the box map did not appear"
shot opened

step "double clicks in the tree bar"
xdotool mousemove $((X + 55)) "$(row 2)" click --repeat 2 --delay 80 1
poll 10 differs_from opened "$map" 1000 || report "a double click on moov did not change the map"
shot moov
xdotool mousemove $((X + 35)) "$(row 0)" click --repeat 2 --delay 80 1
poll 10 differs_from moov "$map" 1000 || report "a double click on root did not change the map"

step "a note in place, and File → 关闭 meanwhile"
shot before_note
menu e n
poll 20 visible '^插入对象$' || report "the insert dialog did not show"
accept '^插入对象$' || report "the insert dialog did not close"
menubar="400x20+$X+$((Y + 2))"
poll 20 differs_from before_note "$menubar" 50 || report "no in-place menu"
menu f c
poll 20 title_is Quillmap || report "the document did not close"
alive || report "the program ended closing the document"

step "float and dock the bar"
xdotool mousemove "$grip_x" "$grip_y" click --repeat 2 --delay 80 1
poll 20 visible '^数据浏览条$' || report "a double click on the gripper did not float the bar"
read -r FX FY < <(abs_pos "$(window_of '^数据浏览条$')")
xdotool mousemove $((FX + 40)) $((FY + 11)) click --repeat 2 --delay 80 1
poll 20 hidden '^数据浏览条$' || report "a double click on the caption did not dock the bar"
poll 20 bar_edge_at "$ws_left" || report "the bar did not come back to its place"

step "Escape cancels a move by the gripper"
xdotool windowactivate --sync "$wid"
xdotool mousemove "$grip_x" "$grip_y" mousedown 1
xdotool mousemove $((X + 300)) $((Y + 300))
xdotool mousemove $((X + 600)) $((Y + 400))
xdotool key Escape
xdotool mouseup 1
poll 10 bar_edge_at "$ws_left" || report "the move went on after Escape"
visible '^数据浏览条$' && report "the move went on after Escape: the bar floats"

step "an edge drag and Alt+Tab"
xmessage -geometry +1050+600 "另一个窗口" >/dev/null 2>&1 &
pids+=($!)
poll 20 visible '^xmessage$' || report "no second window"
xdotool windowactivate --sync "$wid"
xdotool mousemove "$edge_x" "$probe_y" mousedown 1
xdotool mousemove $((edge_x + 30)) "$probe_y"
xdotool mousemove $((edge_x + 60)) "$probe_y"
# The drag line over the workspace.
poll 10 line_at $((edge_x + 60)) $((probe_y - 100)) || report "no drag line"
xdotool key alt+Tab
poll 10 not_active || report "Alt+Tab did not switch windows"
xdotool mouseup 1
poll 10 no_line_at $((edge_x + 60)) $((probe_y - 100)) || report "the drag line stayed"
poll 10 bar_edge_at "$ws_left" || report "the drag went on after Alt+Tab: the bar's edge is at $(first_x "$probe_y")"

step "the close box, and the View menu brings the bar back"
xdotool windowactivate --sync "$wid"
xdotool mousemove "$close_x" "$grip_y" click 1
poll 20 bar_gone || report "the close box did not hide the bar"
menu v b
poll 20 visible '^数据浏览条$' || report "the View menu did not bring the bar back"

step "文件 → 退出"
menu f x
for i in $(seq 300); do alive || break; sleep 0.1; done
alive && report "the program did not end"
wait "$apppid"
status=$?
apppid=""
[ "$status" -eq 0 ] || report "the program ended with status $status"
if grep -qE "AddressSanitizer|LeakSanitizer|runtime error" "$work/app.log"; then report "a sanitizer report"; fi
echo "session: ok"
