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

xserver=0 wm=0
start_display() {
  [ "$xserver" = 0 ] || { kill "$wm" "$xserver" 2>/dev/null || true; wait "$wm" "$xserver" 2>/dev/null || true; }
  : > "$work/displayfd"
  exec 3<> "$work/displayfd"
  Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
  xserver=$!
  while [ ! -s "$work/displayfd" ]; do sleep 0.05; done
  exec 3>&-
  export DISPLAY=:$(head -n1 "$work/displayfd")
  openbox >/dev/null 2>&1 &
  wm=$!
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window; do sleep 0.05; done
  server_before=$(server_kb)
}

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

# About 65000 bytes of RTF whose font, size, colour and style change every few words, titled
# "Pad N", with its trailer: shown at a place of its own.
write_note() {
  local n=$1 file=$2
  awk -v n="$n" 'BEGIN {
    printf "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman;}{\\f2 Courier New;}{\\f3 Verdana;}}"
    printf "{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue0;\\red0\\green128\\blue0;\\red0\\green0\\blue255;}\n"
    printf "Pad %d\\par\n", n
    size = 0
    for (i = 0; size < 64000; ++i) {
      line = sprintf("\\f%d\\fs%d\\cf%d%s%s Note %d word %d with some text, \\b0\\i0", i % 4, 16 + 2 * (i % 12), 1 + i % 4, (i % 3 == 0 ? "\\b" : ""), (i % 5 == 0 ? "\\i" : ""), n, i)
      if (i % 40 == 39) line = line "\\par"
      print line
      size += length(line) + 1
    }
    printf "\\par\\plain \\{*%4d%4d 400 3000202612201000190001010101000000001*\\}\\par}\n", (n % 20) * 60, int(n / 20) * 200
  }' > "$file"
}

prog="$work/program"
mkdir -p "$prog" "$work/config" "$work/state"
cp "$exe" "$prog/hnotes95"
export HOME="$work/home"
mkdir -p "$HOME"
median() { printf '%s\n' "$@" | sort -n | sed -n "$(( ($# + 1) / 2 ))p"; }

pads=0
for count in "${counts[@]}"; do
  # --- this program
  rm -f "$prog"/*.HQN
  for n in $(seq 1 "$count"); do write_note "$n" "$prog/$n.HQN"; done
  ours=() ours_mb=() ours_all=()
  for r in $(seq 1 "$runs"); do
    start_display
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
    start_display
    read -r ms pid < <("$work/map_watch" "$count" name '^Pad [0-9]+$' "$work/empty_windows" "$count")
    floor+=("$ms")
    sleep 1
    floor_mb+=("$(peak_mb "$pid")")
    floor_all+=("$(with_server_mb "$pid")")
    stop "$pid"
  done

  # --- xpad: pads are added up to the count once, then its start is timed with them
  start_display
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
  start_display
  "$work/map_watch" "$count" class xpad xpad -N >/dev/null 2>&1
  sleep 1
  xpad -q >/dev/null 2>&1 || true
  sleep 2
  theirs=() theirs_mb=() theirs_all=()
  for r in $(seq 1 "$runs"); do
    start_display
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
