# Shared by the scripts that run the optimised app under Xvfb (measure.sh, measure-start.sh,
# and the walks through walk-app.sh). Source it from the top of the repository; the caller
# defines fail().

# Installs the build packages and the extra Debian packages named, when missing.
install_packages() {
    scripts/install-deps.sh >&2
    local missing=() package status
    for package in "$@"; do
        status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
        [[ "$status" == "install ok installed" ]] || missing+=("$package")
    done
    ((${#missing[@]} > 0)) || return 0
    echo "Installing missing packages: ${missing[*]}" >&2
    local as_root=()
    if [[ $(id -u) -ne 0 ]]; then as_root=(sudo); fi
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get update -q >&2
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q --no-install-recommends \
        "${missing[@]}" </dev/null >&2
}

# Builds the optimised app (the release preset, as scripts/run.sh does) and sets $velkie to it.
build_release_app() {
    cmake --preset release >/dev/null
    cmake --build --preset release --target velkie >&2
    velkie=$PWD/build/release/app/velkie
}

# Starts Xvfb with a screen of $2 (WIDTHxHEIGHT, default 1280x720) at 24 bits, its files in the
# folder $1; sets $xvfb_pid (the caller ends it, by that id) and $display once the server is ready.
start_xvfb() {
    local size=${2:-1280x720}
    [[ "$size" =~ ^[1-9][0-9]*x[1-9][0-9]*$ ]] || fail "screen size '$size' is not WIDTHxHEIGHT"
    # -displayfd picks a free display and writes its number once the server is ready.
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$1/display" >"$1/xvfb.log" 2>&1 &
    xvfb_pid=$!
    local waited=0
    until [[ -s "$1/display" ]]; do
        kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$1/xvfb.log")"
        ((waited++ < 100)) || fail "Xvfb did not report a display within 10 s"
        sleep 0.1
    done
    display=":$(tr -d '[:space:]' <"$1/display")"
}
