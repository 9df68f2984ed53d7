#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Barnyvale developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Usage: scripts/wayland-check.sh [program]   (default: build/barnyvale)
#
# Plays the real program on a real Wayland compositor: a headless Weston of its own, with a
# private runtime folder and socket, and a private session bus for the accessibility bus; once
# on a screen of scale 1 and once on a screen of scale 2, as a high-density screen is.
# tests/wayland/wayland_game.py then drives the game through the accessibility bus and reads
# the screen back through Weston's screenshots. Anything missing fails, with the reason.

set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
program=$(realpath "${1:-$root/build/barnyvale}")

fail() {
    echo "wayland-check: $*" >&2
    exit 1
}

for tool in weston weston-screenshooter dbus-run-session convert identify; do
    command -v "$tool" >/dev/null || fail "$tool is not installed; make test-deps installs it"
done
# Debian's Python, which has the introspection bindings, whatever python3 is first on PATH.
python=/usr/bin/python3
"$python" -c 'import gi; gi.require_version("Atspi", "2.0"); from gi.repository import Atspi' \
    2>/dev/null || fail "the accessibility bindings (python3-gi, gir1.2-atspi-2.0) are missing"
[[ -x $program ]] || fail "no program at $program; build it first"

runtime=$(mktemp -d "${TMPDIR:-/tmp}/barnyvale-wayland.XXXXXX")
chmod 700 "$runtime"
weston_pid=
cleanup() {
    stop_weston
    rm -rf "$runtime"
}
trap cleanup EXIT

# A plain background the game's colours cannot be mistaken for, no panel, no screen lock.
cat >"$runtime/weston.ini" <<'INI'
[core]
idle-time=0
[shell]
background-color=0xffc0c0c0
panel-position=none
locking=false
INI

export XDG_RUNTIME_DIR=$runtime
unset DISPLAY

stop_weston() {
    if [[ -n $weston_pid ]] && kill -0 "$weston_pid" 2>/dev/null; then
        kill "$weston_pid"
        wait "$weston_pid" 2>/dev/null || true
    fi
    weston_pid=
}

# One game on a compositor whose screen has this scale: 1, or 2 as on a high-density screen.
play_at_scale() {
    local scale=$1
    export WAYLAND_DISPLAY=barnyvale-test-$scale
    # --debug lets weston-screenshooter read the screen; pixman draws into memory.
    weston --backend=headless-backend.so --use-pixman --width=1280 --height=1024 \
        --scale="$scale" --socket="$WAYLAND_DISPLAY" --debug --config="$runtime/weston.ini" \
        --log="$runtime/weston-$scale.log" &
    weston_pid=$!
    for _ in $(seq 100); do
        [[ -S $runtime/$WAYLAND_DISPLAY ]] && break
        kill -0 "$weston_pid" 2>/dev/null || break
        sleep 0.1
    done
    if [[ ! -S $runtime/$WAYLAND_DISPLAY ]] || ! kill -0 "$weston_pid" 2>/dev/null; then
        cat "$runtime/weston-$scale.log" >&2 || true
        fail "the Wayland compositor (weston, headless back end) did not start"
    fi
    echo "wayland-check: weston $(weston --version | awk '{print $2}') is up on" \
        "$WAYLAND_DISPLAY, screen scale $scale"

    local status=0
    dbus-run-session -- "$python" "$root/tests/wayland/wayland_game.py" "$program" \
        "$root/assets" "$runtime" "$scale" || status=$?
    stop_weston
    if ((status != 0)); then
        echo "--- weston's log" >&2
        cat "$runtime/weston-$scale.log" >&2 || true
        fail "the game failed on Wayland at screen scale $scale"
    fi
}

play_at_scale 1
play_at_scale 2
echo "wayland-check: passed at screen scales 1 and 2"
