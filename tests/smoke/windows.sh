#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Document windows and dialogs under a real window manager (openbox in an Xvfb
# server of its own): Window -> Cascade keeps the windows large, a maximised
# window's caption merges into the main title, Ctrl+F6 and Ctrl+F4 move and
# close, and the About box opens centred on the main window.
set -uo pipefail
source "$(dirname "$0")/session.sh" windows "$0" "$@"
app=$1
samples=$2

openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
sleep 1
start_viewer "$app"
viewer=${pids[-1]}

title() { xdotool getwindowname "$wid"; }
wait_title() {   # wait_title PATTERN
    for i in $(seq 50); do case "$(title)" in $1) return 0 ;; esac; sleep 0.1; done
    return 1
}
open_file() {    # File Open as a user does it: Ctrl+O, the name, Return
    xdotool windowactivate --sync "$wid" key ctrl+o
    local dialog
    dialog=$(timeout 10 xdotool search --sync --onlyvisible --name '^打开$' | head -1)
    [ -n "$dialog" ] || fail "File Open showed no dialog"
    sleep 0.5
    xdotool windowfocus --sync "$dialog" type --delay 5 "$1"
    # A first Return may only take the completion that the name field offers.
    for i in 1 2 3; do
        xdotool key Return
        wait_title "Quillmap - $(basename "$1")" && return 0
    done
    fail "title '$(title)' does not name $(basename "$1")"
}
# The active caption in the work area (right of the tree bar, left of the
# details bar, below the tool bar): the box of its colour, without the small
# blue bits of icons. Sets CW, CH (0 when there is none), CX, CY (its middle,
# in the main window).
area_x=210 area_y=60 area_w=$((WIDTH - 220 - 370))
area="${area_w}x$((HEIGHT - 120))+$area_x+$area_y"
caption_box() {
    import -window root "$work/shot.png"
    local box
    box=$(convert "$work/shot.png" -crop "$area" +repage -fuzz 6% -fill red -opaque '#318FCA' \
        -fill black +opaque red -fill white -opaque red -morphology Erode Rectangle:25x3 \
        -format '%@' info: 2>/dev/null)
    [[ "$box" =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || { CW=0; CH=0; return; }
    CW=${BASH_REMATCH[1]} CH=${BASH_REMATCH[2]}
    CX=$((area_x + BASH_REMATCH[3] + CW / 2)) CY=$((area_y + BASH_REMATCH[4] + CH / 2))
    echo "windows: active caption ${CW}x${CH} around $CX,$CY"
}

for f in h263_amr.3gp mpeg4_aac.mp4 h263_aac.3gp; do open_file "$samples/$f"; done
sleep 0.5

# Cascade: the active window's caption is as wide as a useful window, not a title-bar stub.
xdotool key --window "$wid" alt+w
sleep 0.5
xdotool key c
sleep 1
caption_box
[ "$CW" -gt $((area_w / 2)) ] || fail "cascaded, the active window is only $CW pixels wide"
import -window root "$work/cascade.png"

# Maximise it by a double click on its caption: the caption leaves the work area, the title names the file.
xdotool mousemove --window "$wid" "$CX" "$CY" click --repeat 2 --delay 80 1
sleep 1
caption_box
echo "windows: maximised, title '$(title)'"
[ "$CH" -eq 0 ] || fail "a maximised window still shows its caption in the work area"
[ "$(title)" = "Quillmap - h263_aac.3gp" ] || fail "maximised, the title is '$(title)'"

# Ctrl+F6 moves to the next window, which takes the maximised place; Ctrl+F4 closes it.
xdotool key --window "$wid" ctrl+F6
wait_title "Quillmap - h263_amr.3gp" || fail "Ctrl+F6 left the title '$(title)'"
caption_box
[ "$CH" -eq 0 ] || fail "the next window is not maximised"
xdotool key --window "$wid" ctrl+F4
wait_title "Quillmap - mpeg4_aac.mp4" || fail "Ctrl+F4 left the title '$(title)'"
echo "windows: Ctrl+F6 and Ctrl+F4 ok, title '$(title)'"

# The About box opens centred on the main window.
xdotool key --window "$wid" alt+h
sleep 0.5
xdotool key a
about=$(timeout 10 xdotool search --sync --onlyvisible --name '^关于 Quillmap$' | head -1)
[ -n "$about" ] || fail "no About box"
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$about" | sed 's/^/ABOUT_/')"
dx=$((ABOUT_X + ABOUT_WIDTH / 2 - X - WIDTH / 2))
dy=$((ABOUT_Y + ABOUT_HEIGHT / 2 - Y - HEIGHT / 2))
echo "windows: About box at ${ABOUT_X},${ABOUT_Y} ${ABOUT_WIDTH}x${ABOUT_HEIGHT}, off the middle by $dx,$dy"
[ "${dx#-}" -le 30 ] && [ "${dy#-}" -le 30 ] || fail "the About box is not centred on the main window"
import -window root "$work/about.png"
xdotool key Return
sleep 0.5

# Quit through File -> Exit.
xdotool key --window "$wid" alt+f
sleep 0.5
xdotool key x
for i in $(seq 50); do kill -0 "$viewer" 2>/dev/null || break; sleep 0.1; done
kill -0 "$viewer" 2>/dev/null && fail "File -> Exit did not end the program"
echo "windows: ok"
