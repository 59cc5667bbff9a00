#!/usr/bin/env bash
# Measures the optimised velkie in three states, each once it has settled: the start screen
# after its entrance, the lobby at rest (her idle loop playing) and the lobby while its camera
# glides from view to view. In each state it reads resident memory and the CPU share of one
# core (and the X server's), the frames shown per second and the frame durations. Every state
# is run --runs times and each figure given as min / median / max. With --peer COMMAND a peer
# program runs interleaved with the app, state by state, so every figure comes with its ratio
# to the peer's. It runs the app under Xvfb (1280x720, 24-bit), on SDL's offscreen driver and
# headless, each run in a fresh copy of a prepared data folder, and installs what is missing
# first. Progress goes to standard error, the tables to standard output.
set -euo pipefail
cd "$(dirname "$0")/.."
export LC_ALL=C.UTF-8  # a decimal point in $EPOCHREALTIME and awk, whatever the caller's locale

usage() {
    cat <<'EOF'
Usage: scripts/measure.sh [options]

  --runs N           runs of every state (default 3); figures are min / median / max
  --cpu SECONDS      CPU measured in each state once it has settled (default 10)
  --peer COMMAND     also run COMMAND in every state, interleaved with the app, and give
                     each figure's ratio to the peer's; COMMAND gets one more word, "still"
                     (start screen, lobby at rest) or "animate" (the camera gliding). "sdl"
                     builds and runs scripts/lib/sdl-peer.c, a bare SDL2 program on the
                     software renderer
  --settle-within SECONDS
                     how long a state may take to settle (default 60)
  --accelerated      also measure VELKIE_RENDERER=accelerated without a GPU
                     (Mesa's software GL); with a GPU it is always measured
  --help             print this text

A state has settled once the frames shown over the last 3 s and over the 3 s before them
differ by at most 2 + 10 %, and resident memory moved by less than 1 MiB over those 6 s.
EOF
}

runs=3
cpu=10
peer=""
settle_within=60
force_accelerated=false
seconds_option() {
    [[ "${2-}" =~ ^[0-9]+([.][0-9]+)?$ ]] || { echo "measure.sh: $1 takes a number of seconds" >&2; exit 2; }
}
while (($# > 0)); do
    case "$1" in
        --runs) [[ "${2-}" =~ ^[1-9][0-9]*$ ]] || { echo "measure.sh: --runs takes a whole number from 1" >&2; exit 2; }; runs=$2; shift ;;
        --cpu) seconds_option "$1" "${2-}"; cpu=$2; shift ;;
        --peer) [[ -n "${2-}" ]] || { echo "measure.sh: --peer needs a command (or sdl)" >&2; exit 2; }; peer=$2; shift ;;
        --settle-within) seconds_option "$1" "${2-}"; settle_within=$2; shift ;;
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

# Standard output carries only the tables. xdotool presses the lobby's camera button.
needed=(xvfb x11-utils xdotool)
if $measure_accelerated; then needed+=(libgl1-mesa-dri); fi
source scripts/lib/xvfb-app.sh
install_packages "${needed[@]}"

build_release_app

