# Shared by the walks (walk.sh, walk-text.sh, walk-panels.sh): the optimised app in a real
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
    trap end_walk EXIT
    trap 'exit 130' INT TERM
    start_xvfb "$work" "${2:-1280x720}"
}

end_walk() {
    set +e
    # Only what this script started, by process id.
    if [[ -n "$xvfb_pid" ]]; then kill -TERM "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null; fi
    rm -rf "$work"
}

# Runs the app with --drive --window on $work/data and $work/settings.ini, the commands from
# $work/commands, one answer a line into $work/answers.
drive_app() {
    env -u WAYLAND_DISPLAY -u VELKIE_DATA_DIR DISPLAY="$display" SDL_VIDEODRIVER=x11 \
        VELKIE_RENDERER="${VELKIE_RENDERER:-software}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" \
        "$velkie" --drive --window --data-dir "$work/data" --config "$work/settings.ini" \
        <"$work/commands" >"$work/answers" 2>"$work/stderr" || fail "velkie failed: $(tail -5 "$work/stderr")"
}
