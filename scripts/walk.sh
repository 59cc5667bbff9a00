#!/usr/bin/env bash
# Walks the optimised velkie in a real window under Xvfb (1280x720, 24-bit) as a new
# player would: logo, start screen with its instructions, lobby, nickname, story list,
# episode 1. It drives the app with --drive --window on a fresh temporary data folder and
# writes a screenshot of every step into the folder given on the command line.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
    cat <<'EOF'
Usage: scripts/walk.sh FOLDER

Writes 01-logo.png ... 10-plot.png into FOLDER (created if needed) and prints each
driver command with its answer. Exits 1 at the first command the app refused.
EOF
}

case "${1-}" in
    --help | -h) usage; exit 0 ;;
    "" | -*) usage >&2; exit 2 ;;
esac
mkdir -p "$1"
shots=$(cd "$1" && pwd)

fail() { echo "walk.sh: $*" >&2; exit 1; }

scripts/install-deps.sh >&2
status=$(dpkg-query -W -f='${Status}' xvfb 2>/dev/null || true)
if [[ "$status" != "install ok installed" ]]; then
    echo "Installing missing packages: xvfb" >&2
    as_root=()
    if [[ $(id -u) -ne 0 ]]; then as_root=(sudo); fi
    export DEBIAN_FRONTEND=noninteractive
    "${as_root[@]}" apt-get update -q >&2
    "${as_root[@]}" apt-get install -y -q --no-install-recommends xvfb </dev/null >&2
fi

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELKIE_BUILD_TESTS=OFF -DVELKIE_BUILD_BENCH=OFF >/dev/null
cmake --build build/release --target velkie >&2
velkie=$PWD/build/release/app/velkie

work=$(mktemp -d "${TMPDIR:-/tmp}/velkie-walk.XXXXXX")
xvfb_pid=""
cleanup() {
    set +e
    # Only what this script started, by process id.
    if [[ -n "$xvfb_pid" ]]; then kill -TERM "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null; fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# -displayfd picks a free display and writes its number once the server is ready.
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
waited=0
until [[ -s "$work/display" ]]; do
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    ((waited++ < 100)) || fail "Xvfb did not report a display within 10 s"
    sleep 0.1
done
display=":$(tr -d '[:space:]' <"$work/display")"

: >"$work/settings.ini"  # no game service: the walk plays locally
plot_list=MainCanvas/PlotPanel/Frame/Content/PlotList/Viewport/Content
# One command a line, no blank lines: the answers are matched to them by line.
# The logo shows black for its 1.5 s delay, then fades in for 1.5 s.
cat >"$work/commands" <<EOF
wait 2.9
screenshot $shots/01-logo.png
waitfor Canvas_Popup_PlayInstructions/MainPopup/OKButton
wait 0.6
screenshot $shots/02-instructions.png
press Canvas_Popup_PlayInstructions/MainPopup/OKButton
waitfor Canvas/StartGame/StartButton
screenshot $shots/03-start-screen.png
press Canvas/StartGame/StartButton
waitfor NameSetCanvas/Frame/InputField_Name
wait 0.6
screenshot $shots/04-name-panel.png
type NameSetCanvas/Frame/InputField_Name "小星"
screenshot $shots/05-name-typed.png
press NameSetCanvas/Frame/Button_Set
wait 0.5
text MainCanvas/TopBar/Text_UserName
screenshot $shots/06-lobby-named.png
press MainCanvas/Buttons/Button_Story
waitfor $plot_list/Plot_1
wait 0.6
screenshot $shots/07-story-list.png
press $plot_list/Plot_1
waitfor PlotInfoCanvas/Panel/StartButton
wait 0.6
screenshot $shots/08-plot-start-panel.png
press PlotInfoCanvas/Panel/StartButton
wait 2
scene
screenshot $shots/09-title-card.png
waitfor MainCanvas/TouchBack
wait 1
screenshot $shots/10-plot.png
quit
EOF

env -u WAYLAND_DISPLAY -u VELKIE_DATA_DIR DISPLAY="$display" SDL_VIDEODRIVER=x11 \
    VELKIE_RENDERER="${VELKIE_RENDERER:-software}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" \
    "$velkie" --drive --window --data-dir "$work/data" --config "$work/settings.ini" \
    <"$work/commands" >"$work/answers" 2>"$work/stderr" || fail "velkie failed: $(tail -5 "$work/stderr")"

# The transcript, and the first refused command.
paste -d '\t' "$work/commands" "$work/answers" | awk -F '\t' '{ printf "%-70s → %s\n", $1, $2 }'
refused=$(paste -d '\t' "$work/commands" "$work/answers" | awk -F '\t' '$2 ~ /^error:/ || $2 == "" { print; exit }')
[[ -z "$refused" ]] || fail "refused: $refused"
grep -qx 'text 小星' "$work/answers" || fail "the lobby does not show the nickname"
echo "walk.sh: $(ls "$shots"/*.png | wc -l) screenshots in $shots" >&2
