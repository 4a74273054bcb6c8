# Sourced by the session scripts after they set session_name: runs the script
# again inside an Xvfb server of its own (with_xvfb.sh), then gives it a work
# folder, the list pids of processes to stop at exit, and fail, which reports,
# keeps a screenshot as /tmp/tessery-$session_name-fail.png and exits 1.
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
