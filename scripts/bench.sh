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
#   start-up  exec to the first frame on the X server, timed from outside by its damage events,
#             with the CPU time and peak RSS at that moment, of the game and of the floor (a
#             bare Qt Widgets window: a menu bar with the game's captions and one photograph,
#             bench/floor.cpp), taking turns, on a private Xvfb; the shared libraries the game
#             links and has mapped by then
#   handlers  the window's handlers on its state, in process (Google Benchmark)
#   frames    one frame of the scene at 792x544 and 3840x2160, and a drag move with the
#             repaint that follows it in the real window, offscreen; on Xvfb as well, where the
#             frame also travels to the X server
#   idle      CPU time and wake-ups of the running game over 10 s once Start has been clicked
#   size      the program, pictures and fonts included, stripped and as built
#
# Tunables: BENCH_RUNS (start-up runs of each program, default 30), BENCH_IDLE_SECONDS (10).
# A target that is not met is reported in the table; the script fails only when a measurement
# cannot be taken. Each start-up run is kept in BUILD_DIR/startup-runs.txt.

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
bus_pid=
timer_pid=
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
    stop "$timer_pid"
    stop "$bus_pid"
    stop "$xvfb_pid"
    rm -rf "$work"
}
trap cleanup EXIT

# The same conditions for every program: no scaling, no desktop theme, a private session bus
# (below), a private runtime directory, and the scratch directory as the current one.
unset WAYLAND_DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR \
      QT_ENABLE_HIGHDPI_SCALING QT_FONT_DPI QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE \
      QT_ACCESSIBILITY BARNYVALE_TRACE_STARTUP DBUS_SESSION_BUS_ADDRESS
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
cd "$work"

# boosted COMMAND...: runs COMMAND in place of the (sub)shell. On a machine shared with other
# work, the X server, the session bus and the start-up timer with the programs it starts run in
# a scheduling group of their own (a new session) at a high priority, where the script may
# raise one (as root): the game and the floor alike, and their times nearer those of a quiet
# machine. Elsewhere the command runs as it is.
boosted()
{
    if [[ $(id -u) == 0 && -e /proc/self/autogroup ]] && command -v setsid >/dev/null 2>&1; then
        exec setsid bash -c 'echo -15 >/proc/self/autogroup 2>/dev/null; exec nice -n -15 "$@"' \
            boosted "$@"
    fi
    exec "$@"
}

