#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset: clang with AddressSanitizer and
# UndefinedBehaviorSanitizer, in build/fuzz) and runs each for MINUTES minutes, one after the other.
#
#   scripts/fuzz.sh [MINUTES] [TARGET...]
#
# MINUTES defaults to 1; the targets default to all of them. Each run starts from the corpus in the
# repository (fuzz/corpus/TARGET) and what earlier runs added (build/fuzz/corpus/TARGET, where new
# inputs go), and goes on after a fault: every input that crashed, hung (10 s) or ran out of memory
# is kept in build/fuzz/findings/TARGET. At the end a table gives, per target, the executions run
# and the distinct faults found there, each with how many inputs showed it and one of them.
# VELKIE_JOBS limits the parallel compiles (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."

all_targets=(ini_reader save_record plot_script plot_catalogue game_service_reply lrc_lyrics server_form eom_framer chat_stream
    chat_request)
declare -A dictionary=(
    [ini_reader]=ini [save_record]=json [plot_script]=xml [plot_catalogue]=xml [game_service_reply]=json [lrc_lyrics]=lrc [server_form]=form [eom_framer]=eom
    [chat_stream]=json [chat_request]=json)

usage() { sed -n '2,12p' "$0" | cut -c3-; echo "Targets: ${all_targets[*]}"; }

minutes=1
if [[ "${1-}" == --help || "${1-}" == -h ]]; then usage; exit 0; fi
if [[ "${1-}" =~ ^[0-9]+([.][0-9]+)?$ ]]; then minutes=$1; shift; fi
targets=("$@")
((${#targets[@]} > 0)) || targets=("${all_targets[@]}")
for target in "${targets[@]}"; do
    [[ -n "${dictionary[$target]-}" ]] || { echo "fuzz.sh: unknown target '$target' (try --help)" >&2; exit 2; }
done
seconds=$(awk -v m="$minutes" 'BEGIN { printf "%d", m * 60 }')
((seconds > 0)) || { echo "fuzz.sh: MINUTES must be more than 0" >&2; exit 2; }

scripts/install-deps.sh fuzz
# The INI target writes a file or two per input: on a RAM disk that is thirty times faster. A target
# that crashed leaves its files behind, so every target's temporary folder is inside one of ours.
scratch_base=${TMPDIR:-/tmp}
if [[ -z "${TMPDIR-}" && -d /dev/shm && -w /dev/shm ]]; then scratch_base=/dev/shm; fi
scratch=$(mktemp -d "$scratch_base/velkie-fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export TMPDIR=$scratch
jobs=${VELKIE_JOBS:-$(nproc)}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs" --target "${targets[@]/#/fuzz_}"

# The first line of a fault's report that says what went wrong, with the parts that differ from one
# input to the next (quoted input, addresses, numbers) blanked, so that one fault counts once.
fault_of() {
    local binary=$1 input=$2
    case "$(basename "$input")" in
        timeout-*) echo "timeout: one input took more than 10 s"; return ;;
        oom-*) echo "out of memory: one input took more than 2 GB"; return ;;
    esac
    local output line
    output=$("$binary" "$input" 2>&1 || true)
    line=$(grep -m1 -oE "fuzz property broken: .*|what\(\): .*|ERROR: AddressSanitizer: [a-z-]+|ERROR: LeakSanitizer: .*|[^ ]+: runtime error: .*" \
        <<<"$output" || true)
    [[ -n "$line" ]] || line="unknown fault (replay $input)"
    sed -E "s/'[^']*'/'…'/g; s/\[[^]]*\] /[…] /g; s/0x[0-9a-f]+/0x…/g" <<<"$line"
}

report=()
for target in "${targets[@]}"; do
    binary=build/fuzz/fuzz/fuzz_$target
    corpus=build/fuzz/corpus/$target
    findings=build/fuzz/findings/$target
    log=build/fuzz/logs/$target.log
    mkdir -p "$corpus" "$findings" "$(dirname "$log")"
    echo "fuzz.sh: $target for $minutes min (log: $log)" >&2
    # -fork=1 runs the target in a child that is restarted after each fault, so one fault does not
    # end the run.
    "$binary" -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 -timeout=10 -rss_limit_mb=2048 \
        -max_total_time="$seconds" -print_funcs=0 -dict="fuzz/dict/${dictionary[$target]}.dict" \
        -artifact_prefix="$findings/" "$corpus" "fuzz/corpus/$target" >"$log" 2>&1 || true
    executions=$(grep -oE '^#[0-9]+: cov: [0-9]+' "$log" | tail -1 | sed -E 's/^#([0-9]+): cov: ([0-9]+)/\1 \2/')
    read -r runs coverage <<<"${executions:-0 0}"
    faults=""
    shopt -s nullglob
    inputs=("$findings"/*)
    shopt -u nullglob
    if ((${#inputs[@]} > 0)); then
        faults=$(for input in "${inputs[@]}"; do printf '%s\t%s\n' "$(fault_of "$binary" "$input")" "$input"; done |
            sort | awk -F '\t' '{ count[$1]++; if (!($1 in one)) one[$1] = $2 }
                END { for (f in count) printf "%s%s (%d inputs, e.g. %s)", n++ ? "; " : "", f, count[f], one[f] }')
    fi
    report+=("| $target | $runs | $coverage | $(find "$corpus" -type f | wc -l) | ${faults:-none} |")
done

cat <<EOF

Executions and coverage of this run; inputs added to build/fuzz/corpus and faults in
build/fuzz/findings count every run so far.

| target | executions | coverage (edges) | inputs added | faults |
|---|---|---|---|---|
$(printf '%s\n' "${report[@]}")
EOF
