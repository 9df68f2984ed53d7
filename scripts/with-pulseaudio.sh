#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Barnyvale developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Usage: scripts/with-pulseaudio.sh COMMAND [ARGUMENT...]
#
# Runs COMMAND beside a private PulseAudio server whose only output is a null sink, so that
# what a program plays can be recorded from the sink's monitor with parec. The command gets
# PULSE_SERVER (the server's socket) and BARNYVALE_TEST_SINK (the sink's name); the server
# and everything it made are gone afterwards. Exits with the command's status, or 77 (a
# skipped test) when pulseaudio or parec is not installed.

set -euo pipefail

prog=with-pulseaudio
log() { echo "$prog: $*" >&2; }

for tool in pulseaudio parec pactl; do
    if ! command -v "$tool" >/dev/null; then
        log "$tool is not installed (Debian packages pulseaudio and pulseaudio-utils)"
        exit 77
    fi
done
[[ $# -gt 0 ]] || { log "no command given"; exit 2; }

dir=$(mktemp -d)
sink=barnyvale_test
pulse_pid=
cleanup()
{
    if [[ -n $pulse_pid ]] && kill -0 "$pulse_pid" 2>/dev/null; then
        kill "$pulse_pid" 2>/dev/null || true
        wait "$pulse_pid" 2>/dev/null || true
    fi
    rm -rf "$dir"
}
trap cleanup EXIT

# Everything the server keeps goes into the scratch folder, never into the user's own; it
# loads no default modules, only the null sink and a socket anyone here may use. Run as root
# (as in CI) it says it was not meant for that, and works.
mkdir -m 700 "$dir/runtime" "$dir/home"
socket=$dir/runtime/native
HOME=$dir/home XDG_RUNTIME_DIR=$dir/runtime PULSE_RUNTIME_PATH=$dir/runtime/pulse \
    PULSE_STATE_PATH=$dir/home/state DISPLAY= \
    pulseaudio --daemonize=no --system=no --exit-idle-time=-1 -n --use-pid-file=no \
    --disable-shm=yes --log-target=stderr --log-level=error \
    --load="module-null-sink sink_name=$sink" \
    --load="module-native-protocol-unix auth-anonymous=1 socket=$socket" \
    2> >(grep -v "not intended to be run as root" >&2) &
pulse_pid=$!

export PULSE_SERVER=unix:$socket BARNYVALE_TEST_SINK=$sink
for _ in $(seq 1 100); do
    pactl info >/dev/null 2>&1 && break
    kill -0 "$pulse_pid" 2>/dev/null || { log "pulseaudio did not start"; exit 1; }
    sleep 0.1
done
pactl info >/dev/null 2>&1 || { log "pulseaudio did not answer"; exit 1; }

status=0
"$@" || status=$?
exit "$status"
