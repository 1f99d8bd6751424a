#!/usr/bin/env bash
# Runs `truckgame --benchmark` on levels of a mode, headless and in a 1280x720 window under
# the virtual display, and keeps each run's figures as JSON for bench/compare_benchmark.py.
#
#   bench/run_benchmark.sh [--game BINARY] [--out DIR] [--mode M] [--levels "1 3 9"]
#                          [--seconds S] [--pinned] [--render-scale auto|S]
#
# --pinned runs the display server and the game on CPUs 0 and 1 (taskset) with the
# software renderer limited to two threads (LP_NUM_THREADS=2), as on a two-core machine.
# --render-scale fixes the share of the window the scene is drawn at (default: automatic).
set -euo pipefail

game=build/truckgame
out=bench-results
mode=1
levels="1 3 9"
seconds=20
pinned=0
scale=()
while [ $# -gt 0 ]; do
    case "$1" in
        --game) game=$2; shift 2 ;;
        --out) out=$2; shift 2 ;;
        --mode) mode=$2; shift 2 ;;
        --levels) levels=$2; shift 2 ;;
        --seconds) seconds=$2; shift 2 ;;
        --pinned) pinned=1; shift ;;
        --render-scale) scale=(--render-scale "$2"); shift 2 ;;
        *) echo "run_benchmark: unknown argument $1" >&2; exit 2 ;;
    esac
done

mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

pin=()
tag=allcores
if [ "$pinned" = 1 ]; then
    pin=(taskset -c 0,1)
    export LP_NUM_THREADS=2
    tag=pinned2
fi

for level in $levels; do
    # Every run starts from an empty store of its own.
    args=(--benchmark --mode "$mode" --level "$level" --seconds "$seconds")
    "${pin[@]}" "$game" --headless "${args[@]}" --data-dir "$data/headless-$level" \
        --json "$out/headless-$tag-m$mode-l$level.json"
    if command -v xvfb-run >/dev/null; then
        SDL_AUDIODRIVER=dummy "${pin[@]}" xvfb-run -a -s "-screen 0 1280x720x24" \
            "$game" "${args[@]}" "${scale[@]}" --data-dir "$data/window-$level" --json "$out/window-$tag-m$mode-l$level.json"
    else
        echo "run_benchmark: xvfb-run not installed, window runs skipped" >&2
    fi
done
echo "run_benchmark: figures in $out/"
