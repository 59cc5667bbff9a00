#!/usr/bin/env bash
# Walks the panels and popups of the optimised velkie in a real window under Xvfb (1280x720,
# 24-bit), as a player works them with the mouse and the keyboard: a long nickname, the
# nickname changed from the lobby's top bar, Escape closing each panel, a stack of popups
# under one dim, the hover look of the buttons, episode 1 to its end, the lobby's notice of
# the first completion and the story list's finished mark. It drives the app with
# --drive --window on a fresh temporary data folder and writes a screenshot of every step
# into the folder given on the command line.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
    cat <<'EOF'
Usage: scripts/walk-panels.sh FOLDER

Writes 01-instructions.png ... 22-finished-mark.png into FOLDER (created if needed) and
prints each driver command with its answer. Exits 1 when a step the walk depends on was
refused or a check failed.
EOF
}

case "${1-}" in
    --help | -h) usage; exit 0 ;;
    "" | -*) usage >&2; exit 2 ;;
esac
mkdir -p "$1"
shots=$(cd "$1" && pwd)

fail() { echo "walk-panels.sh: $*" >&2; exit 1; }

source scripts/lib/walk-app.sh
start_walk velkie-walk-panels

: >"$work/settings.ini"  # no game service: the walk plays locally
list=MainCanvas/PlotPanel/Frame/Content/PlotList/Viewport/Content
typed='"NameSetCanvas/Frame/InputField_Name/Text Area/Text"'
{
    # The instructions come on the first start; Escape answers them.
    cat <<EOF
waitfor Canvas_Popup_PlayInstructions/MainPopup/OKButton
wait 0.6
screenshot $shots/01-instructions.png
key Escape
wait 0.5
active Canvas_Popup_PlayInstructions
screenshot $shots/02-instructions-escaped.png
waitfor Canvas/StartGame/StartButton
hover Canvas/StartGame/StartButton
wait 0.3
screenshot $shots/03-start-button-hover.png
press Canvas/StartGame/StartButton
waitfor NameSetCanvas/Frame/InputField_Name
wait 0.6
key Escape
wait 0.5
active NameSetCanvas
type NameSetCanvas/Frame/InputField_Name "Velkie的超级无敌好朋友小星星"
wait 0.3
text $typed
screenshot $shots/04-name-long.png
press NameSetCanvas/Frame/Button_Set
wait 0.6
text MainCanvas/TopBar/Text_UserName
screenshot $shots/05-lobby-named.png
hover MainCanvas/TopBar/Text_UserName
wait 0.3
screenshot $shots/06-name-hover.png
press MainCanvas/TopBar/Text_UserName
wait 0.6
text $typed
screenshot $shots/07-name-reopened.png
key Escape
wait 0.5
active NameSetCanvas
screenshot $shots/08-name-escaped.png
hover MainCanvas/Buttons/Button_Games
wait 0.3
screenshot $shots/09-games-button-hover.png
press MainCanvas/Buttons/Button_Games
wait 0.6
hover GameCanvas/Frame/Games/Button_XiaoXiaoLe
wait 0.3
screenshot $shots/10-game-menu-hover.png
key Escape
wait 0.3
active GameCanvas
screenshot $shots/11-game-menu-escaped.png
press MainCanvas/Buttons/Button_Story
waitfor $list/Plot_2
wait 0.6
hover $list/Plot_2
wait 0.3
screenshot $shots/12-story-list-hover.png
press $list/Plot_2
waitfor PlotInfoCanvas/Panel/StartButton
wait 0.6
press PlotInfoCanvas/Panel/StartButton
wait 0.6
screenshot $shots/13-stacked-popups.png
key Escape
wait 0.5
active Popup_Message
screenshot $shots/14-notice-escaped.png
key Escape
wait 0.5
active PlotInfoCanvas
screenshot $shots/15-start-panel-escaped.png
key Escape
wait 0.3
active MainCanvas/PlotPanel
screenshot $shots/16-story-list-escaped.png
press MainCanvas/Buttons/Button_Story
waitfor $list/Plot_1
press $list/Plot_1
waitfor PlotInfoCanvas/Panel/StartButton
wait 0.6
press PlotInfoCanvas/Panel/StartButton
waitfor MainCanvas/TouchBack
wait 3
press MainCanvas/ControlBar/Reply
wait 0.5
screenshot $shots/17-history.png
key Escape
wait 0.5
screenshot $shots/18-history-escaped.png
EOF
    # To the end of episode 1 quickly: every node left of the main line is skipped, then a tap ends it.
    for _ in $(seq 40); do echo "press MainCanvas/ControlBar/Skip"; done
    cat <<EOF
wait 1
press MainCanvas/TouchBack
waitfor MainCanvas/Buttons/Button_Story 20
scene
wait 0.5
screenshot $shots/19-first-completion.png
text Popup_DynamicIsland/DynamicIsland/MainPopup/Texts/Title
text MainCanvas/TopBar/Text_LoveProgress
wait 3
screenshot $shots/20-lobby-after.png
press MainCanvas/Buttons/Button_Story
waitfor $list/Plot_1
wait 0.6
active $list/Plot_1/PlotImg/DoneMark
screenshot $shots/21-finished-mark.png
hover MainCanvas/PlotPanel/Frame/Button_Close
wait 0.3
screenshot $shots/22-close-hover.png
quit
EOF
} >"$work/commands"

drive_app

# The transcript; the skips answer "ok" until the main line is used up.
paste -d '\t' "$work/commands" "$work/answers" | awk -F '\t' '{ printf "%-70s → %s\n", $1, $2 }' |
    uniq -c | sed 's/^ *1 //'

answers_to() { paste -d '\t' "$work/commands" "$work/answers" | awk -F '\t' -v c="$1" '$1 == c { print $2 }'; }
answer() { answers_to "$1" | tail -1; }
refused=$(paste -d '\t' "$work/commands" "$work/answers" |
    awk -F '\t' '$1 !~ /ControlBar\/Skip|^active / && ($2 ~ /^error:/ || $2 == "") { print; exit }')
[[ -z "$refused" ]] || fail "refused: $refused"
[[ "$(answers_to "active NameSetCanvas" | head -1)" == "true" ]] || fail "Escape put off the first naming"
# Escape closed each panel: after each, the panel is gone or shut.
for panel in Canvas_Popup_PlayInstructions NameSetCanvas GameCanvas Popup_Message PlotInfoCanvas \
    MainCanvas/PlotPanel; do
    a=$(answer "active $panel")
    [[ "$a" == "false" || "$a" == error:* ]] || fail "Escape left $panel open ($a)"
done
# The field stops at 12 characters, and the reopened panel holds what was confirmed.
[[ "$(answer "text $typed")" == "text Velkie的超级无敌好" ]] || fail "the reopened panel does not hold the nickname"
[[ "$(answer 'scene')" == "scene Game-Lobby" ]] || fail "episode 1 did not end in the lobby"
[[ "$(answer "text Popup_DynamicIsland/DynamicIsland/MainPopup/Texts/Title")" == "text 好感度 +10" ]] ||
    fail "no notice of the first completion"
[[ "$(answer "active $list/Plot_1/PlotImg/DoneMark")" == "true" ]] || fail "episode 1 is not marked finished"
echo "walk-panels.sh: $(ls "$shots"/*.png | wc -l) screenshots in $shots" >&2
