#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# A newcomer's first hour, in a desktop session (Xvfb and openbox) driven by
# xdotool: File Open of a film that ffmpeg tagged shows a document window
# over all the room the bars leave; F6 takes the focus into the tree bar and
# the arrow keys walk down to the ©too item; ©too shows as ©too in the tree
# bar and in the picture (found on the screen as the program's own drawing of
# that text draws it, and not as its code-page 936 reading); Escape cancels
# an edge drag with the old size back; a file that cannot be opened gets its
# message box over the main window; the tree bar floated and the details bar
# hidden come back so after a restart, and the main window where it was.
set -uo pipefail
source "$(dirname "$0")/session.sh" firsthour "$0" "$@"
app=$1
textshot=$2

geometry() { xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }'; }
shot() { import -window root "$work/$1.png"; }
workspace='#ABABAB'
# Pixels of the workspace's colour in the region WxH+X+Y of shot $1.
workspace_pixels() { pixels "$1" "$2" "$workspace"; }
# First and last x of the workspace's colour on screen row $2 of shot $1.
workspace_span() {
    convert "$work/$1.png" -crop "2000x1+0+$2" txt:- |
        awk -v c="$workspace" '$0 ~ c { split($1, a, ","); if (first == "") first = a[1]; last = a[1] } END { print first, last }'
}
# The first x past the white of the tree bar's tree on screen row $2 of shot $1 (from x $3).
tree_end() {
    convert "$work/$1.png" -crop "800x1+$3+$2" txt:- |
        awk '$1 != "#" && $0 !~ /#FFFFFF/ { split($1, a, ","); print a[1] + '"$3"'; exit }'
}
menu() {
    xdotool windowactivate --sync "$wid"
    xdotool key "alt+$1" key "$2"
}
start() {
    TESSERY_SETTINGS_DIR="$work/settings" QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME= "$app" >"$work/app.log" 2>&1 &
    app_pid=$!
    pids+=($app_pid)
    wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Quillmap$' | head -1)
    [ -n "$wid" ] || fail "no main window titled Quillmap"
}
quit() {
    local status
    menu f x
    for i in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$app_pid" 2>/dev/null && fail "文件 → 退出 did not end the program"
    wait "$app_pid"
    status=$?
    [ "$status" -eq 0 ] || fail "exit status $status: $(cat "$work/app.log")"
}
step() { echo "firsthour: $*"; }

for try in 1 2; do
    openbox --sm-disable >>"$work/openbox.log" 2>&1 &
    pids+=($!)
    poll 30 wm_ready && break
done
wm_ready || fail "openbox did not start"

# A film as ffmpeg tags it: moov/udta/meta/ilst/©too/data.
film="$work/tagged.mp4"
python3 - "$film" <<'PY'
import struct, sys
def box(t, p=b''): return struct.pack('>I', 8 + len(p)) + t + p
def full(t, v, f, p=b''): return box(t, bytes([v]) + f.to_bytes(3, 'big') + p)
data = full(b'data', 0, 1, b'\0\0\0\0' + b'Lavf60.3.100')
meta = full(b'meta', 0, 0, full(b'hdlr', 0, 0, b'\0' * 4 + b'mdirappl' + b'\0' * 9) + box(b'ilst', box(b'\xa9too', data)))
moov = box(b'moov', full(b'mvhd', 0, 0, b'\0' * 8 + struct.pack('>II', 1000, 0) + b'\0' * 80) + box(b'udta', meta))
open(sys.argv[1], 'wb').write(box(b'ftyp', b'isom\0\0\2\0isomiso2mp41') + moov + box(b'mdat', b'\0' * 16))
PY
"$textshot" row "©too" "$work/row-right.png" && "$textshot" row "﹖oo" "$work/row-wrong.png" &&
    "$textshot" label "©too" "$work/label-right.png" && "$textshot" label "﹖oo" "$work/label-wrong.png" ||
    fail "could not draw the reference texts"

start
xdotool windowmove --sync "$wid" 40 40 windowsize --sync "$wid" 1200 820
sleep 1
read -r X Y W H < <(geometry "$wid")
probe_y=$((Y + H - 60))
shot empty
read -r ws_left ws_right < <(workspace_span empty "$probe_y")
[ -n "$ws_left" ] && [ -n "$ws_right" ] || fail "no workspace between the bars"
ws_top=$(convert "$work/empty.png" -crop "1x2000+$((ws_left + 20))+0" txt:- |
    awk -v c="$workspace" '$0 ~ c { split($1, a, "[,:]"); print a[2]; exit }')
step "the room: x $ws_left to $ws_right, from y $ws_top"
room="$((ws_right - ws_left - 3))x$((probe_y - ws_top - 3))+$((ws_left + 2))+$((ws_top + 2))"

step "File Open of a tagged film: one window over all the room"
open_through_dialog "$film"
poll 20 title_has tagged.mp4 || fail "title '$(xdotool getwindowname "$wid")' does not name the film"
sleep 1
shot opened
left=$(workspace_pixels opened "$room")
[ "$left" -eq 0 ] || fail "the document window leaves $left pixels of the room uncovered"

