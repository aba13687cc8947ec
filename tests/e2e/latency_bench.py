#!/usr/bin/env python3
"""Latency bench: how long a gesture takes from the button's release to the first key arriving in
Notepad, and where that time goes.

Runs the real program over Notepad in the e2e bench (same Wine desktop, same drawing) with a
one-key binding, started twice in one run: with the right-button gate off, then on; each time the
gesture is drawn N times. Between the first mode's gestures the same key is typed straight into
Notepad (xdotool key), timed the same way: the yardstick the two modes are read against. For each
sample:

- the release instant is when xdotool's `mouseup` returns (the X side);
- the text change is seen by `fgprobe waittext`, started beforehand and idle until it is given the
  start signal right after the release; it then asks Notepad for its text length every millisecond;
- the program's own phase stamps ("[Timing] <phase> <ms> ms" in its debug log, switched on with
  `timing=1` in section `debug` of "defaults.ini") say when it saw the release, identified the
  foreground program, loaded its file, started the action and pressed the key.

All Wine processes read the same high-resolution clock, so the probe's start signal ties the
program's stamps to the release. Run it with tools/latency-bench.sh.
"""

from __future__ import annotations

import re
import statistics
import sys
import time

from bench_support import TIMING, bench_options, now_ms, run_bench, waiting_probe
from gestures import UP_RIGHT, gesture_file, menus
from harness import INSTANCE_CLASS, QUIET_SETTINGS, Bench, expect, wait_for

# The program's phases, in the order they happen.
PHASES = ["release seen", "program identified", "file loaded", "action started", "pause started",
          "pause over", "menu checked", "sending", "key down"]
TEXT = "text changed"

POLL_MS = 1.0  # how often the probe asks for Notepad's text
DOWN_POLL_MS = 20  # the monitor's poll while the button is down: a release is seen within this
EXECUTE_PAUSE_MS = 100
HOLD_S = 0.12  # the pointer rests before the release, as a hand does
SENDER_MS = 5 * 10  # the sender sleeps 10 ms before each of four modifiers and before the key

FIXTURES = {
    "defaults.ini": QUIET_SETTINGS["defaults.ini"] + "[debug]\r\ntiming=1\r\n",
    "Gestures.ini": gesture_file({"03": ("Keystroke", "000041A")}),
}
# The program is started once for each, in this order, with Notepad and the desktop kept.
MODES = {
    "gate off": FIXTURES["defaults.ini"],
    "gate on": FIXTURES["defaults.ini"].replace("[init]\r\n",
                                                "[init]\r\ncbHoldBackRightButton=1\r\n"),
}
DIRECT = "direct key"



class Sample:
    def __init__(self):
        self.release = 0.0  # on the Wine clock
        self.signal_delay = 0.0  # from the release being known to the probe's start
        self.phases: dict[str, float] = {}  # ms after the release
        self.asks = 0
        self.mouseup_ms = 0.0  # how long the xdotool run of the release took


def measured(bench: Bench, edit, poll_ms: float, press, release_fn) -> Sample:
    """Runs press() (which leaves only the release to do), then release_fn(), whose return is the
    release instant, and measures from there to Notepad's text changing."""
    probe, ready = waiting_probe(bench, "waittext", edit.hwnd, poll_ms)
    expect(ready.startswith("ready "), f"the probe is not ready: {ready!r}")
    press()
    before = now_ms()
    release_fn()
    release = now_ms()  # xdotool's run has returned
    probe.stdin.write(b"go\n")
    probe.stdin.flush()
    signalled = now_ms()
    out, _ = probe.communicate(timeout=15)
    m = re.match(r"changed (\S+) (\S+) (\d+)\t", out.decode())
    expect(m, f"Notepad's text did not change: {out!r}")
    start, change, asks = float(m[1]), float(m[2]), int(m[3])

    s = Sample()
    # Normally the probe's clock is ours (offset 0); if not, the start signal ties them.
    shared = signalled - 5 <= start <= signalled + 50
    offset = 0.0 if shared else start - signalled
    s.release = release + offset
    s.signal_delay = start - s.release
    s.phases[TEXT] = change - s.release
    s.asks = asks
    s.mouseup_ms = release - before
    return s


def one_gesture(bench: Bench, edit, poll_ms: float) -> Sample:
    """Draws the bound gesture once; pressed and drawn by one xdotool run, released by one of its
    own (a run's own end would come after its last command by a process exit)."""
    def press():
        bench.mouse_move(*UP_RIGHT[0])
        bench.right_down()
        bench.draw(UP_RIGHT)
        time.sleep(HOLD_S)
    return measured(bench, edit, poll_ms, press, bench.right_up)


def direct_key(bench: Bench, edit, poll_ms: float) -> Sample:
    """The yardstick: the same key typed straight into Notepad, timed the same way."""
    return measured(bench, edit, poll_ms, lambda: None, lambda: bench.xdotool("key", "a"))