# await FILE PID: waits until FILE has something in it, or PID has ended.
await()
{
    for _ in $(seq 1 100); do
        [[ -s $1 ]] && return 0
        kill -0 "$2" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

declare -A r # results by key

# --- A private X display ---------------------------------------------------------------------

platform=offscreen
if command -v Xvfb >/dev/null 2>&1; then
    # Room for a 3840x2160 window under its menu bar. -displayfd: the server picks a free
    # display number and writes it once it accepts clients.
    (boosted Xvfb -displayfd 3 -screen 0 3840x2200x24 -nolisten tcp) 3>"$work/display" \
        >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    if await "$work/display" "$xvfb_pid"; then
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

# A desktop has a session bus, and Qt asks it about accessibility at start-up; without one,
# the bus library tries to launch one for each program, which costs both programs a process
# of their own and scatters their times.
if command -v dbus-daemon >/dev/null 2>&1; then
    (boosted dbus-daemon --session --nofork --print-address=3) 3>"$work/bus" >/dev/null 2>&1 &
    bus_pid=$!
    if await "$work/bus" "$bus_pid"; then
        DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus")
        export DBUS_SESSION_BUS_ADDRESS
    else
        log "the session bus did not start; measuring without one"
        stop "$bus_pid"
        bus_pid=
    fi
else
    log "dbus-daemon is not installed; measuring without a session bus"
fi

# --- Start-up --------------------------------------------------------------------------------

[[ $platform == xcb ]] \
    || fail "start-up is timed by the damage events of an X server: install xvfb (make bench does)"
log "start-up on Xvfb: $runs runs of the game and of the floor, taking turns"
(export QT_QPA_PLATFORM=xcb && boosted "$build/bench_startup" --raw "$build/startup-runs.txt" \
    --libraries "$work/mapped.txt" "$runs" barnyvale="$game" floor="$floor") \
    >"$work/startup.txt" &
timer_pid=$!
wait "$timer_pid" || fail "start-up could not be measured"
timer_pid=
sed "s/^/$prog: /" "$work/startup.txt" >&2
# startup NAME runs=N wall_ms=MEDIAN,Q1,Q3 cpu_ms=MEDIAN,Q1,Q3 rss_mib=MEDIAN libraries=MEDIAN
while read -r _ name _ wall cpu rss libraries; do
    for kind in wall cpu; do
        [[ $kind == wall ]] && values=${wall#wall_ms=} || values=${cpu#cpu_ms=}
        IFS=, read -r "r[startup/$name/$kind]" "r[startup/$name/${kind}1]" \
            "r[startup/$name/${kind}3]" <<<"$values"
    done
    r[startup/$name/rss]=${rss#rss_mib=}
    r[startup/$name/mapped]=${libraries#libraries=}
done <"$work/startup.txt"

# The libraries of sound, speech, the record of games and its chart are loaded as plugins once
# the window is on screen: the program must neither link them nor have them mapped by its
# first frame in most runs (one loaded right after the frame can show now and then, as the
# timer stops the program a moment after the frame).
late='libQt6Multimedia|libQt6Sql|libQt6Charts|libespeak-ng'
needed()
{
    readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'
}
r[libs/needed]=$(needed "$game" | wc -l)
r[libs/floor]=$(needed "$floor" | wc -l)
early=$({
    needed "$game"
    ldd "$game" | awk '{print $1}'
    awk -v runs="$runs" '$1 == "barnyvale" && 2 * $2 > runs {print $3}' "$work/mapped.txt"
} | grep -oE "$late" | sort -u | tr '\n' ' ' || true)
r[libs/early]=${early% }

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

# spread NAME KIND: "median ms (first–third quartile)".
spread()
{
    printf '%s ms (%s–%s)' "${r[startup/$1/$2]}" "${r[startup/$1/${2}1]}" "${r[startup/$1/${2}3]}"
}
ratio_of() { awk -v g="${r[startup/barnyvale/$1]}" -v f="${r[startup/floor/$1]}" \
    'BEGIN {printf "%.2f", g / f}'; }
wall_ratio=$(ratio_of wall)
cpu_ratio=$(ratio_of cpu)
g_rss=${r[startup/barnyvale/rss]}
f_rss=${r[startup/floor/rss]}
extra=$(awk -v g="$g_rss" -v f="$f_rss" 'BEGIN {printf "%+.1f", g - f}')
mapped_extra=$((r[startup/barnyvale/mapped] - r[startup/floor/mapped]))
drag=${r[frames/move+repaint/uhd]}

echo
echo "Barnyvale $(sed -n 's/^project(barnyvale VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt"),"\
     "Qt $(qtpaths6 --qt-version 2>/dev/null || echo 6), $(nproc) CPUs,"\
     "load average $(cut -d' ' -f1 /proc/loadavg) at the end"
echo
row "Measure" "Barnyvale" "Floor" "Barnyvale vs floor" "Target" "Verdict"
row "---" "---:" "---:" "---:" "---" "---"
row "Start-up, exec to first frame on the X server (Xvfb, median (quartiles) of $runs)" \
    "$(spread barnyvale wall)" "$(spread floor wall)" "${wall_ratio} ×" "≤ 1.15 × floor" \
    "$(verdict "$wall_ratio" 1.15)"
row "CPU time to the first frame, all threads (median (quartiles) of $runs)" \
    "$(spread barnyvale cpu)" "$(spread floor cpu)" "${cpu_ratio} ×" "≤ 1.15 × floor" \
    "$(verdict "$cpu_ratio" 1.15)"
row "Peak RSS at the first frame (median of $runs)" "$g_rss MiB" "$f_rss MiB" "$extra MiB" \
    "≤ floor + 15 MiB" "$(verdict "$extra" 15)"
row "Shared objects mapped at the first frame" "${r[startup/barnyvale/mapped]}" \
    "${r[startup/floor/mapped]}" "$(printf '%+d' "$mapped_extra")" "" ""
row "Shared libraries linked (NEEDED); sound, speech, record and chart ones by the first frame" \
    "${r[libs/needed]}; ${r[libs/early]:-none}" "${r[libs/floor]}" "" \
    "none of Qt6Multimedia, espeak-ng, Qt6Sql, Qt6Charts" \
    "$([[ -z ${r[libs/early]} ]] && echo met || echo "not met")"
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
