#!/usr/bin/env bash
# Measures the optimised velkie's start-up to the lobby and the lobby at rest, and prints
# the figures as Markdown tables.
#
# Start-up: the app runs with --drive (manual clock, offscreen), one frame at a time; the
# driver's "clock" gives each frame's real cost. A window paces fast frames to 60 Hz, so
# the time to the lobby in a window is estimated as the sum of max(cost, 1/60 s) over the
# frames, less the prescribed waits (logo delay 1.5 s and fade 1.5 s, start-screen delay
# 2 s, the loading screen's 0.6 s). Twice: a first start (the lobby takes input when its
# name panel does) and the next start on the same data folder (when the story button does).
#
# The lobby at rest: a real window under Xvfb, started in Game-Lobby on the data folder
# of the next start (her name is known, so no panel covers the room); resident memory
# after a settling time, then the CPU share of one core while her idle loop plays.
set -euo pipefail
cd "$(dirname "$0")/.."
export LC_ALL=C.UTF-8  # a decimal point in $EPOCHREALTIME and awk, whatever the caller's locale

usage() {
    cat <<'EOF'
Usage: scripts/measure-start.sh [--settle SECONDS] [--cpu SECONDS]

  --settle SECONDS   wait after the lobby's first frame before reading memory (default 5)
  --cpu SECONDS      CPU measured in the lobby (default 20)

Progress goes to standard error, the tables to standard output.
EOF
}

settle=5
cpu=20
seconds_option() {
    [[ "${2-}" =~ ^[0-9]+([.][0-9]+)?$ ]] || { echo "measure-start.sh: $1 takes a number of seconds" >&2; exit 2; }
}
while (($# > 0)); do
    case "$1" in
        --settle) seconds_option "$1" "${2-}"; settle=$2; shift ;;
        --cpu) seconds_option "$1" "${2-}"; cpu=$2; shift ;;
        --help | -h) usage; exit 0 ;;
        *) echo "measure-start.sh: unknown option '$1' (try --help)" >&2; exit 2 ;;
    esac
    shift
done

progress() { echo "measure-start: $*" >&2; }
fail() { echo "measure-start.sh: $*" >&2; exit 1; }

source scripts/lib/xvfb-app.sh
install_packages xvfb
build_release_app

