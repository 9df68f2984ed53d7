#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Barnyvale developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Usage: scripts/run-game.sh [ARGUMENT...]
#
# Starts the built game (build/barnyvale, or $BARNYVALE_BIN). With a display it simply runs the
# game. Without one (DISPLAY and WAYLAND_DISPLAY both empty) it starts the game on a virtual X
# display, saves a screenshot to build/screenshot.png (or $BARNYVALE_SCREENSHOT), stops the game
# and exits 0, so that a headless machine can still show what the game looks like.
#
# Tunables: BARNYVALE_SCREEN (virtual screen, default 1280x800x24), BARNYVALE_WAIT (seconds to
# let the window settle before the screenshot, default 3).

set -euo pipefail

prog=run-game
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bin=${BARNYVALE_BIN:-$root/build/barnyvale}
shot=${BARNYVALE_SCREENSHOT:-$root/build/screenshot.png}
screen=${BARNYVALE_SCREEN:-1280x800x24}
wait_s=${BARNYVALE_WAIT:-3}

if [[ ! -x $bin ]]; then
    echo "$prog: $bin does not exist; build the game first (make build)" >&2
    exit 1
fi

if [[ -n ${DISPLAY:-} || -n ${WAYLAND_DISPLAY:-} ]]; then
    exec "$bin" "$@"
fi

# --- No display: run on a virtual one and take a screenshot. ---

have_tools()
{
    command -v Xvfb >/dev/null 2>&1 && command -v import >/dev/null 2>&1
}

if ! have_tools && [[ $(id -u) -eq 0 ]]; then
    echo "$prog: no display; installing a virtual X server and screenshot tools"
    "$root/scripts/install-deps.sh" xvfb imagemagick xauth
fi

if ! have_tools; then
    cat >&2 <<EOF
$prog: there is no display to show the game on (DISPLAY and WAYLAND_DISPLAY are empty).
Either run it from a desktop session (or with 'ssh -X'), or install a virtual X server so that
'make run' can start it there and save a screenshot:
    sudo apt-get install --no-install-recommends xvfb imagemagick xauth
EOF
    exit 1
fi

workdir=$(mktemp -d)
xvfb_pid=
game_pid=

cleanup()
{
    local pid
    for pid in "$game_pid" "$xvfb_pid"; do
        if [[ -n $pid ]] && kill -0 "$pid" 2>/dev/null; then
            kill "$pid" 2>/dev/null || true
            # Give it a moment to exit cleanly, then insist.
            for _ in 1 2 3 4 5 6 7 8 9 10; do
                kill -0 "$pid" 2>/dev/null || break
                sleep 0.2
            done
            kill -KILL "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
        fi
    done
    rm -rf "$workdir"
}
trap cleanup EXIT

# -displayfd makes Xvfb pick a free display number itself and report it once it is ready.
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$workdir/display" \
    >"$workdir/xvfb.log" 2>&1 &
xvfb_pid=$!

display_num=
for _ in $(seq 1 100); do
    display_num=$(tr -dc '0-9' <"$workdir/display")
    [[ -n $display_num ]] && break
    if ! kill -0 "$xvfb_pid" 2>/dev/null; then
        break
    fi
    sleep 0.1
done
if [[ -z $display_num ]]; then
    echo "$prog: the virtual X server did not start:" >&2
    cat "$workdir/xvfb.log" >&2
    exit 1
fi

export DISPLAY=":$display_num"
unset WAYLAND_DISPLAY
echo "$prog: no display; running the game on the virtual display $DISPLAY ($screen)"

# Qt wants a private runtime directory and warns without one.
if [[ -z ${XDG_RUNTIME_DIR:-} ]]; then
    mkdir -m 700 "$workdir/runtime"
    export XDG_RUNTIME_DIR="$workdir/runtime"
fi

QT_QPA_PLATFORM=xcb "$bin" "$@" >"$workdir/game.log" 2>&1 &
game_pid=$!

sleep "$wait_s"

if ! kill -0 "$game_pid" 2>/dev/null; then
    status=0
    wait "$game_pid" || status=$?
    game_pid=
    echo "$prog: the game exited (status $status) before the screenshot; its output:" >&2
    cat "$workdir/game.log" >&2
    exit 1
fi

# A started game shows what a child sees: Start is the first title of the menu bar. The
# picture is of the game's window when xdotool can find it, else of the whole screen.
target=root
if command -v xdotool >/dev/null; then
    window=$(xdotool search --onlyvisible --name '^Barnyvale$' 2>/dev/null | head -n 1 || true)
    if [[ -n $window ]]; then
        target=$window
        xdotool mousemove --window "$window" 20 8 click 1 || true
        sleep 0.5
    fi
fi

mkdir -p "$(dirname "$shot")"
if ! import -window "$target" "$shot"; then
    echo "$prog: taking the screenshot failed" >&2
    exit 1
fi

if [[ -s $workdir/game.log ]]; then
    echo "$prog: the game printed:"
    sed 's/^/    /' "$workdir/game.log"
fi
echo "$prog: screenshot saved to $shot"
echo "$prog: stopping the game (on a machine with a display, 'make run' opens its window)"
