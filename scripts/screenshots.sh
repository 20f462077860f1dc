#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the screenshots of doc/ (main window, memory page, print preview) from the real
# program, offscreen, with mavik-shots. Uses the build folder given as the first argument
# (build by default), configuring it in Release mode when it is not configured yet; a second
# argument --dark makes the *-dark.png pictures on a dark palette.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
[ -f "$build/build.ninja" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DMAVIK_TESTS=OFF -DMAVIK_BENCH=OFF
cmake --build "$build" --target mavik-shots
export QT_QPA_PLATFORM=offscreen
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# Scratch settings and the English edition, whatever the desktop's own.
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" XDG_RUNTIME_DIR="$scratch/run"
export XDG_CONFIG_DIRS="$scratch/etc" LANG=C.UTF-8 LC_ALL=C.UTF-8
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" doc
chmod 700 "$XDG_RUNTIME_DIR"
"$build/tools/shots/mavik-shots" "$PWD/doc" "${@:2}"
