#!/usr/bin/env bash
# Installs what is missing, builds the optimised app (the release preset, in build/release) and
# starts it. Arguments are passed to velkie (for example --headless or --version).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target velkie
exec build/release/app/velkie "$@"
