# SPDX-License-Identifier: Apache-2.0
# The start of a session check, sourced by the scripts beside it:
#   source "$(dirname "$0")/session.sh" NAME "$0" "$@"
# The script runs again inside an Xvfb server of its own (with_xvfb.sh); then
# it has a work folder ($work, kept when TESSERY_KEEP is set), the processes
# that are stopped at its end ($pids) and fail MESSAGE, which keeps a
# screenshot and ends it; the user's ways through File Open and 文件 → 退出;
# and what shots of the screen in $work show.
session_name=$1
session_script=$2
shift 2
if [ -z "${DISPLAY:-}" ] || [ -z "${TESSERY_IN_XVFB:-}" ]; then
    TESSERY_IN_XVFB=1 exec bash "$(dirname "$session_script")/with_xvfb.sh" bash "$session_script" "$@"
fi
work=$(mktemp -d "/tmp/tessery-$session_name-XXXXXX")
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
    wait 2>/dev/null
    [ -n "${TESSERY_KEEP:-}" ] || rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "$session_name: $*" >&2; import -window root "$work/fail.png" 2>/dev/null; exit 1; }

# start_viewer APP: the viewer with settings of its own and Qt's own dialogs
# (whatever the desktop), its main window placed at 0,0 as 1200x800; sets
# app_pid, wid and the window's X, Y, WIDTH, HEIGHT.
start_viewer() {
    TESSERY_SETTINGS_DIR="$work/settings" QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME= \
        "$1" >"$work/app.log" 2>&1 &
    app_pid=$!
    pids+=($app_pid)
    wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Quillmap$' | head -1)
    [ -n "$wid" ] || fail "no main window titled Quillmap"
    xdotool windowmove "$wid" 0 0 windowsize "$wid" 1200 800
    sleep 1
    eval "$(xdotool getwindowgeometry --shell "$wid")"
}
# File name $2 typed into the Open dialog titled $1 (File Open's, or one
# of File → Compare's), then Return.
pick() {
    local dialog=""
    for i in $(seq 50); do
        dialog=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1)
        [ -n "$dialog" ] && break
        sleep 0.2
    done
    [ -n "$dialog" ] || fail "no dialog titled $1"
    # A sanitizer build on a loaded machine may be slow to settle the dialog
    # and to take the name: the name is typed again over what it holds.
    local try
    for try in 1 2 3; do
        sleep $((try))
        xdotool windowfocus --sync "$dialog" key ctrl+a
        xdotool type --delay 5 "$2"
        sleep 0.3
        # A Return may go to the name completer's list first.
        for i in $(seq 8); do
            xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
            xdotool key --window "$dialog" Return
            sleep 0.3
        done
    done
    fail "the dialog titled $1 did not take the file"
}
# File Open (Ctrl+O) and file $1 typed into its dialog.
open_through_dialog() {
    xdotool windowfocus --sync "$wid" key ctrl+o
    pick 打开 "$1"
}
# 文件 → 退出 ends the program $app_pid, with status 0.
quit_through_menu() {
    local status
    xdotool windowfocus --sync "$wid" key alt+f
    sleep 0.5
    xdotool key x
    for i in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.2; done
    kill -0 "$app_pid" 2>/dev/null && fail "文件 → 退出 did not end the program"
    wait "$app_pid"
    status=$?
    [ "$status" -eq 0 ] || fail "exit status $status: $(cat "$work/app.log")"
}

# Pixels of colour $3 in region WxH+X+Y $2 of shot $1.
pixels() {
    convert "$work/$1.png" -crop "$2" +repage -fill black +opaque "$3" -fill white -opaque "$3" \
        -format '%[fx:round(mean*w*h)]' info:
}
# Where picture $2 stands in region $3 of shot $1: "x y" when every pixel matches, else nothing.
find_picture() {
    local out
    convert "$work/$1.png" -crop "$3" +repage "$work/region.png" || return
    out=$(compare -metric AE -subimage-search "$work/region.png" "$2" null: 2>&1)
    case "$out" in "0 @ "*) echo "${out##*@ }" | tr ',' ' ' ;; esac
}

# Polls a condition every 0.1 s for up to $1 seconds.
poll() {
    local n=$(($1 * 10)) i
    shift
    for ((i = 0; i < n; i++)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}
visible() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
hidden() { ! visible "$1"; }
window_of() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1; }
title_is() { [ "$(xdotool getwindowname "$wid" 2>/dev/null)" = "$1" ]; }
title_has() { case "$(xdotool getwindowname "$wid" 2>/dev/null)" in *"$1"*) return 0 ;; *) return 1 ;; esac; }
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
abs_pos() { xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF } END { print x, y }'; }
# The bounding box of colour $3 in region $2 of shot $1 as "W H X Y" (relative to the region).
bounds() {
    convert "$work/$1.png" -crop "$2" +repage -fill black +opaque "$3" -format '%@' info: 2>/dev/null | tr 'x+' '  '
}
# Waits until the main window's title names $1 (a sanitizer build on a
# loaded machine may take long to open a film).
wait_title() {
    for i in $(seq 150); do
        case "$(xdotool getwindowname "$wid")" in *"$1"*) return 0 ;; esac
        sleep 0.2
    done
    fail "the main window's title never named $1"
}
