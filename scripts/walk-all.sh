#!/usr/bin/env bash
# Walks the whole optimised velkie in a real window under Xvfb (1280x720 unless --screen says
# otherwise; --full-screen walks it at the screen's own size and shape), as a first player would:
# the instructions, the lobby, the chat screen (no chat service: her bubble tells the failure and
# the speech's error pops up), the pet screen with an adoption, every settings page, then each
# game of the menu: its start screen and a moment of play, and back to the lobby; the focus clock
# with its time picker, a countdown, and its music popup (a search, a song playing) served by a
# companion server of the walk's own. Escape closes each covering panel. It drives the app with
# --drive --window on a fresh temporary data folder and writes a screenshot of every step into the
# folder given.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
    cat <<'EOF'
Usage: scripts/walk-all.sh [--screen WIDTHxHEIGHT] [--full-screen] FOLDER

Writes 01-instructions.png ... into FOLDER (created if needed) and prints each driver command
with its answer. Exits 1 when a command was refused or a check failed.
EOF
}

screen=1280x720
full_screen=""
while (($# > 0)); do
    case "$1" in
        --help | -h) usage; exit 0 ;;
        --screen) screen=${2-}; shift 2 || { usage >&2; exit 2; } ;;
        --full-screen) full_screen="key F11"; shift ;;
        -*) usage >&2; exit 2 ;;
        *) break ;;
    esac
done
case "${1-}" in
    "" | -*) usage >&2; exit 2 ;;
esac
mkdir -p "$1"
shots=$(cd "$1" && pwd)

fail() { echo "walk-all.sh: $*" >&2; exit 1; }

source scripts/lib/walk-app.sh
start_walk velkie-walk-all "$screen"

# No services but the focus clock's music, from a companion server of the walk's own: chat and
# weather show how they fail.
start_music_server
printf '[services]\nmusic_url = http://127.0.0.1:%s\n' "$music_port" >"$work/settings.ini"
export XDG_CONFIG_HOME="$work/xdg"
mkdir -p "$XDG_CONFIG_HOME" "$work/pictures"
echo "XDG_PICTURES_DIR=\"$work/pictures\"" >"$XDG_CONFIG_HOME/user-dirs.dirs"
# Where the window and the match-3 board are, in window pixels.
read -r w h < <(walk_window "${screen%x*}" "${screen#*x}" "${full_screen:+full}")
read -r cx cy cell < <(match3_board "$w" "$h")
tabs=SettingCanvas/Frame/Tabs
games=GameCanvas/Frame/Games
chat=AIChatCanvas/Popup
songs=MainCanvas/GamePanel-Mask/Panel/List/Viewport/Content
picker=Canvas/SelectTime/Panel
music=Canvas/MusicCanvas/Panel
results=$music/MusicList/Viewport/Content
# The focus clock's minute list in window pixels: its canvas scales the 1920 x 1080 layout by the
# smaller ratio and keeps it centred.
pixel() { awk -v w="$w" -v h="$h" -v x="$1" -v y="$2" 'BEGIN {
    s = (w / 1920 < h / 1080) ? w / 1920 : h / 1080
    printf "%d %d", w / 2 + x * s, h / 2 - y * s }'; }
