#!/usr/bin/env bash
# Checks the formatting, builds everything under AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every test there, headless; then the checks a
# sanitized build cannot make, in a plain build; then a short fuzz run of each reader
# of outside input and of the romaji judge. Any failure, sanitizer report or fuzz
# finding fails it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --test
export QT_QPA_PLATFORM=offscreen
jobs="$(nproc)"
start=$SECONDS

# Formatting first, as it fails in a second: the tree as Debian 12's clang-format leaves it
# (the files the format target formats, listed in scripts/format.sh).
scripts/format.sh --check

# Every test runs once, in a tree built with AddressSanitizer and UndefinedBehaviorSanitizer:
# whatever a plain build's run would catch, this one catches too.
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

# A plain optimised build of the program's code (warnings that only optimisation finds)
# and the two checks the sanitizer cannot make: resident memory over a thousand drills
# (its quarantine and bookkeeping grow by design) and reading under an address-space
# limit (its shadow memory takes more than the limit).
plain_checks=(tst_fault_long_session tst_core_fault_odd_files)
cmake -S . -B build -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS="-O1" -DPICORAM_WERROR=ON >/dev/null
cmake --build build -j"$jobs" --target picoram picoram_record "${plain_checks[@]}"
ctest --test-dir build --output-on-failure -j"$jobs" -R "^($(IFS='|'; echo "${plain_checks[*]}"))\$"

scripts/fuzz.sh all 60

echo "All tests passed (sanitized, plain, fuzzed) in $((SECONDS - start)) s."
