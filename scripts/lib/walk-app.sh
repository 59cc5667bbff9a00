# Shared by the walks (scripts/walk*.sh): the optimised app in a real
# window under Xvfb, driven by a list of commands. Source it from the top of the repository;
# the caller defines fail().

source scripts/lib/xvfb-app.sh

# Builds the app, makes the temporary folder $work (removed on exit, with the Xvfb ended) and
# starts Xvfb with a screen of $2 (WIDTHxHEIGHT, default 1280x720). $1 names the folder.
start_walk() {
    install_packages xvfb
    build_release_app
    work=$(mktemp -d "${TMPDIR:-/tmp}/$1.XXXXXX")
    xvfb_pid=""
    music_server_pid=""
    trap end_walk EXIT
    trap 'exit 130' INT TERM
    start_xvfb "$work" "${2:-1280x720}"
}

end_walk() {
    set +e
    # Only what this script started, by process id.
    if [[ -n "$music_server_pid" ]]; then
        kill -TERM "$music_server_pid" 2>/dev/null && wait "$music_server_pid" 2>/dev/null
    fi
    if [[ -n "$xvfb_pid" ]]; then kill -TERM "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null; fi
    rm -rf "$work"
}

# Starts a companion server of the walk's own serving the packaged songs (velkie-server on free
# ports, its files in $work/server; end_walk ends it by its id) and sets $music_port to its HTTP port.
start_music_server() {
    cmake --build --preset release --target velkie-server velkie_music_library >&2
    local library=$PWD/build/release/generated/music
    [[ -f "$library/starlight-serenade.mp3" ]] || fail "the build made no songs in $library (lame missing?)"
    mkdir -p "$work/server"
    VELKIE_SERVER_MUSIC_LIBRARY=$library build/release/server/velkie-server --listen 127.0.0.1:0 \
        --tcp-listen 127.0.0.1:0 --data-dir "$work/server" </dev/null >"$work/server/ready" 2>"$work/server/log" &
    music_server_pid=$!
    music_port=""
    for _ in $(seq 300); do
        if [[ "$(head -n 1 "$work/server/ready")" =~ ^velkie-server\ ready:\ http\ ([0-9]+)\ tcp ]]; then
            music_port=${BASH_REMATCH[1]}
            return
        fi
        kill -0 "$music_server_pid" 2>/dev/null || fail "velkie-server ended: $(tail -3 "$work/server/log")"
        sleep 0.1
    done
    fail "velkie-server was not ready in 30 s"
}

# Runs the app with --drive --window on $work/data and $work/settings.ini, the commands from
# $work/commands, one answer a line into $work/answers.
drive_app() {
    env -u WAYLAND_DISPLAY -u VELKIE_DATA_DIR DISPLAY="$display" SDL_VIDEODRIVER=x11 \
        VELKIE_RENDERER="${VELKIE_RENDERER:-software}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" \
        "$velkie" --drive --window --data-dir "$work/data" --config "$work/settings.ini" \
        <"$work/commands" >"$work/answers" 2>"$work/stderr" || fail "velkie failed: $(tail -5 "$work/stderr")"
}

# Prints the window's size on a screen of $1 x $2: the screen's own with full screen ($3 = "full"),
# otherwise the largest 16:9 window the screen holds, at most 1280 x 720.
walk_window() {
    if [[ "${3-}" == full ]]; then
        echo "$1 $2"
        return
    fi
    awk -v w="$1" -v h="$2" 'BEGIN {
        if (w > 1280) w = 1280; if (h > 720) h = 720
        if (w * 9 > h * 16) w = int(h * 16 / 9); else h = int(w * 9 / 16)
        print w, h }'
}

# Prints the match-3 board's centre and a cell's side in window pixels for a window of $1 x $2:
# a cell is 90 units of the 1920 x 1080 rectangle fitted in the window; a tall window puts her
# picture under the board and lets the board grow and rise into the band between the score panel
# and her picture (game/minigames/match3/BoardCameraFit).
match3_board() {
    awk -v w="$1" -v h="$2" 'BEGIN {
        s = w / 1920; if (h / 1080 < s) s = h / 1080
        cw = w / s; ch = h / s; bottom = 40 + 720 + 30; band = ch - 310 - bottom
        k = band / 840; if ((cw - 120) / 670 < k) k = (cw - 120) / 670
        lift = bottom + band / 2 - ch / 2
        if (k < 1.1) { k = 1; lift = 0 }
        printf "%d %d %d\n", w / 2, h / 2 - lift * s, s * 90 * k }'
}
