#!/usr/bin/env bash
# Builds the vCard reader's libFuzzer target with clang in its own build folder and runs
# it for N seconds (default 60) on the seed corpus. Usage: bash fuzz/run.sh [seconds]
# Findings are written to the build folder as crash-*, timeout-* or oom-* files, and the
# run fails.
set -euo pipefail

seconds="${1:-60}"
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/setup.sh"
fuzz_build="${QV_FUZZ_BUILD:-$QV_ROOT/build-fuzz}"

qv_install_packages clang libclang-rt-14-dev

cmake -S "$QV_ROOT" -B "$fuzz_build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUORVELANT_FUZZ=ON -DQUORVELANT_TESTS=OFF -DQUORVELANT_BENCH=OFF >/dev/null
cmake --build "$fuzz_build" --target fuzz_vcard -j"$(nproc)"

# The fuzzer adds what it finds to a working corpus; the seeds in the tree stay as written.
work="$fuzz_build/fuzz/corpus"
mkdir -p "$work"
cp -n "$QV_ROOT"/fuzz/corpus/* "$work"/

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
"$fuzz_build/fuzz/fuzz_vcard" "$work" \
  -dict="$QV_ROOT/fuzz/vcard.dict" \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
  -artifact_prefix="$fuzz_build/" -print_final_stats=1
