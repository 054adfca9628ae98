#!/usr/bin/env bash
# Builds the fuzz target with clang and runs it on one core.
# usage: fuzz/run.sh [SECONDS] [CORPUS-FOLDER]   (default 600 s, fuzz-corpus/)
# Inputs that make it fail are left as crash-* / timeout-* in the current
# folder; replay one with: build-fuzz/fuzz/table_fuzzer FILE
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
install_missing clang libclang-rt-14-dev python3 "${BUILD_PACKAGES[@]}"
seconds=${1:-600}
corpus=${2:-fuzz-corpus}
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DCORVANE_BUILD_FUZZ=ON
cmake --build build-fuzz --target table_fuzzer corvane-dados
if [ ! -d "$corpus" ]; then
    fuzz/make-corpus.sh build-fuzz/src/tools/corvane-dados "$corpus"
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
TMPDIR=$scratch nice build-fuzz/fuzz/table_fuzzer -max_len=24000 -timeout=20 \
    -max_total_time="$seconds" -print_final_stats=1 "$corpus"
