#!/usr/bin/env bash
set -uo pipefail
source "$(dirname "$0")/session.sh" trycompare "$0" "$@"
app=$1 a=$2 b=$3
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 0.5
start_viewer "$app"
pick() {   # TITLE FILE
    local dialog=""
    for i in $(seq 50); do
        dialog=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1)
        [ -n "$dialog" ] && break
        sleep 0.2
    done
    [ -n "$dialog" ] || fail "no dialog $1"
    sleep 0.5
    xdotool windowfocus --sync "$dialog" type --delay 5 "$2"
    sleep 0.3
    for i in $(seq 5); do
        xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
        xdotool key --window "$dialog" Return
        sleep 0.3
    done
}
xdotool windowfocus --sync "$wid" key alt+f
sleep 0.5
xdotool key c
pick "比较：选择第一个文件" "$a"
pick "比较：选择第二个文件" "$b"
sleep 2
import -window root /tmp/bm/shots/compare.png
quit_through_menu
