#!/usr/bin/env bash
# Walks the optimised velkie in a real window under Xvfb (1280x720) to look at its text: the
# play instructions at the first start and again from the start screen's button, the lobby's
# captions and its game menu, a long story line wrapping under the name plate with its club tag,
# the player's name and coloured words in lines, and the history. The save record is prepared so
# that episode 2 (its golden words) is open. Writes the screenshots into the folder given.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
    cat <<'EOF'
Usage: scripts/walk-text.sh FOLDER

Writes 01-instructions-first-start.png ... into FOLDER (created if needed) and prints each
driver command with its answer. Exits 1 at the first command the app refused.
EOF
}

case "${1-}" in
    --help | -h) usage; exit 0 ;;
    "" | -*) usage >&2; exit 2 ;;
esac
mkdir -p "$1"
shots=$(cd "$1" && pwd)

fail() { echo "walk-text.sh: $*" >&2; exit 1; }

source scripts/lib/walk-app.sh
start_walk velkie-walk-text

: >"$work/settings.ini"  # no game service: the walk plays locally
mkdir -p "$work/data"
# Named, and episode 1 finished: the lobby asks no name and episode 2 is open.
printf '%s' '{"Name":"小星","LoveLevel":0.1,"PlotData":[{"id":"1","isDone":true}]}' >"$work/data/gameData.json"

plot_list=MainCanvas/PlotPanel/Frame/Content/PlotList/Viewport/Content
instructions=Canvas_Popup_PlayInstructions/MainPopup
# One command a line, no blank lines: the answers are matched to them by line.
cat >"$work/commands" <<EOF
waitfor $instructions/OKButton
wait 0.6
screenshot $shots/01-instructions-first-start.png
press $instructions/OKButton
waitfor Canvas/StartGame/InstructionsButton
wait 0.5
screenshot $shots/02-start-screen.png
press Canvas/StartGame/InstructionsButton
waitfor $instructions/OKButton
wait 0.6
screenshot $shots/03-instructions-again.png
key Escape
waitfor Canvas/StartGame/StartButton 2
press Canvas/StartGame/InstructionsButton
waitfor $instructions/OKButton
wait 0.6
drag 640 500 640 160
wait 0.3
screenshot $shots/04-instructions-scrolled.png
press $instructions/OKButton
waitfor Canvas/StartGame/StartButton 2
press Canvas/StartGame/StartButton
waitfor MainCanvas/Buttons/Button_Story
wait 1
screenshot $shots/05-lobby-captions.png
press MainCanvas/Buttons/Button_Games
waitfor GameCanvas/Frame/Games/Button_Jump
wait 0.6
screenshot $shots/05a-game-menu.png
press GameCanvas/Frame/Button_Close
wait 0.5
press MainCanvas/Buttons/Button_Story
waitfor $plot_list/Plot_1
wait 0.6
screenshot $shots/05c-story-list.png
press $plot_list/Plot_1
waitfor PlotInfoCanvas/Panel/StartButton
wait 0.6
screenshot $shots/06-plot-start-panel.png
press PlotInfoCanvas/Panel/StartButton
wait 2
screenshot $shots/07-title-card.png
waitfor MainCanvas/TouchBack
wait 6
text MainCanvas/Dialog/Content
screenshot $shots/08-long-line-and-club-tag.png
press MainCanvas/TouchBack
wait 5
press MainCanvas/TouchBack
wait 4
press MainCanvas/TouchBack
wait 4
text MainCanvas/Dialog/Content
screenshot $shots/09-player-name-in-a-line.png
press MainCanvas/ControlBar/Reply
wait 0.8
screenshot $shots/10-history.png
key Escape
wait 0.5
press MainCanvas/ControlBar/Close
waitfor MainCanvas/Buttons/Button_Story
wait 1
press MainCanvas/Buttons/Button_Story
waitfor $plot_list/Plot_2
press $plot_list/Plot_2
waitfor PlotInfoCanvas/Panel/StartButton
wait 0.6
press PlotInfoCanvas/Panel/StartButton
waitfor MainCanvas/TouchBack
wait 4
press MainCanvas/TouchBack
wait 4
press MainCanvas/TouchBack
wait 4
text MainCanvas/Dialog/Content
screenshot $shots/11-golden-word.png
quit
EOF

drive_app

paste -d '\t' "$work/commands" "$work/answers" | awk -F '\t' '{ printf "%-70s → %s\n", $1, $2 }'
refused=$(paste -d '\t' "$work/commands" "$work/answers" | awk -F '\t' '$2 ~ /^error:/ || $2 == "" { print; exit }')
[[ -z "$refused" ]] || fail "refused: $refused"
echo "walk-text.sh: $(ls "$shots"/*.png | wc -l) screenshots in $shots" >&2
