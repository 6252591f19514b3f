#!/usr/bin/env bash
# Start-up to painted: from the start until the program's windows were last drawn on before the
# screen stayed still (seen through the X server's damage reports), with 10 and 100 notes of
# 65 KB of formatted RTF each, on a fresh Xvfb display under openbox for every run; beside it, in
# the same run and interleaved with it, the floor: empty_windows mapping as many empty framed
# windows of the same sizes (the notes and the main window) and doing nothing else. Also the CPU
# time until the program went idle, and what it spends per second once idle.
# With BEFORE naming another build of the program, that one runs too, interleaved with the
# others, for a before-and-after in the same conditions.
#   [BEFORE=path/to/other/hnotes95] bash bench/paint_startup.sh path/to/hnotes95 [runs] [counts...]
set -euo pipefail
exe=$(realpath "$1")
runs=${2:-5}
shift $(( $# >= 2 ? 2 : 1 ))
counts=("$@")
[ ${#counts[@]} -gt 0 ] || counts=(10 100)
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/deps.sh" xvfb openbox x11-utils libxcb1-dev libxcb-damage0-dev g++

work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
c++ -O2 -o "$work/empty_windows" "$here/bench/empty_windows.cpp" -lxcb
c++ -O2 -std=c++20 -o "$work/paint_watch" "$here/bench/paint_watch.cpp" -lxcb -lxcb-damage
source "$here/bench/desktop_run.sh"

# The quiet that ends a run: longer than any pause between two drawings of a start, and well
# short of the second after the main window is made, when its clock shows the date and time
# for the first time (that drawing would otherwise end a start that had been still for a while).
quiet_ms=300
prog="$work/program"
mkdir -p "$prog" "$work/config" "$work/state" "$work/home"
programs=("$exe")
[ -z "${BEFORE:-}" ] || programs+=("$(realpath "$BEFORE")")
export HOME="$work/home"

field() { awk -v k="$1" '{ for (i = 1; i < NF; ++i) if ($i == k) print $(i + 1) }'; }

# One start of program $1 with $2 notes; prints paint_watch's line.
run_program() {
  # Fresh files each run: a run may save what it changed on its way out.
  rm -rf "$prog"/* "$work/config" && mkdir "$work/config"
  cp "$1" "$prog/hnotes95"
  for n in $(seq 1 "$2"); do write_note "$n" "$prog/$n.HQN"; done
  start_display
  XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" \
    "$work/paint_watch" $(($2 + 1)) "$quiet_ms" "$prog/hnotes95" 2>/dev/null || true
}

for count in "${counts[@]}"; do
  declare -A painted=() cpu=() idle=()
  floor=()
  for r in $(seq 1 "$runs"); do
    for i in "${!programs[@]}"; do
      line=$(run_program "${programs[$i]}" "$count")
      painted[$i]+=" $(field painted <<< "$line")"
      cpu[$i]+=" $(field cpu <<< "$line")"
      idle[$i]+=" $(field idle-cpu <<< "$line")"
    done
    start_display
    line=$("$work/paint_watch" $((count + 1)) "$quiet_ms" "$work/empty_windows" "$count" 1) || true
    floor+=("$(field painted <<< "$line")")
  done
  m_floor=$(median "${floor[@]}")
  echo "$count notes of 65 KB:"
  for i in "${!programs[@]}"; do
    read -ra p <<< "${painted[$i]}"
    read -ra c <<< "${cpu[$i]}"
    read -ra d <<< "${idle[$i]}"
    m=$(median "${p[@]}")
    label=$([ "$i" = 0 ] && echo "hnotes95" || echo "before  ")
    echo "  $label painted: ${p[*]} ms (median $m, $(awk -v a="$m" -v b="$m_floor" \
      'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')x the floor), CPU until idle ${c[*]} ms" \
      "(median $(median "${c[@]}")), idle $(median "${d[@]}") ms CPU/s"
  done
  echo "  floor    painted: ${floor[*]} ms (median $m_floor)"
  unset painted cpu idle
done
