#!/usr/bin/env bash
# Builds and runs every test: once in a plain build, once under AddressSanitizer and
# UndefinedBehaviorSanitizer, where a leak fails the test too (tests/lsan.supp lists the
# libraries' own).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
bash scripts/deps.sh "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
jobs=$(nproc)
# CI builds treat warnings as errors.
werror=OFF
[ "${CI:-}" = true ] && werror=ON
for variant in debug asan; do
  cmake --preset "$variant" -DHN_WERROR="$werror"
  cmake --build --preset "$variant" -j "$jobs"
  # No test is run again: one that fails now and then is a fault to find, not to pass unseen.
  ctest --preset "$variant" -j "$jobs"
done
