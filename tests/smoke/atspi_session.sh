#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The viewer as a screen reader reads it: a session bus of its own with the
# accessibility bus on it (dbus-run-session, at-spi-bus-launcher), the real
# program opening a sample, and python3-pyatspi reading the tree bar's items,
# the tool bar's buttons, the status bar's panes and the picture's name.
set -uo pipefail
# A session bus of its own first, then the X server (session.sh).
if [ -z "${TESSERY_IN_DBUS:-}" ]; then
    TESSERY_IN_DBUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/session.sh" atspi "$0" "$@"
app=$1
sample=$2
here=$(cd "$(dirname "$0")" && pwd)
launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || fail "no $launcher (at-spi2-core)"
"$launcher" --launch-immediately >"$work/atspi.log" 2>&1 &
pids+=($!)
sleep 1
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 TESSERY_SETTINGS_DIR="$work/settings" QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME= \
    "$app" --open "$sample" >"$work/app.log" 2>&1 &
app_pid=$!
pids+=($app_pid)
wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Quillmap' | head -1)
[ -n "$wid" ] || fail "no main window"
/usr/bin/python3 "$here/atspi_read.py" "$(basename "$app")" root ftyp moov ||
    fail "a screen reader does not read the viewer: $(cat "$work/app.log")"
quit_through_menu
