#!/usr/bin/env bash
# Builds the trainer and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build-run -DCMAKE_BUILD_TYPE=Release -DPICORAM_TESTS=OFF >/dev/null
cmake --build build-run -j"$(nproc)" --target picoram
exec build-run/picoram
