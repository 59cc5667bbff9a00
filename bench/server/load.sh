#!/usr/bin/env bash
# Load figures for velkie-server: builds the optimised server and the load program, starts the
# server pinned to two cores on a fresh data folder (SQLite, the real argon2id cost), and plays
# PLAYERS simulated players on the other cores for SECONDS: each uploads its record and sends a
# heartbeat every 3 s over a connection it holds. Prints requests per second and latencies per
# phase, the server's CPU and memory, and checks every acknowledged upload.
#   bench/server/load.sh [PLAYERS] [SECONDS] [--kill]
# --kill: kills the server with SIGKILL halfway, restarts it on the same folder and checks that
# every upload acknowledged before the kill is there.
set -euo pipefail
cd "$(dirname "$0")/../.."
players=${1:-1000}
seconds=${2:-60}
kill_it=${3:-}
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELKIE_BUILD_TESTS=OFF >/dev/null
cmake --build build/bench --target velkie-server velkie-server-load >/dev/null
server=build/bench/server/velkie-server
load=build/bench/bench/server/velkie-server-load
cores=$(nproc)
(( cores >= 4 )) || { echo "load.sh: needs at least 4 cores (2 for the server)" >&2; exit 1; }

data=$(mktemp -d /tmp/velkie-load-XXXXXX)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$data"' EXIT
export VELKIE_SERVER_UPLOAD_SCRAMBLER_K=0x5A VELKIE_SERVER_UPLOAD_SCRAMBLER_P=3
export VELKIE_SERVER_LIMITS_REGISTRATIONS_PER_ADDRESS=1000000 VELKIE_SERVER_TCP_MAX_CONNECTIONS=100000

start_server() {
  taskset -c 0,1 "$server" --listen 127.0.0.1:0 --tcp-listen 127.0.0.1:0 --data-dir "$data" \
    >"$data/ready" 2>"$data/server.log" &
  pid=$!
  for _ in $(seq 100); do grep -q ready "$data/ready" 2>/dev/null && break; sleep 0.1; done
  read -r _ _ _ http _ tcp _ <"$data/ready"
}
cpu_seconds() { awk '{ print ($14 + $15) / '"$(getconf CLK_TCK)"' }' "/proc/$pid/stat"; }

start_server
ulimit -n "$(ulimit -Hn)"
before=$(cpu_seconds)
echo "velkie-server on cores 0-1, $players players for $seconds s, load on cores 2-$((cores - 1))"
if [[ "$kill_it" == "--kill" ]]; then
  taskset -c 2-$((cores - 1)) "$load" --http "$http" --tcp "$tcp" --players "$players" --seconds "$seconds" \
    --record "$data/acknowledged" &
  load_pid=$!
  sleep $((seconds / 2 + players / 200 + 5))
  kill -9 "$pid"
  wait "$load_pid" || true
  echo "killed the server with SIGKILL mid-run; restarting on the same data folder"
  start_server
  "$load" --http "$http" --tcp "$tcp" --verify-only "$data/acknowledged"
  exit
fi
taskset -c 2-$((cores - 1)) "$load" --http "$http" --tcp "$tcp" --players "$players" --seconds "$seconds"
after=$(cpu_seconds)
awk -v b="$before" -v a="$after" 'BEGIN { printf "server CPU   %.1f s in all\n", a - b }'
grep -E 'VmRSS|VmHWM' "/proc/$pid/status" | tr -s ' \t' ' '
