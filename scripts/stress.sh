#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the main window's stress test for SECONDS with SEED (a random seed when none is given),
# built with AddressSanitizer and UndefinedBehaviorSanitizer in build-test; prints the seed of a
# failure so that the run can be repeated.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 1 ]; then
    echo "usage: scripts/stress.sh SECONDS [SEED]" >&2
    exit 2
fi
seconds=$1
seed=${2:-$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')}
build=build-test
[ -f "$build/build.ninja" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMAVIK_SANITIZE=ON
cmake --build "$build" --target test_stress
export QT_QPA_PLATFORM=offscreen
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" XDG_RUNTIME_DIR="$scratch/run"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
if ! "$build/tests/stress/test_stress" "$seconds" "$seed"; then
    echo "stress: failure with seed $seed; repeat with: scripts/stress.sh $seconds $seed" >&2
    exit 1
fi
