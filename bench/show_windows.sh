#!/usr/bin/env bash
# Time from start until every note window is on screen, with 10, 50 and 100 notes of 65 KB of
# formatted RTF each, on an Xvfb display under openbox; in the same run, for comparison, a
# minimal client mapping as many empty windows (what the X server and the window manager take
# whatever a program does) and xpad with as many small pads. Also the peak memory of each: the
# client's own, and with what the X server grew by for it (pixmaps a toolkit keeps in the server;
# window buffers shared with the server are counted once, in the client). Every run has a fresh
# server, so its growth is not hidden by memory an earlier client freed. The time is taken by
# map_watch, which waits for the window manager to be ready and then only listens for the
# windows being mapped: polling the server with searches would slow it down for every window a
# client already has.
#   bash bench/show_windows.sh path/to/hnotes95 [runs] [counts...]
set -euo pipefail
exe=$(realpath "$1")
runs=${2:-3}
shift $(( $# >= 2 ? 2 : 1 ))
counts=("$@")
[ ${#counts[@]} -gt 0 ] || counts=(10 50 100)
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/deps.sh" xvfb openbox xdotool xpad libxcb1-dev g++

work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
c++ -O2 -o "$work/empty_windows" "$here/bench/empty_windows.cpp" -lxcb
c++ -O2 -std=c++20 -o "$work/map_watch" "$here/bench/map_watch.cpp" -lxcb

source "$here/bench/desktop_run.sh"
# The server's memory is counted from each fresh start.
start_measured_display() { start_display; server_before=$(server_kb); }

now_ms() { date +%s%3N; }

# The program map_watch started is not this shell's child.
stop() { kill -TERM "$1"; while kill -0 "$1" 2>/dev/null; do sleep 0.05; done; }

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

peak_mb() { awk '/VmHWM/ { printf "%.0f", $2 / 1024 }' "/proc/$1/status"; }
# The server's own memory, without what it shares with its clients.
server_kb() { awk '/RssAnon|RssFile/ { kb += $2 } END { print kb }' "/proc/$xserver/status"; }
# The client's peak and the server's growth since start_display, in MB.
with_server_mb() { echo $(( ($(awk '/VmHWM/ { print $2 }' "/proc/$1/status") + $(server_kb) - server_before) / 1024 )); }

prog="$work/program"
mkdir -p "$prog" "$work/config" "$work/state"
cp "$exe" "$prog/hnotes95"
export HOME="$work/home"
mkdir -p "$HOME"

pads=0
for count in "${counts[@]}"; do
  # --- this program
  rm -f "$prog"/*.HQN
  for n in $(seq 1 "$count"); do write_note "$n" "$prog/$n.HQN"; done
  ours=() ours_mb=() ours_all=()
  for r in $(seq 1 "$runs"); do
    start_measured_display
    read -r ms pid < <(XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" \
      "$work/map_watch" "$count" name '^Pad [0-9]+$' "$prog/hnotes95" 2>/dev/null)
    ours+=("$ms")
    sleep 1 # the windows paint after they are mapped
    ours_mb+=("$(peak_mb "$pid")")
    ours_all+=("$(with_server_mb "$pid")")
    stop "$pid"
    rm -f "$prog"/*.HQN
    for n in $(seq 1 "$count"); do write_note "$n" "$prog/$n.HQN"; done
  done

  # --- the minimal client
  floor=() floor_mb=() floor_all=()
  for r in $(seq 1 "$runs"); do
    start_measured_display
    read -r ms pid < <("$work/map_watch" "$count" name '^Pad [0-9]+$' "$work/empty_windows" "$count")
    floor+=("$ms")
    sleep 1
    floor_mb+=("$(peak_mb "$pid")")
    floor_all+=("$(with_server_mb "$pid")")
    stop "$pid"
  done

  # --- xpad: pads are added up to the count once, then its start is timed with them
  start_measured_display
  xpad -N >/dev/null 2>&1 &
  sleep 2
  while [ "$pads" -lt "$count" ]; do
    pads=$((pads + 1))
    printf 'Pad %d\nA small note.\n' "$pads" > "$work/pad.txt"
    xpad -f "$work/pad.txt" >/dev/null 2>&1
  done
  wait_windows "$(now_ms)" "$count" --class xpad >/dev/null
  xpad -q >/dev/null 2>&1 || true
  sleep 2
  # New pads take their lasting size at their first start after being made.
  start_measured_display
  "$work/map_watch" "$count" class xpad xpad -N >/dev/null 2>&1
  sleep 1
  xpad -q >/dev/null 2>&1 || true
  sleep 2
  theirs=() theirs_mb=() theirs_all=()
  for r in $(seq 1 "$runs"); do
    start_measured_display
    read -r ms pid < <("$work/map_watch" "$count" class xpad xpad -N 2>/dev/null)
    theirs+=("$ms")
    sleep 1
    theirs_mb+=("$(peak_mb "$pid")")
    theirs_all+=("$(with_server_mb "$pid")")
    xpad -q >/dev/null 2>&1 || true
    sleep 2
  done

  echo "$count windows:"
  report() { echo "  $1 $2 ms (median $(median $2)), peak $(median $3) MB, with the X server $(median $4) MB"; }
  report "hnotes95, notes of 65 KB:" "${ours[*]}" "${ours_mb[*]}" "${ours_all[*]}"
  report "minimal client:          " "${floor[*]}" "${floor_mb[*]}" "${floor_all[*]}"
  report "xpad, small pads:        " "${theirs[*]}" "${theirs_mb[*]}" "${theirs_all[*]}"
done
