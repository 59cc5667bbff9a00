#!/usr/bin/env bash
# Walks the focus clock of the optimised velkie in a real window under Xvfb (24-bit, 1280x720 or
# the size given), full screen (F11) so the window takes the screen's own size and shape: from the
# lobby's game menu to the clock, the time picker with its two lists dragged, the
# countdown running, a cancelled one (her disappointment), a whole minute to its end (her joy), and
# the music popup against a companion server of its own serving the packaged songs: a search with
# its results, a song playing, a second song replacing it, Escape closing the popup, the lyric
# line of the song, and back to the lobby. It drives the app with --drive --window on a fresh temporary data folder and writes a
# screenshot of every step into the folder given.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
    cat <<'EOF'
Usage: scripts/walk-focus.sh FOLDER [WIDTHxHEIGHT]

Writes 01-clock.png ... 13-back-in-lobby.png into FOLDER (created if needed) and prints each
driver command with its answer. Exits 1 when a step the walk depends on was refused or a check
failed.
EOF
}

case "${1-}" in
    --help | -h) usage; exit 0 ;;
    "" | -*) usage >&2; exit 2 ;;
esac
mkdir -p "$1"
shots=$(cd "$1" && pwd)
size=${2:-1280x720}

fail() { echo "walk-focus.sh: $*" >&2; exit 1; }

source scripts/lib/walk-app.sh
start_walk velkie-walk-focus "$size"
start_music_server
printf '[services]\nmusic_url = http://127.0.0.1:%s\n' "$music_port" >"$work/settings.ini"

# The picker's lists in window pixels: the canvas scales its 1920 x 1080 layout by the smaller
# ratio and keeps it centred.
read -r width height <<<"${size/x/ }"
pixel() { awk -v w="$width" -v h="$height" -v x="$1" -v y="$2" 'BEGIN {
    s = (w / 1920 < h / 1080) ? w / 1920 : h / 1080
    printf "%d %d", w / 2 + x * s, h / 2 - y * s }'; }
minutes_list=$(pixel -230 16)
minutes_top=$(pixel -230 -560)
seconds_list=$(pixel 150 16)
seconds_next=$(pixel 150 112)

picker=Canvas/SelectTime/Panel
music=Canvas/MusicCanvas/Panel
results=$music/MusicList/Viewport/Content
cat >"$work/commands" <<EOF
key F11
waitfor Canvas_Popup_PlayInstructions/MainPopup/OKButton
press Canvas_Popup_PlayInstructions/MainPopup/OKButton
waitfor Canvas/StartGame/StartButton
press Canvas/StartGame/StartButton
waitfor NameSetCanvas/Frame/Button_Set
type NameSetCanvas/Frame/InputField_Name "小星"
press NameSetCanvas/Frame/Button_Set
wait 0.6
press MainCanvas/Buttons/Button_Games
wait 0.6
press GameCanvas/Frame/Games/Button_FocusClock
waitfor Canvas/Button_Start 20
wait 1
scene
text Canvas/SystemInfo/Text_SystemInfo
screenshot $shots/01-clock.png
press Canvas/Button_Start
waitfor $picker/Button_Start
wait 0.5
screenshot $shots/02-picker.png
drag $minutes_list $minutes_top
wait 1
drag $seconds_list $seconds_next
wait 1
screenshot $shots/03-picker-chosen.png
press $picker/Button_Start
wait 2.4
text Canvas/Clock/ClockText
text Canvas/Button_Start/Text
screenshot $shots/04-counting.png
press Canvas/Button_Start
wait 1.5
text Canvas/Button_Start/Text
screenshot $shots/05-cancelled.png
press Canvas/Button_Start
waitfor $picker/Button_Start
wait 0.5
drag $minutes_list $minutes_top
wait 1
press $picker/Button_Start
wait 60.5
text Canvas/Clock/ClockText
screenshot $shots/06-time-up.png
wait 1.5
text Canvas/Button_Start/Text
screenshot $shots/07-finished.png
press Canvas/Button_Music
waitfor $music/Button_Search
screenshot $shots/08-music-popup.png
type $music/InputField_Music "书桌"
press $music/Button_Search
waitfor $results/MusicItem 10
wait 0.5
text $results/MusicItem/Title
screenshot $shots/09-results.png
press $results/MusicItem
wait 0.8
screenshot $shots/10-playing.png
press $music/InputField_Music
key Backspace
key Backspace
type $music/InputField_Music "星光"
press $music/Button_Search
wait 0.5
text $results/MusicItem/Title
press $results/MusicItem
wait 0.8
screenshot $shots/11-replaced.png
key Escape
wait 0.6
active Canvas/MusicCanvas
wait 5
text Canvas/Text_Lyric
screenshot $shots/12-lyric-line.png
press Canvas/Button_Back
waitfor MainCanvas/Buttons/Button_Games 20
scene
screenshot $shots/13-back-in-lobby.png
quit
EOF

drive_app

paste -d '\t' "$work/commands" "$work/answers" | awk -F '\t' '{ printf "%-70s → %s\n", $1, $2 }'

answer() { paste -d '\t' "$work/commands" "$work/answers" | awk -F '\t' -v c="$1" '$1 == c { print $2 }'; }
refused=$(paste -d '\t' "$work/commands" "$work/answers" | awk -F '\t' '$1 !~ /^active / && ($2 ~ /^error:/ || $2 == "") { print; exit }')
[[ -z "$refused" ]] || fail "refused: $refused"
[[ "$(answer scene | head -1)" == "scene FocusClock" ]] || fail "the game menu did not open the clock"
[[ "$(answer scene | tail -1)" == "scene Game-Lobby" ]] || fail "back did not return to the lobby"
[[ "$(answer "text Canvas/SystemInfo/Text_SystemInfo")" =~ ^text\ 电量：.*\ %\ +时间：[0-9]+:[0-9]{2}:[0-9]{2}$ ]] ||
    fail "no status line: $(answer "text Canvas/SystemInfo/Text_SystemInfo")"
mapfile -t clock < <(answer "text Canvas/Clock/ClockText")
[[ "${clock[1]}" == "text 0:01" ]] || fail "the last second of 1:00 reads ${clock[1]}"
mapfile -t label < <(answer "text Canvas/Button_Start/Text")
[[ "${label[*]}" == "text 取消 text 开始 text 开始" ]] || fail "the start button read: ${label[*]}"
mapfile -t titles < <(answer "text $results/MusicItem/Title")
[[ "${titles[0]}" == "text "*" - "* ]] || fail "no result labelled artist - title"
[[ "${titles[1]}" == "text 薇尔琪 - 星光小夜曲" ]] || fail "the second search found ${titles[1]}"
[[ "$(answer "text Canvas/Text_Lyric")" != "text " ]] || fail "no lyric line while the song with lyrics plays"
[[ "$(answer "active Canvas/MusicCanvas")" == "error:"* || "$(answer "active Canvas/MusicCanvas")" == "false" ]] ||
    fail "Escape left the music popup open"
