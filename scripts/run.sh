#!/usr/bin/env bash
# Builds the program and starts it from its program folder.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
bash scripts/deps.sh "${BUILD_PACKAGES[@]}"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DHN_BUILD_TESTS=OFF -DHN_BUILD_BENCH=OFF
cmake --build build/release --target hnotes95
exec build/release/program/hnotes95 "$@"
