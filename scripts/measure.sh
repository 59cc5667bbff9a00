#!/usr/bin/env bash
# Measures the optimised velkie and prints the figures as Markdown tables: time to the
# first frame on screen, resident memory, the CPU share of one core on a still screen
# and while something animates, and frame durations. It runs the app under Xvfb
# (1280x720, 24-bit), on SDL's offscreen driver and headless, each time in a fresh
# temporary data folder, and installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")/.."
export LC_ALL=C.UTF-8  # a decimal point in $EPOCHREALTIME and awk, whatever the caller's locale

usage() {
    cat <<'EOF'
Usage: scripts/measure.sh [options]

  --scene NAME       the scene that animates for the animated run (default: the
                     normal start)
  --settle SECONDS   wait after the first frame before reading memory (default 5)
  --still SECONDS    CPU measured on the still screen (default 20)
  --animate SECONDS  CPU measured in the animated run (default 10)
  --animate-after SECONDS
                     from how long after its first frame (default 1)
  --accelerated      also measure VELKIE_RENDERER=accelerated without a GPU
                     (Mesa's software GL); with a GPU it is always measured
  --help             print this text

Progress goes to standard error, the tables to standard output.
EOF
}

scene=""
settle=5
still=20
animate=10
animate_after=1
force_accelerated=false
seconds_option() {
    [[ "${2-}" =~ ^[0-9]+([.][0-9]+)?$ ]] || { echo "measure.sh: $1 takes a number of seconds" >&2; exit 2; }
}
while (($# > 0)); do
    case "$1" in
        --scene) [[ -n "${2-}" ]] || { echo "measure.sh: --scene needs a name" >&2; exit 2; }; scene=$2; shift ;;
        --settle) seconds_option "$1" "${2-}"; settle=$2; shift ;;
        --still) seconds_option "$1" "${2-}"; still=$2; shift ;;
        --animate) seconds_option "$1" "${2-}"; animate=$2; shift ;;
        --animate-after) seconds_option "$1" "${2-}"; animate_after=$2; shift ;;
        --accelerated) force_accelerated=true ;;
        --help | -h) usage; exit 0 ;;
        *) echo "measure.sh: unknown option '$1' (try --help)" >&2; exit 2 ;;
    esac
    shift
done

progress() { echo "measure: $*" >&2; }
fail() { echo "measure.sh: $*" >&2; exit 1; }

# ---- what it needs --------------------------------------------------------------

has_gpu=false
if compgen -G '/dev/dri/renderD*' >/dev/null; then has_gpu=true; fi
measure_accelerated=$has_gpu
if $force_accelerated; then measure_accelerated=true; fi

# Standard output carries only the tables.
needed=(xvfb x11-utils)
if $measure_accelerated; then needed+=(libgl1-mesa-dri); fi
source scripts/lib/xvfb-app.sh
install_packages "${needed[@]}"

build_release_app

# ---- processes and clean-up ----------------------------------------------------

