# Sourced by the session scripts after they set session_name: runs the script
# again inside an Xvfb server of its own (with_xvfb.sh), then gives it a work
# folder, the list pids of processes to stop at exit, and fail, which reports,
# keeps a screenshot as /tmp/tessery-$session_name-fail.png and exits 1; and
# the user's ways through File Open and 文件 → 退出 of the main window $wid.
if [ -z "${DISPLAY:-}" ] || [ -z "${TESSERY_IN_XVFB:-}" ]; then
    TESSERY_IN_XVFB=1 exec bash "$(dirname "$0")/with_xvfb.sh" bash "$0" "$@"
fi
work=$(mktemp -d "/tmp/tessery-$session_name-XXXXXX")
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "$session_name: $*" >&2
    import -window root "/tmp/tessery-$session_name-fail.png" 2>/dev/null
    exit 1
}
# File Open (Ctrl+O) and file $1 typed into its dialog.
open_through_dialog() {
    local dialog=""
    xdotool windowfocus --sync "$wid" key ctrl+o
    for i in $(seq 50); do
        dialog=$(xdotool search --onlyvisible --name '^打开$' 2>/dev/null | head -1)
        [ -n "$dialog" ] && break
        sleep 0.2
    done
    [ -n "$dialog" ] || fail "File Open showed no dialog"
    sleep 0.5
    xdotool windowfocus --sync "$dialog" type --delay 5 "$1"
    sleep 0.3
    # A Return may go to the name completer's list first.
    for i in $(seq 5); do
        xdotool search --onlyvisible --name '^打开$' >/dev/null 2>&1 || return 0
        xdotool key --window "$dialog" Return
        sleep 0.3
    done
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