def attach_stamps(samples: list[Sample], lines: list[str]):
    """Gives each sample the program's stamps of its gesture: every gesture's stamps begin with
    its "release seen"."""
    groups: list[list[tuple[str, float]]] = []
    for line in lines:
        m = TIMING.match(line)
        if not m:
            continue
        if m["phase"] == PHASES[0]:
            groups.append([])
        if groups:  # what comes before the first release is no gesture's
            groups[-1].append((m["phase"], float(m["ms"])))
    expect(len(groups) == len(samples),
           f"{len(groups)} gestures stamped in the log, {len(samples)} drawn")
    for s, group in zip(samples, groups):
        for phase, t in group:
            s.phases.setdefault(phase, t - s.release)


def fmt(values: list[float]) -> str:
    return f"{statistics.median(values):7.1f}"


def report(rows: dict[str, list[Sample]], poll_ms: float):
    direct = statistics.median(s.phases[TEXT] for s in rows[DIRECT])
    print(f"The program's deliberate waits before the key, gate off: poll 0-{DOWN_POLL_MS} ms + "
          f"execute pause {EXECUTE_PAUSE_MS} ms + sender {SENDER_MS} ms; gate on: the poll")
    print(f"{'release to text, ms':<22}{'median':>8}{'above direct':>14}{'min':>8}{'max':>8}"
          "   per gesture")
    for name, samples in rows.items():
        lat = [s.phases[TEXT] for s in samples]
        mid = statistics.median(lat)
        above = "" if name == DIRECT else f"{mid - direct:.1f}"
        print(f"{name:<22}{mid:>8.1f}{above:>14}{min(lat):>8.1f}{max(lat):>8.1f}   "
              + " ".join(f"{x:.0f}" for x in lat))
    modes = [n for n in rows if n != DIRECT]
    print("Phases, ms after the release (median; in brackets the median step from the phase "
          "before):")
    print(f"  {'':20}" + "".join(f"{m:>20}" for m in modes))
    for phase in PHASES + [TEXT]:
        cells = []
        for m in modes:
            have = [s for s in rows[m] if phase in s.phases]
            if not have:
                cells.append(f"{'-':>20}")
                continue
            at = fmt([s.phases[phase] for s in have])
            i = PHASES.index(phase) if phase in PHASES else len(PHASES)
            prev = next((p for p in reversed(PHASES[:i]) if p in have[0].phases), None)
            step = "" if prev is None else fmt(
                [s.phases[phase] - s.phases[prev] for s in have if prev in s.phases])
            cells.append(f"{at:>11} ({step.strip() or '-':>6})")
        print(f"  {phase:20}" + "".join(cells))
    all_samples = [s for samples in rows.values() for s in samples]
    ups = [s.mouseup_ms for s in all_samples]
    print(f"The release: xdotool's run took {statistics.median(ups):.1f} ms (median; "
          f"max {max(ups):.1f}); the release instant is its return")
    delays = [s.signal_delay for s in all_samples]
    asks = [s.asks for s in all_samples]
    print(f"Measurement: the probe started {statistics.median(delays):.2f} ms (median, max "
          f"{max(delays):.2f}) after the release was known and asked for the text every "
          f"{poll_ms:g} ms ({statistics.median(asks):.0f} asks per sample)")


def run(bench: Bench, count: int, poll_ms: float):
    _, notepad = bench.start_notepad()
    edit = bench.child(notepad, cls="Edit")
    rows: dict[str, list[Sample]] = {DIRECT: []}
    typed = 0

    def typed_one(sample_list, sample):
        nonlocal typed
        typed += 1
        sample_list.append(sample)
        wait_for(lambda: bench.text(edit) == "a" * typed, 5, f"{typed} a's in Notepad")

    for mode, settings in MODES.items():
        (bench.data / "defaults.ini").write_text(settings, newline="")
        prog = bench.start_program()
        rows[mode] = []
        for _ in range(count):
            typed_one(rows[mode], one_gesture(bench, edit, poll_ms))
            expect(not menus(bench), "a context menu is open after the gesture")
            time.sleep(0.6)  # the confirmation closes; the next press starts from rest
            if mode == next(iter(MODES)):  # the yardstick, taken between the first mode's gestures
                typed_one(rows[DIRECT], direct_key(bench, edit, poll_ms))
                time.sleep(0.2)
        attach_stamps(rows[mode], [ln.message for ln in reversed(bench.save_log(prog))])
        bench.probe("close", bench.windows(cls=INSTANCE_CLASS, pid=prog.winpid)[0].hwnd)
        wait_for(lambda: not prog.running(), 20, "the program to end")
    report(rows, poll_ms)


def main(argv=None):
    ap = bench_options(__doc__.splitlines()[0])
    ap.add_argument("--gestures", type=int, default=11, help="gestures to draw (at least 9)")
    ap.add_argument("--poll-ms", type=float, default=POLL_MS, help="the probe's ask interval")
    opts = ap.parse_args(argv)
    if opts.gestures < 9:
        ap.error("draw at least 9 gestures")
    return run_bench(opts, "latency", FIXTURES,
                     lambda bench: run(bench, opts.gestures, opts.poll_ms))


if __name__ == "__main__":
    sys.exit(main())
