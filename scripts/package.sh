#!/usr/bin/env bash
# Builds the Debian package corvane_VERSION_ARCH.deb (a release build in
# build-package) and prints where it is. Install it with
#   sudo apt install ./corvane_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
install_missing "${BUILD_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"
build=${CORVANE_PACKAGE_DIR:-build-package}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCORVANE_BUILD_TESTS=OFF
cmake --build "$build" -j"$(nproc)"
(cd "$build" && cpack -G DEB)
ls "$PWD/$build"/corvane_*.deb
