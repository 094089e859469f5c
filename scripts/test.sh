#!/usr/bin/env bash
# Builds everything and runs every test, headless; then every test again under
# AddressSanitizer and UndefinedBehaviorSanitizer, then a short fuzz run of each
# reader of outside input and of the romaji judge. Any failure, sanitizer report or
# fuzz finding fails it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --test
export QT_QPA_PLATFORM=offscreen
jobs="$(nproc)"
start=$SECONDS

# Light optimisation and no debug information: the tests need neither, and it
# halves the compile time on a small machine.
cmake -S . -B build -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS="-O1" -DPICORAM_WERROR=ON >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

# Leaks: Qt, fontconfig and D-Bus keep some memory to the end by design; the
# suppressions name only their libraries' own allocations, never ours.
# Unoptimised with line tables only: sanitized code generation at -O2 -g costs
# nearly three times as much, and reports still name file and line.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS="-O0 -g1" -DPICORAM_WERROR=ON \
  -DPICORAM_SANITIZE=ON >/dev/null
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:check_initialization_order=1" \
UBSAN_OPTIONS="halt_on_error=1:abort_on_error=1:print_stacktrace=1" \
LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
  ctest --test-dir build-asan --output-on-failure -j"$jobs"

scripts/fuzz.sh all 60

echo "All tests passed (normal, sanitized, fuzzed) in $((SECONDS - start)) s."
