#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Starts the viewer under Xvfb (a server of its own), opens a sample through File Open (Ctrl+O and
# the file dialog, as a user does), and checks the window title, the tree bar
# and the box map on screenshots.
set -uo pipefail
source "$(dirname "$0")/session.sh" smoke "$0" "$@"
app=$1
sample=$2

start_viewer "$app"
import -window root "$work/before.png"

open_through_dialog "$sample"

name=$(basename "$sample")
title=""
for i in $(seq 50); do
    title=$(xdotool getwindowname "$wid")
    case "$title" in *"$name"*) break ;; esac
    sleep 0.2
done
case "$title" in *"$name"*) ;; *) fail "title '$title' does not name $name" ;; esac
echo "smoke: title '$title'"
sleep 1
import -window root "$work/after.png"

# The tree bar lies at the left below the tool bar, the map to its right.
tree="180x300+$((X + 4))+$((Y + 60))"
map="600x400+$((X + 400))+$((Y + 200))"
changed=$(compare -metric AE -crop "$tree" "$work/before.png" "$work/after.png" null: 2>&1 | cut -d' ' -f1)
dark=$(convert "$work/after.png" -crop "$map" +repage -threshold 50% -format "%[fx:1-mean]" info:)
echo "smoke: tree pixels changed $changed, map dark share $dark"
[ "${changed%.*}" -gt 200 ] 2>/dev/null || fail "the tree bar did not list the boxes"
awk "BEGIN { exit !($dark > 0.002) }" || fail "the map area is blank"

# Double-click the fourth item (root, ftyp, moov, mdat: "mdat") to make it the picture.
xdotool mousemove --window "$wid" 60 114 click --repeat 2 --delay 80 1
sleep 1
import -window root "$work/chosen.png"
moved=$(compare -metric AE -crop "$map" "$work/after.png" "$work/chosen.png" null: 2>&1 | cut -d' ' -f1)
echo "smoke: map pixels changed by the double click $moved"
[ "${moved%.*}" -gt 1000 ] 2>/dev/null || fail "a double click in the tree bar did not change the map"
echo "smoke: ok"
