#!/usr/bin/env bash
# Runs the server tests again against PostgreSQL: starts a throw-away cluster in a temporary
# folder as an unprivileged user (postgres when run as root), runs velkie_server_tests with its
# URL, and stops and removes the cluster, whatever the outcome.
#   scripts/test-postgres.sh [BUILD_DIR]   (default build/test, as scripts/test.sh builds it)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/test}
tests="$build/tests/server/velkie_server_tests"
[[ -x "$tests" ]] || { echo "test-postgres: $tests is not built" >&2; exit 1; }

bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
[[ -n "$bin" && -x "$bin/initdb" ]] || { echo "test-postgres: no PostgreSQL server (apt package postgresql)" >&2; exit 1; }

work=$(mktemp -d /tmp/velkie-postgres-XXXXXX)
as_owner=()
if [[ $(id -u) -eq 0 ]]; then
  # PostgreSQL refuses to run as root.
  id -u postgres >/dev/null 2>&1 || useradd --system --no-create-home --shell /usr/sbin/nologin postgres
  chown postgres "$work"
  as_owner=(runuser -u postgres --)
fi
chmod 700 "$work"

stop() {
  "${as_owner[@]}" "$bin/pg_ctl" -D "$work/data" -m immediate -w stop >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap stop EXIT

"${as_owner[@]}" "$bin/initdb" -D "$work/data" -U velkie --auth=trust -E UTF8 --no-sync >"$work/initdb.log" 2>&1 ||
  { cat "$work/initdb.log" >&2; exit 1; }
# A Unix socket in the folder only: no port to collide with, nothing reachable from outside.
"${as_owner[@]}" "$bin/pg_ctl" -D "$work/data" -l "$work/server.log" -w \
  -o "-k $work -c listen_addresses= -p 5432 -c fsync=off -c max_connections=200" start >/dev/null ||
  { cat "$work/server.log" >&2; exit 1; }

export VELKIE_SERVER_TEST_DATABASE_URL="postgresql:///postgres?host=$work&port=5432&user=velkie"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
echo "test-postgres: server tests against PostgreSQL ($("$bin/postgres" --version))"
"$tests" --gtest_brief=1
