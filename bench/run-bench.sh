#!/bin/sh
# Runs every performance check of the analysis and prints PASS/FAIL per goal:
#   bench/run-bench.sh [CORPUS_DIR]          (default /tmp/corpus; RUNS=5 repetitions per process check)
# 1. builds the German texts (bench/make-corpus.sh) and the bench preset (analysis_bench, analysis_replay);
# 2. analysis_bench: the analysis of 10 MB in memory against the floor, and of 1 MB against the
#    table searched row by row;
# 3. whole process on 100mb.txt, all proposals accepted, output discarded: the peak memory of
#    analysis_replay (/usr/bin/time -v) and its time against `wc -w` on the same file (medians).
# The process checks run under LC_ALL=C.UTF-8, the locale of a usual desktop session (set
# BENCH_LOCALE to change it); `wc -w` then reads the bytes as multibyte text, as a user's would.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
corpus=${1:-/tmp/corpus}
runs=${RUNS:-5}
locale=${BENCH_LOCALE:-C.UTF-8}
build="$root/build/bench"

[ -x /usr/bin/time ] || { echo "run-bench: /usr/bin/time is missing (apt-get install time)" >&2; exit 1; }

echo "== corpus: $corpus"
"$here/make-corpus.sh" "$corpus"
big="$corpus/100mb.txt"

echo "== build: preset bench (build/bench)"
# The benchmark needs neither the window nor the tests, so a missing Qt or GoogleTest does not stop it.
(cd "$root" && cmake --preset bench -DTARNIK_BUILD_GUI=OFF -DBUILD_TESTING=OFF >/dev/null &&
    cmake --build --preset bench --target analysis_bench analysis_replay)
bench_bin="$build/bench/analysis_bench"
replay_bin="$build/tools/replay/analysis_replay"

echo "== analysis_bench"
bench_out=$(mktemp)
trap 'rm -f "$bench_out"' EXIT
TARNIK_CORPUS="$corpus" "$bench_bin" --benchmark_color=false --benchmark_repetitions="${REPETITIONS:-5}" | tee "$bench_out"
result() { awk -v k="$1" '$1 == "RESULT" && $2 == k { print $3 }' "$bench_out"; }
ratio_floor=$(result analysis_10mb_over_floor_10mb)
ratio_literal=$(result literal_1mb_over_analysis_1mb)

# The median of the numbers on standard input, one a line.
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "n/a"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# Seconds of wall time of one run of the command given as arguments, output discarded.
seconds() {
    start=$(date +%s.%N)
    "$@" >/dev/null
    end=$(date +%s.%N)
    echo "$start $end" | awk '{ printf "%.4f\n", $2 - $1 }'
}

echo "== whole process on $big (LC_ALL=$locale, $runs runs each, medians)"
export LC_ALL="$locale"
size=$(wc -c <"$big")
rss_list=""
i=0
while [ "$i" -lt "$runs" ]; do
    kib=$( { /usr/bin/time -v "$replay_bin" "$big" >/dev/null; } 2>&1 | awk -F': ' '/Maximum resident set size/ { print $2 }')
    rss_list="$rss_list$kib
"
    i=$((i + 1))
done
rss_kib=$(printf '%s' "$rss_list" | median)
goal_kib=$(awk -v s="$size" 'BEGIN { printf "%d", (1.25 * s + 32 * 1048576) / 1024 }')

if command -v hyperfine >/dev/null 2>&1; then
    json=$(mktemp)
    hyperfine --style basic --warmup 1 --runs "$runs" --export-json "$json" \
        "$replay_bin $big" "wc -w $big" >&2
    replay_s=$(grep -o '"median": *[0-9.e+-]*' "$json" | sed -n 1p | awk -F: '{ print $2 + 0 }')
    wc_s=$(grep -o '"median": *[0-9.e+-]*' "$json" | sed -n 2p | awk -F: '{ print $2 + 0 }')
    rm -f "$json"
else
    "$replay_bin" "$big" >/dev/null # warm the page cache
    replay_list=""
    wc_list=""
    i=0
    while [ "$i" -lt "$runs" ]; do
        replay_list="$replay_list$(seconds "$replay_bin" "$big")
"
        wc_list="$wc_list$(seconds wc -w "$big")
"
        i=$((i + 1))
    done
    replay_s=$(printf '%s' "$replay_list" | median)
    wc_s=$(printf '%s' "$wc_list" | median)
fi

verdict() { if awk "BEGIN { exit !($1) }"; then echo PASS; else echo FAIL; fi; }
num() { [ -n "$1" ] && [ "$1" != "n/a" ]; }
echo
echo "== summary (text $size bytes; process checks under LC_ALL=$LC_ALL)"
if num "$ratio_floor"; then v=$(verdict "$ratio_floor <= 5"); else v=FAIL; fi
echo "$v  analysis 10 MB / floor 10 MB = ${ratio_floor:-n/a} x (goal <= 5 x)"
if num "$ratio_literal"; then v=$(verdict "$ratio_literal >= 150"); else v=FAIL; fi
echo "$v  linear-scan table 1 MB / analysis 1 MB = ${ratio_literal:-n/a} x (goal >= 150 x)"
echo "$(verdict "$rss_kib <= $goal_kib")  peak memory of analysis_replay = $rss_kib KiB (goal <= $goal_kib KiB = 1.25 x text + 32 MiB)"
echo "$(verdict "$replay_s < $wc_s")  analysis_replay $replay_s s vs wc -w $wc_s s (goal: faster)"
