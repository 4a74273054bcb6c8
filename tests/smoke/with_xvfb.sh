#!/usr/bin/env bash
# Runs a command with DISPLAY set to a fresh Xvfb server of its own, stopped
# afterwards; the command's exit status is the result.
set -uo pipefail
disp=""
for n in $(seq 91 200); do
    if [ ! -e /tmp/.X11-unix/X$n ] && [ ! -e /tmp/.X$n-lock ]; then disp=$n; break; fi
done
[ -n "$disp" ] || { echo "with_xvfb: no free display" >&2; exit 1; }
Xvfb :$disp -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null' EXIT
export DISPLAY=:$disp
for i in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || { echo "with_xvfb: Xvfb did not start" >&2; exit 1; }
"$@"
