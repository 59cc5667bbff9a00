#!/usr/bin/env bash
# Walks the pet screen and the settings pages of the optimised velkie in a real window under
# Xvfb (1280x720 unless a size is given; full screen, so the window has that size), as a
# player works them: the pet strip moved and a pet
# adopted, the adopted pet in the lobby's corner, then every settings page, the city lists and
# the weather test (no weather service configured: its error), a thank-you card saved, and
# Escape closing each. It drives the app with --drive --window on a fresh temporary data folder
# (its pictures folder too) and writes a screenshot of every step into the folder given.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
    cat <<'EOF2'
Usage: scripts/walk-settings.sh FOLDER [WIDTHxHEIGHT]

Writes 01-pets.png ... into FOLDER (created if needed) and prints each driver command with its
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
width=${size%x*}
height=${size#*x}

fail() { echo "walk-settings.sh: $*" >&2; exit 1; }

source scripts/lib/walk-app.sh
start_walk velkie-walk-settings "$size"

: >"$work/settings.ini"  # no services: the walk plays locally
# The sponsor cards go to the XDG pictures folder; here one inside the walk's own folder.
export XDG_CONFIG_HOME="$work/xdg"
mkdir -p "$XDG_CONFIG_HOME" "$work/pictures"
echo "XDG_PICTURES_DIR=\"$work/pictures\"" >"$XDG_CONFIG_HOME/user-dirs.dirs"
page="SettingCanvas/Frame/Scroll View/Viewport/Content"
# Full screen (F11): the window then has the screen's own size and shape, 1024x768 included.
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
waitfor MainCanvas/Buttons/Button_Pet
wait 0.5
press MainCanvas/Buttons/Button_Pet
waitfor PetSelectCanvas/Button_Next
wait 0.3
screenshot $shots/01-pets.png
press PetSelectCanvas/Button_Next
wait 0.4
screenshot $shots/02-pets-moving.png
wait 0.8
press PetSelectCanvas/Button_Next
wait 1.1
screenshot $shots/03-pets-third.png
press PetSelectCanvas/Button_Select
wait 0.6
text Popup_Message/MainPopup/Content
screenshot $shots/04-adopted.png
key Escape
wait 0.5
key Escape
wait 0.5
active PetSelectCanvas
active MainCanvas
screenshot $shots/05-lobby-pet-corner.png
press MainCanvas/Button_Settings
waitfor SettingCanvas/Frame/Button_Close
wait 0.5
screenshot $shots/06-settings-user.png
drag $((width * 55 / 100)) $((height * 78 / 100)) $((width * 55 / 100)) $((height * 25 / 100))
wait 0.6
screenshot $shots/06b-settings-user-lower.png
press SettingCanvas/Frame/Tabs/Tab_SpecialSetting
wait 0.4
screenshot $shots/07-settings-weather.png
press "$page/Content_Special/Dropdown_Province"
wait 0.4
screenshot $shots/08-province-list.png
key Escape
wait 0.3
press "$page/Content_Special/Dropdown_City"
wait 0.4
screenshot $shots/08b-city-list.png
key Escape
wait 0.3
press "$page/Content_Special/Button_WeatherTest"
wait 1.5
text Popup_Message/MainPopup/Content
screenshot $shots/09-weather-error.png
key Escape
wait 0.5
press SettingCanvas/Frame/Tabs/Tab_Need
wait 0.4
screenshot $shots/10-settings-need.png
press SettingCanvas/Frame/Tabs/Tab_About
wait 0.4
screenshot $shots/11-settings-about.png
press SettingCanvas/Frame/Tabs/Tab_Sponsor
wait 0.4
screenshot $shots/12-settings-sponsor.png
press "$page/Conent-Sponsor/Card_W_Save"
wait 0.3
key Escape
wait 0.6
active SettingCanvas
screenshot $shots/13-settings-closed.png
quit
EOF

drive_app

paste -d '\t' "$work/commands" "$work/answers" | awk -F '\t' '{ printf "%-70s → %s\n", $1, $2 }'
answers_to() { paste -d '\t' "$work/commands" "$work/answers" | awk -F '\t' -v c="$1" '$1 == c { print $2 }'; }
refused=$(paste -d '\t' "$work/commands" "$work/answers" |
    awk -F '\t' '$1 !~ /^active / && ($2 ~ /^error:/ || $2 == "") { print; exit }')
[[ -z "$refused" ]] || fail "refused: $refused"
[[ "$(answers_to 'text Popup_Message/MainPopup/Content' | head -1)" == "text 成功领养宠物小白兔" ]] ||
    fail "the adoption did not name the third pet"
a=$(answers_to 'active PetSelectCanvas')
[[ "$a" == "false" || "$a" == error:* ]] || fail "Escape left the pet screen open ($a)"
[[ "$(answers_to 'active MainCanvas')" == "true" ]] || fail "the lobby did not come back"
[[ "$(answers_to 'text Popup_Message/MainPopup/Content' | tail -1)" == "text 获取天气错误，请检查位置选项是否正确。" ]] ||
    fail "the weather test without a service did not show its error"
[[ -f "$work/pictures/Gloamery/WX.png" ]] || fail "the thank-you card was not saved into the pictures folder"
a=$(answers_to 'active SettingCanvas')
[[ "$a" == "false" || "$a" == error:* ]] || fail "Escape left the settings open ($a)"
echo "walk-settings.sh: $(ls "$shots"/*.png | wc -l) screenshots in $shots" >&2
