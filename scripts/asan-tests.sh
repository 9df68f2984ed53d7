#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Barnyvale developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Usage: scripts/asan-tests.sh [ctest arguments...]
#
# Builds the whole test suite with AddressSanitizer, UndefinedBehaviorSanitizer and
# LeakSanitizer (the "asan" preset: Debug, so Q_ASSERT is on, into build-asan/) and runs it.
# Any finding aborts the test that made it, and the run fails.
#
# JOBS=<n> sets the build's parallel jobs (default: all cores).

set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

jobs=${JOBS:-$(nproc)}

cmake --preset asan
cmake --build --preset asan -j"$jobs"

# Leaks inside Qt and the system libraries it loads are theirs, not ours: a suppressions file,
# when there is one, names only such libraries. The preset sets ASAN_OPTIONS and UBSAN_OPTIONS.
if [[ -f scripts/lsan.supp ]]; then
    export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
fi
ctest --preset asan -j"$jobs" "$@"
