#!/usr/bin/env bash
# Time from start until 100 note windows are on screen, for this program and, for comparison,
# for xpad with 100 small pads, on one Xvfb display under openbox.
#   bash bench/show_windows.sh path/to/hnotes95 [runs]
set -euo pipefail
exe=$(realpath "$1")
runs=${2:-3}
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/deps.sh" xvfb openbox xdotool xpad

work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
sleep 1
DISPLAY=$display openbox >/dev/null 2>&1 &
sleep 1
export DISPLAY=$display

now_ms() { date +%s%3N; }

# Waits until `count` visible windows match the search, prints the elapsed milliseconds.
wait_windows() {
  local start=$1 count=$2; shift 2
  while true; do
    n=$(xdotool search --onlyvisible "$@" 2>/dev/null | wc -l)
    [ "$n" -ge "$count" ] && break
    sleep 0.01
  done
  echo $(( $(now_ms) - start ))
}

# --- this program: 100 small notes, each shown at a place of its own
prog="$work/program"
mkdir -p "$prog" "$work/config"
cp "$exe" "$prog/hnotes95"
for n in $(seq 1 100); do
  printf 'Pad %d\r\nA small note.\r\n{*%4d%4d 200 1500202612201000190001010101000000001*}\r\n' \
    "$n" $(( (n % 20) * 60 )) $(( (n / 20) * 200 )) > "$prog/$n.HQN"
done
ours=()
for r in $(seq 1 "$runs"); do
  start=$(now_ms)
  XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" "$prog/hnotes95" >/dev/null 2>&1 &
  pid=$!
  ours+=("$(wait_windows "$start" 100 --name '^Pad [0-9]+$')")
  kill -TERM "$pid"; wait "$pid" || true
done

# --- xpad: make 100 pads once, then time its start with them
export HOME="$work/home"
mkdir -p "$HOME"
xpad -N >/dev/null 2>&1 &
sleep 2
for n in $(seq 1 100); do
  printf 'Pad %d\nA small note.\n' "$n" > "$work/pad.txt"
  xpad -f "$work/pad.txt" >/dev/null 2>&1
done
wait_windows "$(now_ms)" 100 --class xpad >/dev/null
xpad -q >/dev/null 2>&1 || true
sleep 2
theirs=()
for r in $(seq 1 "$runs"); do
  start=$(now_ms)
  xpad -N >/dev/null 2>&1 &
  theirs+=("$(wait_windows "$start" 100 --class xpad)")
  xpad -q >/dev/null 2>&1 || true
  sleep 2
done

median() { printf '%s\n' "$@" | sort -n | sed -n "$(( ($# + 1) / 2 ))p"; }
echo "hnotes95, 100 notes shown: ${ours[*]} ms (median $(median "${ours[@]}"))"
echo "xpad,     100 pads shown:  ${theirs[*]} ms (median $(median "${theirs[@]}"))"
