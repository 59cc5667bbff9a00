#!/usr/bin/env bash
# Kills a writer of the save file and of a settings store 1000 times (or as many as given) at random
# moments, and checks after each kill that both files hold their old or their new content and that
# the next start removes the temporary file of the interrupted write. Builds the check in the test
# build first.
#
#   scripts/crash-test.sh [RUNS] [options of velkie-crashcheck: --in FOLDER --max-delay-us N --seed N]
#
# --in FOLDER makes the check's folder inside FOLDER, for example on another file system.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=1000
if [[ $# -gt 0 && $1 =~ ^[0-9]+$ ]]; then
  runs=$1
  shift
fi
scripts/install-deps.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" \
  -DVELKIE_SANITIZE=ON -DVELKIE_BUILD_BENCH=OFF >/dev/null
cmake --build build/test --target velkie-crashcheck
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
exec build/test/tests/crash/velkie-crashcheck --runs "$runs" "$@"
