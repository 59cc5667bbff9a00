#!/usr/bin/env bash
# Walks the rhythm game of the optimised velkie in a real window under Xvfb (24-bit, 1280x720 or
# the size given), full screen (F11) so the window takes the screen's own size and shape: from the lobby's game menu to the song list, a song chosen and played with
# foods on show, one food tapped, the pause panel, the game ended from it, the result panel,
# and back to the list with the song still marked. It drives the app with --drive --window on a
# fresh temporary data folder and writes a screenshot of every step into the folder given.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
    cat <<'EOF'
Usage: scripts/walk-musicgame.sh FOLDER [WIDTHxHEIGHT]

Writes 01-game-menu.png ... 08-list-again.png into FOLDER (created if needed) and prints each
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

fail() { echo "walk-musicgame.sh: $*" >&2; exit 1; }

source scripts/lib/walk-app.sh
start_walk velkie-walk-musicgame "${2:-1280x720}"

: >"$work/settings.ini"  # no game service: the walk plays locally
list=MainCanvas/GamePanel-Mask/Panel/List/Viewport/Content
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
screenshot $shots/01-game-menu.png
press GameCanvas/Frame/Games/Button_MusicGame
waitfor $list/1 20
wait 0.5
scene
screenshot $shots/02-song-list.png
press $list/2
press MainCanvas/GamePanel-Mask/Panel/Button_Start
wait 0.25
screenshot $shots/03-list-sliding.png
wait 9
screenshot $shots/04-playing.png
press MainCanvas/Panel/Food
wait 0.06
press MainCanvas/Panel/Food
wait 0.06
screenshot $shots/05-tapped.png
wait 0.5
text MainCanvas/ScoreBoard/Text_Scoring
press MainCanvas/Button_Back
wait 0.6
text PauseCanvas/Popup/NowGarce
screenshot $shots/06-paused.png
press PauseCanvas/Popup/Button_Retry
wait 1
text OverCanvas/Popup/ScoreText
screenshot $shots/07-result.png
press OverCanvas/Popup/Button_Close
wait 1.2
active $list/2/Circle
screenshot $shots/08-list-again.png
quit
EOF

drive_app

paste -d '\t' "$work/commands" "$work/answers" | awk -F '\t' '{ printf "%-70s → %s\n", $1, $2 }'

answer() { paste -d '\t' "$work/commands" "$work/answers" | awk -F '\t' -v c="$1" '$1 == c { print $2 }' | tail -1; }
# Foods may overlap: a press on one that another covers is refused, so the walk presses twice.
refused=$(paste -d '\t' "$work/commands" "$work/answers" |
    awk -F '\t' '$1 !~ /Panel\/Food$/ && ($2 ~ /^error:/ || $2 == "") { print; exit }')
[[ -z "$refused" ]] || fail "refused: $refused"
[[ "$(answer scene)" == "scene MusicGame" ]] || fail "the game menu did not open the rhythm game"
score=$(answer "text MainCanvas/ScoreBoard/Text_Scoring")
[[ "$score" =~ ^text\ 得分\ :\ ([0-9]+)\ 分$ ]] || fail "no score label: $score"
points=${BASH_REMATCH[1]}
((points >= 100 && points <= 298)) || fail "one or two tapped foods did not score 100 to 149 each: $score"
[[ "$(answer "text OverCanvas/Popup/ScoreText")" == "text $points 分" ]] || fail "the result shows another score"
[[ "$(answer "active $list/2/Circle")" == "true" ]] || fail "the chosen song is no longer marked"
