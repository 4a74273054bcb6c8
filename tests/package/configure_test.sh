#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# configure_test.sh SOURCE: the configuration's own promises. Without tests
# (BUILD_TESTING=OFF) it looks for nothing but Qt: GoogleTest and Google
# Benchmark made unfindable change nothing, and no test part of Qt is asked
# for (while with tests, the same configuration stops for want of GoogleTest).
# A subsystem's folder that is missing, or a folder of tests without its
# CMakeLists.txt, stops the configuration instead of being left out.
set -uo pipefail
source "$(dirname "$0")/common.sh"
src=$1
configure() {   # SOURCE BUILD ARG...: cmake's configuration step alone
    cmake -S "$1" -B "$2" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON "${@:3}" \
        >"$2.log" 2>&1
}
configure "$src" "$work/qt-only" -DBUILD_TESTING=OFF || { cat "$work/qt-only.log" >&2; fail "BUILD_TESTING=OFF needs more than Qt"; }
found=$(grep -E '^(GTest|GTEST|GMock|GMOCK|benchmark|Qt6Test)[A-Za-z_]*(:|=)' "$work/qt-only/CMakeCache.txt")
[ -z "$found" ] || fail "BUILD_TESTING=OFF looks for test tools: $found"
configure "$src" "$work/tests" -DBUILD_TESTING=ON && fail "with tests, the configuration went on without GoogleTest"
grep -q GTest "$work/tests.log" || { cat "$work/tests.log" >&2; fail "with tests, the configuration stopped for another reason"; }

# A copy of the source made of links, less one folder; and one with a folder of tests too many.
farm() {   # DIR LEFTOUT: links to the source's top-level entries and to its tests, less LEFTOUT
    mkdir -p "$1/tests"
    for e in "$src"/* "$src"/tests/*; do
        rel=${e#"$src"/}
        [ "$rel" = tests ] || [ "$rel" = "$2" ] || ln -s "$e" "$1/$rel"
    done
}
farm "$work/no-treebar" treebar
configure "$work/no-treebar" "$work/no-treebar-build" -DBUILD_TESTING=OFF && fail "configured without treebar/"
grep -q 'treebar' "$work/no-treebar-build.log" || { cat "$work/no-treebar-build.log" >&2; fail "the error does not name treebar/"; }
farm "$work/extra" none
mkdir "$work/extra/tests/extra"
configure "$work/extra" "$work/extra-build" -DBUILD_TESTING=ON -DCMAKE_DISABLE_FIND_PACKAGE_GTest=OFF &&
    fail "configured with a folder of tests that has no CMakeLists.txt"
grep -q 'tests/extra has no CMakeLists.txt' "$work/extra-build.log" || { cat "$work/extra-build.log" >&2; fail "the error does not name tests/extra"; }
echo "configure: ok"