minutes_list=$(pixel -230 16)
minutes_top=$(pixel -230 -560)
# One command a line, no blank lines: the answers are matched to them by line.
# ${full_screen:-wait 0} keeps one command a line when there is nothing to do.
cat >"$work/commands" <<EOF
${full_screen:-wait 0}
waitfor Canvas_Popup_PlayInstructions/MainPopup/OKButton
wait 0.6
screenshot $shots/01-instructions.png
press Canvas_Popup_PlayInstructions/MainPopup/OKButton
waitfor Canvas/StartGame/StartButton
press Canvas/StartGame/StartButton
waitfor NameSetCanvas/Frame/InputField_Name
type NameSetCanvas/Frame/InputField_Name "小星"
press NameSetCanvas/Frame/Button_Set
waitfor MainCanvas/Buttons/Button_Chat
wait 0.8
screenshot $shots/02-lobby.png
press MainCanvas/Buttons/Button_Chat
waitfor $chat/InputField_ChatInfo
wait 0.8
screenshot $shots/03-chat.png
type $chat/InputField_ChatInfo "你好呀，今天过得怎么样？"
key Return
wait 2
screenshot $shots/04-chat-answer.png
text Popup_Message/MainPopup/Content
key Escape
wait 0.4
screenshot $shots/05-chat-after-error.png
key Escape
wait 0.2
key Escape
wait 1
active AIChatCanvas
press MainCanvas/Buttons/Button_Pet
waitfor PetSelectCanvas/Button_Select
wait 0.4
screenshot $shots/06-pets.png
press PetSelectCanvas/Button_Next
wait 1.2
press PetSelectCanvas/Button_Select
wait 0.6
text Popup_Message/MainPopup/Content
screenshot $shots/07-adopted.png
key Escape
wait 0.4
screenshot $shots/07b-adopted-name.png
key Escape
wait 1
active PetSelectCanvas
screenshot $shots/08-lobby-pet-corner.png
press MainCanvas/Button_Settings
waitfor SettingCanvas/Frame/Button_Close
wait 0.5
screenshot $shots/09-settings-user.png
press $tabs/Tab_SpecialSetting
wait 0.4
screenshot $shots/10-settings-weather.png
press $tabs/Tab_Need
wait 0.4
screenshot $shots/11-settings-need.png
press $tabs/Tab_About
wait 0.4
screenshot $shots/12-settings-about.png
press $tabs/Tab_Sponsor
wait 0.4
screenshot $shots/13-settings-sponsor.png
key Escape
wait 0.6
active SettingCanvas
press MainCanvas/Buttons/Button_Games
waitfor $games/Button_Jump
wait 0.6
screenshot $shots/14-game-menu.png
press $games/Button_FocusClock
waitfor Canvas/Button_Start 20
wait 1
scene
screenshot $shots/15-focus-clock.png
press Canvas/Button_Start
waitfor $picker/Button_Start
wait 0.5
drag $minutes_list $minutes_top
wait 1
screenshot $shots/15b-focus-picker.png
press $picker/Button_Start
wait 2.4
text Canvas/Clock/ClockText
screenshot $shots/15c-focus-counting.png
press Canvas/Button_Music
waitfor $music/Button_Search
screenshot $shots/15d-music-popup.png
type $music/InputField_Music "书桌"
press $music/Button_Search
waitfor $results/MusicItem 10
wait 0.5
press $results/MusicItem
wait 0.8
screenshot $shots/15e-music-playing.png
key Escape
wait 0.6
active Canvas/MusicCanvas
screenshot $shots/15f-music-closed.png
press Canvas/Button_Start
wait 1.5
screenshot $shots/15g-focus-cancelled.png
press Canvas/Button_Back
waitfor MainCanvas/Buttons/Button_Games 20
wait 1
scene
press MainCanvas/Buttons/Button_Games
waitfor $games/Button_Jump
press $games/Button_Jump
waitfor MiniGame_Jump_Menu/MainPopup/Button_Start 20
wait 0.5
scene
screenshot $shots/16-jump-menu.png
press MiniGame_Jump_Menu/MainPopup/Button_Start
wait 1.5
key Space
wait 0.3
screenshot $shots/17-jump-playing.png
wait 6
screenshot $shots/18-jump-later.png
key Escape
wait 0.6
screenshot $shots/19-jump-escape.png
waitfor MainCanvas/Buttons/Button_Games 20
wait 0.8
scene
press MainCanvas/Buttons/Button_Games
waitfor $games/Button_DuiGaoGao
press $games/Button_DuiGaoGao
waitfor DrawLineMenu/MainPopup/Button_Level1 20
wait 0.5
scene
screenshot $shots/20-drawline-menu.png
press DrawLineMenu/MainPopup/Button_Level1
wait 1
screenshot $shots/21-drawline-level.png
drag $((w * 40 / 100)) $((h * 45 / 100)) $((w * 60 / 100)) $((h * 45 / 100))
wait 1
screenshot $shots/22-drawline-drawn.png
wait 11
screenshot $shots/23-drawline-end.png
waitfor Canvas/StartGame/StartButton 20
press Canvas/StartGame/StartButton
waitfor MainCanvas/Buttons/Button_Games 20
wait 1.5
screenshot $shots/24-lobby-again.png
press MainCanvas/Buttons/Button_Games
waitfor $games/Button_XiaoXiaoLe
press $games/Button_XiaoXiaoLe
waitfor MainCanvas/GameStarttingBoard/Button_Limit 20
wait 0.3
scene
screenshot $shots/25-match3-modes.png
press MainCanvas/GameStarttingBoard/Button_Limit
wait 3.8
drag $cx $cy $((cx + cell)) $cy
drag $((cx - cell)) $((cy + cell)) $((cx - cell)) $cy
wait 0.3
screenshot $shots/26-match3-playing.png
key Escape
wait 0.6
screenshot $shots/27-match3-escape.png
key Escape
wait 0.6
waitfor MainCanvas/Buttons/Button_Games 20
wait 1
scene
press MainCanvas/Buttons/Button_Games
waitfor $games/Button_MusicGame
press $games/Button_MusicGame
waitfor $songs/1 20
wait 0.5
scene
screenshot $shots/28-music-songs.png
press $songs/2
press MainCanvas/GamePanel-Mask/Panel/Button_Start
wait 9
screenshot $shots/29-music-playing.png
press MainCanvas/Panel/Food
wait 0.3
key Escape
wait 0.6
screenshot $shots/30-music-paused.png
press PauseCanvas/Popup/Button_Close
waitfor MainCanvas/Buttons/Button_Games 20
wait 1.5
scene
screenshot $shots/31-lobby-end.png
quit
EOF

drive_app

paste -d '\t' "$work/commands" "$work/answers" | awk -F '\t' '{ printf "%-70s → %s\n", $1, $2 }'
answers_to() { paste -d '\t' "$work/commands" "$work/answers" | awk -F '\t' -v c="$1" '$1 == c { print $2 }'; }
# "active" of a removed screen answers an error: the screen is gone.
refused=$(paste -d '\t' "$work/commands" "$work/answers" |
    awk -F '\t' '$1 !~ /^active / && ($2 ~ /^error:/ || $2 == "") { print; exit }')
[[ -z "$refused" ]] || fail "refused: $refused"
for screen_name in AIChatCanvas PetSelectCanvas SettingCanvas Canvas/MusicCanvas; do
    a=$(answers_to "active $screen_name")
    [[ "$a" == "false" || "$a" == error:* ]] || fail "Escape left $screen_name open ($a)"
done
[[ "$(answers_to scene | tail -1)" == "scene Game-Lobby" ]] || fail "the walk did not end in the lobby"
echo "walk-all.sh: $(ls "$shots"/*.png | wc -l) screenshots in $shots" >&2
