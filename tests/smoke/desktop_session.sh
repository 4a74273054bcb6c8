#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The viewer as the desktop starts it, under Xvfb with openbox: the desktop
# entry's command with two files opens two document windows; a file dragged
# from another program and dropped on the main window opens as well; 文件 →
# 退出 ends it.
set -uo pipefail
source "$(dirname "$0")/session.sh" desktop "$0" "$@"
app=$1 desktop=$2 dragsource=$3
# The viewer keeps absolute paths in its recent-file list.
first=$(realpath "$4") second=$(realpath "$5") dropped=$(realpath -m "$6")
title_names() {   # waits until the main window's title names file $1
    local name t
    name=$(basename "$1")
    for i in $(seq 50); do
        t=$(xdotool getwindowname "$wid" 2>/dev/null)
        case "$t" in *"$name"*) return 0 ;; esac
        sleep 0.2
    done
    echo "desktop: title '$t'" >&2
    return 1
}

openbox >/dev/null 2>&1 &
pids+=($!)
sleep 0.5

# A path with a space, as a file manager may hand it over.
cp "$second" "$work/second copy.3gp"
second="$work/second copy.3gp"

# The entry's command line: our program with its %F standing for the files.
read -r -a words <<<"$(sed -n 's/^Exec=//p' "$desktop")"
[ "${words[0]:-}" = tessery ] || fail "the desktop entry runs '${words[0]:-}'"
args=()
for w in "${words[@]:1}"; do
    if [ "$w" = %F ]; then args+=("$first" "$second"); else args+=("$w"); fi
done
export TESSERY_SETTINGS_DIR="$work/settings" QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME=
"$app" "${args[@]}" >"$work/app.log" 2>&1 &
app_pid=$!
pids+=($app_pid)

wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Quillmap' | head -1)
[ -n "$wid" ] || fail "no main window"
xdotool windowmove "$wid" 0 0 windowsize "$wid" 900 700
title_names "$second" || fail "the last file named is not the active window"
# Both went through the open path: the recent-file list has them, last first.
ini="$work/settings/Local AppWizard-Generated Applications/Tessery.ini"
grep -qF "File1=$second" "$ini" && grep -qF "File2=$first" "$ini" || fail "recent files: $(cat "$ini")"
# Two document windows: the next window (Ctrl+F6) is the first file's.
xdotool windowfocus --sync "$wid" key ctrl+F6
title_names "$first" || fail "Ctrl+F6 found no second document window"
import -window root "$work/opened.png"

# A drop from another program onto the main window's document area.
"$dragsource" "$dropped" >"$work/drag.log" 2>&1 &
pids+=($!)
swid=$(timeout 20 xdotool search --sync --onlyvisible --name '^tessery-dragsource$' | head -1)
[ -n "$swid" ] || fail "no drag source window"
xdotool windowmove "$swid" 1000 100
sleep 0.5
xdotool mousemove --window "$swid" 80 60 mousedown 1
for xy in "980 150" "900 250" "800 350" "700 450" "650 500" "640 510"; do
    xdotool mousemove $xy
    sleep 0.15
done
xdotool mouseup 1
title_names "$dropped" || fail "the dropped file did not open"
grep -qF "File1=$dropped" "$ini" || fail "the dropped file is not the last one opened"
import -window root "$work/dropped.png"

quit_through_menu
[ -n "${TESSERY_SHOTS:-}" ] && cp "$work/opened.png" "$work/dropped.png" "$TESSERY_SHOTS/"
echo "desktop: ok"
