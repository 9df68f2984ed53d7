#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Barnyvale developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Usage: scripts/fuzz.sh [seconds]
#
# Builds the libFuzzer targets of the list file reader and of the pictures beside it with
# clang, AddressSanitizer and UndefinedBehaviorSanitizer into build-fuzz/, then runs each
# target in turn, sharing the given time between them (default 60 seconds in all). The inputs
# found to reach new code are kept in build-fuzz/corpus/<target>/; fuzz/corpus/extrafile/
# (fuzz/corpus/pictures/ for the pictures) holds the seeds and every input that once showed a
# fault. A finding stops that target, leaves its input as build-fuzz/artifacts/<target>-crash-*,
# and fails the run.
#
# JOBS=<n> sets the build's parallel jobs (default: all cores).

set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

seconds=${1:-60}
if ! [[ $seconds =~ ^[0-9]+$ ]] || ((seconds < 2)); then
    echo "usage: $0 [seconds]   (at least 2)" >&2
    exit 2
fi
jobs=${JOBS:-$(nproc)}
targets=(fuzz_extrafile_parse fuzz_extrafile_load fuzz_pictures_folder)
# Absolute: the load target works in a temporary directory of its own.
build=$PWD/build-fuzz
seeds=$PWD/fuzz/corpus/extrafile
# The pictures' target has seeds of its own: a byte for the slot, then the file.
seeds_of() {
    if [[ $1 == fuzz_pictures_folder ]]; then echo "$PWD/fuzz/corpus/pictures"; else echo "$seeds"; fi
}

# Debug keeps Q_ASSERT on; -O1 keeps the executions quick.
cmake -S . -B "$build" \
    -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
    -DBARNYVALE_FUZZ=ON \
    -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target "${targets[@]}" -j"$jobs"

# Every save ends in fsync; in memory that costs nothing, on a disk it is most of the time.
if [[ -z ${TMPDIR:-} && -d /dev/shm && -w /dev/shm ]]; then
    export TMPDIR=/dev/shm
fi

per_target=$((seconds / ${#targets[@]}))
mkdir -p "$build/artifacts"
failed=()
for target in "${targets[@]}"; do
    corpus=$build/corpus/$target
    mkdir -p "$corpus"
    log=$build/$target.log
    echo "fuzz: $target for ${per_target}s"
    status=0
    "$build/fuzz/$target" "$corpus" "$(seeds_of "$target")" \
        -max_total_time="$per_target" \
        -timeout=10 \
        -rss_limit_mb=2048 \
        -max_len=65536 \
        -print_final_stats=1 \
        -artifact_prefix="$build/artifacts/$target-" \
        >"$log" 2>&1 || status=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    echo "fuzz: $target: ${runs:-?} executions, exit status $status"
    if ((status != 0)); then
        failed+=("$target")
        grep -E 'ERROR|invariant broken|runtime error|Test unit written' "$log" >&2 || tail -n 30 "$log" >&2
    fi
done

if ((${#failed[@]} > 0)); then
    echo "fuzz: findings in ${failed[*]}: see $build/*.log and $build/artifacts/" >&2
    exit 1
fi
echo "fuzz: no findings"
