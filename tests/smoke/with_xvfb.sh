#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Runs a command with DISPLAY set to a fresh Xvfb server of its own, stopped
# afterwards; the command's exit status is the result. The server picks a free
# display itself, so several runs at once never meet.
set -uo pipefail
fifo=$(mktemp -u /tmp/tessery-xvfb-XXXXXX)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null; rm -f "$fifo"' EXIT
disp=$(timeout 20 head -n 1 "$fifo")
[ -n "$disp" ] || { echo "with_xvfb: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$disp
for i in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || { echo "with_xvfb: Xvfb did not answer" >&2; exit 1; }
"$@"
