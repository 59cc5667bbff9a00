#!/usr/bin/env bash
# Runs the app with a companion server of its own on 127.0.0.1 (what scripts/run.sh does after the
# build), and stops that server, by its process id, when the app ends in any way.
#
#   scripts/lib/with-local-server.sh SERVER APP [APP-ARGUMENT...]
#
# The server keeps its files in the "server" folder of the app's data folder (the app's own rule:
# --data-dir, else $VELKIE_DATA_DIR, else $XDG_DATA_HOME/velkie, else ~/.local/share/velkie):
# the SQLite database, the outbox of verification codes, its log (server.log), the upload
# scrambler's K and P (upload-scrambler.ini) and the credentials of its chat endpoint and weather
# gateway (service-credentials.ini), both owner-only, drawn once from the system's secure random
# source and reused ever after. The app gets the server's addresses, the same K and P and the same
# credentials through its VELKIE_* settings variables ([ai] and [weather]). The server takes its
# usual ports (8480, 8481 and 8482 for chat) when they are free, any free ones otherwise. It answers
# the app's version check with the app's own version, so that a player who never signs in sees
# nothing of it. VELKIE_LOCAL_CHAT=off leaves the app's [ai] settings alone (for the outside chat
# service), VELKIE_LOCAL_WEATHER=off its [weather] settings. The exit status is the app's.
set -euo pipefail