work=$(mktemp -d "${TMPDIR:-/tmp}/velkie-measure.XXXXXX")
xvfb_pid=""
app_pid=""
reader_pid=""
cleanup() {
    set +e
    # Only what this script started, by process id.
    if [[ -n "$app_pid" ]]; then kill -TERM "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null; fi
    if [[ -n "$reader_pid" ]]; then wait "$reader_pid" 2>/dev/null; fi
    if [[ -n "$xvfb_pid" ]]; then kill -TERM "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null; fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

ticks_per_second=$(getconf CLK_TCK)

# utime + stime of a process (all its threads), in clock ticks.
cpu_ticks() {
    local stat
    stat=$(<"/proc/$1/stat")
    stat=${stat##*) }  # fields after the command name, which may hold spaces
    awk '{ print $12 + $13 }' <<<"$stat"
}

# A line "Field:  N kB" of /proc/PID/status, in MiB.
status_mib() {
    awk -v field="$2:" '$1 == field { printf "%.1f", $2 / 1024 }' "/proc/$1/status"
}

# Share of one core in percent from tick counts over a wall time in seconds.
core_percent() {
    awk -v ticks=$(($2 - $1)) -v hz="$ticks_per_second" -v wall="$3" 'BEGIN { printf "%.2f %%", 100 * ticks / hz / wall }'
}

seconds_between() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.6f", b - a }'; }

start_checked_xvfb() {
    progress "starting Xvfb (1280x720, 24-bit)"
    start_xvfb "$work"
    local geometry
    geometry=$(xdpyinfo -display "$display" | awk '/dimensions:/ { d = $2 } /depth of root window:/ { print d "x" $5 }')
    [[ "$geometry" == "1280x720x24" ]] || fail "Xvfb runs at $geometry instead of 1280x720x24"
}

# launch RUN_NAME [VAR=value ...] -- [velkie arguments ...]
# Starts velkie with the timing report, a fresh data folder and empty deployment
# settings; every line it writes to standard error is kept in $run/stderr with the wall
# time it arrived.
launch() {
    run="$work/$1"
    shift
    local settings=()
    while [[ "$1" != "--" ]]; do settings+=("$1"); shift; done
    shift
    mkdir -p "$run/data"
    : >"$run/settings.ini"
    mkfifo "$run/stderr.fifo"
    : >"$run/stderr"
    (while IFS= read -r line; do printf '%s %s\n' "$EPOCHREALTIME" "$line"; done <"$run/stderr.fifo" >"$run/stderr") &
    reader_pid=$!
    launched=$EPOCHREALTIME
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u VELKIE_RENDERER -u VELKIE_DATA_DIR \
        VELKIE_REPORT_TIMING=1 "${settings[@]}" \
        "$velkie" --data-dir "$run/data" --config "$run/settings.ini" "$@" >"$run/stdout" 2>"$run/stderr.fifo" &
    app_pid=$!
}

# Waits for "first frame: N ms"; sets first_frame_app (from main, by the app) and
# first_frame_launch (from the launch, by this script's clock).
wait_for_first_frame() {
    local waited=0 line
    until line=$(grep -m1 ' first frame: ' "$run/stderr"); do
        kill -0 "$app_pid" 2>/dev/null || fail "velkie stopped before its first frame:
$(cut -d' ' -f2- "$run/stderr")"
        ((waited++ < 300)) || fail "no first frame within 30 s"
        sleep 0.1
    done
    first_frame_app=$(awk '{ print $4 }' <<<"$line")
    first_frame_at=$(awk '{ print $1 }' <<<"$line")
    first_frame_launch=$(awk -v a="$launched" -v b="$first_frame_at" 'BEGIN { printf "%.1f", (b - a) * 1000 }')
}

# measure_cpu SECONDS: app_cpu and xvfb_cpu over that long, from now.
measure_cpu() {
    local t0 t1 app0 app1 x0=0 x1=0
    t0=$EPOCHREALTIME
    app0=$(cpu_ticks "$app_pid")
    if [[ "$with_x" == true ]]; then x0=$(cpu_ticks "$xvfb_pid"); fi
    sleep "$1"
    t1=$EPOCHREALTIME
    kill -0 "$app_pid" 2>/dev/null || fail "velkie stopped while being measured: $(cut -d' ' -f2- "$run/stderr")"
    app1=$(cpu_ticks "$app_pid")
    if [[ "$with_x" == true ]]; then x1=$(cpu_ticks "$xvfb_pid"); fi
    local wall
    wall=$(seconds_between "$t0" "$t1")
    app_cpu=$(core_percent "$app0" "$app1" "$wall")
    xvfb_cpu="—"
    if [[ "$with_x" == true ]]; then xvfb_cpu=$(core_percent "$x0" "$x1" "$wall"); fi
}

# Stops velkie with SIGTERM (it finishes the frame and prints its frame-time summary);
# sets stopped_at and frame_* from that summary.
stop_app() {
    stopped_at=$EPOCHREALTIME
    kill -TERM "$app_pid"
    local code=0
    wait "$app_pid" || code=$?
    app_pid=""
    wait "$reader_pid" || true
    reader_pid=""
    ((code == 0)) || fail "velkie exited with $code: $(cut -d' ' -f2- "$run/stderr")"
    local summary
    summary=$(grep -m1 ' frame time: ' "$run/stderr") || fail "velkie printed no frame-time summary"
    # "<time> frame time: F frames (P presented), median A ms, p99 B ms, worst C ms"
    read -r frame_count frame_presented frame_median frame_p99 frame_worst < <(
        awk '{ gsub(/[(,]/, ""); print $4, $6, $9, $12, $15 }' <<<"$summary")
}

# ---- the runs -------------------------------------------------------------------

still_rows=()
animated_rows=()

# measure LABEL RENDERER WITH_X FIRST_FRAME [VAR=value ...] -- [velkie arguments ...]
measure() {
    local label=$1 renderer=$2
    with_x=$3
    local shown=$4
    shift 4
    local settings=()
    while [[ "$1" != "--" ]]; do settings+=("$1"); shift; done
    shift
    local name=${label//[^a-zA-Z0-9]/-}-$renderer

    progress "$label, $renderer: still screen"
    launch "$name-still" "${settings[@]}" -- "$@"
    local from_main="—" from_launch="—"
    if [[ "$shown" == true ]]; then
        wait_for_first_frame
        from_main="$first_frame_app ms"
        from_launch="$first_frame_launch ms"
    fi
    sleep "$settle"
    local rss hwm
    rss=$(status_mib "$app_pid" VmRSS)
    hwm=$(status_mib "$app_pid" VmHWM)
    measure_cpu "$still"
    stop_app
    still_rows+=("| $label | $renderer | $from_main | $from_launch | $rss MiB | $hwm MiB | $app_cpu | $xvfb_cpu | $frame_count ($frame_presented shown) | $frame_median / $frame_p99 / $frame_worst ms |")

    local scene_arguments=()
    if [[ -n "$scene" ]]; then scene_arguments=(--scene "$scene"); fi
    progress "$label, $renderer: animated run (${scene:-the normal start})"
    launch "$name-animated" "${settings[@]}" -- "$@" "${scene_arguments[@]}"
    local measuring_from=$EPOCHREALTIME
    if [[ "$shown" == true ]]; then
        wait_for_first_frame
        measuring_from=$first_frame_at
    fi
    sleep "$animate_after"
    measure_cpu "$animate"
    stop_app
    local per_second
    per_second=$(awk -v n="$frame_presented" -v a="$measuring_from" -v b="$stopped_at" \
        'BEGIN { printf "%.1f", n / (b - a) }')
    if [[ "$shown" != true ]]; then per_second="— (not shown)"; fi
    animated_rows+=("| $label | $renderer | ${scene:-normal start} | $per_second | $app_cpu | $xvfb_cpu | $frame_median / $frame_p99 / $frame_worst ms |")
}

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
start_checked_xvfb
measure "Xvfb" software true true DISPLAY="$display" SDL_VIDEODRIVER=x11 VELKIE_RENDERER=software --
if $measure_accelerated; then
    measure "Xvfb" accelerated true true DISPLAY="$display" SDL_VIDEODRIVER=x11 VELKIE_RENDERER=accelerated --
fi
measure "SDL offscreen driver" software false true SDL_VIDEODRIVER=offscreen VELKIE_RENDERER=software --
measure "none (--headless)" none false false -- --headless

# ---- the report -----------------------------------------------------------------

if $has_gpu; then
    gpu_note="a GPU render node is present"
elif $measure_accelerated; then
    gpu_note="no GPU (no /dev/dri render node): \"accelerated\" ran on Mesa's software GL"
else
    gpu_note="no GPU (no /dev/dri render node): the accelerated renderer was not measured"
fi
audio_note="Audio: SDL's choice."
if [[ -n "${SDL_AUDIODRIVER-}" ]]; then audio_note="Audio: SDL_AUDIODRIVER=$SDL_AUDIODRIVER."; fi
if grep -qh 'Cannot open the audio output' "$work"/*/stderr; then
    audio_note+=" No audio device opened: the windowed runs played silently."
fi

cat <<EOF
## velkie $("$velkie" --version | awk '{ print $2 }'), $(git rev-parse --short HEAD 2>/dev/null || echo "?"), $(date -u +%Y-%m-%d)

$(nproc) cores, $(awk '/MemTotal/ { printf "%.0f GiB", $2 / 1048576 }' /proc/meminfo), load average $load_before before and $(cut -d' ' -f1-3 /proc/loadavg) after; $gpu_note.
$audio_note

Start and still screen: memory ${settle} s after the first frame, CPU over the next ${still} s (share of one core).

| display | renderer | first frame (from main) | first frame (from launch) | VmRSS | VmHWM | CPU | X server CPU | frames | frame time median / p99 / worst |
|---|---|---|---|---|---|---|---|---|---|
$(printf '%s\n' "${still_rows[@]}")

Animated run: ${scene:+scene \`$scene\`, }CPU over ${animate} s from ${animate_after} s after the first frame.

| display | renderer | scene | frames shown per second (first frame to exit) | CPU | X server CPU | frame time median / p99 / worst |
|---|---|---|---|---|---|---|
$(printf '%s\n' "${animated_rows[@]}")
EOF