work=$(mktemp -d "${TMPDIR:-/tmp}/velkie-measure-start.XXXXXX")
xvfb_pid=""
app_pid=""
cleanup() {
    set +e
    # Only what this script started, by process id.
    if [[ -n "$app_pid" ]]; then kill -TERM "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null; fi
    if [[ -n "$xvfb_pid" ]]; then kill -TERM "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null; fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

: >"$work/settings.ini"  # no game service
mkdir -p "$work/data"

# ---- start-up on the manual clock -------------------------------------------------

frame=0.016666666666666666  # one frame of the driver's 60 Hz clock

# The driver runs as a co-process: ask COMMAND sends one command and sets $answer.
start_driver() {
    coproc DRIVER {
        exec env -u DISPLAY -u WAYLAND_DISPLAY -u VELKIE_DATA_DIR SDL_AUDIODRIVER=dummy \
            VELKIE_RENDERER="${VELKIE_RENDERER:-software}" \
            "$velkie" --drive --data-dir "$work/data" --config "$work/settings.ini" 2>>"$work/drive.stderr"
    }
    app_pid=$DRIVER_PID
}
ask() {
    echo "$1" >&"${DRIVER[1]}"
    IFS= read -r answer <&"${DRIVER[0]}" || fail "velkie stopped: $(tail -5 "$work/drive.stderr")"
}
stop_driver() {
    ask quit
    wait "$app_pid" || fail "velkie exited with an error: $(tail -5 "$work/drive.stderr")"
    app_pid=""
}
# The real time since main began, in tenths of a millisecond ("clock" gives one decimal).
real_ms() {
    ask clock
    local ms
    ms=$(cut -d' ' -f2 <<<"$answer")
    real=$((10#${ms/./}))
}

# A frame loop like the window's: a frame that takes less than 1/60 s is paced to it,
# a longer one delays everything after it. $estimated adds up each frame's
# max(real cost, 1/60 s) (tenths of a millisecond); frames slower than that are listed
# in $work/slow with their scene and game time.
paced=167  # 1/60 s in tenths of a millisecond
estimated=0
frames=0
count_frames() {  # count_frames N BEFORE: N frames ran since the clock read BEFORE
    local cost=$((real - $2)) least=$(($1 * paced))
    if ((cost > least)); then
        ask scene
        local scene=${answer#scene }
        ask clock
        printf '%s %s %d.%d\n' "$scene" "$(cut -d' ' -f3 <<<"$answer")" $((cost / 10)) $((cost % 10)) >>"$work/slow"
        estimated=$((estimated + cost))
    else
        estimated=$((estimated + least))
    fi
    frames=$((frames + $1))
}
step_frame() {
    local before=$real
    ask "wait $frame"
    real_ms
    count_frames 1 "$before"
}
# until_reachable PATH: frames until a click would reach the object (at most 60 s of game).
until_reachable() {
    for ((i = 0; i < 3600; ++i)); do
        ask "waitfor $1 0"
        [[ "$answer" == ok* ]] && return 0
        step_frame
    done
    fail "$1 cannot be reached after 60 s"
}
# press PATH: the pointer's three frames (move, down, up).
press() {
    local before=$real
    ask "press $1"
    [[ "$answer" == ok ]] || fail "press $1: $answer"
    real_ms
    count_frames 3 "$before"
}

# The prescribed waits: the logo's delay and fade, the start screen's delay, the loading
# screen's shortest showing.
prescribed_ms=5600

# start_up LABEL INSTRUCTIONS READY_PATH: one start from the process start to the lobby
# taking input at READY_PATH, the start button pressed as soon as it can be (with
# INSTRUCTIONS "read", the instructions' OK first). Adds a table row.
rows=()
start_up() {
    start_driver
    real_ms
    local first=$real
    estimated=$real
    frames=0
    echo "$1:" >>"$work/slow"
    if [[ "$2" == read ]]; then
        until_reachable Canvas_Popup_PlayInstructions/MainPopup/OKButton
        press Canvas_Popup_PlayInstructions/MainPopup/OKButton
    fi
    until_reachable Canvas/StartGame/StartButton
    local pressed_at=$estimated
    press Canvas/StartGame/StartButton
    until_reachable "$3"
    rows+=("$(awk -v label="$1" -v first="$first" -v measured="$real" -v est="$estimated" \
        -v pressed="$pressed_at" -v frames="$frames" -v waits="$prescribed_ms" 'BEGIN {
            printf "| %s | %.0f ms | %.0f ms | %d (%.2f s) | %.0f ms | %.0f ms | %.0f ms |",
                label, first / 10, measured / 10, frames, frames / 60, est / 10, (est - pressed) / 10,
                est / 10 - waits }')")
}

# Her name panel: the field takes the name; then the upload routine saves (every 3 s).
progress "first start (manual clock)"
start_up "first (name panel)" read NameSetCanvas/Frame/InputField_Name
ask 'type NameSetCanvas/Frame/InputField_Name "小星"'
ask "press NameSetCanvas/Frame/Button_Set"
ask "wait 3.5"
stop_driver
[[ -s "$work/data/gameData.json" ]] || fail "the first start saved no record"
# A name panel asking again would cover the story button.
progress "next start (manual clock)"
start_up "next (story button)" none MainCanvas/Buttons/Button_Story
stop_driver

# ---- the lobby at rest, in a window ----------------------------------------------------

ticks_per_second=$(getconf CLK_TCK)
cpu_ticks() {
    local stat
    stat=$(<"/proc/$1/stat")
    stat=${stat##*) }  # fields after the command name, which may hold spaces
    awk '{ print $12 + $13 }' <<<"$stat"
}
status_mib() { awk -v field="$2:" '$1 == field { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }

progress "starting Xvfb (1280x720, 24-bit)"
start_xvfb "$work"

progress "the lobby in a window: ${settle} s settling, ${cpu} s of CPU"
env -u WAYLAND_DISPLAY -u VELKIE_DATA_DIR DISPLAY="$display" SDL_VIDEODRIVER=x11 \
    VELKIE_RENDERER="${VELKIE_RENDERER:-software}" VELKIE_REPORT_TIMING=1 \
    "$velkie" --scene Game-Lobby --data-dir "$work/data" --config "$work/settings.ini" \
    >"$work/lobby.stdout" 2>"$work/lobby.stderr" &
app_pid=$!
waited=0
until grep -q 'first frame: ' "$work/lobby.stderr"; do
    kill -0 "$app_pid" 2>/dev/null || fail "velkie stopped before its first frame: $(tail -5 "$work/lobby.stderr")"
    ((waited++ < 300)) || fail "no first frame within 30 s"
    sleep 0.1
done
sleep "$settle"
rss=$(status_mib "$app_pid" VmRSS)
hwm=$(status_mib "$app_pid" VmHWM)
t0=$EPOCHREALTIME
c0=$(cpu_ticks "$app_pid")
x0=$(cpu_ticks "$xvfb_pid")
sleep "$cpu"
t1=$EPOCHREALTIME
c1=$(cpu_ticks "$app_pid")
x1=$(cpu_ticks "$xvfb_pid")
share() { awk -v ticks=$(($2 - $1)) -v hz="$ticks_per_second" -v a="$t0" -v b="$t1" 'BEGIN { printf "%.2f %%", 100 * ticks / hz / (b - a) }'; }
app_cpu=$(share "$c0" "$c1")
xvfb_cpu=$(share "$x0" "$x1")
kill -TERM "$app_pid"
wait "$app_pid" || fail "velkie exited with an error: $(tail -5 "$work/lobby.stderr")"
app_pid=""
summary=$(grep -m1 'frame time: ' "$work/lobby.stderr" | sed 's/^frame time: //')

cat <<EOF
## velkie $("$velkie" --version | awk '{ print $2 }'), $(git rev-parse --short HEAD 2>/dev/null || echo "?"), $(date -u +%Y-%m-%d)

$(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg); renderer ${VELKIE_RENDERER:-software}, no sound card.

Start-up to the lobby taking input, on the manual clock (offscreen, 1280 × 720), the
buttons pressed as soon as a click reaches them. "In a window" adds up every frame's
max(real cost, 1/60 s) as the window's frame loop would take it, from the start of main;
"beyond the waits" is that less the prescribed ${prescribed_ms} ms (logo delay 1.5 s and
fade 1.5 s, start-screen delay 2 s, loading screen 0.6 s). The first start also reads the instructions.

| start | first frame | real time on the manual clock | frames (game time) | in a window | start pressed → lobby takes input | beyond the waits |
|---|---|---|---|---|---|---|
$(printf '%s\n' "${rows[@]}")

The lobby in a window under Xvfb (1280 × 720), her idle loop playing: memory ${settle} s after the
first frame, CPU over the next ${cpu} s (share of one core).

| VmRSS | VmHWM | CPU | X server CPU | frames |
|---|---|---|---|---|
| $rss MiB | $hwm MiB | $app_cpu | $xvfb_cpu | $summary |

Frames of the start-ups slower than 1/60 s (scene, game time after the frame, real cost):

\`\`\`
$(awk '/:$/ { print; next } { printf "  %-12s %7.3f s %8.1f ms\n", $1, $2, $3 }' "$work/slow")
\`\`\`
EOF
