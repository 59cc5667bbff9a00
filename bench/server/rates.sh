#!/usr/bin/env bash
# Requests per second of one server core: the server pinned to core 0 (SQLite, the real argon2id
# cost), the load on cores 2 and up. Measures, in this order:
#   registration   ACCOUNTS sign-ups (argon2id sets the pace)
#   sign-in        password sign-ins of those accounts for SECONDS (argon2id again)
#   user data      /player/GetUserData with a valid token for SECONDS (a token check and a read)
#   heartbeat      "Connectivity" heartbeats with a valid token for SECONDS (a token check)
#   bench/server/rates.sh [SECONDS] [ACCOUNTS]   (defaults 20 and 200)
set -euo pipefail
cd "$(dirname "$0")/../.."
source bench/server/lib.sh
seconds=${1:-20}
accounts=${2:-200}

build_load_programs
cores=$(nproc)
(( cores >= 4 )) || { echo "rates.sh: needs at least 4 cores" >&2; exit 1; }
work=$(mktemp -d /tmp/velkie-rates-XXXXXX)
trap 'stop_server a; rm -rf "$work"' EXIT
start_server a 0 "$work/a" VELKIE_SERVER_LIMITS_REGISTRATIONS_PER_ADDRESS=1000000
load() { taskset -c "2-$((cores - 1))" "$load_program" "$@" --http "${http_port[a]}" --server-pids "${server_pid[a]}"; }

echo "velkie-server on core 0 (SQLite), load on cores 2-$((cores - 1)), $(date -u +%FT%TZ)," \
  "load average $(cut -d' ' -f1-3 /proc/loadavg)"
load sign-up --players "$accounts" --accounts "$work/accounts" --threads 16
load sign-ins --accounts "$work/accounts" --seconds "$seconds" --threads 16
load checks --what user-data --accounts "$work/accounts" --seconds "$seconds" --threads 32
load checks --what heartbeat --tcp "${tcp_port[a]}" --accounts "$work/accounts" --seconds "$seconds" --threads 32
