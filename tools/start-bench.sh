#!/usr/bin/env bash
# How long a first start takes with a large "defaults.ini" (10 MB, or 100,000 sections) beside a
# plain one, under Wine, and whether each start kept every line of the file. With --compare PATH a
# second build takes turns with this one in the same run. Builds the program first.
#   tools/start-bench.sh [--compare PATH] [--rounds N] [--keep]
# Without a display a private Xvfb is used; everything started is ended by process id.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/tools/build.sh" win Farrowglimmer fgprobe >/dev/null
exec python3 -B "$root/tests/e2e/start_bench.py" --exe "$root/build/win/Farrowglimmer.exe" \
  --probe "$root/build/win/e2e/fgprobe.exe" --prefix "$root/build/win/wineprefix" \
  --work "$root/build/win/e2e/runs" "$@"
