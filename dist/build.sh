#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# dist/build.sh BUILD [JOBS]: builds what `make install` and `make package`
# ship, in BUILD: the programs with nothing but Qt (no tests, no benchmarks),
# with Debian's compiler and linker flags (dpkg-buildflags: hardening, FORTIFY,
# BIND_NOW). DEB_BUILD_OPTIONS and DEB_BUILD_MAINT_OPTIONS change them as they
# do for any Debian package; the flags decide the optimisation too.
set -euo pipefail
build=$1 jobs=${2:-$(nproc)}
cd "$(dirname "$0")/.."
export DEB_BUILD_MAINT_OPTIONS="hardening=+all ${DEB_BUILD_MAINT_OPTIONS:-}"
eval "$(dpkg-buildflags --export=sh)"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=None -DBUILD_TESTING=OFF \
      -DCMAKE_CXX_FLAGS="$CPPFLAGS $CXXFLAGS" -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" \
      -DCMAKE_SHARED_LINKER_FLAGS="$LDFLAGS" -DCMAKE_MODULE_LINKER_FLAGS="$LDFLAGS"
cmake --build "$build" -j "$jobs"
