#!/usr/bin/env python3
"""Start bench: how long a first start takes with a large "defaults.ini", and whether that start
kept every line of it.

The settings file is the only large one; the gesture files are small. For each shape of the file
(a plain one, 10 MB of lines that are no key, 100,000 sections) the program is started from a
fresh copy of it, timed from the spawn until the copy has read its settings and answers messages
(the harness's start), and then ended. The file is checked after each start: every line it had
is still there, in order, and every key the program writes is now in it. With --compare a second
build takes turns with the first in the same Wine desktop and the same run (A B A B), and both
columns are printed with their medians. Run it with tools/start-bench.sh.
"""

from __future__ import annotations

import shutil
import statistics
import sys
import time

from bench_support import bench_options, run_bench
from harness import INSTANCE_CLASS, LAST_STARTUP_TITLE, PROGRAM_EXE, Bench, Program, expect, \
    wait_for

# Every start leaves the welcome window unseen, so that nothing else differs between starts.
HEAD = "[init]\r\nWelcomeShown=1\r\ntbHelpPause=1300\r\n"
SHAPES = {
    "plain": HEAD,
    "ten_mb": HEAD + ("junk=" + "y" * 1000 + "\r\n") * (10 * 1024 * 1024 // 1007)
    + "not a key\r\nWelcomeShown=0\r\n",
    "sections_100k": HEAD + "".join(f"[x{i}]\r\nk=v\r\n" for i in range(100_000)),
}
KEYS = ("timethreshold", "ExecutePause", "RightButtonBypassKey")  # the first, a middle, the last


def start_once(bench: Bench, exe, text: str) -> float:
    shutil.copy2(exe, bench.data / PROGRAM_EXE)
    settings = bench.data / "defaults.ini"
    settings.write_bytes(text.encode("ascii"))
    began = time.monotonic()
    prog = Program(bench.spawn([bench.data / PROGRAM_EXE], "program"))
    inst = wait_for(lambda: next(iter(bench.windows(cls=INSTANCE_CLASS, exe=PROGRAM_EXE)), None),
                    120, "the instance window")
    # The settings are read after the last window of the start is made, all on the one thread:
    # the copy answers a message sent after that window exists once it has read them.
    bench.find(120, title=LAST_STARTUP_TITLE, pid=inst.pid)
    expect(bench.probe("sync", inst.hwnd, "120000").returncode == 0, "the copy does not answer")
    took = time.monotonic() - began
    bench.probe("close", inst.hwnd)
    wait_for(lambda: not prog.running(), 60, "the program to end")
    after = settings.read_bytes().decode("latin-1")
    lines, now = text.splitlines(), after.splitlines()
    it = iter(now)
    expect(all(line in it for line in lines), "a line of the settings file was lost")
    for key in KEYS:
        expect(f"{key}=" in after, f"{key} was not written")
    return took


def main() -> int:
    ap = bench_options(__doc__.splitlines()[0])
    ap.add_argument("--compare", help="a second build, started in turns with the first")
    ap.add_argument("--rounds", type=int, default=3, help="starts of each build and shape")
    opts = ap.parse_args()
    exes = {"A": opts.exe.resolve()}
    if opts.compare:
        exes["B"] = __import__("pathlib").Path(opts.compare).resolve()
    times = {(shape, name): [] for shape in SHAPES for name in exes}

    def body(bench: Bench):
        for shape, text in SHAPES.items():
            for _ in range(opts.rounds):
                for name, exe in exes.items():
                    times[shape, name].append(start_once(bench, exe, text))

    fixtures = {"Gestures.ini": "[Settings]\r\ncbDisableAll=0\r\n", "defaults.ini": HEAD}
    code = run_bench(opts, "start", fixtures, body)
    if code:
        return code
    for name, exe in exes.items():
        print(f"{name}: {exe}")
    print(f"{'settings file':<16}" + "".join(f"{name + ' median s':>14}" for name in exes)
          + "   each start, s")
    for shape in SHAPES:
        row = f"{shape:<16}" + "".join(f"{statistics.median(times[shape, n]):>14.2f}"
                                      for n in exes)
        each = "; ".join(f"{n}: " + " ".join(f"{t:.2f}" for t in times[shape, n]) for n in exes)
        print(f"{row}   {each}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
