#!/usr/bin/env bash
# scripts/lib/with-local-server.sh with the real velkie-server and a stand-in for the app, which
# reports what it was given and what the server answered:
#   LocalServerLaunchTest.sh HELPER SERVER
set -euo pipefail
helper=$1
server=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/velkie-launch.XXXXXX")
listener_pid=""
cleanup() {
    [[ -z "$listener_pid" ]] || kill "$listener_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

failures=0
check() {
    local what=$1
    shift
    if "$@"; then echo "ok: $what"; else echo "FAILED: $what" >&2; failures=$((failures + 1)); fi
}

# The stand-in app: "--version" as the app prints it; otherwise one report file per run, then the
# exit status of $FAKE_STATUS.
cat >"$work/fake-app" <<'APP'
#!/usr/bin/env bash
set -u
if [[ "${1-}" == --version ]]; then echo "velkie 7.7.7-launch"; exit 0; fi
report=$FAKE_REPORT
{
    echo "game_url=${VELKIE_SERVICES_GAME_URL-}"
    echo "account_url=${VELKIE_SERVICES_ACCOUNT_URL-}"
    echo "game_server=${VELKIE_GAME_SERVER_ADDRESS-}"
    echo "k=${VELKIE_UPLOAD_SCRAMBLER_K-}"
    echo "p=${VELKIE_UPLOAD_SCRAMBLER_P-}"
    echo "arguments=$*"
    if [[ -n "${FAKE_SERVER_FOLDER-}" ]]; then
        server_pid=$(cat "$FAKE_SERVER_FOLDER/server.pid")
        echo "server_pid=$server_pid"
        kill -0 "$server_pid" && echo "server_alive=yes"
    fi
    hostport=${VELKIE_SERVICES_GAME_URL#http://}
    if exec 3<>"/dev/tcp/${hostport%:*}/${hostport##*:}"; then
        printf 'GET /info/GetInfo?content=gameVersion HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n' >&3
        echo "info=$(tail -n 1 <&3)"
        exec 3<&-
    fi
    tcp=${VELKIE_GAME_SERVER_ADDRESS-}
    if exec 4<>"/dev/tcp/${tcp%:*}/${tcp##*:}"; then echo "tcp=open"; exec 4<&-; fi
    echo "ai_url=${VELKIE_AI_URL-}"
    echo "ai_app_id=${VELKIE_AI_APP_ID-}"
    echo "ai_api_key=${VELKIE_AI_API_KEY-}"
    echo "ai_api_secret=${VELKIE_AI_API_SECRET-}"
    echo "weather_url=${VELKIE_WEATHER_URL-}"
    echo "weather_id=${VELKIE_WEATHER_SECRET_ID-}"
    echo "weather_key=${VELKIE_WEATHER_SECRET_KEY-}"
    # The chat endpoint takes an upgrade signed with the app's [ai] settings.
    if [[ -n "${VELKIE_AI_URL-}" ]]; then
        date=$(LC_ALL=C date -u '+%a, %d %b %Y %H:%M:%S GMT')
        authority=${VELKIE_AI_URL#http://}
        authority=${authority%%/*}
        signature=$(printf 'host: 127.0.0.1\ndate: %s\nGET /v1.1/chat HTTP/1.1' "$date" |
            openssl dgst -sha256 -hmac "$VELKIE_AI_API_SECRET" -binary | base64)
        authorization=$(printf 'api_key="%s", algorithm="hmac-sha256", headers="host date request-line", signature="%s"' \
            "$VELKIE_AI_API_KEY" "$signature" | base64 -w0)
        query_date=${date// /%20}
        query_date=${query_date//:/%3A}
        query_date=${query_date//,/%2C}
        if exec 5<>"/dev/tcp/${authority%:*}/${authority##*:}"; then
            printf 'GET /v1.1/chat?authorization=%s&date=%s&host=127.0.0.1 HTTP/1.1\r\nHost: %s\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n' \
                "$authorization" "$query_date" "$authority" >&5
            IFS= read -r -t 10 status_line <&5 || true
            echo "chat_upgrade=${status_line%$'\r'}"
            exec 5<&-
        fi
    fi
    # The weather gateway takes a query signed with the app's [weather] settings.
    if [[ -n "${VELKIE_WEATHER_URL-}" ]]; then
        date=$(LC_ALL=C date -u '+%a, %d %b %Y %H:%M:%S GMT')
        signature=$(printf 'x-date: %s\nx-source: market' "$date" |
            openssl dgst -sha1 -hmac "$VELKIE_WEATHER_SECRET_KEY" -binary | base64)
        hostport=${VELKIE_WEATHER_URL#http://}
        if exec 6<>"/dev/tcp/${hostport%:*}/${hostport##*:}"; then
            printf 'GET /release/lundear/weather1d?areaCode=110000 HTTP/1.1\r\nHost: x\r\nConnection: close\r\nX-Source: market\r\nX-Date: %s\r\nAuthorization: hmac id="%s", algorithm="hmac-sha1", headers="x-date x-source", signature="%s"\r\n\r\n' \
                "$date" "$VELKIE_WEATHER_SECRET_ID" "$signature" >&6
            echo "weather=$(tail -n 1 <&6)"
            exec 6<&-
        fi
    fi
} >"$report" 2>&1
exit "${FAKE_STATUS:-0}"
APP
chmod +x "$work/fake-app"

value() { sed -n "s/^$1=//p" "$2"; }
mode() { stat -c %a "$1"; }
# The process id the helper recorded while the app ran; it must be gone once the helper returned.
server_gone() { [[ -n "$1" ]] && ! kill -0 "$1" 2>/dev/null; }

# 1. --data-dir=DIR: the server's folder is DIR/server, the version check passes, the app's
#    arguments arrive unchanged, and the server stops after the app.
run_one() {
    local report=$1 status=$2
    shift 2
    local result=0
    FAKE_REPORT=$report FAKE_STATUS=$status "$helper" "$server" "$work/fake-app" "$@" || result=$?
    echo "$result"
}
first=$work/data-one/server
status=$(FAKE_SERVER_FOLDER=$first run_one "$work/report-one" 0 --headless --data-dir="$work/data-one" --frames 3)
check "the app's exit status 0 is the helper's" test "$status" = 0
check "the app's arguments arrive unchanged" test "$(value arguments "$work/report-one")" = \
    "--headless --data-dir=$work/data-one --frames 3"
check "GetInfo answers the app's own version" grep -qF '"info":"7.7.7-launch"' "$work/report-one"
check "GetInfo answers success" grep -qF '"status":"success"' "$work/report-one"
check "both services share one loopback address" test "$(value game_url "$work/report-one")" = \
    "$(value account_url "$work/report-one")"
check "the service address is plain HTTP on loopback" \
    grep -qE '^game_url=http://127\.0\.0\.1:[0-9]+$' "$work/report-one"
check "the game server listens" grep -qx 'tcp=open' "$work/report-one"
check "the database is in DIR/server" test -f "$first/velkie-server.sqlite3"
check "the server's folder is the owner's only" test "$(mode "$first")" = 700
check "the scrambler file is the owner's only" test "$(mode "$first/upload-scrambler.ini")" = 600
k=$(value k "$work/report-one")
p=$(value p "$work/report-one")
check "K is a byte and P an offset of 0..23" bash -c "[[ '$k' =~ ^[0-9]+$ && '$p' =~ ^[0-9]+$ ]] && ((k <= 255 && p <= 23))"
check "the app's K and P are the stored ones" grep -qx "scrambler_k = $k" "$first/upload-scrambler.ini"
check "the server ran while the app did" grep -qx 'server_alive=yes' "$work/report-one"
check "the server stopped after the app" server_gone "$(value server_pid "$work/report-one")"
check "no process id file is left" test ! -e "$first/server.pid"
check "the credentials file is the owner's only" test "$(mode "$first/service-credentials.ini")" = 600
check "the chat address is the local endpoint" \
    grep -qE '^ai_url=http://127\.0\.0\.1:[0-9]+/v1\.1/chat$' "$work/report-one"
check "the chat credentials have the issued forms" bash -c "grep -qE '^ai_app_id=[0-9a-f]{8}$' '$work/report-one' &&
    grep -qE '^ai_api_key=[0-9a-f]{32}$' '$work/report-one' && grep -qE '^ai_api_secret=[A-Za-z0-9+/]{32}$' '$work/report-one'"
check "the weather credentials have the gateway's forms" bash -c "grep -qE '^weather_id=VLKW[A-Za-z0-9]{36}$' '$work/report-one' &&
    grep -qE '^weather_key=[A-Za-z0-9]{40}$' '$work/report-one'"
check "the chat endpoint takes the app's signature" grep -qx 'chat_upgrade=HTTP/1.1 101 Switching Protocols' "$work/report-one"
check "the weather gateway takes the app's signature and says it has no upstream" \
    grep -qE '^weather=.*"desc":".*weather.forecast_url' "$work/report-one"
check "the weather address is the HTTP listener" test "$(value weather_url "$work/report-one")" = "$(value game_url "$work/report-one")"

# 2. $VELKIE_DATA_DIR, an app that fails: its status comes back, the server stops all the same, and
#    K and P are those of the first run.
status=$(FAKE_SERVER_FOLDER=$first VELKIE_DATA_DIR=$work/data-one run_one "$work/report-two" 3)
check "a failing app's exit status is the helper's" test "$status" = 3
check "K and P are drawn once and reused" test "$(value k "$work/report-two"),$(value p "$work/report-two")" = "$k,$p"
check "the credentials are drawn once and reused" test \
    "$(value ai_api_secret "$work/report-two"),$(value weather_key "$work/report-two")" = \
    "$(value ai_api_secret "$work/report-one"),$(value weather_key "$work/report-one")"
check "the server stopped after the failing app" server_gone "$(value server_pid "$work/report-two")"
check "the previous log is kept" test -f "$first/server.log.1"

# 3. No data folder named, a relative XDG_DATA_HOME (ignored, as the app ignores it): the home
#    folder's .local/share/velkie. With the usual HTTP port taken, any free one serves.
# (A port left in TIME_WAIT by the runs above can still be bound, hence SO_REUSEADDR.)
python3 -c '
import socket, sys, time
s = socket.socket()
s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
try:
    s.bind(("127.0.0.1", 8480))
    s.listen()
except OSError:
    sys.exit(0)
open(sys.argv[1], "w").write("held")
time.sleep(600)' "$work/held" &
holder=$!
for _ in $(seq 50); do
    [[ -e "$work/held" ]] || ! kill -0 "$holder" 2>/dev/null && break
    sleep 0.1
done
[[ -e "$work/held" ]] && listener_pid=$holder
home_folder=$work/home/.local/share/velkie/server
status=$(
    unset VELKIE_DATA_DIR
    HOME=$work/home XDG_DATA_HOME=relative/data run_one "$work/report-three" 0
)
check "the default data folder is the home folder's" test -f "$home_folder/velkie-server.sqlite3"
check "the server started with its usual port taken" grep -qF '"info":"7.7.7-launch"' "$work/report-three"
if [[ -n "$listener_pid" ]]; then
    check "another port than the taken one" bash -c "! grep -q ':8480$' '$work/report-three'"
fi
check "each installation draws its own scrambler file" test -f "$home_folder/upload-scrambler.ini"
check "each installation draws its own credentials" test \
    "$(value ai_api_secret "$work/report-three")" != "$(value ai_api_secret "$work/report-one")"

# 3b. VELKIE_LOCAL_CHAT=off and VELKIE_LOCAL_WEATHER=off leave the app's own [ai] and [weather].
status=$(VELKIE_LOCAL_CHAT=off VELKIE_LOCAL_WEATHER=off VELKIE_DATA_DIR=$work/data-one run_one "$work/report-own" 0)
check "the outside chat service is kept on request" test -z "$(value ai_url "$work/report-own")"
check "the outside weather gateway is kept on request" test -z "$(value weather_url "$work/report-own")"
check "the other services are still the local server's" grep -qE '^game_url=http://127\.0\.0\.1:' "$work/report-own"

# 4. A damaged scrambler file is left alone, and the app does not start on a guess.
printf '[upload]\nscrambler_k = 999\nscrambler_p = 3\n' >"$home_folder/upload-scrambler.ini"
status=$(
    unset VELKIE_DATA_DIR XDG_DATA_HOME
    HOME=$work/home run_one "$work/report-four" 0 2>"$work/stderr-four"
)
check "a damaged scrambler file stops the launch" test "$status" = 1
check "the app did not run" test ! -e "$work/report-four"
check "the damaged file is kept" grep -qx 'scrambler_k = 999' "$home_folder/upload-scrambler.ini"
check "the error names the file" grep -qF "upload-scrambler.ini is damaged" "$work/stderr-four"

((failures == 0)) || { echo "$failures check(s) failed" >&2; exit 1; }
