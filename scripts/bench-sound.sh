#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Barnyvale developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Usage: scripts/bench-sound.sh [BUILD_DIR]
#
# Sound beside the game's timings, measured from outside the program, printed as a Markdown
# table on standard output (progress on standard error). BUILD_DIR (default build-bench) holds
# a build with -DBARNYVALE_BENCH=ON, as `make bench` makes it.
#
#   name      how long after the word starts to grow its name is heard: the first frame of the
#             growth as the X server reports it (XDamage) against the bundled recording found
#             in the recording of the sound server's null sink
#   growth    the 40 steps of a right answer's growing word as X damage events: interval
#             between steps, and the whole answer from its first step to the frame after the
#             hold, with the name and the animal playing meanwhile
#   idle      the game's CPU time over 10 s, waiting on a turn, once sound has played
#
# Tunables: BENCH_SOUND_ANSWERS (right answers, default 8), BENCH_IDLE_SECONDS (10).

set -euo pipefail

prog=bench-sound
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$root/build-bench}" && pwd)
answers=${BENCH_SOUND_ANSWERS:-8}
idle_seconds=${BENCH_IDLE_SECONDS:-10}

log() { echo "$prog: $*" >&2; }
fail()
{
    log "$*"
    exit 1
}

game=$build/barnyvale
for tool in "$game" "$build/bench_sound" "$build/plugins/barnyvale_sound.so"; do
    [[ -e $tool ]] || fail "$tool is missing; configure with -DBARNYVALE_BENCH=ON and build"
done
for tool in Xvfb xdotool pulseaudio parec; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done

# Under the private sound server, once.
if [[ -z ${BARNYVALE_TEST_SINK:-} ]]; then
    exec bash "$root/scripts/with-pulseaudio.sh" bash "${BASH_SOURCE[0]}" "$build"
fi

work=$(mktemp -d)
xvfb_pid=
game_pid=
stop()
{
    local pid=$1
    [[ -n $pid ]] && kill -0 "$pid" 2>/dev/null || return 0
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}
cleanup()
{
    stop "$game_pid"
    stop "$xvfb_pid"
    rm -rf "$work"
}
trap cleanup EXIT

unset WAYLAND_DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR \
      QT_ENABLE_HIGHDPI_SCALING QT_FONT_DPI QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE \
      QT_ACCESSIBILITY BARNYVALE_TRACE_STARTUP DBUS_SESSION_BUS_ADDRESS
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
cd "$work"

exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1280x1024x24 -nolisten tcp -noreset 2>"$work/xvfb.log" &
xvfb_pid=$!
read -r -t 15 -u "$fd" number || fail "Xvfb gave no display number"
export DISPLAY=:$number

log "$answers right answers with the name and the animal's sound..."
"$build/bench_sound" "$game" "$answers" >"$work/sound.tsv" || { cat "$work/sound.tsv" >&2; fail "bench_sound failed"; }
declare -A r
while IFS=$'\t' read -r _ key value; do r[$key]=$value; done <"$work/sound.tsv"
log "the same answers with no sound server, for comparison..."
"$build/bench_sound" "$game" "$answers" silent >"$work/silent.tsv" \
    || { cat "$work/silent.tsv" >&2; fail "bench_sound failed without sound"; }
while IFS=$'\t' read -r _ key value; do r[silent/$key]=$value; done <"$work/silent.tsv"

# Idle: a turn on screen after a right answer has played its sound.
log "idle CPU over $idle_seconds s with sound loaded..."
"$game" --seed 20260 >/dev/null 2>&1 &
game_pid=$!
sleep 2
xdotool mousemove 20 10 click 1
sleep 1
xdotool mousemove 450 100 click --repeat 2 --delay 80 1
sleep 5
ticks() { awk '{print $14 + $15}' "/proc/$game_pid/stat"; }
t0=$(ticks)
sleep "$idle_seconds"
t1=$(ticks)
hz=$(getconf CLK_TCK)
idle=$(awk -v t=$((t1 - t0)) -v hz="$hz" -v s="$idle_seconds" 'BEGIN {printf "%.1f", 100 * t / hz / s}')
loaded=$(grep -c barnyvale_sound "/proc/$game_pid/maps" || true)
stop "$game_pid"
game_pid=

# fmt FORMAT VALUE: a number as printf writes it.
fmt() { awk -v f="$1" -v v="$2" 'BEGIN {printf f, v}'; }
row()
{
    printf '|'
    printf ' %s |' "$@"
    printf '\n'
}
within() { awk -v v="$1" -v lo="$2" -v hi="$3" 'BEGIN {print (v >= lo && v <= hi) ? "met" : "not met"}'; }
atmost() { awk -v v="$1" -v l="$2" 'BEGIN {print (v + 0 <= l + 0) ? "met" : "not met"}'; }

echo
row "Sound (Xvfb, PulseAudio null sink, $answers right answers)" "Value" "Target" "Verdict"
row "---" "---:" "---" "---"
row "Name heard after the word starts to grow, median" "$(fmt %.1f "${r[name/median_ms]}") ms" "≤ 100 ms" \
    "$(atmost "${r[name/median_ms]}" 100)"
row "Name heard after the word starts to grow, worst" "$(fmt %.1f "${r[name/worst_ms]}") ms" "≤ 100 ms" \
    "$(atmost "${r[name/worst_ms]}" 100)"
row "Growing word, interval between its 40 steps, median (X damage)" \
    "$(fmt %.0f "${r[step/median_ms]}") ms" "20 ms (19–21)" "$(within "${r[step/median_ms]}" 19 21)"
row "Growing word, interval between steps, 95th percentile" "$(fmt %.0f "${r[step/p95_ms]}") ms" \
    "≤ 25 ms" \
    "$(atmost "${r[step/p95_ms]}" 25)"
row "Whole right answer, first step to the end of the hold, median" \
    "${r[answer/median_s]} s" "1.8 s ± 3 %" "$(within "${r[answer/median_s]}" 1.746 1.854)"
row "Whole right answer, slowest of $answers" "${r[answer/max_s]} s" "1.8 s ± 3 %" \
    "$(within "${r[answer/max_s]}" 1.746 1.854)"
row "The same without a sound server: step interval median / 95th percentile" \
    "$(fmt %.0f "${r[silent/step/median_ms]}") / $(fmt %.0f "${r[silent/step/p95_ms]}") ms" "" ""
row "The same without a sound server: whole answer, median" "${r[silent/answer/median_s]} s" \
    "" ""
row "Idle CPU over ${idle_seconds} s after sound played (plugin loaded: $loaded maps)" \
    "$idle %" "0.0 %" "$(atmost "$idle" 0)"
