#!/usr/bin/env python3
"""Opens and closes each window of a running Farrowglimmer once, as a user reaches it: the
configuration (by a second start with CONFIG) and from it the Welcome window, the Edit Gestures
window (a double click on the tray icon) and from it the Gesture Wizard and, on the wizard's
action page, the keystroke window, the About window (the tray menu) and the debug window (a right
double click on the tray icon). tools/measure-idle.sh runs it before it measures idle memory once
more. Runs inside the caller's Wine environment (WINEPREFIX and the display set).

    idle-windows.py --probe FGPROBE.EXE --exe PATH/Farrowglimmer.exe
"""
import argparse
import subprocess
import sys
import time

WM_USER = 0x0400
WM_TRAYICON = WM_USER + 1
WM_LBUTTONDBLCLK, WM_RBUTTONDOWN, WM_RBUTTONDBLCLK = 0x0203, 0x0204, 0x0206
VK_UP, VK_RETURN = 0x26, 0x0D
BTN_UP = 20  # the wizard's "up" arrow

TRAY = "Farrowglimmer - System Tray"
CONFIG = "Farrowglimmer - Configuration"
WELCOME = "Farrowglimmer - Welcome"
EDIT = "Farrowglimmer - Edit Gestures"
WIZARD = "Gesture Wizard"
KEYSTROKE = "Farrowglimmer keystroke"
ABOUT = "About "
DEBUG = "Debug Window"


class Failed(Exception):
    pass


class Walk:
    def __init__(self, probe: str, exe: str):
        self.probe_exe, self.exe = probe, exe
        self.name = exe.replace("\\", "/").rsplit("/", 1)[-1]

    def probe(self, *args) -> subprocess.CompletedProcess:
        return subprocess.run(["wine", self.probe_exe, *map(str, args)], capture_output=True,
                              text=True, timeout=60)

    @staticmethod
    def rows(out: str) -> list[list[str]]:
        return [line.split("\t") for line in out.splitlines() if line]

    def windows(self, title: str, visible: bool) -> list[list[str]]:
        args = ["list", "--exe", self.name, "--title", title] + (["--visible"] if visible else [])
        return self.rows(self.probe(*args).stdout)

    def wait(self, what: str, test, timeout=20.0):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            found = test()
            if found:
                return found
            time.sleep(0.2)
        raise Failed(f"{what} did not happen within {timeout:.0f} s")

    def shown(self, title: str) -> str:
        return self.wait(f"{title!r} showing", lambda: next(
            (w[0] for w in self.windows(title, True)), None))

    def hidden(self, title: str):
        self.wait(f"{title!r} hiding", lambda: not self.windows(title, True))

    def child(self, parent: str, text: str | None = None, ctrl_id: int | None = None,
              shown: bool = True) -> str:
        def find():
            args = ["children", parent, "--class", "Button"] + (
                ["--text", text] if text else [])
            for w in self.rows(self.probe(*args).stdout):
                if (w[3] == "1" or not shown) and (ctrl_id is None or int(w[6]) == ctrl_id):
                    return w[0]
            return None
        return self.wait(f"the button {text or ctrl_id!r}", find)

    def close(self, hwnd: str, title: str):
        self.probe("close", hwnd)
        self.hidden(title)

    def tray(self, mouse_message: int):
        tray = self.wait("the tray window", lambda: next(
            (w[0] for w in self.windows(TRAY, False)), None))
        self.probe("post", tray, WM_TRAYICON, 0, mouse_message)

    def run(self):
        # The configuration, and the Welcome window from its link (on a page not shown: a click
        # as the window hears it).
        subprocess.run(["wine", self.exe, "CONFIG"], capture_output=True, timeout=60)
        config = self.shown(CONFIG)
        self.probe("click", self.child(config, text="Show Welcome window again", shown=False))
        self.close(self.shown(WELCOME), WELCOME)
        self.close(config, CONFIG)
        # Edit Gestures, its wizard and, on the wizard's action page, the keystroke window.
        self.tray(WM_LBUTTONDBLCLK)
        edit = self.shown(EDIT)
        self.probe("click", self.child(edit, text="New Gesture"))
        wizard = self.shown(WIZARD)
        self.probe("click", self.child(wizard, ctrl_id=BTN_UP))
        self.probe("click", self.child(wizard, text="Next"))
        self.probe("click", self.child(wizard, text="Multiple Keystrokes"))
        self.probe("click", self.child(wizard, text="Add Keystroke"))
        self.close(self.shown(KEYSTROKE), KEYSTROKE)
        self.close(wizard, WIZARD)
        self.close(edit, EDIT)
        # About from the tray menu: the entry above the last.
        self.tray(WM_RBUTTONDOWN)
        self.wait("the tray menu", lambda: self.rows(self.probe(
            "list", "--class", "#32768", "--visible").stdout))
        for key in (VK_UP, VK_UP, VK_RETURN):
            self.probe("key", key)
        self.close(self.shown(ABOUT), ABOUT)
        # The debug window.
        self.tray(WM_RBUTTONDBLCLK)
        self.close(self.shown(DEBUG), DEBUG)


def main() -> int:
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--probe", required=True)
    ap.add_argument("--exe", required=True)
    opts = ap.parse_args()
    try:
        Walk(opts.probe, opts.exe).run()
    except (Failed, subprocess.TimeoutExpired) as e:
        print(f"idle-windows: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
