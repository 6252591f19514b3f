#!/usr/bin/env bash
# Builds and runs every test: once in a plain build, once under AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
bash scripts/deps.sh "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
jobs=$(nproc)
for variant in debug asan; do
  extra=()
  [ "$variant" = asan ] && extra=(-DHN_SANITIZE=ON)
  cmake -S . -B "build/$variant" -G Ninja -DCMAKE_BUILD_TYPE=Debug "${extra[@]}"
  cmake --build "build/$variant" -j "$jobs"
  ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir "build/$variant" -j "$jobs" --output-on-failure --timeout 300
done
