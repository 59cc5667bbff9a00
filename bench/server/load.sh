#!/usr/bin/env bash
# Load figures for velkie-server: builds the optimised server and the load program, starts the
# server pinned to two cores on a fresh data folder, signs PLAYERS accounts up, and plays them on
# the other cores for SECONDS: each player holds a game-server connection and, every 3 s, uploads
# its record over its own kept-alive HTTP connection and sends a heartbeat. Prints requests per
# second and latencies, the server's CPU and memory over the play, and checks every acknowledged
# upload (through the other instance, when there are two).
#   bench/server/load.sh [PLAYERS] [SECONDS] [options]
#     --postgres            two server instances (cores 0-1 and 2-3) sharing one PostgreSQL
#                           (cores 4-5, its durability settings on), instead of SQLite
#     --kill                SIGKILL the (first) server halfway, restart it on the same data and
#                           check that every upload acknowledged before the kill is there
#     --cheap-sign-up       accounts are made by servers with a cheap password hash, which are then
#                           restarted with the real cost for the play (saves PLAYERS argon2id runs,
#                           some 30 per second on two cores; the play itself hashes no password)
#     --shared-connections  a load thread's players share one HTTP connection per instance
#     --threads N           load threads playing the players (default 128)
# Settings for the servers can be given as VELKIE_SERVER_* variables.
set -euo pipefail
cd "$(dirname "$0")/../.."
source bench/server/lib.sh

players=1000 seconds=60 postgres= kill_it= cheap= shared=() threads=128
positional=()
while (( $# )); do
  argument=$1
  shift
  case $argument in
    --threads) threads=$1; shift ;;
    --postgres) postgres=1 ;;
    --kill) kill_it=1 ;;
    --cheap-sign-up) cheap=1 ;;
    --shared-connections) shared=(--shared-connections) ;;
    --*) echo "load.sh: unknown option $argument" >&2; exit 2 ;;
    *) positional+=("$argument") ;;
  esac
done
players=${positional[0]:-$players}
seconds=${positional[1]:-$seconds}

build_load_programs
cores=$(nproc)
if [[ -n $postgres ]]; then
  names=(a b) server_cores=(0,1 2,3) database_cores=4,5 load_cores=6-$((cores - 1))
else
  names=(a) server_cores=(0,1) load_cores=2-$((cores - 1))
fi
(( cores >= ${#names[@]} * 2 + 4 )) || { echo "load.sh: needs at least $(( ${#names[@]} * 2 + 4 )) cores" >&2; exit 1; }
raise_descriptor_limit "$players"

work=$(mktemp -d /tmp/velkie-load-XXXXXX)
cleanup() {
  for name in "${names[@]}"; do stop_server "$name"; done
  stop_postgres
  rm -rf "$work"
}
trap cleanup EXIT

settings=(VELKIE_SERVER_UPLOAD_SCRAMBLER_K=0x5A VELKIE_SERVER_UPLOAD_SCRAMBLER_P=3
  VELKIE_SERVER_LIMITS_REGISTRATIONS_PER_ADDRESS=1000000 VELKIE_SERVER_TCP_MAX_CONNECTIONS=1000000)
if [[ -n $postgres ]]; then
  start_postgres "$database_cores"
  settings+=("VELKIE_SERVER_DATABASE_URL=$database_url")
fi
start_all() {
  local i
  for i in "${!names[@]}"; do start_server "${names[$i]}" "${server_cores[$i]}" "$work/${names[$i]}" "${settings[@]}" "$@"; done
  http=$(for name in "${names[@]}"; do echo "${http_port[$name]}"; done | paste -sd, -)
  tcp=$(for name in "${names[@]}"; do echo "${tcp_port[$name]}"; done | paste -sd, -)
  pids=$(for name in "${names[@]}"; do echo "${server_pid[$name]}"; done | paste -sd, -)
}
load() { taskset -c "$load_cores" "$load_program" "$@"; }

storage=SQLite
[[ -n $postgres ]] && storage="PostgreSQL ($("$postgres_bin/postgres" --version | awk '{ print $3 }'), cores $database_cores)"
echo "velkie-server x${#names[@]} on cores ${server_cores[*]} ($storage), $players players for $seconds s," \
  "load on cores $load_cores, $(date -u +%FT%TZ), load average $(cut -d' ' -f1-3 /proc/loadavg)"

if [[ -n $cheap ]]; then
  start_all VELKIE_SERVER_PASSWORD_MEMORY_KIB=8 VELKIE_SERVER_PASSWORD_ITERATIONS=1
  echo "sign-up with a cheap password hash:"
  load sign-up --http "$http" --players "$players" --accounts "$work/accounts"
  for name in "${names[@]}"; do stop_server "$name"; done
  start_all
else
  start_all
  load sign-up --http "$http" --players "$players" --accounts "$work/accounts" --server-pids "$pids"
fi

database=()
[[ -n $postgres ]] && database=(--database-pids "$(postgres_pids)")
play=(play --http "$http" --tcp "$tcp" --accounts "$work/accounts" --seconds "$seconds" --threads "$threads" --server-pids "$pids"
  "${database[@]}" "${shared[@]}")
if [[ -z $kill_it ]]; then
  load "${play[@]}"
  exit
fi

load "${play[@]}" --record "$work/acknowledged" >"$work/play.out" 2>&1 &
load_pid=$!
until grep -q '^connected' "$work/play.out"; do sleep 0.1; done
sleep $((seconds / 2))
kill -9 "${server_pid[a]}"
echo "killed server a (pid ${server_pid[a]}) with SIGKILL at $((seconds / 2)) s of the play"
wait "$load_pid" || true
cat "$work/play.out"
wait "${server_pid[a]}" 2>/dev/null || true
server_pid[a]=
acknowledged=$(awk '{ n += $3 } END { print n }' "$work/acknowledged")
echo "restarting server a on the same data; checking the $acknowledged acknowledged uploads"
start_server a "${server_cores[0]}" "$work/a" "${settings[@]}"
http=$(for name in "${names[@]}"; do echo "${http_port[$name]}"; done | paste -sd, -)
load verify --http "$http" --accounts "$work/acknowledged"
