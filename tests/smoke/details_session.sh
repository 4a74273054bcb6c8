#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The box details bar in the real program under Xvfb with openbox: docked at
# the right of the main window, it shows the box selected in the tree bar with
# the header's bytes highlighted in its hex pane and a chosen field's over
# them; Ctrl+C there puts the field list on the clipboard, the fields as the
# dump tool lists them; the View menu hides and shows it; 文件 → 退出 ends it.
set -uo pipefail
source "$(dirname "$0")/session.sh" details "$0" "$@"
app=$1 dump=$2 clipboard=$3
sample=$(realpath "$4")
header='#BEDCFF' field='#FFC85A'   # the hex pane's highlights

screen=4000x4000+0+0   # the whole of a shot
shot() { sleep 0.5; import -window root "$work/$1.png"; }

openbox >/dev/null 2>&1 &
pids+=($!)
sleep 0.5
start_viewer "$app"
open_through_dialog "$sample"
for i in $(seq 50); do
    case "$(xdotool getwindowname "$wid")" in *"$(basename "$sample")"*) break ;; esac
    sleep 0.2
done
case "$(xdotool getwindowname "$wid")" in *"$(basename "$sample")"*) ;; *) fail "the sample did not open" ;; esac
sleep 1
shot opened
read -r w _ _ _ <<<"$(bounds opened "$screen" "$header")"
[ "$w" = 0 ] || fail "the hex pane shows bytes before any box is selected"

# Select ftyp from the keyboard: a click on the tree's fourth item (root,
# ftyp, moov, mdat), then Home to the root item and Down to ftyp.
xdotool mousemove --window "$wid" 60 114 click 1
sleep 0.3
xdotool key Home Down
shot ftyp
read -r hw hh hx hy <<<"$(bounds ftyp "$screen" "$header")"
echo "details: header highlight ${hw}x$hh at $hx,$hy in a window of ${WIDTH}x$HEIGHT at $X,$Y"
[ "$hw" -gt 0 ] || fail "the hex pane shows no header bytes"
# Docked at the right: the bytes lie in the right part of the window, in
# one row of hex cells and text.
[ "$hx" -gt $((X + WIDTH / 2)) ] && [ $((hx + hw)) -le $((X + WIDTH)) ] || fail "the details bar is not at the right"
[ "$hh" -lt 30 ] && [ "$hw" -gt 100 ] || fail "the header's 8 bytes are not one highlighted row"

# A click in the field list below its rows, then Down to the fifth row,
# "size", the first 4 header bytes: they take the field's colour.
xdotool mousemove $((hx + 20)) $((hy - 50)) click 1
sleep 0.3
xdotool key Down Down Down Down Down
shot size
read -r fw fh fx fy <<<"$(bounds size "$screen" "$field")"
echo "details: field highlight ${fw}x$fh at $fx,$fy"
[ "$fw" -gt 0 ] || fail "choosing the size field highlights nothing"
[ "$fx" = "$hx" ] && [ "$fy" = "$hy" ] && [ "$fh" = "$hh" ] && [ "$fw" -lt "$hw" ] ||
    fail "the size field's highlight is not the first half of the header's"

# Ctrl+C: the clipboard holds the lines about the box and its fields, the
# fields as the dump tool lists them.
xdotool key ctrl+c
sleep 0.3
QT_QPA_PLATFORM=xcb "$clipboard" >"$work/copied.txt" 2>/dev/null || fail "Ctrl+C put no text on the clipboard"
"$dump" --fields --path /0 "$sample" >"$work/dump.txt" || fail "the dump tool failed"
read -r _ _ offset _ size <<<"$(head -1 "$work/dump.txt")"
printf '路径\t/0\n类型\tftyp\n偏移\t%d (0x%X)\n大小\t%d (0x%X)\n' "$offset" "$offset" "$size" "$size" >"$work/expected.txt"
sed -n 's/^    \([^:]*\): /\1\t/p' "$work/dump.txt" >>"$work/expected.txt"
[ "$(grep -c . "$work/expected.txt")" -gt 6 ] || fail "the dump tool listed no fields: $(cat "$work/dump.txt")"
diff "$work/expected.txt" "$work/copied.txt" >&2 || fail "the copied text is not the field list"

# 查看 → 节点详情 hides the bar and shows it again, still showing ftyp.
xdotool key alt+v
sleep 0.4
xdotool key d
shot hidden
read -r w _ _ _ <<<"$(bounds hidden "$screen" "$header")"
[ "$w" = 0 ] || fail "查看 → 节点详情 did not hide the bar"
xdotool key alt+v
sleep 0.4
xdotool key d
shot shown
read -r w _ _ _ <<<"$(bounds shown "$screen" "$header")"
[ "$w" -gt 0 ] || fail "查看 → 节点详情 did not show the bar again"

quit_through_menu
echo "details: ok"
