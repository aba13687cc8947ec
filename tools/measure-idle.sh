#!/usr/bin/env bash
# What the program costs while it only polls: starts the built exe under Wine from a fresh data
# folder, lets it settle, and reports the CPU time its Wine process (and the prefix's wine server)
# used over a minute of idling. Then its private memory (RssAnon) against a yardstick in the same
# Wine desktop, bench/idle/idle_baseline.exe (the same system libraries, manifest and runtime, and
# nothing but a 60 ms poll of the right button): idle before any gesture, while a trail is drawn,
# and idle again after a few gestures drawn over Notepad with xdotool. With --windows, idle once
# more after each window has been opened and closed once as a user reaches it (tools/idle-windows.py:
# the configuration, Welcome, Edit Gestures, the Gesture Wizard, the keystroke window, About and the
# debug window).
#
# --gate off|on|both: the right-button gate ("cbHoldBackRightButton" in "defaults.ini") off (the
# default), on, or each build measured in both modes in the same run, the rows side by side.
#
# With --compare PATH a second build of the program (another version, say) is measured in the same
# Wine desktop and the same run, beside the yardstick: two copies cannot run at once (the second
# hands its command line to the first and ends), so the two take turns, --rounds times each
# (default 2), A B A B, each turn a fresh start measured over the same number of seconds; the
# gestures are drawn in each one's last turn. Both rows and their difference are printed.
#
#   tools/measure-idle.sh [--exe PATH] [--compare PATH] [--rounds N] [--gate off|on|both]
#                         [--windows] [--baseline PATH] [--probe PATH] [--prefix DIR]
#                         [--seconds N] [--settle N] [--gestures N]
#
# Defaults: the exe, the baseline and the probe of build/win, the prefix build/win/wineprefix,
# 60 s measured after 10 s of settling, 3 gestures, one round without --compare. Without a display
# a private Xvfb is used. Only processes this script started are ended; the wine server is left to
# end by itself.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
exe=$root/build/win/Farrowglimmer.exe
baseline=$root/build/win/idle_baseline.exe
probe=$root/build/win/e2e/fgprobe.exe
prefix=$root/build/win/wineprefix
seconds=60
settle=10
gestures=3
compare=
rounds=
gate=off
windows=0
while [ $# -gt 0 ]; do
  case $1 in
    --exe) exe=$2; shift 2 ;;
    --compare) compare=$2; shift 2 ;;
    --rounds) rounds=$2; shift 2 ;;
    --gate) gate=$2; shift 2 ;;
    --windows) windows=1; shift ;;
    --baseline) baseline=$2; shift 2 ;;
    --probe) probe=$2; shift 2 ;;
    --prefix) prefix=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --settle) settle=$2; shift 2 ;;
    --gestures) gestures=$2; shift 2 ;;
    *) echo "usage: $0 [--exe PATH] [--compare PATH] [--rounds N] [--gate off|on|both]" \
            "[--windows] [--baseline PATH] [--probe PATH] [--prefix DIR] [--seconds N]" \
            "[--settle N] [--gestures N]" >&2; exit 2 ;;
  esac
done
[ -n "$rounds" ] || { [ -n "$compare" ] && rounds=2 || rounds=1; }
case $rounds in ''|*[!0-9]*|0) echo "--rounds takes a whole number from 1" >&2; exit 2 ;; esac
case $gate in
  off|on) gates=("$gate") ;;
  both) gates=(off on) ;;
  *) echo "--gate takes off, on or both" >&2; exit 2 ;;
esac
for f in "$exe" "$baseline" "$probe" ${compare:+"$compare"}; do
  [ -f "$f" ] || { echo "not built: $f (build with tools/build.sh win)" >&2; exit 1; }
done
absolute() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
exe=$(absolute "$exe")
baseline=$(absolute "$baseline")
probe=$(absolute "$probe")
[ -z "$compare" ] || compare=$(absolute "$compare")
mkdir -p "$prefix"
prefix=$(cd "$prefix" && pwd)

# shellcheck source=wine-env.sh
. "$root/tools/wine-env.sh"
fg_wine_env "$prefix"

