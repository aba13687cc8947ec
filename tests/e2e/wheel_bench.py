#!/usr/bin/env python3
"""Wheel bench: what the low-level mouse hook costs a plain turn of the wheel, the gesture button
not held.

Without a gesture file that binds the wheel (and with the right-button gate off) the program
installs no hook; with one it does, and every wheel event then passes through it. For each mode
the program is started from the same data folder and the wheel is turned N times, one notch at a
time, over a window that writes down each wheel message it gets with the high-resolution counter
(the recorder). The latency of a turn is the message's age when the recorder handles it: from
the system taking the event into its input queue (the message's time), through the hook when
there is one, to the window; whole milliseconds of the tick count. Run it with
tools/wheel-bench.sh.
"""

from __future__ import annotations

import statistics
import sys
import time

from bench_support import bench_options, run_bench
from gestures import gesture_file
from harness import INSTANCE_CLASS, QUIET_SETTINGS, Bench, expect, wait_for
from test_gate import recorded, start_recorder

WATCHED = "[Gate] the wheel is watched: a gesture file binds it"
MODES = {
    "no hook (no wheel binding)": gesture_file({"03": ("Keystroke", "000041A")}),
    "hook on (a wheel binding)": gesture_file({"03": ("Keystroke", "000041A"),
                                               "V": ("Keystroke", "000042B")}),
}
AT = (400, 300)


def turns(bench: Bench, log, count: int) -> list[float]:
    out = []
    for _ in range(count):
        before = len(recorded(log))
        bench.xdotool("mousemove", *AT, "click", 5)
        wait_for(lambda: len(recorded(log)) > before, 5, "the turn in the recorder", interval=0.01)
        line = log.read_text().splitlines()[before].split()
        expect(line[0] == "WHEELDOWN", f"the recorder got {line[0]}")
        out.append(float(line[4]))
        time.sleep(0.15)
    return out


def run(bench: Bench, count: int):
    log = start_recorder(bench)
    rows = {}
    for mode, gestures in MODES.items():
        (bench.data / "Gestures.ini").write_text(gestures, newline="")
        prog = bench.start_program()
        time.sleep(1.0)
        watched = any(ln.message == WATCHED for ln in bench.save_log(prog))
        expect(watched == ("hook on" in mode), f"{mode}: the log says watched={watched}")
        bench.xdotool("mousemove", AT[0], AT[1] + 150, "click", 1)  # the recorder in front
        rows[mode] = turns(bench, log, count)
        bench.probe("close", bench.windows(cls=INSTANCE_CLASS, pid=prog.winpid)[0].hwnd)
        wait_for(lambda: not prog.running(), 20, "the program to end")
    print(f"A plain wheel turn, the message's age when the recorder handles it, ms ({count} "
          "turns each, in one desktop and one run):")
    print(f"  {'':30}{'median':>8}{'min':>8}{'max':>8}")
    for mode, values in rows.items():
        print(f"  {mode:30}{statistics.median(values):8.2f}{min(values):8.2f}{max(values):8.2f}")
    base, hooked = (statistics.median(v) for v in rows.values())
    print(f"  the hook adds {hooked - base:+.2f} ms at the median")


def main(argv=None):
    ap = bench_options(__doc__.splitlines()[0])
    ap.add_argument("--turns", type=int, default=15, help="turns per mode (at least 10)")
    opts = ap.parse_args(argv)
    if opts.turns < 10:
        ap.error("turn at least 10 times")
    return run_bench(opts, "wheel", {"defaults.ini": QUIET_SETTINGS["defaults.ini"]},
                     lambda bench: run(bench, opts.turns))


if __name__ == "__main__":
    sys.exit(main())
