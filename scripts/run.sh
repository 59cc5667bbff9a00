#!/usr/bin/env bash
# Installs what is missing, builds the optimised app and velkie-server (the release preset, in
# build/release) and starts the app with a companion server of its own on 127.0.0.1, which stops
# when the app ends (scripts/lib/with-local-server.sh); its chat endpoint and weather gateway serve
# the app's [ai] and [weather] settings. Arguments are passed to velkie (for example --headless or
# --version). VELKIE_LOCAL_SERVER=off starts the app alone, with the services of its own settings.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
(
    cd "$root"
    scripts/install-deps.sh
    cmake --preset release >/dev/null
    cmake --build --preset release --target velkie velkie-server velkie_music_library
)
# The companion server's music service offers the songs the build made, unless told otherwise.
export VELKIE_SERVER_MUSIC_LIBRARY=${VELKIE_SERVER_MUSIC_LIBRARY:-$root/build/release/generated/music}
velkie=$root/build/release/app/velkie
if [[ "${VELKIE_LOCAL_SERVER:-on}" == off ]]; then exec "$velkie" "$@"; fi
# The weather gateway names a city by the app's own table when an upstream forecast is set.
export VELKIE_SERVER_WEATHER_CITY_TABLE=${VELKIE_SERVER_WEATHER_CITY_TABLE:-$root/resources/Config/city.json}
exec "$root/scripts/lib/with-local-server.sh" "$root/build/release/server/velkie-server" "$velkie" "$@"
