#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vemra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up time to a mapped window, and resident memory, of vemra beside the
# minimal Qt window vemra-baseline, measured from outside the processes.
#
#   bench/startup.sh BUILD_DIR [RUNS]      (RUNS per program, default 20)
#
# Runs in its own X server (xvfb-run -a) with openbox as the window manager.
# The two programs are started alternately, one at a time; one start of each
# is a warm-up and is not counted.
#
# How the window is seen: `xprop -root -spy _NET_CLIENT_LIST` runs for the whole
# session and prints a line whenever the window manager changes its list of
# managed windows, which it does when a new window is mapped. The script blocks
# on that line, so no polling process competes for the two cores while the
# program starts; the clock ($EPOCHREALTIME, no process) is read the moment the
# line arrives. The window is then checked to belong to the started process
# (_NET_WM_PID), to carry the expected title and to be viewable (xwininfo); if
# it is not viewable yet, the script polls every millisecond and takes the time
# when it is. Start-up is measured from just before the program is spawned.
#
# Memory: VmRSS and VmHWM from /proc/PID/status, 0.5 s after the window is
# mapped; then the program is ended with SIGTERM.
set -euo pipefail

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
    echo "usage: $0 BUILD_DIR [RUNS]" >&2
    exit 2
fi
build=$(cd "$1" && pwd)
runs=${2:-20}
vemra=$build/src/vemra
baseline=$build/bench/vemra-baseline
for program in "$vemra" "$baseline"; do
    if [ ! -x "$program" ]; then
        echo "$0: $program is missing; build the targets vemra and vemra-baseline" >&2
        exit 1
    fi
done

# First pass: start a private X server and run this script again inside it.
if [ -z "${VEMRA_STARTUP_INSIDE_XVFB:-}" ]; then
    VEMRA_STARTUP_INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi

export QT_QPA_PLATFORM=xcb
work=$(mktemp -d /tmp/vemra_startup_XXXXXX)
pids=()    # openbox and xprop, for the whole session
running="" # the program being measured
cleanup() {
    for pid in "${pids[@]}" $running; do
        kill "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
wm_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
for _ in $(seq 200); do
    wm_up && break
    sleep 0.05
done
if ! wm_up; then
    echo "$0: openbox did not start" >&2
    exit 1
fi

mkfifo "$work/clients"
stdbuf -oL xprop -root -spy _NET_CLIENT_LIST >"$work/clients" &
pids+=($!)
exec 3<"$work/clients"
read -r -u 3 _ # the list as it is before anything starts

# Reads the client list until the window of process $1 titled $2 is viewable;
# prints the milliseconds since $3 (an $EPOCHREALTIME reading).
wait_for_window() {
    local pid=$1 title=$2 start=$3 line now id props
    while read -r -t 30 -u 3 line; do
        now=$EPOCHREALTIME
        for id in $(grep -o '0x[0-9a-f]*' <<<"$line"); do
            props=$(xprop -id "$id" _NET_WM_PID _NET_WM_NAME 2>/dev/null) || continue
            grep -q "= $pid\$" <<<"$props" || continue
            grep -qF "\"$title\"" <<<"$props" || continue
            while ! xwininfo -id "$id" | grep -q 'Map State: IsViewable'; do
                sleep 0.001
                now=$EPOCHREALTIME
            done
            awk -v a="$start" -v b="$now" 'BEGIN { printf "%.1f\n", (b - a) * 1000 }'
            return 0
        done
    done
    echo "$0: no window \"$title\" within 30 s" >&2
    return 1
}

# One start of program $1 whose window is titled $2; appends
# "milliseconds VmRSS-kB VmHWM-kB" to file $3.
measure() {
    local program=$1 title=$2 out=$3 start pid ms rss hwm line
    start=$EPOCHREALTIME
    "$program" 2>/dev/null &
    pid=$!
    running=$pid
    ms=$(wait_for_window "$pid" "$title" "$start")
    sleep 0.5
    rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status")
    hwm=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    running=""
    # Read on until the window manager has let go of the window.
    while read -r -t 5 -u 3 line && grep -q '0x' <<<"$line"; do :; done
    echo "$ms $rss $hwm" >>"$out"
}

measure "$vemra" "調節力Vemra" "$work/warm-up"
measure "$baseline" "調節力Baseline" "$work/warm-up"
for ((i = 1; i <= runs; i++)); do
    measure "$vemra" "調節力Vemra" "$work/vemra"
    measure "$baseline" "調節力Baseline" "$work/baseline"
done

# Median of column $2 of file $1.
median() {
    awk -v c="$2" '{ print $c }' "$1" | sort -g |
        awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}
minimum() {
    awk -v c="$2" '{ print $c }' "$1" | sort -g | head -n 1
}

row() { # label, vemra figure, baseline figure, goal for the ratio
    awk -v l="$1" -v a="$2" -v b="$3" -v g="$4" \
        'BEGIN { printf "%-28s %10.1f %10.1f %7.2f   %s\n", l, a, b, a / b, g }'
}

echo "Start-up to a mapped window and resident memory; $runs starts of each program,"
echo "alternating, after one warm-up start of each. $(nproc) cores, load average$(
    cut -d' ' -f1-3 /proc/loadavg | sed 's/^/ /')."
printf "%-28s %10s %10s %7s   %s\n" "" "vemra" "baseline" "ratio" "goal"
row "start-up, median (ms)" "$(median "$work/vemra" 1)" "$(median "$work/baseline" 1)" "<= 1.2"
row "start-up, fastest (ms)" "$(minimum "$work/vemra" 1)" "$(minimum "$work/baseline" 1)" ""
row "VmRSS, median (MiB)" "$(median "$work/vemra" 2 | awk '{ print $1 / 1024 }')" \
    "$(median "$work/baseline" 2 | awk '{ print $1 / 1024 }')" "<= 1.2"
row "VmHWM, median (MiB)" "$(median "$work/vemra" 3 | awk '{ print $1 / 1024 }')" \
    "$(median "$work/baseline" 3 | awk '{ print $1 / 1024 }')" ""