data=$(mktemp -d /tmp/fg-idle.XXXXXX)
launchers=()
cleanup() {
  set +e
  # The shell reports every launcher it reaps as "Killed": that is the clean-up, not news.
  exec 2>/dev/null
  local p
  for p in ${program:-} ${yardstick:-} ${notepad:-}; do kill -KILL "$p" 2>/dev/null; done
  for p in "${launchers[@]}"; do kill -KILL "$p" 2>/dev/null && wait "$p" 2>/dev/null; done
  # The server ends on its own once the prefix has no clients left; other users of the prefix
  # are never cut off, we only stop waiting for them.
  timeout 20 wineserver -w 2>/dev/null || true
  fg_stop_xvfb
  rm -rf "$data"
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ]; then
  fg_start_xvfb || { echo "no X server could be started" >&2; exit 1; }
fi
fg_ensure_prefix || { echo "the Wine prefix could not be created" >&2; exit 1; }

# Starts a Windows program from a folder of its own in $data; $1 folder name, $2 exe, rest: args.
start_in() {
  local dir=$data/$1 exe_path=$2
  shift 2
  mkdir -p "$dir"
  [ -f "$exe_path" ] && cp "$exe_path" "$dir/" && exe_path=$dir/$(basename "$exe_path")
  (cd "$dir" && exec wine "$exe_path" "$@") >/dev/null 2>&1 &
  launched=$!
  launchers+=("$launched")
}

# The Linux processes of this prefix whose command line contains $1 (empty: any).
prefix_pids() {
  local p
  for p in /proc/[0-9]*; do
    { tr '\0' '\n' <"$p/environ" | grep -qxF "WINEPREFIX=$prefix"; } 2>/dev/null || continue
    [ -z "$1" ] || { tr '\0' ' ' <"$p/cmdline" | grep -qF "$1"; } 2>/dev/null || continue
    echo "${p#/proc/}"
  done
  return 0
}

wait_pid() { # $1: text of the command line; prints the pid
  local pid= deadline=$((SECONDS + 60))
  while [ -z "$pid" ] && [ $SECONDS -lt $deadline ]; do
    pid=$(prefix_pids "$1" | head -n1)
    [ -n "$pid" ] || sleep 0.5
  done
  [ -n "$pid" ] || { echo "the Wine process of $1 did not appear" >&2; return 1; }
  echo "$pid"
}

# utime + stime of a process (all its threads), in clock ticks; the name field may hold blanks.
cpu_ticks() {
  local s
  s=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  s=${s##*) }
  # shellcheck disable=SC2086
  set -- $s
  echo $((${12} + ${13}))
}

status_kb() { # $1 pid, $2 field of /proc/PID/status
  awk -v f="$2:" '$1 == f { print $2 }' "/proc/$1/status" 2>/dev/null
}


# Ends a program this script started and waits until its processes are gone; $1 its Wine pid,
# $2 its launcher.
stop() {
  kill -KILL "$1" 2>/dev/null || true
  # The launcher is reaped; its status, "killed", is no failure.
  { kill -KILL "$2" && wait "$2"; } 2>/dev/null || true
  local deadline=$((SECONDS + 20))
  while [ -e "/proc/$1" ] && [ $SECONDS -lt $deadline ]; do sleep 0.2; done
  return 0
}

hz=$(getconf CLK_TCK)
server_pid() {
  local p
  for p in $(prefix_pids ""); do
    case $(cat "/proc/$p/comm" 2>/dev/null) in wineserver*) echo "$p"; return 0 ;; esac
  done
}

# Gestures over Notepad (its window lies at 0,0 to 1026,769): up, then a longer stroke right,
# 8 px every 20 ms as a hand draws. The release opens Notepad's context menu under Wine; Escape
# closes it. The last gesture is measured while its trail is on the screen.
stroke=(mousemove 500 500 sleep 0.05 mousedown 3)
for y in $(seq 492 -8 404); do stroke+=(sleep 0.02 mousemove 500 "$y"); done
for x in $(seq 508 8 660); do stroke+=(sleep 0.02 mousemove "$x" 404); done
stroke+=(sleep 0.12)

