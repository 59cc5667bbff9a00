#!/usr/bin/env bash
# Installs what is missing, builds the optimised app and starts it.
# Arguments are passed to velkie (for example --headless or --version).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELKIE_BUILD_TESTS=OFF -DVELKIE_BUILD_BENCH=OFF >/dev/null
cmake --build build/release --target velkie
exec build/release/app/velkie "$@"
