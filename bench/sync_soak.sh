#!/usr/bin/env bash
# The long run of random steps on two computers kept in step by Syncthing: two real programs,
# each on a desktop of its own, two Syncthing instances on this machine. Prints the seed (give
# it again to repeat the run's steps) and the figures: a save on one machine until the other
# shows it (median and max), words typed against words present on both, notes doubled, conflict
# copies left, conflicts the programs took in. CI runs the same test with 40 steps.
# HN_SOAK_KEEP=folder keeps the notes each machine ended with.
#   bash bench/sync_soak.sh [seed] [steps] [build folder]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seed=${1:-$(( (RANDOM << 15) | RANDOM ))}
steps=${2:-200}
build=${3:-$here/build/debug}
bash "$here/scripts/deps.sh" syncthing xvfb openbox xdotool x11-utils imagemagick
echo "seed $seed, $steps steps"
HN_SOAK_SEED=$seed HN_SOAK_STEPS=$steps \
  "$build/tests/e2e_tests" --gtest_filter='SyncSoakRun.*'