# One turn of one build: a fresh start, settling, the CPU over the measured seconds and the idle
# memory; in its last turn, gestures over Notepad and the memory while drawing and after, and with
# --windows after each window was opened and closed.
# $1 the label (also its folder: the build and the gate, "program-on"), $2 the exe, $3 1 in its
# last turn. Appends to the result lists.
turns=()
measure_turn() {
  local label=$1 path=$2 last=$3 launcher server p0 p1 s0=0 s1=0 t0 t1
  local notepad_launcher held=0
  [ "${label##*-}" = on ] && held=1
  mkdir -p "$data/$label"
  printf '[init]\r\nWelcomeShown=1\r\ncbHoldBackRightButton=%d\r\n' "$held" \
    >"$data/$label/defaults.ini"
  start_in "$label" "$path"
  launcher=$launched
  program=$(wait_pid "$label/$(basename "$path")")
  server=$(server_pid)
  sleep "$settle"
  kill -0 "$program" 2>/dev/null || { echo "$label ended during start-up" >&2; exit 1; }
  p0=$(cpu_ticks "$program")
  [ -z "$server" ] || s0=$(cpu_ticks "$server") || s0=0
  t0=$(date +%s.%N)
  sleep "$seconds"
  p1=$(cpu_ticks "$program") || { echo "$label ended during the measurement" >&2; exit 1; }
  [ -z "$server" ] || s1=$(cpu_ticks "$server") || s1=0
  t1=$(date +%s.%N)
  turns+=("$label $((p1 - p0)) $((s1 - s0)) $t0 $t1 $(status_kb "$program" RssAnon) \
$(status_kb "$yardstick" RssAnon)")
  if [ "$last" = 1 ]; then
    local idle base drawing= after base_after
    idle=$(status_kb "$program" RssAnon)
    base=$(status_kb "$yardstick" RssAnon)
    start_in notepad notepad
    notepad_launcher=$launched
    notepad=$(wait_pid "notepad")
    wine "$probe" find --class Notepad --visible --wait 30000 >/dev/null ||
      { echo "Notepad's window did not appear" >&2; exit 1; }
    local n
    for n in $(seq 1 "$gestures"); do
      xdotool "${stroke[@]}"
      if [ "$n" = "$gestures" ]; then
        sleep 0.5
        drawing=$(status_kb "$program" RssAnon)
      fi
      xdotool mouseup 3 sleep 1 key Escape sleep 0.5
    done
    sleep "$settle"
    kill -0 "$program" 2>/dev/null || { echo "$label ended during the gestures" >&2; exit 1; }
    after=$(status_kb "$program" RssAnon)
    base_after=$(status_kb "$yardstick" RssAnon)
    local opened=0 base_opened=0
    if [ "$windows" = 1 ]; then
      python3 "$root/tools/idle-windows.py" --probe "$probe" \
        --exe "$data/$label/$(basename "$path")" ||
        { echo "$label: the windows could not all be opened and closed" >&2; exit 1; }
      sleep "$settle"
      kill -0 "$program" 2>/dev/null || { echo "$label ended with the windows" >&2; exit 1; }
      opened=$(status_kb "$program" RssAnon)
      base_opened=$(status_kb "$yardstick" RssAnon)
    fi
    memory+=("$label $idle $base ${drawing:-0} $after $base_after $opened $base_opened")
    stop "$notepad" "$notepad_launcher"
    notepad=
  fi
  stop "$program" "$launcher"
  program=
}

name=$(basename "$exe")
start_in baseline "$baseline"
yardstick=$(wait_pid "baseline/$(basename "$baseline")")
memory=()
for r in $(seq 1 "$rounds"); do
  last=0; [ "$r" = "$rounds" ] && last=1
  for g in "${gates[@]}"; do
    measure_turn "program-$g" "$exe" "$last"
    [ -z "$compare" ] || measure_turn "compare-$g" "$compare" "$last"
  done
done

