#!/usr/bin/env bash
# Walks the match-3 game in a real window under Xvfb (1280x720 unless --screen says otherwise,
# 24-bit): from the lobby's game menu into the game, the mode panel, a timed game with a few
# swaps dragged on the board, its end after 60 s, and back to the lobby. It drives the optimised
# app with --drive --window on a fresh temporary data folder and writes a screenshot of every
# step into the folder given on the command line.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
    cat <<'EOF'
Usage: scripts/walk-match3.sh [--screen WIDTHxHEIGHT] [--full-screen] FOLDER

Writes 01-game-menu.png ... 08-lobby.png into FOLDER (created if needed) and prints each
driver command with its answer. Exits 1 at the first command the app refused.
--screen sets the size of Xvfb's screen (default 1280x720); the window opens at most that
big; --full-screen walks at the screen's own size and shape (for 4:3 and portrait screens).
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

fail() { echo "walk-match3.sh: $*" >&2; exit 1; }

source scripts/lib/walk-app.sh
start_walk velkie-walk-match3 "$screen"

# Where the window and the board are, in window pixels.
read -r width height < <(walk_window "${screen%x*}" "${screen#*x}" "${full_screen:+full}")
read -r cx cy cell < <(match3_board "$width" "$height")

: >"$work/settings.ini"  # no game service: the walk plays locally
# One command a line, no blank lines: the answers are matched to them by line.
cat >"$work/commands" <<EOF
${full_screen:-wait 0}
waitfor Canvas_Popup_PlayInstructions/MainPopup/OKButton
press Canvas_Popup_PlayInstructions/MainPopup/OKButton
waitfor Canvas/StartGame/StartButton
press Canvas/StartGame/StartButton
waitfor NameSetCanvas/Frame/InputField_Name
type NameSetCanvas/Frame/InputField_Name "小星"
press NameSetCanvas/Frame/Button_Set
waitfor MainCanvas/Buttons/Button_Games
press MainCanvas/Buttons/Button_Games
wait 0.6
screenshot $shots/01-game-menu.png
press GameCanvas/Frame/Games/Button_XiaoXiaoLe
waitfor MainCanvas/GameStarttingBoard/Button_Limit
scene
wait 0.3
screenshot $shots/02-mode-panel.png
press MainCanvas/GameStarttingBoard/Button_Limit
wait 0.25
screenshot $shots/03-panel-sliding.png
wait 0.55
screenshot $shots/04-game-start.png
wait 3
drag $cx $cy $((cx + cell)) $cy
drag $((cx - cell)) $((cy + cell)) $((cx - cell)) $cy
wait 0.1
screenshot $shots/05-swapping.png
wait 2
drag $cx $((cy - cell)) $((cx - cell)) $((cy - cell))
wait 0.35
screenshot $shots/06-in-play.png
wait 55
waitfor Popup_Message/MainPopup/Close
wait 0.5
screenshot $shots/07-end.png
key Escape
wait 0.5
press MainCanvas/Button_Close
waitfor MainCanvas/Buttons/Button_Games
wait 1
scene
text MainCanvas/TopBar/Text_UserName
screenshot $shots/08-lobby.png
quit
EOF

drive_app

# The transcript, and the first refused command.
paste -d '\t' "$work/commands" "$work/answers" | awk -F '\t' '{ printf "%-70s → %s\n", $1, $2 }'
refused=$(paste -d '\t' "$work/commands" "$work/answers" | awk -F '\t' '$2 ~ /^error:/ || $2 == "" { print; exit }')
[[ -z "$refused" ]] || fail "refused: $refused"
grep -qx 'scene XiaoXiaoLe' "$work/answers" || fail "the game menu did not open the match-3 game"
grep -qx 'scene Game-Lobby' "$work/answers" || fail "the game did not lead back to the lobby"
grep -qx 'text 小星' "$work/answers" || fail "the lobby does not show the nickname after the game"
echo "walk-match3.sh: $(ls "$shots"/*.png | wc -l) screenshots in $shots" >&2