step "F6 into the tree bar, the arrows down to ©too"
xdotool windowactivate --sync "$wid"
xdotool mousemove $((X + W - 5)) $((Y + H - 5))   # away from the tree's hot rows
xdotool key F6
sleep 0.3
# root, ftyp, moov; open it, into mvhd, udta; open, meta; open, hdlr, ilst; open, ©too; open, data.
for k in Down Down Down Right Right Down Right Right Right Right Down Right Right Right Right; do
    xdotool key "$k"
    sleep 0.05
done
sleep 0.5
shot walked
tree="$((ws_left - X - 10))x$((H - 120))+$((X + 2))+$ws_top"
[ -n "$(find_picture walked "$work/row-right.png" "$tree")" ] ||
    fail "the tree bar shows no ©too: F6 and the arrows did not get there, or the type is not read as a code"
[ -z "$(find_picture walked "$work/row-wrong.png" "$tree")" ] || fail "the tree bar reads ©too as code page 936"
picture="$((ws_right - ws_left))x$((probe_y - ws_top))+$ws_left+$ws_top"
[ -n "$(find_picture walked "$work/label-right.png" "$picture")" ] || fail "the picture shows no ©too label"
[ -z "$(find_picture walked "$work/label-wrong.png" "$picture")" ] || fail "the picture reads ©too as code page 936"

step "Escape cancels an edge drag of the tree bar"
edge_x=$((ws_left - 6))
tree_before=$(tree_end walked "$probe_y" $((X + 20)))
[ -n "$tree_before" ] || fail "no end of the tree on row $probe_y"
xdotool mousemove "$edge_x" "$probe_y" mousedown 1
xdotool mousemove $((edge_x + 40)) "$probe_y"
xdotool mousemove $((edge_x + 80)) "$probe_y"
sleep 0.3
xdotool key Escape
sleep 0.2
xdotool mousemove $((edge_x + 90)) "$probe_y"
xdotool mouseup 1
sleep 0.5
shot escaped
tree_after=$(tree_end escaped "$probe_y" $((X + 20)))
[ "$tree_after" = "$tree_before" ] || fail "after Escape the tree ends at x ${tree_after:-?}, not $tree_before"
# The document window still covers all of the room.
[ "$(workspace_pixels escaped "$room")" -eq 0 ] || fail "after Escape the room changed"

step "a message box over the main window"
mkfifo "$work/pipe.mp4"
open_through_dialog "$work/pipe.mp4"
poll 20 visible '^Tessery$' || fail "no message box for a pipe"
read -r MX MY MW MH < <(geometry "$(window_of '^Tessery$')")
dx=$(((MX + MW / 2) - (X + W / 2))); dy=$(((MY + MH / 2) - (Y + H / 2)))
step "message box at $MX,$MY ${MW}x$MH, its middle $dx,$dy from the main window's"
[ "${dx#-}" -le 40 ] && [ "${dy#-}" -le 60 ] || fail "the message box is not over the main window"
# The first key may come before the box takes the focus.
for try in 1 2 3; do
    xdotool windowactivate --sync "$(window_of '^Tessery$')" key Return 2>/dev/null
    poll 3 hidden '^Tessery$' && break
done
hidden '^Tessery$' || fail "the message box did not close"

step "float the tree bar, hide the details bar, quit"
xdotool windowactivate --sync "$wid"
xdotool mousemove $((X + 40)) $((ws_top + 6)) click --repeat 2 --delay 80 1
poll 20 visible '^数据浏览条$' || fail "a double click on the gripper did not float the bar"
bar=$(window_of '^数据浏览条$')
xdotool windowmove --sync "$bar" $((X + 300)) $((Y + 300))
sleep 0.5
read -r BX BY < <(abs_pos "$bar")
menu v d
sleep 0.5
quit

step "started again: the same layout"
start
sleep 1
read -r X2 Y2 W2 H2 < <(geometry "$wid")
[ "$W2" = "$W" ] && [ "$H2" = "$H" ] || fail "the main window came back ${W2}x$H2, not ${W}x$H"
[ "${X2}" -ge $((X - 30)) ] && [ "$X2" -le $((X + 30)) ] && [ "$Y2" -ge $((Y - 30)) ] && [ "$Y2" -le $((Y + 30)) ] ||
    fail "the main window came back at $X2,$Y2, not $X,$Y"
poll 20 visible '^数据浏览条$' || fail "the tree bar does not float again"
read -r BX2 BY2 < <(abs_pos "$(window_of '^数据浏览条$')")
[ "${BX2}" -ge $((BX - 30)) ] && [ "$BX2" -le $((BX + 30)) ] && [ "$BY2" -ge $((BY - 30)) ] && [ "$BY2" -le $((BY + 30)) ] ||
    fail "the tree bar floats at $BX2,$BY2, not $BX,$BY"
shot restarted
# The details bar stays hidden: the workspace reaches the main window's right edge.
read -r _ ws_right2 < <(workspace_span restarted "$probe_y")
[ -n "$ws_right2" ] && [ "$ws_right2" -gt $((X2 + W2 - 20)) ] || fail "the details bar shows again (workspace to x ${ws_right2:-?})"
quit
