#!/usr/bin/env bash
# Walks the chat with her and the weather test of the optimised velkie in a real window under
# Xvfb (1280x720 unless a size is given; full screen, so the window has that size), wired as
# scripts/run.sh wires it: a companion server of its own on 127.0.0.1 (scripts/lib/with-local-server.sh)
# whose chat endpoint answers with her offline lines and whose weather gateway serves the settings
# page. The lobby's chat button, a question typed and sent with Enter, both bubbles and her answer
# (spoken: a WAV file in the data folder), Escape; then the settings' special page and its weather
# test, first with no forecast source (the error popup), then, in a second run, with a stand-in
# forecast service on 127.0.0.1 (the weather in words). It writes a screenshot of every step
# into the folder given.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
    cat <<'EOF2'
Usage: scripts/walk-chat.sh FOLDER [WIDTHxHEIGHT]

Writes 01-lobby.png ... into FOLDER (created if needed) and prints each driver command with its
answer. Exits 1 when a step the walk depends on was refused or a check failed.
EOF2
}

case "${1-}" in
    --help | -h) usage; exit 0 ;;
    "" | -*) usage >&2; exit 2 ;;
esac
mkdir -p "$1"
shots=$(cd "$1" && pwd)
size=${2:-1280x720}

fail() { echo "walk-chat.sh: $*" >&2; exit 1; }

source scripts/lib/walk-app.sh
install_packages python3
cmake --build --preset release --target velkie-server >&2
server=$PWD/build/release/server/velkie-server
forecast_pid=""
start_walk velkie-walk-chat "$size"
stop_forecast() { if [[ -n "$forecast_pid" ]]; then kill "$forecast_pid" 2>/dev/null && wait "$forecast_pid" 2>/dev/null; fi; }
trap 'set +e; stop_forecast; end_walk' EXIT

: >"$work/settings.ini"  # every service comes from the local server
export VELKIE_SERVER_WEATHER_CITY_TABLE=$PWD/resources/Config/city.json

# Runs the app behind its local server on the commands of $work/commands, as drive_app does.
drive_with_server() {
    env -u WAYLAND_DISPLAY -u VELKIE_DATA_DIR DISPLAY="$display" SDL_VIDEODRIVER=x11 \
        VELKIE_RENDERER="${VELKIE_RENDERER:-software}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" \
        scripts/lib/with-local-server.sh "$server" "$velkie" --drive --window --data-dir "$work/data" \
        --config "$work/settings.ini" <"$work/commands" >"$work/answers" 2>"$work/stderr" ||
        fail "velkie failed: $(tail -5 "$work/stderr")"
}
show_answers() { paste -d '\t' "$work/commands" "$work/answers" | awk -F '\t' '{ printf "%-70s → %s\n", $1, $2 }'; }
answers_to() { paste -d '\t' "$work/commands" "$work/answers" | awk -F '\t' -v c="$1" '$1 == c { print $2 }'; }
check_nothing_refused() {
    local refused
    refused=$(paste -d '\t' "$work/commands" "$work/answers" |
        awk -F '\t' '$1 !~ /^active / && ($2 ~ /^error:/ || $2 == "") { print; exit }')
    [[ -z "$refused" ]] || fail "refused: $refused"
}

