#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The samples bar in the real program under Xvfb with openbox, on a film of
# 10 minutes (15,000 video frames, a key frame every 50, and 9,375 audio
# samples): hidden at first; a track box's context menu in the tree bar
# shows it with that track; its chart marks the key frames (red, below the
# bars, with gaps between); a sample chosen in the list shows its bytes
# highlighted in the details bar's hex pane, and the table entries it came
# from marked; a click in the chart draws the chosen sample's line; the View
# menu hides the bar; 文件 → 退出 ends the program.
set -uo pipefail
source "$(dirname "$0")/session.sh" samples "$0" "$@"
app=$1 longfilm=$2
sample="$work/tenminutes.mp4"
"$longfilm" "$sample" || fail "the film could not be written"
sync='#DC2828' bar='#6080C0' chosen='#00A800' bytes='#BEDCFF' entry='#A0E6A0'

# The bounding box of colour $2 in screenshot $1 as "W H X Y" (W 0: none).
bounds() {
    convert "$1" -fill black +opaque "$2" -format '%@' info: 2>/dev/null | tr 'x+' '  '
}
# How many pixels of colour $2 in screenshot $1.
count() {
    convert "$1" -fill black +opaque "$2" -fill white -opaque "$2" -format '%[fx:int(mean*w*h+0.5)]' info: 2>/dev/null
}
# The runs of colour $2 along row $3 of screenshot $1: "RUNS PIXELS".
runs() {
    convert "$1" -crop "${WIDTH}x1+0+$3" +repage txt:- 2>/dev/null |
        awk -v c="$2" 'NR > 1 { on = index($0, c) > 0; if (on) n++; if (on && !was) r++; was = on } END { print r + 0, n + 0 }'
}
shot() { sleep 0.6; import -window root "$work/$1.png"; }

openbox >/dev/null 2>&1 &
pids+=($!)
sleep 0.5
start_viewer "$app"
open_through_dialog "$sample"
# Up to 30 s: a sanitizer build among other tests scans slowly.
for i in $(seq 150); do
    case "$(xdotool getwindowname "$wid")" in *tenminutes*) break ;; esac
    sleep 0.2
done
case "$(xdotool getwindowname "$wid")" in *tenminutes*) ;; *) fail "the film did not open" ;; esac
sleep 1
shot opened
[ "$(count "$work/opened.png" "$sync")" = 0 ] || fail "the samples bar shows before it is asked for"

# The tree bar: root, ftyp, moov, mdat; moov opened, its second child is the
# video trak. The menu key opens the item's context menu, S its only item.
xdotool mousemove --window "$wid" 60 114 click 1
sleep 0.3
xdotool key Home Down Down Right Down Down
sleep 0.3
xdotool key Menu
sleep 0.6
shot menu
xdotool key s
shot chart
read -r sw sh sx sy <<<"$(bounds "$work/chart.png" "$sync")"
read -r bw bh bx by <<<"$(bounds "$work/chart.png" "$bar")"
echo "samples: sync marks ${sw}x$sh at $sx,$sy; bars ${bw}x$bh at $bx,$by"
[ "$sw" -gt 0 ] || fail "a track box's 显示样本 shows no chart with key frames"
[ "$bw" -gt 0 ] && [ "$by" -lt "$sy" ] || fail "the chart has no bars above its marks"
# Docked at the bottom: the chart spans the window's width.
[ "$sy" -gt $((Y + HEIGHT / 2)) ] && [ "$sw" -gt $((WIDTH / 2)) ] || fail "the samples bar is not docked at the bottom"
# A key frame every 2 s of 600: marks along the axis, apart; not one bar of red.
read -r nRuns nRed <<<"$(runs "$work/chart.png" "$sync" $((sy + sh / 2)))"
echo "samples: $nRuns sync marks along the axis, $nRed pixels"
[ "$nRuns" -ge 100 ] || fail "the chart marks $nRuns key frames, not the film's"
[ "$nRed" -lt "$sw" ] || fail "every column of the chart is marked as a key frame"

# The list's second row: sample 2 (57 bytes, no key frame). The details bar
# shows its bytes highlighted, and the entries of stsz, stco, stsc, stts and
# ctts that give its values, marked.
list_top=$((sy + sh + 12))
xdotool mousemove $((X + 300)) $((list_top + 10)) click 1
sleep 0.3
xdotool key Home Down
shot chosen
read -r yw yh yx yy <<<"$(bounds "$work/chosen.png" "$bytes")"
read -r ew eh ex ey <<<"$(bounds "$work/chosen.png" "$entry")"
echo "samples: the sample's bytes ${yw}x$yh at $yx,$yy; its entries ${ew}x$eh at $ex,$ey"
[ "$yw" -gt 100 ] && [ "$yx" -gt $((X + WIDTH / 2)) ] || fail "the sample's bytes are not highlighted in the details bar"
[ "$yh" -gt 20 ] || fail "57 bytes highlight no more than a row"
[ "$ew" -gt 0 ] && [ "$ey" -gt "$yy" ] || fail "the table entries it came from are not marked below its bytes"
[ "$(count "$work/chosen.png" "$chosen")" -gt 0 ] || fail "the chart shows no line for the chosen sample"

# A click in the chart chooses the sample there: its line moves to the click.
xdotool mousemove $((X + WIDTH * 3 / 4)) $((sy - 20)) click 1
shot clicked
read -r cw ch cx cy <<<"$(bounds "$work/clicked.png" "$chosen")"
echo "samples: the chosen sample's line ${cw}x$ch at $cx,$cy"
[ "$cw" -gt 0 ] && [ "$cx" -gt $((X + WIDTH * 3 / 4 - 10)) ] && [ "$cx" -lt $((X + WIDTH * 3 / 4 + 10)) ] ||
    fail "a click in the chart did not choose the sample there"

# 查看 → 样本 hides the bar.
xdotool key alt+v
sleep 0.4
xdotool key m
shot hidden
[ "$(count "$work/hidden.png" "$sync")" = 0 ] || fail "查看 → 样本 did not hide the bar"

quit_through_menu
echo "samples: ok"
