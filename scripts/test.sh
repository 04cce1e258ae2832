#!/usr/bin/env bash
# Builds the project with its tests and runs every test.
# Usage: scripts/test.sh [--sanitize]   (build trees: build/ or build-asan/)
set -euo pipefail
cd "$(dirname "$0")/.."

kind=test
dir=build
extra=()
if [ "${1:-}" = "--sanitize" ]; then
    kind=ci
    dir=build-asan
    extra=(-DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 -DTRIVORA_SANITIZE=ON
           -DCMAKE_BUILD_TYPE=Debug)
fi
bash scripts/deps.sh "$kind"

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B "$dir" -DTRIVORA_TESTS=ON -DTRIVORA_BENCH=ON "${extra[@]}"
cmake --build "$dir" -j "$jobs"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir "$dir" --output-on-failure -j "$jobs"