chat=AIChatCanvas/Popup
bubbles=$chat/ChatList/Viewport/BackContent
page="SettingCanvas/Frame/Scroll View/Viewport/Content"
question="今晚可以一起看星星吗？"
cat >"$work/commands" <<EOF
waitfor Canvas_Popup_PlayInstructions/MainPopup/OKButton
key F11
wait 0.5
press Canvas_Popup_PlayInstructions/MainPopup/OKButton
waitfor Canvas/StartGame/StartButton
press Canvas/StartGame/StartButton
waitfor NameSetCanvas/Frame/InputField_Name
type NameSetCanvas/Frame/InputField_Name "小星"
press NameSetCanvas/Frame/Button_Set
waitfor MainCanvas/Buttons/Button_Chat
wait 0.5
screenshot $shots/01-lobby.png
press MainCanvas/Buttons/Button_Chat
waitfor $chat/InputField_ChatInfo
wait 0.6
screenshot $shots/02-chat-open.png
type $chat/InputField_ChatInfo "$question"
screenshot $shots/03-chat-typed.png
key Return
wait 0.1
text $bubbles/List_Me
screenshot $shots/04-chat-sent.png
waitfor $chat/InputField_ChatInfo 20
wait 1
text $bubbles/List_Velkie
screenshot $shots/05-chat-answered.png
type $chat/InputField_ChatInfo "晚安"
key Return
waitfor $chat/InputField_ChatInfo 20
wait 1
screenshot $shots/06-chat-second-answer.png
key Escape
wait 1
active AIChatCanvas
screenshot $shots/07-chat-closed.png
press MainCanvas/Button_Settings
waitfor SettingCanvas/Frame/Button_Close
press SettingCanvas/Frame/Tabs/Tab_SpecialSetting
wait 0.4
screenshot $shots/08-settings-weather.png
press "$page/Content_Special/Button_WeatherTest"
wait 2
text Popup_Message/MainPopup/Content
screenshot $shots/09-weather-no-source.png
key Escape
wait 0.5
quit
EOF
drive_with_server
show_answers
check_nothing_refused
[[ "$(answers_to "text $bubbles/List_Me")" == "text $question" ]] || fail "the player's bubble does not hold the question"
answer=$(answers_to "text $bubbles/List_Velkie" | tail -1)
answer=${answer#text }
[[ -n "$answer" && "$answer" != 正在思考中* && "$answer" != *错误* ]] || fail "no answer from her: '$answer'"
(($(printf '%s' "$answer" | LC_ALL=C.UTF-8 wc -m) <= 30)) || fail "her answer is longer than 30 characters: $answer"
compgen -G "$work/data/audio/*.wav" >/dev/null || fail "no WAV file of her answer in the data folder"
a=$(answers_to 'active AIChatCanvas')
[[ "$a" == "false" || "$a" == error:* ]] || fail "Escape left the chat open ($a)"
[[ "$(answers_to 'text Popup_Message/MainPopup/Content')" == "text 获取天气错误，请检查位置选项是否正确。" ]] ||
    fail "the weather test without a forecast source did not show its error"
grep -q "answered (offline" "$work/data/server/server.log" || fail "the server's log has no offline answer"
! grep -q "weather: refused" "$work/data/server/server.log" || fail "the gateway refused the app's signature"
echo "her answer: $answer"

# A stand-in forecast and geocoding service on 127.0.0.1: every place is at the same spot, with
# light rain now.
cat >"$work/forecast.py" <<'PY'
import http.server, json, sys
class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        if self.path.startswith("/v1/search"):
            body = {"results": [{"name": "x", "latitude": 39.9, "longitude": 116.4, "country_code": "CN"}]}
        elif self.path.startswith("/v1/forecast"):
            body = {"current": {"time": "2026-12-26T08:15", "temperature_2m": 3.6, "relative_humidity_2m": 81,
                                "weather_code": 61, "wind_speed_10m": 14.0, "wind_direction_10m": 92,
                                "surface_pressure": 1016.4, "precipitation": 0.4},
                    "daily": {"time": ["2026-12-26"], "weather_code": [63], "temperature_2m_max": [6.4],
                              "temperature_2m_min": [-1.1], "sunrise": ["2026-12-26T07:30"],
                              "sunset": ["2026-12-26T16:55"]}}
        else:
            self.send_error(404)
            return
        data = json.dumps(body).encode()
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)
    def log_message(self, *arguments):
        pass
server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
print(server.server_address[1], flush=True)
server.serve_forever()
PY
python3 "$work/forecast.py" >"$work/forecast.port" 2>"$work/forecast.log" &
forecast_pid=$!
for _ in $(seq 50); do [[ -s "$work/forecast.port" ]] && break; sleep 0.1; done
[[ -s "$work/forecast.port" ]] || fail "the stand-in forecast service did not start: $(cat "$work/forecast.log")"
forecast=http://127.0.0.1:$(cat "$work/forecast.port")
export VELKIE_SERVER_WEATHER_FORECAST_URL=$forecast VELKIE_SERVER_WEATHER_GEOCODING_URL=$forecast

# The second run: the same data folder (signed in as before), straight to the weather test.
cat >"$work/commands" <<EOF
waitfor Canvas/StartGame/StartButton
key F11
wait 0.5
press Canvas/StartGame/StartButton
waitfor MainCanvas/Button_Settings
wait 0.5
press MainCanvas/Button_Settings
waitfor SettingCanvas/Frame/Button_Close
press SettingCanvas/Frame/Tabs/Tab_SpecialSetting
wait 0.4
press "$page/Content_Special/Button_WeatherTest"
wait 2
text Popup_Message/MainPopup/Content
screenshot $shots/10-weather-report.png
key Escape
wait 0.5
quit
EOF
drive_with_server
show_answers
check_nothing_refused
report=$(answers_to 'text Popup_Message/MainPopup/Content')
[[ "$report" == *小雨* ]] || fail "the weather test with a forecast source did not show the weather in words: $report"
echo "walk-chat.sh: $(ls "$shots"/*.png | wc -l) screenshots in $shots" >&2