# The turns' CPU: each turn's row, then each label's total over all its turns, and for each gate
# mode the difference between the two builds.
cpu_rows() { # stdin: the turns; $1 1 to print every turn
  awk -v hz="$hz" -v each="$1" '{
    s = $2 / hz; w = $3 / hz; d = $5 - $4
    if (each) printf "  %-11s turn %d  CPU %5.2f s over %5.1f s = %5.2f%% of one core (wineserver %5.2f%%)   RssAnon %6d kB\n", $1, ++turn[$1], s, d, 100 * s / d, 100 * w / d, $6
    cpu[$1] += s; wall[$1] += d; srv[$1] += w
    if (!($1 in seen)) { seen[$1] = 1; order[++k] = $1 }
  } END {
    for (i = 1; i <= k; i++) {
      l = order[i]; pct[l] = 100 * cpu[l] / wall[l]
      printf "  %-11s all turns  CPU %5.2f s over %5.1f s = %5.3f%% of one core (wineserver %5.2f%%)\n", l, cpu[l], wall[l], pct[l], 100 * srv[l] / wall[l]
    }
    for (i = 1; i <= k; i++) {
      l = order[i]; if (l !~ /^program-/) continue
      c = "compare-" substr(l, 9)
      if (c in pct) printf "  difference (program - compare), gate %s: %+.3f%% of one core\n", substr(l, 9), pct[l] - pct[c]
    }
  }'
}

# The memory rows, one column per gate mode: each build's kB and how far above the yardstick (read
# at the same moment), then the difference between the builds above the yardstick.
# stdin: label idle base drawing after base_after opened base_opened, one line per label.
memory_rows() {
  awk -v gestures="$gestures" -v windows="$windows" '
  function cell(k, b) { return sprintf("%6d kB %+6d (%+5.2f MB)", k, k - b, (k - b) / 1024) }
  {
    split($1, part, "-"); build = part[1]; g = part[2]
    if (!(build in seenb)) { seenb[build] = 1; builds[++nb] = build }
    if (!(g in seeng)) { seeng[g] = 1; modes[++ng] = g }
    for (f = 2; f <= 8; f++) v[build, g, f] = $f
  } END {
    name[1] = "idle before any gesture"; kb[1] = 2; bs[1] = 3
    name[2] = "while a trail is drawn"; kb[2] = 4; bs[2] = 3
    name[3] = "idle after " gestures " gestures"; kb[3] = 5; bs[3] = 6
    name[4] = "idle after each window opened and closed"; kb[4] = 7; bs[4] = 8
    short[1] = "idle"; short[3] = "after the gestures"; short[4] = "after the windows"
    rows = windows ? 4 : 3
    printf "  %-50s", "kB, and above the baseline:"
    for (j = 1; j <= ng; j++) printf "  %-31s", "gate " modes[j]
    printf "\n  %-50s", "baseline, before / after the gestures"
    for (j = 1; j <= ng; j++) printf "  %6d / %6d kB%-14s", v[builds[1], modes[j], 3], v[builds[1], modes[j], 6], ""
    printf "\n"
    for (i = 1; i <= nb; i++)
      for (r = 1; r <= rows; r++) {
        printf "  %-50s", builds[i] ", " name[r]
        for (j = 1; j <= ng; j++) printf "  %-31s", cell(v[builds[i], modes[j], kb[r]], v[builds[i], modes[j], bs[r]])
        printf "\n"
      }
    if (nb == 2)
      for (r = 1; r <= rows; r++) {
        if (r == 2) continue
        printf "  %-50s", "program - compare, " short[r]
        for (j = 1; j <= ng; j++) {
          a = v[builds[1], modes[j], kb[r]] - v[builds[1], modes[j], bs[r]]
          b = v[builds[2], modes[j], kb[r]] - v[builds[2], modes[j], bs[r]]
          printf "  %-31s", sprintf("%+6d kB (%+5.2f MB)", a - b, (a - b) / 1024)
        }
        printf "\n"
      }
  }'
}
echo "Idle cost under Wine (prefix $prefix), ${seconds} s measured per turn after ${settle} s of settling:"
echo "  program: $exe"
[ -z "$compare" ] || echo "  compare: $compare"
printf '%s\n' "${turns[@]}" | cpu_rows "$([ ${#turns[@]} -gt 1 ] && echo 1 || echo 0)"
echo "Private memory (RssAnon) in the same Wine desktop, in each build's last turn:"
printf '%s\n' "${memory[@]}" | memory_rows
