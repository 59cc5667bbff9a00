#!/usr/bin/env bash
# Installs what is missing, builds the whole test suite with AddressSanitizer and
# UndefinedBehaviorSanitizer (the test preset, in build/test), and runs it.
# VELKIE_JOBS limits the parallel compiles and tests (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=${VELKIE_JOBS:-$(nproc)}
cmake --preset test >/dev/null
cmake --build --preset test -j "$jobs"
# The preset sets ASAN_OPTIONS and UBSAN_OPTIONS (leaks reported, the first fault stops a test).
ctest --preset test -j "$jobs"
# The server tests once more, against a throw-away PostgreSQL.
scripts/test-postgres.sh build/test
