#!/usr/bin/env bash
# Builds everything and runs every test (offscreen: no display needed; one
# of them makes the Debian package and checks it); then
# builds the storage engine, corvane-dados and their tests once more under
# AddressSanitizer and UndefinedBehaviorSanitizer and runs those tests again.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
install_missing "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"
build=${CORVANE_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --timeout 600

sanitized=${CORVANE_SANITIZE_BUILD_DIR:-build-sanitize}
cmake -S . -B "$sanitized" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCORVANE_ENGINE_ONLY=ON -DCORVANE_SANITIZE=ON
cmake --build "$sanitized" -j"$(nproc)"
ctest --test-dir "$sanitized" --output-on-failure -j"$(nproc)" --timeout 600
