#!/usr/bin/env bash
# Builds the program and starts it. The working folder (configuration, the
# data tables) is the first argument, by default ~/Corvane; it is created when
# missing.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
install_missing "${BUILD_PACKAGES[@]}"
build=${CORVANE_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j"$(nproc)" --target corvane
workdir=${1:-$HOME/Corvane}
mkdir -p "$workdir"
program=$(realpath "$build/src/app/corvane")
cd "$workdir"
exec "$program"
