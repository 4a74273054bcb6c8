# SPDX-License-Identifier: Apache-2.0
# Sourced by the package tests: a work folder removed at the end, fail, and
# run_make TARGET [VAR=VALUE...], the project's own Makefile on the build of
# what is shipped ($src and $dist set by the test).
work=$(mktemp -d /tmp/tessery-package-XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "$(basename "$0" .sh): $*" >&2; exit 1; }
run_make() {
    # Not a sub-make of a `make test` that runs us: its job server is not ours.
    env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -C "$src" "$@" DIST_BUILD="$dist" JOBS=4
}
