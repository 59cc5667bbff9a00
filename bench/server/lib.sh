# Shared by load.sh and rates.sh: the optimised build, servers started pinned to cores, and a
# throw-away PostgreSQL cluster. Source it from the repository's top folder.

build_load_programs() {
  cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELKIE_BUILD_TESTS=OFF >/dev/null
  cmake --build build/bench -j "${JOBS:-4}" --target velkie-server velkie-server-load >/dev/null
  server_program=build/bench/server/velkie-server
  load_program=build/bench/bench/server/velkie-server-load
}

# Every simulated player holds a game-server connection, and an HTTP connection while it uploads
# (the server closes each after its answer): the load program and a server need a descriptor per
# player and some more. Raises the limit (the hard one too, when allowed) and says so.
raise_descriptor_limit() {
  local needed=$(( $1 + 1000 ))
  if (( $(ulimit -Hn) < needed )); then
    ulimit -Hn "$needed" 2>/dev/null || { echo "load: $needed descriptors needed, the hard limit is $(ulimit -Hn)" >&2; exit 1; }
    echo "raised the hard descriptor limit to $needed"
  fi
  if (( $(ulimit -n) < needed )); then
    ulimit -n "$needed"
    echo "raised the descriptor limit to $needed (ulimit -n)"
  fi
}

# start_server NAME CORES DATA_DIR [VAR=VALUE...]: a server on free ports of 127.0.0.1; sets
# server_pid[NAME], http_port[NAME], tcp_port[NAME].
declare -A server_pid http_port tcp_port server_data
start_server() {
  local name=$1 cores=$2 data=$3
  shift 3
  mkdir -p "$data"
  env "$@" taskset -c "$cores" "$server_program" --listen 127.0.0.1:0 --tcp-listen 127.0.0.1:0 --data-dir "$data" \
    >"$data/ready" 2>>"$data/server.log" &
  server_pid[$name]=$!
  server_data[$name]=$data
  for _ in $(seq 300); do grep -q ready "$data/ready" 2>/dev/null && break; sleep 0.1; done
  grep -q ready "$data/ready" || { echo "load: server $name did not start:" >&2; tail -5 "$data/server.log" >&2; exit 1; }
  local line
  read -r line <"$data/ready"
  [[ $line =~ http\ ([0-9]+)\ tcp\ ([0-9]+) ]] || { echo "load: unreadable ready line: $line" >&2; exit 1; }
  http_port[$name]=${BASH_REMATCH[1]}
  tcp_port[$name]=${BASH_REMATCH[2]}
}
stop_server() {
  local name=$1
  [[ -n "${server_pid[$name]:-}" ]] || return 0
  kill "${server_pid[$name]}" 2>/dev/null || true
  wait "${server_pid[$name]}" 2>/dev/null || true
  server_pid[$name]=
}

# start_postgres CORES: a cluster in a folder of its own (as the unprivileged user postgres when run
# as root), reachable only through a Unix socket in that folder, with its durability settings on.
# Sets database_url and postgres_pids (the postmaster and its processes).
postgres_owner=()
start_postgres() {
  local cores=$1 work bin
  bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
  [[ -n "$bin" && -x "$bin/initdb" ]] || { echo "load: no PostgreSQL server (apt package postgresql)" >&2; exit 1; }
  postgres_bin=$bin
  work=$(mktemp -d /tmp/velkie-load-postgres-XXXXXX)
  postgres_work=$work
  if [[ $(id -u) -eq 0 ]]; then
    id -u postgres >/dev/null 2>&1 || useradd --system --no-create-home --shell /usr/sbin/nologin postgres
    chown postgres "$work"
    postgres_owner=(runuser -u postgres --)
  fi
  chmod 700 "$work"
  "${postgres_owner[@]}" "$bin/initdb" -D "$work/data" -U velkie --auth=trust -E UTF8 >"$work/initdb.log" 2>&1 ||
    { cat "$work/initdb.log" >&2; exit 1; }
  taskset -c "$cores" "${postgres_owner[@]}" "$bin/pg_ctl" -D "$work/data" -l "$work/server.log" -w \
    -o "-k $work -c listen_addresses= -p 5432 -c max_connections=200" start >/dev/null ||
    { cat "$work/server.log" >&2; exit 1; }
  database_url="postgresql:///postgres?host=$work&port=5432&user=velkie"
}
postgres_pids() {
  local postmaster
  postmaster=$(head -n 1 "$postgres_work/data/postmaster.pid")
  { echo "$postmaster"; ps -o pid= --ppid "$postmaster"; } | tr -d ' ' | paste -sd, -
}
stop_postgres() {
  [[ -n "${postgres_work:-}" ]] || return 0
  "${postgres_owner[@]}" "$postgres_bin/pg_ctl" -D "$postgres_work/data" -m fast -w stop >/dev/null 2>&1 || true
  rm -rf "$postgres_work"
  postgres_work=
}