if (($# < 2)); then
    echo "usage: $0 SERVER APP [APP-ARGUMENT...]" >&2
    exit 2
fi
server_binary=$1
app=$2
shift 2

fail() {
    echo "velkie: the local companion server: $*" >&2
    exit 1
}

# The app's data folder, resolved as the app resolves it.
data_folder() {
    local argument previous=""
    for argument in "$@"; do
        [[ "$argument" == "--" ]] && break
        if [[ "$previous" == "--data-dir" ]]; then
            printf '%s\n' "$argument"
            return
        fi
        if [[ "$argument" == --data-dir=* ]]; then
            printf '%s\n' "${argument#--data-dir=}"
            return
        fi
        previous=$argument
    done
    if [[ -n "${VELKIE_DATA_DIR:-}" ]]; then
        printf '%s\n' "$VELKIE_DATA_DIR"
    elif [[ "${XDG_DATA_HOME:-}" == /* ]]; then
        printf '%s\n' "$XDG_DATA_HOME/velkie"
    else
        [[ -n "${HOME:-}" ]] || fail "no home folder is known (HOME is not set); pass --data-dir"
        printf '%s\n' "$HOME/.local/share/velkie"
    fi
}

# A uniformly drawn whole number from 0 to $1 - 1 (at most 256), from /dev/urandom.
random_below() {
    local limit=$1 byte
    while :; do
        byte=$(od -An -N1 -tu1 /dev/urandom | tr -d ' ')
        # Bytes past the last whole multiple of the limit would favour the small numbers.
        if ((byte < 256 / limit * limit)); then
            echo $((byte % limit))
            return
        fi
    done
}

# Sets scrambler_k and scrambler_p from the folder's file, creating the file on the first run.
load_scrambler() {
    local file=$1/upload-scrambler.ini
    if [[ ! -e "$file" ]]; then
        local draft
        draft=$(mktemp "$1/.upload-scrambler.XXXXXX")
        chmod 600 "$draft"
        printf '; The upload scrambler shared by this installation'"'"'s app and server (secret).\n' >"$draft"
        printf '[upload]\nscrambler_k = %s\nscrambler_p = %s\n' "$(random_below 256)" "$(random_below 24)" >>"$draft"
        sync "$draft" 2>/dev/null || true
        # Never replaces a file that appeared meanwhile: its K and P may already be in use.
        if ! ln "$draft" "$file" 2>/dev/null; then [[ -e "$file" ]] || fail "cannot create $file"; fi
        rm -f "$draft"
    fi
    chmod 600 "$file"
    scrambler_k=$(sed -n 's/^scrambler_k *= *\([0-9]*\) *$/\1/p' "$file")
    scrambler_p=$(sed -n 's/^scrambler_p *= *\([0-9]*\) *$/\1/p' "$file")
    [[ "$scrambler_k" =~ ^[0-9]+$ ]] && ((scrambler_k <= 255)) &&
        [[ "$scrambler_p" =~ ^[0-9]+$ ]] && ((scrambler_p <= 23)) ||
        fail "$file is damaged (scrambler_k must be 0..255 and scrambler_p 0..23); it is left alone"
}

# Random text of the given length drawn from the characters of a tr set, from /dev/urandom.
random_text() {
    local length=$1 set=$2 text=""
    while ((${#text} < length)); do
        text+=$(LC_ALL=C tr -dc "$set" < <(head -c 512 /dev/urandom))
    done
    printf '%s\n' "${text:0:length}"
}

# Sets the chat and weather credentials from the folder's file, creating it on the first run:
# the forms the outside services issue (an 8-hex-digit application id, a 32-hex-digit key and a
# 32-character Base64 secret; a 40-character gateway id with its 4-letter prefix and a
# 40-character key).
load_credentials() {
    local file=$1/service-credentials.ini
    if [[ ! -e "$file" ]]; then
        local draft
        draft=$(mktemp "$1/.service-credentials.XXXXXX")
        chmod 600 "$draft"
        {
            printf '; The chat and weather credentials shared by this installation'"'"'s app and server (secret).\n'
            printf '[chat]\napp_id = %s\napi_key = %s\napi_secret = %s\n' "$(random_text 8 0-9a-f)" \
                "$(random_text 32 0-9a-f)" "$(random_text 32 'A-Za-z0-9+/')"
            printf '[weather]\nsecret_id = VLKW%s\nsecret_key = %s\n' "$(random_text 36 A-Za-z0-9)" \
                "$(random_text 40 A-Za-z0-9)"
        } >"$draft"
        sync "$draft" 2>/dev/null || true
        if ! ln "$draft" "$file" 2>/dev/null; then [[ -e "$file" ]] || fail "cannot create $file"; fi
        rm -f "$draft"
    fi
    chmod 600 "$file"
    chat_app_id=$(sed -n 's/^app_id *= *\([0-9a-f]*\) *$/\1/p' "$file")
    chat_api_key=$(sed -n 's/^api_key *= *\([0-9a-f]*\) *$/\1/p' "$file")
    chat_api_secret=$(sed -n 's|^api_secret *= *\([A-Za-z0-9+/=]*\) *$|\1|p' "$file")
    weather_secret_id=$(sed -n 's/^secret_id *= *\([A-Za-z0-9]*\) *$/\1/p' "$file")
    weather_secret_key=$(sed -n 's/^secret_key *= *\([A-Za-z0-9]*\) *$/\1/p' "$file")
    ((${#chat_app_id} == 8 && ${#chat_api_key} == 32 && ${#chat_api_secret} == 32 &&
        ${#weather_secret_id} == 40 && ${#weather_secret_key} == 40)) ||
        fail "$file is damaged (chat: app_id 8 hex digits, api_key 32 hex digits, api_secret 32 Base64 characters; weather: secret_id and secret_key 40 letters and digits); it is left alone"
}

server_pid=""
stop_server() {
    [[ -n "$server_pid" ]] || return 0
    kill -TERM "$server_pid" 2>/dev/null || true
    local waited=0
    while kill -0 "$server_pid" 2>/dev/null && ((waited < 100)); do
        sleep 0.1
        waited=$((waited + 1))
    done
    if kill -0 "$server_pid" 2>/dev/null; then
        echo "velkie: the local companion server did not stop in 10 s; killing it" >&2
        kill -KILL "$server_pid" 2>/dev/null || true
    fi
    wait "$server_pid" 2>/dev/null || true
    rm -f "$server_folder/server.pid"
    server_pid=""
}
trap stop_server EXIT
# The app in the foreground gets the terminal's signals itself; these end only the wait for it.
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

# Starts the server on the HTTP, TCP and chat ports given; sets http_port, tcp_port and chat_port
# once it is ready, or returns 1 when it ended first (a port taken, say).
start_server() {
    local ready=$server_folder/ready
    : >"$ready"
    VELKIE_SERVER_UPLOAD_SCRAMBLER_K=$scrambler_k VELKIE_SERVER_UPLOAD_SCRAMBLER_P=$scrambler_p \
        VELKIE_SERVER_INFO_GAME_VERSION=$app_version \
        VELKIE_SERVER_CHAT_LISTEN=127.0.0.1:$3 VELKIE_SERVER_CHAT_APP_ID=$chat_app_id \
        VELKIE_SERVER_CHAT_API_KEY=$chat_api_key VELKIE_SERVER_CHAT_API_SECRET=$chat_api_secret \
        VELKIE_SERVER_WEATHER_SECRET_ID=$weather_secret_id VELKIE_SERVER_WEATHER_SECRET_KEY=$weather_secret_key \
        "$server_binary" --listen "127.0.0.1:$1" --tcp-listen "127.0.0.1:$2" --data-dir "$server_folder" \
        </dev/null >"$ready" 2>>"$server_folder/server.log" &
    server_pid=$!
    echo "$server_pid" >"$server_folder/server.pid"
    local waited=0 line=""
    while ((waited < 300)); do
        line=$(head -n 1 "$ready")
        if [[ "$line" =~ ^velkie-server\ ready:\ http\ ([0-9]+)\ tcp\ ([0-9]+)\ chat\ ([0-9]+)$ ]]; then
            http_port=${BASH_REMATCH[1]}
            tcp_port=${BASH_REMATCH[2]}
            chat_port=${BASH_REMATCH[3]}
            rm -f "$ready"
            return 0
        fi
        if ! kill -0 "$server_pid" 2>/dev/null; then
            wait "$server_pid" 2>/dev/null || true
            server_pid=""
            return 1
        fi
        sleep 0.1
        waited=$((waited + 1))
    done
    fail "it did not get ready in 30 s (see $server_folder/server.log)"
}

app_data=$(data_folder "$@")
[[ "$app_data" == /* ]] || app_data=$PWD/$app_data
server_folder=$app_data/server
mkdir -p "$server_folder"
chmod 700 "$server_folder"
load_scrambler "$server_folder"
load_credentials "$server_folder"

# The version the app checks GetInfo's answer against: the last word of "velkie --version".
app_version=$("$app" --version </dev/null 2>/dev/null | awk 'NR == 1 { print $NF }') || true
[[ -n "$app_version" ]] || fail "$app --version printed no version"

# One earlier log is kept beside the current one.
[[ -f "$server_folder/server.log" ]] && mv -f "$server_folder/server.log" "$server_folder/server.log.1"
if ! start_server 8480 8481 8482 && ! start_server 0 0 0; then
    fail "it did not start (see $server_folder/server.log)"
fi

# The app's chat and weather settings, unless the player keeps the outside services.
local_services=()
if [[ "${VELKIE_LOCAL_CHAT:-on}" != off ]]; then
    local_services+=(VELKIE_AI_URL="http://127.0.0.1:$chat_port/v1.1/chat" VELKIE_AI_APP_ID="$chat_app_id"
        VELKIE_AI_API_KEY="$chat_api_key" VELKIE_AI_API_SECRET="$chat_api_secret")
fi
if [[ "${VELKIE_LOCAL_WEATHER:-on}" != off ]]; then
    local_services+=(VELKIE_WEATHER_URL="http://127.0.0.1:$http_port" VELKIE_WEATHER_SECRET_ID="$weather_secret_id"
        VELKIE_WEATHER_SECRET_KEY="$weather_secret_key")
fi

# With a music library (VELKIE_SERVER_MUSIC_LIBRARY, which the server reads), the app's music
# player searches it.
if [[ -n "${VELKIE_SERVER_MUSIC_LIBRARY:-}" ]]; then
    local_services+=(VELKIE_SERVICES_MUSIC_URL="${VELKIE_SERVICES_MUSIC_URL:-http://127.0.0.1:$http_port}")
fi

status=0
env "${local_services[@]}" \
    VELKIE_SERVICES_GAME_URL=http://127.0.0.1:$http_port \
    VELKIE_SERVICES_ACCOUNT_URL=http://127.0.0.1:$http_port \
    VELKIE_GAME_SERVER_ADDRESS=127.0.0.1:$tcp_port \
    VELKIE_UPLOAD_SCRAMBLER_K=$scrambler_k VELKIE_UPLOAD_SCRAMBLER_P=$scrambler_p \
    "$app" "$@" || status=$?
exit "$status"
