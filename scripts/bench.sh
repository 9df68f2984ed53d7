#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Barnyvale developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Usage: scripts/bench.sh [BUILD_DIR]
#
# Measures the game on this machine against its targets and prints one table, in Markdown, on
# standard output; progress goes to standard error. BUILD_DIR (default build-bench) holds a
# Release build configured with -DBARNYVALE_BENCH=ON, as `make bench` makes it.
#
#   start-up  exec to the first painted frame, and peak RSS, of the game and of the floor (the
#             least Qt Widgets window with a menu bar and one photograph, bench/floor.cpp),
#             taking turns, on a private Xvfb (offscreen when Xvfb is missing)
#   handlers  the window's handlers on its state, in process (Google Benchmark)
#   frames    one frame of the scene at 792x544 and 3840x2160, and a drag move with the
#             repaint that follows it in the real window, offscreen; on Xvfb as well, where the
#             frame also travels to the X server
#   idle      CPU time and wake-ups of the running game over 10 s once Start has been clicked
#   size      the program, pictures and fonts included, stripped and as built
#
# Tunables: BENCH_RUNS (start-up runs of each program, default 30), BENCH_IDLE_SECONDS (10).
# A target that is not met is reported in the table; the script fails only when a measurement
# cannot be taken.

set -euo pipefail

prog=bench
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$root/build-bench}" && pwd)
runs=${BENCH_RUNS:-30}
idle_seconds=${BENCH_IDLE_SECONDS:-10}

log() { echo "$prog: $*" >&2; }
fail()
{
    log "$*"
    exit 1
}

game=$build/barnyvale
floor=$build/barnyvale_floor
for tool in "$game" "$floor" "$build/bench_startup" "$build/bench_frames"; do
    [[ -x $tool ]] || fail "$tool is missing; configure with -DBARNYVALE_BENCH=ON and build"
done

work=$(mktemp -d)
xvfb_pid=
game_pid=
stop()
{
    local pid=$1
    [[ -n $pid ]] && kill -0 "$pid" 2>/dev/null || return 0
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 1 20); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}
cleanup()
{
    stop "$game_pid"
    stop "$xvfb_pid"
    rm -rf "$work"
}
trap cleanup EXIT

# The same conditions for every program: no scaling, no desktop theme, no session bus, a
# private runtime directory, and the scratch directory as the current one.
unset WAYLAND_DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR \
      QT_ENABLE_HIGHDPI_SCALING QT_FONT_DPI QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE \
      QT_ACCESSIBILITY BARNYVALE_TRACE_STARTUP DBUS_SESSION_BUS_ADDRESS
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
cd "$work"

declare -A r # results by key

# --- A private X display ---------------------------------------------------------------------

platform=offscreen
if command -v Xvfb >/dev/null 2>&1; then
    # Room for a 3840x2160 window under its menu bar. -displayfd: the server picks a free
    # display number and writes it once it accepts clients.
    Xvfb -displayfd 3 -screen 0 3840x2200x24 -nolisten tcp 3>"$work/display" \
        >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 1 100); do
        [[ -s $work/display ]] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    if [[ -s $work/display ]]; then
        DISPLAY=:$(tr -dc '0-9' <"$work/display")
        export DISPLAY
        platform=xcb
        log "Xvfb on display $DISPLAY"
    else
        log "Xvfb did not start; measuring on the offscreen platform instead:"
        cat "$work/xvfb.log" >&2
        stop "$xvfb_pid"
        xvfb_pid=
    fi
else
    log "Xvfb is not installed; measuring on the offscreen platform instead"
fi
where=$([[ $platform == xcb ]] && echo Xvfb || echo offscreen)

# --- Start-up --------------------------------------------------------------------------------

log "start-up on $where: $runs runs of the game and of the floor, taking turns"
QT_QPA_PLATFORM=$platform "$build/bench_startup" "$runs" barnyvale="$game" floor="$floor" \
    >"$work/startup.txt" || fail "start-up could not be measured"