work=$(mktemp -d "${TMPDIR:-/tmp}/velkie-measure.XXXXXX")
xvfb_pid=""
app_pid=""
reader_pid=""
clicker_pid=""
cleanup() {
    set +e
    # Only what this script started, by process id.
    if [[ -n "$clicker_pid" ]]; then kill -TERM "$clicker_pid" 2>/dev/null && wait "$clicker_pid" 2>/dev/null; fi
    if [[ -n "$app_pid" ]]; then kill -TERM "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null; fi
    if [[ -n "$reader_pid" ]]; then wait "$reader_pid" 2>/dev/null; fi
    if [[ -n "$xvfb_pid" ]]; then kill -TERM "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null; fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

peer_command=()
peer_label=""
if [[ "$peer" == sdl ]]; then
    progress "building the bare SDL2 peer"
    # shellcheck disable=SC2046  # pkg-config's flags are separate words
    cc -O2 -o "$work/sdl-peer" scripts/lib/sdl-peer.c $(pkg-config --cflags --libs sdl2) ||
        fail "cannot build scripts/lib/sdl-peer.c"
    peer_command=("$work/sdl-peer")
    peer_label="bare SDL2 (scripts/lib/sdl-peer.c)"
elif [[ -n "$peer" ]]; then
    peer_command=(bash -c "exec $peer \"\$1\"" peer)
    peer_label="\`$peer\`"
fi

# ---- a player who has been here before --------------------------------------------

# The first start reads the instructions and names her; every measured run starts from a
# copy of that folder, so the start screen and the lobby are those of the next start.
prepare_player() {
    progress "preparing a player's data folder (first start on the manual clock)"
    local prepared=$work/prepared
    mkdir -p "$prepared/data"
    : >"$work/settings.ini"  # no game service
    cat >"$prepared/commands" <<'EOF'
waitfor Canvas_Popup_PlayInstructions/MainPopup/OKButton 60
press Canvas_Popup_PlayInstructions/MainPopup/OKButton
waitfor Canvas/StartGame/StartButton 60
press Canvas/StartGame/StartButton
waitfor NameSetCanvas/Frame/InputField_Name 60
type NameSetCanvas/Frame/InputField_Name "小星"
press NameSetCanvas/Frame/Button_Set
wait 3.5
where MainCanvas/Button_Next
quit
EOF
    env -u DISPLAY -u WAYLAND_DISPLAY -u VELKIE_DATA_DIR SDL_AUDIODRIVER=dummy VELKIE_RENDERER=software \
        "$velkie" --drive --data-dir "$prepared/data" --config "$work/settings.ini" \
        <"$prepared/commands" >"$prepared/answers" 2>"$prepared/stderr" ||
        fail "the first start failed: $(tail -5 "$prepared/stderr")"
    if grep -q '^error' "$prepared/answers"; then fail "the first start went wrong: $(grep '^error' "$prepared/answers")"; fi
    [[ -s "$prepared/data/gameData.json" ]] || fail "the first start saved no record"
    # Where a click lands on the camera's "next" button (the window and the offscreen
    # frame are both 1280 x 720).
    read -r _ next_x next_y < <(grep '^at ' "$prepared/answers")
}

# ---- processes and figures -------------------------------------------------------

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

start_checked_xvfb() {
    progress "starting Xvfb (1280x720, 24-bit)"
    start_xvfb "$work"
    local geometry
    geometry=$(xdpyinfo -display "$display" | awk '/dimensions:/ { d = $2 } /depth of root window:/ { print d "x" $5 }')
    [[ "$geometry" == "1280x720x24" ]] || fail "Xvfb runs at $geometry instead of 1280x720x24"
}

# launch RUN_NAME [VAR=value ...] -- COMMAND ...
# Starts a program in a fresh copy of the prepared data folder; every line it writes to
# standard error is kept in $run/stderr with the wall time it arrived.
launch() {
    run="$work/runs/$1"
    shift
    local settings=()
    while [[ "$1" != "--" ]]; do settings+=("$1"); shift; done
    shift
    mkdir -p "$run"
    cp -r "$work/prepared/data" "$run/data"
    mkfifo "$run/stderr.fifo"
    : >"$run/stderr"
    (while IFS= read -r line; do printf '%s %s\n' "$EPOCHREALTIME" "$line"; done <"$run/stderr.fifo" >"$run/stderr") &
    reader_pid=$!
    launched=$EPOCHREALTIME
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u VELKIE_RENDERER -u VELKIE_DATA_DIR \
        "${settings[@]}" "$@" >"$run/stdout" 2>"$run/stderr.fifo" &
    app_pid=$!
}

alive() { kill -0 "$app_pid" 2>/dev/null || fail "$1 stopped: $(cut -d' ' -f2- "$run/stderr" | tail -5)"; }

# wait_for PATTERN WHAT: waits (at most 30 s) for a line of standard error matching the
# extended regular expression; sets $line (without its time) and $line_at (its wall time).
wait_for() {
    local waited=0 found
    until found=$(grep -m1 -E "^[0-9.]+ ($1)" "$run/stderr"); do
        alive "the program before $2"
        ((waited++ < 300)) || fail "no $2 within 30 s"
        sleep 0.1
    done
    line_at=${found%% *}
    line=${found#* }
}

# wait_until_settled SINCE: waits until the frame rate and memory are steady (see --help),
# reading the "frames: F (P presented) at N ms" lines after the wall time SINCE, and
# VmRSS at each of them. A program without such lines settles on memory alone. Sets
# settled_at (wall time) and rss, hwm at that moment.
wait_until_settled() {
    local since=$1 deadline samples=() seen=0
    deadline=$(awk -v a="$EPOCHREALTIME" -v s="$settle_within" 'BEGIN { printf "%.6f", a + s }')
    while :; do
        sleep 1
        alive "the program while settling"
        local now=$EPOCHREALTIME presented
        presented=$(awk -v since="$since" '$1 >= since && $2 == "frames:" { p = $4 } END { gsub(/\(/, "", p); print p }' "$run/stderr")
        # Frame counts are those the program last reported; without any, only memory counts.
        samples+=("$now ${presented:-0} $(status_mib "$app_pid" VmRSS)")
        ((++seen))
        if ((seen >= 7)); then
            if printf '%s\n' "${samples[@]: -7}" | awk '
                { t[NR] = $1; p[NR] = $2; m[NR] = $3 }
                END {
                    recent = p[7] - p[4]; before = p[4] - p[1]
                    low = m[1]; high = m[1]
                    for (i = 2; i <= 7; ++i) { if (m[i] < low) low = m[i]; if (m[i] > high) high = m[i] }
                    d = recent - before; if (d < 0) d = -d
                    exit !(d <= 2 + 0.1 * (recent > before ? recent : before) && high - low < 1)
                }'; then
                settled_at=$now
                rss=$(status_mib "$app_pid" VmRSS)
                hwm=$(status_mib "$app_pid" VmHWM)
                return 0
            fi
        fi
        awk -v a="$EPOCHREALTIME" -v d="$deadline" 'BEGIN { exit !(a < d) }' ||
            fail "not settled within $settle_within s (see --settle-within)"
    done
}

# measure_window SECONDS: the CPU share of the program and of the X server over that long,
# from now, and the frames it showed per second in that time (from its "frames:" lines).
measure_window() {
    local t0 t1 app0 app1 x0=0 x1=0
    t0=$EPOCHREALTIME
    app0=$(cpu_ticks "$app_pid")
    if [[ -n "$xvfb_pid" && "$with_x" == true ]]; then x0=$(cpu_ticks "$xvfb_pid"); fi
    sleep "$1"
    alive "the program being measured"
    t1=$EPOCHREALTIME
    app1=$(cpu_ticks "$app_pid")
    if [[ -n "$xvfb_pid" && "$with_x" == true ]]; then x1=$(cpu_ticks "$xvfb_pid"); fi
    sleep 1.2  # the next "frames:" line, which closes the window
    cpu_share=$(awk -v ticks=$((app1 - app0)) -v hz="$ticks_per_second" -v a="$t0" -v b="$t1" \
        'BEGIN { printf "%.2f", 100 * ticks / hz / (b - a) }')
    x_share=""
    if [[ "$with_x" == true ]]; then
        x_share=$(awk -v ticks=$((x1 - x0)) -v hz="$ticks_per_second" -v a="$t0" -v b="$t1" \
            'BEGIN { printf "%.2f", 100 * ticks / hz / (b - a) }')
    fi
    # The first frame count at or after t0 and the first at or after t1.
    shown_per_second=$(awk -v a="$t0" -v b="$t1" '
        $2 != "frames:" { next }
        { gsub(/\(/, "", $4); ms = $7 }
        $1 >= a && !have_a { have_a = 1; pa = $4; ma = ms }
        $1 >= b && !have_b { have_b = 1; pb = $4; mb = ms }
        END { if (have_a && have_b && mb > ma) printf "%.1f", (pb - pa) / ((mb - ma) / 1000) }' "$run/stderr")
}

# Ends the program with SIGTERM (velkie finishes its frame and prints its frame-time summary).
stop_program() {
    kill -TERM "$app_pid"
    local code=0
    wait "$app_pid" || code=$?
    app_pid=""
    wait "$reader_pid" || true
    reader_pid=""
    ((code == 0)) || fail "the program exited with $code: $(cut -d' ' -f2- "$run/stderr" | tail -5)"
}

# figure DISPLAY STATE WHO NAME VALUE: one measured figure, kept for the tables.
figure() {
    [[ -n "$5" ]] || return 0
    printf '%s\t%s\t%s\t%s\t%s\n' "$1" "$2" "$3" "$4" "$5" >>"$work/figures"
}

# The figures every state has: memory, CPU and frames.
state_figures() {
    local where=$1 state=$2 who=$3
    figure "$where" "$state" "$who" "settled after (s from launch)" \
        "$(awk -v a="$launched" -v b="$settled_at" 'BEGIN { printf "%.1f", b - a }')"
    figure "$where" "$state" "$who" "VmRSS (MiB)" "$rss"
    figure "$where" "$state" "$who" "VmHWM (MiB)" "$hwm"
    figure "$where" "$state" "$who" "CPU (% of a core)" "$cpu_share"
    figure "$where" "$state" "$who" "X server CPU (% of a core)" "$x_share"
    # Headless frames are never shown.
    if [[ "$where" != "none (--headless)" ]]; then
        figure "$where" "$state" "$who" "frames shown per second" "$shown_per_second"
    fi
}

# frame_time_figures WHERE STATE: velkie's own summary of the run's frame durations (the
# engine's frame with drawing and presenting, not the wait between frames).
frame_time_figures() {
    local summary median p99
    summary=$(grep -m1 ' frame time: ' "$run/stderr") || fail "velkie printed no frame-time summary"
    # "<time> frame time: F frames (P presented), median A ms, p99 B ms, worst C ms"
    read -r median p99 < <(awk '{ gsub(/,/, ""); print $9, $12 }' <<<"$summary")
    figure "$1" "$2" velkie "frame time, median of the run (ms)" "$median"
    figure "$1" "$2" velkie "frame time, p99 of the run (ms)" "$p99"
}

# ---- the runs -------------------------------------------------------------------

# Presses the camera's "next" button once a glide is over (a glide lasts 1 s), so the
# camera keeps moving; ended by its process id.
start_clicker() {
    local window
    window=$(DISPLAY="$display" xdotool search --sync --onlyvisible --pid "$app_pid" | head -1)
    [[ -n "$window" ]] || fail "velkie's window was not found"
    (
        trap 'exit 0' TERM
        while :; do
            DISPLAY="$display" xdotool mousemove --window "$window" "$next_x" "$next_y" click 1
            sleep 1.05
        done
    ) &
    clicker_pid=$!
}
stop_clicker() {
    kill -TERM "$clicker_pid" 2>/dev/null || true
    wait "$clicker_pid" 2>/dev/null || true
    clicker_pid=""
}

# velkie_states WHERE RUN GLIDE [VAR=value ...] -- [velkie arguments ...]
# The start screen in one launch; the lobby at rest and, with GLIDE true, the lobby with
# its camera gliding in another.
velkie_states() {
    local where=$1 run_number=$2 glide=$3
    shift 3
    local settings=()
    while [[ "$1" != "--" ]]; do settings+=("$1"); shift; done
    shift
    local name=${where//[^a-zA-Z0-9]/-}-$run_number

    progress "$where, run $run_number: velkie, the start screen"
    launch "$name-start" VELKIE_REPORT_TIMING=1 "${settings[@]}" -- \
        "$velkie" --data-dir "$work/runs/$name-start/data" --config "$work/settings.ini" "$@"
    local first_frame_app="" first_frame_launch=""
    if [[ "$where" != "none (--headless)" ]]; then  # headless frames are never shown
        wait_for 'first frame: ' "first frame"
        first_frame_app=$(awk '{ print $3 }' <<<"$line")
        first_frame_launch=$(awk -v a="$launched" -v b="$line_at" 'BEGIN { printf "%.1f", (b - a) * 1000 }')
    fi
    wait_for 'scene: Game-Init ' "start screen"
    wait_until_settled "$line_at"
    measure_window "$cpu"
    stop_program
    figure "$where" "start screen" velkie "first frame, from main (ms)" "$first_frame_app"
    figure "$where" "start screen" velkie "first frame, from launch (ms)" "$first_frame_launch"
    state_figures "$where" "start screen" velkie
    frame_time_figures "$where" "start screen"

    progress "$where, run $run_number: velkie, the lobby"
    launch "$name-lobby" VELKIE_REPORT_TIMING=1 "${settings[@]}" -- \
        "$velkie" --data-dir "$work/runs/$name-lobby/data" --config "$work/settings.ini" "$@" --scene Game-Lobby
    wait_for 'scene: Game-Lobby ' "lobby"
    wait_until_settled "$line_at"
    measure_window "$cpu"
    state_figures "$where" "lobby at rest" velkie
    if [[ "$glide" == true ]]; then
        progress "$where, run $run_number: velkie, the lobby's camera gliding"
        start_clicker
        local clicking_from=$EPOCHREALTIME
        wait_until_settled "$clicking_from"
        launched=$clicking_from  # "settled after" counts from the first press here
        measure_window "$cpu"
        stop_clicker
        state_figures "$where" "camera gliding" velkie
    fi
    stop_program
    frame_time_figures "$where" "lobby (whole run)"
}

# peer_state WHERE STATE KIND RUN [VAR=value ...]: the peer in one state.
peer_state() {
    local where=$1 state=$2 kind=$3 run_number=$4
    shift 4
    progress "$where, run $run_number: peer, $state"
    local slug=${state// /-}
    launch "${where//[^a-zA-Z0-9]/-}-$run_number-peer-$slug" "$@" -- "${peer_command[@]}" "$kind"
    local first_frame_launch=""
    if [[ "$where" != "none (--headless)" ]]; then
        local waited=0 found
        # A peer need not say when its first frame is shown.
        until found=$(grep -m1 -E '^[0-9.]+ first frame: ' "$run/stderr") || ((waited++ >= 50)); do sleep 0.1; done
        if [[ -n "${found-}" ]]; then
            first_frame_launch=$(awk -v a="$launched" -v b="${found%% *}" 'BEGIN { printf "%.1f", (b - a) * 1000 }')
        fi
    fi
    wait_until_settled "$launched"
    measure_window "$cpu"
    stop_program
    if [[ "$state" == "start screen" ]]; then
        figure "$where" "$state" peer "first frame, from main (ms)" \
            "$(grep -m1 -E '^[0-9.]+ first frame: ' "$run/stderr" | awk '{ print $4 }')"
        figure "$where" "$state" peer "first frame, from launch (ms)" "$first_frame_launch"
    fi
    state_figures "$where" "$state" peer
}

# One display: RUN times velkie's states, each followed by the peer's.
measure_display() {
    local where=$1 glide=$2
    shift 2
    for ((r = 1; r <= runs; ++r)); do
        velkie_states "$where" "$r" "$glide" "$@"
        if ((${#peer_command[@]} > 0)) && [[ "$where" != "none (--headless)" ]]; then
            local settings=()
            while [[ "$1" != "--" ]]; do settings+=("$1"); shift; done
            peer_state "$where" "start screen" still "$r" "${settings[@]}"
            peer_state "$where" "lobby at rest" still "$r" "${settings[@]}"
            if [[ "$glide" == true ]]; then peer_state "$where" "camera gliding" animate "$r" "${settings[@]}"; fi
            set -- "${settings[@]}" "$@"
        fi
    done
}

prepare_player
: >"$work/figures"
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
start_checked_xvfb
with_x=true
measure_display "Xvfb, software" true DISPLAY="$display" SDL_VIDEODRIVER=x11 VELKIE_RENDERER=software --
if $measure_accelerated; then
    measure_display "Xvfb, accelerated" true DISPLAY="$display" SDL_VIDEODRIVER=x11 VELKIE_RENDERER=accelerated --
fi
with_x=false
measure_display "SDL offscreen driver" false SDL_VIDEODRIVER=offscreen VELKIE_RENDERER=software --
measure_display "none (--headless)" false -- --headless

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
if grep -qh 'Cannot open the audio output' "$work"/runs/*/stderr; then
    audio_note+=" No audio device opened: the windowed runs played silently."
fi
peer_note=""
if [[ -n "$peer_label" ]]; then
    peer_note="Beside each figure its ratio to the peer, $peer_label, run interleaved with velkie (its \"still\" run for the start screen and the lobby at rest, its \"animate\" run for the camera gliding): velkie's median / the peer's median."
fi

cat <<EOF
## velkie $("$velkie" --version | awk '{ print $2 }'), $(git rev-parse --short HEAD 2>/dev/null || echo "?"), $(date -u +%Y-%m-%d)

$(nproc) cores, $(awk '/MemTotal/ { printf "%.0f GiB", $2 / 1048576 }' /proc/meminfo), load average $load_before before and $(cut -d' ' -f1-3 /proc/loadavg) after; $gpu_note.
$audio_note

Each state was measured once it had settled (the frames shown over the last 3 s and over the
3 s before them differ by at most 2 + 10 %, and resident memory moved by less than 1 MiB):
memory at that moment, then CPU (share of one core) and frames shown over the next ${cpu} s.
The start screen and the lobby are those of a player's next start (the first start on the
manual clock read the instructions and named her); the camera glides while its "next" button
is pressed once a second. ${runs} runs of every state, min / median / max. $peer_note

EOF

awk -F'\t' -v with_peer="${#peer_command[@]}" '
    function sort(list, n,   i, j, v) {
        for (i = 2; i <= n; ++i) { v = list[i]; for (j = i - 1; j >= 1 && list[j] > v; --j) list[j + 1] = list[j]; list[j + 1] = v }
    }
    function spread(key,   n, i, parts, values, median) {
        n = split(all[key], parts, " ")
        for (i = 1; i <= n; ++i) values[i] = parts[i] + 0
        sort(values, n)
        median = n % 2 ? values[(n + 1) / 2] : (values[n / 2] + values[n / 2 + 1]) / 2
        medians[key] = median
        return sprintf("%g / %g / %g", values[1], median, values[n])
    }
    {
        key = $1 SUBSEP $2 SUBSEP $3 SUBSEP $4
        if (!(key in all)) { all[key] = $5 } else { all[key] = all[key] " " $5 }
        row = $1 SUBSEP $2 SUBSEP $4
        if (!(row in seen)) { seen[row] = 1; rows[++count] = row }
    }
    END {
        if (with_peer > 0) {
            print "| display | state | figure | velkie min / median / max | peer min / median / max | ratio |"
            print "|---|---|---|---|---|---|"
        } else {
            print "| display | state | figure | min / median / max |"
            print "|---|---|---|---|"
        }
        for (i = 1; i <= count; ++i) {
            split(rows[i], part, SUBSEP)
            mine = part[1] SUBSEP part[2] SUBSEP "velkie" SUBSEP part[3]
            theirs = part[1] SUBSEP part[2] SUBSEP "peer" SUBSEP part[3]
            if (!(mine in all)) continue
            line = "| " part[1] " | " part[2] " | " part[3] " | " spread(mine)
            if (with_peer > 0) {
                if (theirs in all) {
                    line = line " | " spread(theirs)
                    ratio = medians[theirs] != 0 ? sprintf("%.2f×", medians[mine] / medians[theirs]) : "—"
                    line = line " | " ratio
                } else {
                    line = line " | — | —"
                }
            }
            print line " |"
        }
    }' "$work/figures"
