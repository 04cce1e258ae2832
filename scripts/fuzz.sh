#!/usr/bin/env bash
# Builds the libFuzzer targets (clang 14, ASan + UBSan) and runs each for a while.
# Usage: scripts/fuzz.sh [seconds per target, default 60] [target ...]
# Targets are the fuzz/fuzz_<name>.cpp files (all by default). Seeds come from
# fuzz/corpus/<name>/ and, for the Yuma and RINEX readers, from their fixtures.
# Fails on any finding; the input that caused it is left in build-fuzz/artifacts/.
# The corpus each run grows is kept in build-fuzz/corpus/<target>/ for the next run.
# FUZZ_BUILD_DIR chooses another build tree.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
bash scripts/deps.sh ci

# Absolute paths throughout: a target may change its working folder.
root=$(pwd)
dir=$(realpath -m "${FUZZ_BUILD_DIR:-build-fuzz}")
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B "$dir" -DCMAKE_CXX_COMPILER=clang++-14 \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRIVORA_FUZZ=ON -DTRIVORA_GUI=OFF \
      -DTRIVORA_TESTS=OFF -DTRIVORA_BENCH=OFF >/dev/null

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for src in fuzz/fuzz_*.cpp; do
        targets+=("$(basename "$src" .cpp)")
    done
fi
# The command-line program as well, so that its link in this build is kept working.
cmake --build "$dir" -j "$jobs" --target "${targets[@]}" trivora-plan-cli

# Seeds are only read; what a run finds goes to the target's corpus in the build tree.
seeds_for() {
    local own="$root/fuzz/corpus/${1#fuzz_}"
    if [ -d "$own" ]; then echo "$own"; fi
    case "$1" in
        fuzz_yuma) echo "$root/tests/fixtures/yuma" "$root/res/sample" ;;
        fuzz_horizon) echo "$root/res/horizon" ;;
        fuzz_rinex) echo "$root/tests/fixtures/gnss/rinex" ;;
        fuzz_cli_forecast) echo "$root/tests/fixtures/gnss/rinex" "$root/tests/fixtures/yuma" \
            "$root/tests/fixtures/gnss" ;;
    esac
}

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
mkdir -p "$dir/artifacts"
status=0
for t in "${targets[@]}"; do
    work="$dir/corpus/$t"
    mkdir -p "$work"
    echo "== $t: ${seconds} s"
    # shellcheck disable=SC2046
    if ! "$dir/fuzz/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
            -max_len=65536 -print_final_stats=1 -artifact_prefix="$dir/artifacts/$t-" \
            "$work" $(seeds_for "$t") 2>"$dir/$t.log"; then
        tail -n 60 "$dir/$t.log" >&2
        echo "== $t: FINDING (input in $dir/artifacts/)" >&2
        status=1
    else
        grep -E "stat::number_of_executed_units|stat::average_exec_per_sec|stat::peak_rss_mb" \
            "$dir/$t.log" | sed "s/^/   /"
    fi
done
exit $status
