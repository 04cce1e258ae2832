#!/usr/bin/env bash
# Builds the programs and runs a forecast on the bundled sample almanac (GPS week
# 2362, reference time 2025-04-16 16:44:48 UTC): Beijing, a 10 degree cut-off, the
# 24 hours around the almanac's reference time. Extra arguments are passed on
# (e.g. --epochs - or --chart sky=sky.png); see --help.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh build
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build-run -DTRIVORA_TESTS=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-run -j "$jobs" --target trivora-plan-cli
exec build-run/shell/cli/trivora-plan-cli --almanac res/sample/almanac.yuma.txt \
    --lat "39:54:27N" --lon "116:23:17E" --height 50 --mask 10 \
    --start "2025-04-16 05:00" --end "2025-04-17 05:00" "$@"
