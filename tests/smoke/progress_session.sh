#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# A slow load under Xvfb with openbox, as a user meets it: a file of 2 GB
# whose every byte the viewer's own rules read (sample-size tables, a sparse
# file that takes no disk), opened through File Open. Its progress shows in
# the status bar, Escape cancels it and leaves no document; opened again, a
# click on the close box and on the File menu in the middle of the load do
# nothing, and the file opens. 文件 → 退出 ends the program.
set -uo pipefail
source "$(dirname "$0")/session.sh" progress "$0" "$@"
app=$1

# 127 sample-size boxes of 16 MiB, each with a table that fills it (zeros).
big="$work/big.3gp"
box=16777216
count=127
for i in $(seq 0 $((count - 1))); do
    printf '\001\000\000\000stsz\000\000\000\000\000\000\000\000\000\077\377\373' |
        dd of="$big" bs=1 seek=$((i * box)) conv=notrunc status=none
done
truncate -s $((count * box)) "$big"

openbox >/dev/null 2>&1 &
pids+=($!)
sleep 0.5
start_viewer "$app"
# Away from the screen's edge, so that the window manager's title bar shows.
xdotool windowmove "$wid" 100 100 windowsize "$wid" 900 700
sleep 1
# The client area on the screen (xwininfo counts the frame as it is).
X=$(xwininfo -id "$wid" | sed -n 's/.*Absolute upper-left X: *//p')
Y=$(xwininfo -id "$wid" | sed -n 's/.*Absolute upper-left Y: *//p')
WIDTH=$(xwininfo -id "$wid" | sed -n 's/.*Width: *//p')
HEIGHT=$(xwininfo -id "$wid" | sed -n 's/.*Height: *//p')
# The message pane at the left end of the status bar.
pane="240x14+$((X + 4))+$((Y + HEIGHT - 18))"
shot() { import -window root "$work/$1.png"; }
pane_shot() { import -window root -crop "$pane" +repage "$work/pane-$1.png"; }
pane_differs() {   # whether the message pane of pane shot $1 differs from that of $2
    local n
    n=$(compare -metric AE "$work/pane-$1.png" "$work/pane-$2.png" null: 2>&1 | cut -d' ' -f1)
    [ "${n%.*}" -gt 20 ] 2>/dev/null
}
wait_for_progress() {   # until the message pane no longer shows its idle text
    for i in $(seq 200); do
        pane_shot progress
        pane_differs progress idle && return 0
        sleep 0.02
    done
    return 1
}
popups() { xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | wc -l; }
pane_shot idle
windows_idle=$(popups)

# Escape in the middle of the load: no document, and the idle text again.
open_through_dialog "$big"
wait_for_progress || fail "no progress in the status bar"
shot shown
xdotool windowfocus --sync "$wid" key Escape
sleep 3
shot cancelled
pane_shot cancelled
title=$(xdotool getwindowname "$wid")
[ "$title" = Quillmap ] || fail "a document is open after Escape: '$title'"
pane_differs cancelled idle && fail "the status bar does not show its idle text after Escape"
kill -0 "$app_pid" 2>/dev/null || fail "the program ended"
echo "progress: cancelled, title '$title'"

# Again, with a click on the close box and on 文件 while it loads: it opens.
open_through_dialog "$big"
wait_for_progress || fail "no progress in the status bar the second time"
# The close box first: an open menu would take the next click for itself.
xdotool mousemove $((X + WIDTH - 10)) $((Y - 10)) click 1
xdotool mousemove $((X + 30)) $((Y + 10)) click 1
# A build with sanitizers reads it many times slower.
for i in $(seq 600); do
    case "$(xdotool getwindowname "$wid" 2>/dev/null)" in *big.3gp*) break ;; esac
    sleep 0.1
done
sleep 1
shot opened
pane_shot opened
kill -0 "$app_pid" 2>/dev/null || fail "the close box ended the program during the load"
title=$(xdotool getwindowname "$wid")
case "$title" in *big.3gp*) ;; *) fail "the file did not open: '$title'" ;; esac
[ "$(popups)" -eq "$windows_idle" ] || fail "a menu opened from a click during the load"
pane_differs opened idle && fail "the status bar does not show its idle text after the load"
echo "progress: opened, title '$title'"

quit_through_menu
[ -n "${TESSERY_SHOTS:-}" ] && cp "$work/shown.png" "$work/cancelled.png" "$work/opened.png" "$TESSERY_SHOTS/"
echo "progress: ok"