sed "s/^/$prog: /" "$work/startup.txt" >&2
while read -r _ name _ median _ _ rss; do
    r[startup/$name/ms]=${median#median_ms=}
    r[startup/$name/rss]=${rss#rss_mib=}
done <"$work/startup.txt"

# --- Handlers and frames ---------------------------------------------------------------------

# frames PLATFORM PREFIX [FLAGS...]: fills r[frames/PREFIX<name>] in nanoseconds.
frames()
{
    local platform=$1 prefix=$2 name ns
    shift 2
    QT_QPA_PLATFORM=$platform "$build/bench_frames" "$@" >"$work/frames.txt" \
        2>"$work/frames.err" || {
        cat "$work/frames.err" >&2
        fail "bench_frames failed on $platform"
    }
    if grep -q $'\terror\t' "$work/frames.txt"; then
        sort -u "$work/frames.txt" | grep $'\terror\t' >&2
        fail "a benchmark could not run on $platform"
    fi
    while IFS=$'\t' read -r _ name ns; do
        r[frames/$prefix$name]=$ns
    done <"$work/frames.txt"
}

log "handlers and frames, offscreen"
frames offscreen ""
if [[ $platform == xcb ]]; then
    log "drag moves with their repaint on Xvfb"
    frames xcb x --benchmark_filter='^move'
fi

# --- Idle ------------------------------------------------------------------------------------

# CPU time of all threads, in clock ticks, and their context switches.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
wakeups()
{
    cat /proc/"$1"/task/*/status 2>/dev/null \
        | awk '/^(voluntary|nonvoluntary)_ctxt_switches/ {n += $2} END {print n + 0}'
}

if [[ $platform == xcb ]] && command -v xdotool >/dev/null 2>&1; then
    QT_QPA_PLATFORM=xcb "$game" --seed 1 >"$work/idle.log" 2>&1 &
    game_pid=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$game_pid" 2>/dev/null \
        | head -n 1 || true)
    if [[ -z $window ]]; then
        cat "$work/idle.log" >&2
        fail "the game's window did not appear"
    fi
    sleep 0.5
    # Start is the first item of the menu bar: the band above the scene, whose designed
    # height is 544 pixels.
    height=$(xdotool getwindowgeometry "$window" | awk '/Geometry/ {split($2, s, "x"); print s[2]}')
    menu_y=$(((height - 544) / 2))
    shot() { import -window "$window" -crop "792x500+0+$((height - 500))" "$1"; }
    have_import=no
    if command -v import >/dev/null 2>&1; then
        have_import=yes
        shot "$work/before.png"
    fi
    xdotool mousemove --window "$window" 16 "$menu_y" click 1
    # The pointer then rests on the window below the words, as a child's hand would.
    xdotool mousemove --window "$window" 700 $((height - 20))
    sleep 1
    idle_where="Xvfb, game started"
    if [[ $have_import == yes ]]; then
        shot "$work/after.png"
        if cmp -s <(convert "$work/before.png" rgb:-) <(convert "$work/after.png" rgb:-); then
            fail "clicking Start changed nothing on screen"
        fi
    else
        idle_where="Xvfb, Start clicked but not checked: no ImageMagick"
    fi
else
    QT_QPA_PLATFORM=offscreen "$game" --seed 1 >"$work/idle.log" 2>&1 &
    game_pid=$!
    sleep 2
    idle_where="offscreen, opening screen: nothing to click Start with"
fi
log "idle CPU over ${idle_seconds} s ($idle_where)"
ticks0=$(cpu_ticks "$game_pid")
wake0=$(wakeups "$game_pid")
sleep "$idle_seconds"
ticks1=$(cpu_ticks "$game_pid")
wake1=$(wakeups "$game_pid")
stop "$game_pid"
game_pid=
r[idle/cpu]=$(awk -v t=$((ticks1 - ticks0)) -v hz="$(getconf CLK_TCK)" -v s="$idle_seconds" \
    'BEGIN {printf "%.1f", 100 * t / hz / s}')
r[idle/wakeups]=$((wake1 - wake0))

# --- Size ------------------------------------------------------------------------------------

strip -o "$work/barnyvale.stripped" "$game"
mib() { awk -v b="$(stat -c %s "$1")" 'BEGIN {printf "%.1f", b / 1048576}'; }
r[size/stripped]=$(mib "$work/barnyvale.stripped")
r[size/built]=$(mib "$game")

# --- The table -------------------------------------------------------------------------------

# time_of NANOSECONDS: in the unit that suits it.
time_of()
{
    awk -v ns="$1" 'BEGIN {
        if (ns == "") print "-";
        else if (ns < 1000) printf "%.0f ns", ns;
        else if (ns < 1000000) printf "%.1f µs", ns / 1000;
        else printf "%.2f ms", ns / 1000000 }'
}
# verdict VALUE LIMIT: met when VALUE <= LIMIT.
verdict() { awk -v v="$1" -v l="$2" 'BEGIN {print (v + 0 <= l + 0) ? "met" : "not met"}'; }
row()
{
    local cells=("$@")
    printf '|'
    printf ' %s |' "${cells[@]}"
    printf '\n'
}
timed_row() { row "$1" "$(time_of "${r[frames/$2]}")" "" "" "" ""; }

g_ms=${r[startup/barnyvale/ms]}
f_ms=${r[startup/floor/ms]}
g_rss=${r[startup/barnyvale/rss]}
f_rss=${r[startup/floor/rss]}
ratio=$(awk -v g="$g_ms" -v f="$f_ms" 'BEGIN {printf "%.2f", g / f}')
extra=$(awk -v g="$g_rss" -v f="$f_rss" 'BEGIN {printf "%+.1f", g - f}')
drag=${r[frames/move+repaint/uhd]}

echo
echo "Barnyvale $(sed -n 's/^project(barnyvale VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt"),"\
     "Qt $(qtpaths6 --qt-version 2>/dev/null || echo 6), $(nproc) CPUs,"\
     "load average $(cut -d' ' -f1 /proc/loadavg) at the end"
echo
row "Measure" "Barnyvale" "Floor" "Barnyvale vs floor" "Target" "Verdict"
row "---" "---:" "---:" "---:" "---" "---"
row "Start-up, exec to first painted frame ($where, median of $runs)" "$g_ms ms" "$f_ms ms" \
    "${ratio} ×" "≤ 1.3 × floor" "$(verdict "$ratio" 1.3)"
row "Peak RSS ($where, median of $runs)" "$g_rss MiB" "$f_rss MiB" "$extra MiB" \
    "≤ floor + 15 MiB" "$(verdict "$extra" 15)"
timed_row "Handler: Start" Start
timed_row "Handler: ShowAnimal" ShowAnimal
timed_row "Handler: judged drop, right word (FormMouseUp)" drop/right
timed_row "Handler: judged drop, wrong word (FormMouseUp)" drop/wrong
timed_row "Handler: FormMouseMove during a drag" FormMouseMove
timed_row "Handler: LoadExtra, 20-line file" LoadExtra
timed_row "Frame of the scene, 792×544, game on screen" frame/designed
timed_row "Frame of the scene, 792×544, during a drag" frame/designed/drag
timed_row "Frame of the scene, 3840×2160, game on screen" frame/uhd
timed_row "Frame of the scene, 3840×2160, during a drag" frame/uhd/drag
timed_row "Drag move + repaint, 792×544 (offscreen)" move+repaint/designed
row "Drag move + repaint, 3840×2160 (offscreen)" "$(time_of "$drag")" "" "" "≤ 2 ms" \
    "$(verdict "$drag" 2000000)"
if [[ -n ${r[frames/xmove+repaint/uhd]:-} ]]; then
    timed_row "Drag move + repaint, 792×544 (Xvfb)" xmove+repaint/designed
    timed_row "Drag move + repaint, 3840×2160 (Xvfb)" xmove+repaint/uhd
fi
row "Idle CPU over ${idle_seconds} s ($idle_where)" "${r[idle/cpu]} %" "" "" "0.0 %" \
    "$(verdict "${r[idle/cpu]}" 0)"
row "Wake-ups over those ${idle_seconds} s, all threads" "${r[idle/wakeups]}" "" "" "" ""
row "Binary, stripped (pictures and fonts inside)" "${r[size/stripped]} MiB" "" "" "≤ 12 MiB" \
    "$(verdict "${r[size/stripped]}" 12)"
row "Binary, as built (unstripped)" "${r[size/built]} MiB" "" "" "≤ 12 MiB" \
    "$(verdict "${r[size/built]}" 12)"
