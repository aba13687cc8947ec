#!/usr/bin/env bash
# What the wheel hook costs a plain wheel turn: the program without a wheel binding (no hook) and
# with one (the hook installed), the same turns over a recording window, in one run under Wine.
# Builds the Windows tree first.
#   tools/wheel-bench.sh [--turns N] [--keep]
# Without a display a private Xvfb is used; everything started is ended by process id.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/tools/build.sh" win >/dev/null
exec python3 -B "$root/tests/e2e/wheel_bench.py" --exe "$root/build/win/Farrowglimmer.exe" \
  --probe "$root/build/win/e2e/fgprobe.exe" --prefix "$root/build/win/wineprefix" \
  --work "$root/build/win/e2e/runs" "$@"
