#!/usr/bin/env python3
"""Compares two `truckgame --benchmark --json` files: each figure of the first (the base),
of the second, and the change in per cent. Lower is better for every figure shown.

    bench/compare_benchmark.py base.json new.json
"""
import json
import sys

FIGURES = [
    ("frame median (ms)", ("frame_time", "median_ms")),
    ("frame p95 (ms)", ("frame_time", "p95_ms")),
    ("frame p99 (ms)", ("frame_time", "p99_ms")),
    ("frame 1% low (ms)", ("frame_time", "one_percent_low_ms")),
    ("physics step median (ms)", ("physics_step", "median_ms")),
    ("physics step p99 (ms)", ("physics_step", "p99_ms")),
    ("draw calls per frame", ("draws_per_frame", "draw_calls")),
    ("triangles per frame", ("draws_per_frame", "triangles")),
    ("peak resident (KiB)", ("peak_resident_kb",)),
]


def figure(report, path):
    value = report
    for key in path:
        if not isinstance(value, dict) or value.get(key) is None:
            return None
        value = value[key]
    return float(value)


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    reports = []
    for name in argv[1:]:
        try:
            with open(name) as f:
                reports.append(json.load(f))
        except (OSError, ValueError) as e:
            print(f"compare_benchmark: {name}: {e}", file=sys.stderr)
            return 2
    base, new = reports
    for key in ("where", "mode", "level"):
        if base.get(key) != new.get(key):
            print(f"note: {key} differs: {base.get(key)} vs {new.get(key)}")
    # The share of the window the scene was drawn at: not better or worse, but it explains
    # a change in frame times.
    scales = [figure(r, ("draws_per_frame", "render_scale")) for r in reports]
    if any(s is not None for s in scales) and scales[0] != scales[1]:
        shown = ["-" if s is None else f"{s:.2f}" for s in scales]
        print(f"note: render scale differs: {shown[0]} vs {shown[1]}")
    print(f"{'figure':28} {'base':>12} {'new':>12} {'change':>9}")
    for label, path in FIGURES:
        a, b = figure(base, path), figure(new, path)
        if a is None and b is None:
            continue
        fa = "-" if a is None else f"{a:.3f}"
        fb = "-" if b is None else f"{b:.3f}"
        change = f"{(b - a) / a * 100:+.1f}%" if a and b is not None else ""
        print(f"{label:28} {fa:>12} {fb:>12} {change:>9}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
