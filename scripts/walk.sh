#!/usr/bin/env bash
# Walks the optimised velkie in a real window under Xvfb (1280x720 unless --screen says
# otherwise, 24-bit) as a new player would: logo, start screen with its instructions, the
# loading screen, lobby, nickname, story list, episode 1, and full screen on and off (or, with
# --full-screen, the whole walk in full screen, then windowed and back). It drives the app with
# --drive --window on a fresh temporary data folder and writes a screenshot of every step into
# the folder given on the command line.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
    cat <<'EOF'
Usage: scripts/walk.sh [--screen WIDTHxHEIGHT] [--full-screen] FOLDER

Writes 01-logo.png ... 14-again.png into FOLDER (created if needed) and prints
each driver command with its answer. Exits 1 at the first command the app refused.
--screen sets the size of Xvfb's screen (default 1280x720); the window opens at most that
big; --full-screen walks at the screen's own size and shape. 12-plot.png and
14-again.png show the plot before and after the switch to the other mode and back.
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

fail() { echo "walk.sh: $*" >&2; exit 1; }

source scripts/lib/walk-app.sh
start_walk velkie-walk "$screen"

: >"$work/settings.ini"  # no game service: the walk plays locally
plot_list=MainCanvas/PlotPanel/Frame/Content/PlotList/Viewport/Content
# One command a line, no blank lines: the answers are matched to them by line.
# The logo shows black for its 1.5 s delay, then fades in for 1.5 s.
# ${full_screen:-wait 0} keeps one command a line when there is nothing to do.
cat >"$work/commands" <<EOF
${full_screen:-wait 0}
wait 2.9
screenshot $shots/01-logo.png
waitfor Canvas_Popup_PlayInstructions/MainPopup/OKButton
wait 0.6
screenshot $shots/02-instructions.png
press Canvas_Popup_PlayInstructions/MainPopup/OKButton
waitfor Canvas/StartGame/StartButton
screenshot $shots/03-start-screen.png
press Canvas/StartGame/StartButton
wait 0.3
screenshot $shots/04-loading.png
waitfor NameSetCanvas/Frame/InputField_Name
wait 0.6
screenshot $shots/05-name-panel.png
type NameSetCanvas/Frame/InputField_Name "小星"
screenshot $shots/06-name-typed.png
press NameSetCanvas/Frame/Button_Set
wait 0.5
text MainCanvas/TopBar/Text_UserName
screenshot $shots/07-lobby-named.png
press MainCanvas/Buttons/Button_Story
waitfor $plot_list/Plot_1
wait 0.6
screenshot $shots/08-story-list.png
press $plot_list/Plot_1
waitfor PlotInfoCanvas/Panel/StartButton
wait 0.6
screenshot $shots/09-plot-start-panel.png
press PlotInfoCanvas/Panel/StartButton
wait 1.3
screenshot $shots/10-loading-plot.png
wait 1
scene
screenshot $shots/11-title-card.png
waitfor MainCanvas/TouchBack
wait 3
screenshot $shots/12-plot.png
key F11
wait 0.5
screenshot $shots/13-other-mode.png
key F11
wait 0.5
screenshot $shots/14-again.png
quit
EOF

drive_app

# The transcript, and the first refused command.
paste -d '\t' "$work/commands" "$work/answers" | awk -F '\t' '{ printf "%-70s → %s\n", $1, $2 }'
refused=$(paste -d '\t' "$work/commands" "$work/answers" | awk -F '\t' '$2 ~ /^error:/ || $2 == "" { print; exit }')
[[ -z "$refused" ]] || fail "refused: $refused"
grep -qx 'text 小星' "$work/answers" || fail "the lobby does not show the nickname"
echo "walk.sh: $(ls "$shots"/*.png | wc -l) screenshots in $shots" >&2
