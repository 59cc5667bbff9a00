#!/usr/bin/env bash
# Builds velkie-server and runs it in the foreground for an operator, until Ctrl-C or SIGTERM.
#   scripts/run-server.sh [--listen HOST:PORT] [--tcp-listen HOST:PORT] [--data-dir DIR] [--config FILE]
# The data folder defaults to $VELKIE_SERVER_DATA_DIR, else ~/.local/share/velkie-server.
# Every setting can also come from VELKIE_SERVER_* variables (see config/server.example.ini).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/server -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELKIE_BUILD_TESTS=OFF -DVELKIE_BUILD_BENCH=OFF >/dev/null
cmake --build build/server --target velkie-server

arguments=("$@")
has_data_dir=false
for argument in "${arguments[@]}"; do
  [[ "$argument" == "--data-dir" ]] && has_data_dir=true
done
if ! $has_data_dir && [[ -z "${VELKIE_SERVER_SERVER_DATA_DIR:-}" ]]; then
  arguments+=(--data-dir "${VELKIE_SERVER_DATA_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/velkie-server}")
fi
exec build/server/server/velkie-server "${arguments[@]}"
