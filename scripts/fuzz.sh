#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets with clang (as scripts/test.sh does) and runs every one of them for
# SECONDS each, from its committed seeds plus a scratch corpus; prints each target's runs and its
# final coverage (libFuzzer's cov: and ft: figures).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -ne 1 ]; then
    echo "usage: scripts/fuzz.sh SECONDS" >&2
    exit 2
fi
seconds=$1
fuzz=build-fuzz
launcher=()
command -v ccache > /dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
      -DMAVIK_FUZZ=ON -DMAVIK_TESTS=OFF -DMAVIK_BENCH=OFF "${launcher[@]}"
# target, committed corpus, longest input
targets=("fuzz_kcf_reader corpus_kcf 2048" "fuzz_csv_import corpus_csv 4096"
         "fuzz_gtex corpus_gtex 4096")
names=()
for entry in "${targets[@]}"; do names+=("${entry%% *}"); done
cmake --build "$fuzz" --target "${names[@]}"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
summary=()
for entry in "${targets[@]}"; do
    read -r target corpus length <<< "$entry"
    mkdir -p "$scratch/$corpus"
    log="$scratch/$target.log"
    "$fuzz/tests/fuzz/$target" -max_total_time="$seconds" -max_len="$length" \
        -print_final_stats=1 "$scratch/$corpus" "tests/fuzz/$corpus" > "$log" 2>&1 || {
        tail -n 40 "$log"
        echo "$target: FAILED (the input that failed is named above)" >&2
        exit 1
    }
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    last=$(grep -E '^#[0-9]+.*cov: ' "$log" | tail -n 1)
    cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<< "$last")
    ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<< "$last")
    summary+=("$target: runs $runs, cov $cov, ft $ft")
done
printf '%s\n' "${summary[@]}"
