#!/bin/sh
# Runs every performance check of the analysis and prints PASS/FAIL per goal, each against its baseline
# measured in the same run:
#   bench/run-bench.sh [CORPUS_DIR]          (default /tmp/corpus; RUNS=5 pairs per process check)
# 1. builds the German texts (bench/make-corpus.sh) and the bench preset (analysis_bench, analysis_replay);
# 2. analysis_bench: the analysis of 10 MB in memory (all cores, one thread, the plain engine) against
#    the floor (one bare pass of the letter table), 1 MB against the table searched row by row, and the
#    time until the first decision request on 100 MB;
# 3. whole processes, all proposals accepted, output discarded: analysis_replay on 100 MB and 10 MB (all
#    cores, and --threads 1 on 100 MB) against `LC_ALL=C wc -w` on the same file, run in turn, pair by
#    pair (the median of the pairs' ratios); the peak memory of analysis_replay on 100 MB at 1, 2, 4, 8
#    threads and all cores (/usr/bin/time -v).
# Also the earlier check against `wc -w` under LC_ALL=C.UTF-8, the locale of a usual desktop session
# (BENCH_LOCALE changes it), where `wc -w` reads the bytes as multibyte text.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
corpus=${1:-/tmp/corpus}
runs=${RUNS:-5}
locale=${BENCH_LOCALE:-C.UTF-8}
build="$root/build/bench"
cores=$(nproc)

[ -x /usr/bin/time ] || { echo "run-bench: /usr/bin/time is missing (apt-get install time)" >&2; exit 1; }

echo "== corpus: $corpus"
"$here/make-corpus.sh" "$corpus"
big="$corpus/100mb.txt"
mid="$corpus/10mb.txt"

echo "== build: preset bench (build/bench)"
# The benchmark needs neither the window nor the tests, so a missing Qt or GoogleTest does not stop it.
(cd "$root" && cmake --preset bench -DTARNIK_BUILD_GUI=OFF -DBUILD_TESTING=OFF >/dev/null &&
    cmake --build --preset bench --target analysis_bench analysis_replay)
bench_bin="$build/bench/analysis_bench"
replay_bin="$build/tools/replay/analysis_replay"

echo "== analysis_bench ($cores cores)"
bench_out=$(mktemp)
trap 'rm -f "$bench_out"' EXIT
TARNIK_CORPUS="$corpus" "$bench_bin" --benchmark_color=false --benchmark_repetitions="${REPETITIONS:-5}" | tee "$bench_out"
result() { awk -v k="$1" '$1 == "RESULT" && $2 == k { print $3 }' "$bench_out"; }
ratio_floor=$(result analysis_10mb_over_floor_10mb)
ratio_one_thread=$(result one_thread_10mb_over_floor_10mb)
ratio_plain=$(result plain_10mb_over_floor_10mb)
ratio_literal=$(result literal_1mb_over_analysis_1mb)
first_ms=$(result first_request_100mb_ms)
first_plain_ms=$(result first_request_plain_100mb_ms)

# The median of the numbers on standard input, one a line.
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "n/a"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# Seconds of wall time of one run of the command given as arguments, output discarded.
seconds() {
    start=$(date +%s.%N)
    "$@" >/dev/null
    end=$(date +%s.%N)
    echo "$start $end" | awk '{ printf "%.4f\n", $2 - $1 }'
}
# paired LOCALE FILE REPLAY_ARGS...: runs `analysis_replay REPLAY_ARGS FILE` and `wc -w FILE` in turn,
# $runs pairs after one warm-up each, under LC_ALL=LOCALE; prints "ratio replay_s wc_s", the medians of
# the pairs' ratios and of each command's seconds.
paired() {
    loc=$1 file=$2
    shift 2
    LC_ALL=$loc "$replay_bin" "$@" "$file" >/dev/null
    LC_ALL=$loc wc -w "$file" >/dev/null
    pairs=""
    i=0
    while [ "$i" -lt "$runs" ]; do
        a=$(LC_ALL=$loc seconds "$replay_bin" "$@" "$file")
        b=$(LC_ALL=$loc seconds wc -w "$file")
        pairs="$pairs$a $b
"
        i=$((i + 1))
    done
    r=$(printf '%s' "$pairs" | awk '{ printf "%.4f\n", $1 / $2 }' | median)
    ra=$(printf '%s' "$pairs" | awk '{ print $1 }' | median)
    rb=$(printf '%s' "$pairs" | awk '{ print $2 }' | median)
    echo "$r $ra $rb"
}
field() { echo "$1" | awk -v n="$2" '{ print $n }'; }

echo "== whole processes ($runs pairs each, medians)"
all_big=$(paired C "$big")
one_big=$(paired C "$big" --threads 1)
all_mid=$(paired C "$mid")
desk_big=$(paired "$locale" "$big")

echo "== peak memory on $big"
size=$(wc -c <"$big")
goal_kib=$(awk -v s="$size" 'BEGIN { printf "%d", (1.25 * s + 32 * 1048576) / 1024 }')
peak_kib=0
peaks=""
for threads in 1 2 4 8 "$cores"; do
    kib=$( { /usr/bin/time -v "$replay_bin" --threads "$threads" "$big" >/dev/null; } 2>&1 |
        awk -F': ' '/Maximum resident set size/ { print $2 }')
    peaks="$peaks $threads:$kib"
    [ "$kib" -gt "$peak_kib" ] && peak_kib=$kib
done
echo "threads:KiB$peaks"

verdict() { if awk "BEGIN { exit !($1) }"; then echo PASS; else echo FAIL; fi; }
num() { [ -n "$1" ] && [ "$1" != "n/a" ]; }
check() { # check VALUE CONDITION TEXT: PASS/FAIL for VALUE CONDITION (e.g. "<= 3"), then TEXT
    if num "$1"; then v=$(verdict "$1 $2"); else v=FAIL; fi
    echo "$v  $3"
}
echo
echo "== summary (text $size bytes; $cores cores; process checks against wc -w run pair by pair)"
check "$(field "$all_big" 1)" "<= 0.3" "analysis_replay 100 MB, all cores / LC_ALL=C wc -w = $(field "$all_big" 1) x ($(field "$all_big" 2) s / $(field "$all_big" 3) s; goal <= 0.3 x)"
check "$(field "$one_big" 1)" "<= 0.8" "analysis_replay 100 MB, --threads 1 / LC_ALL=C wc -w = $(field "$one_big" 1) x ($(field "$one_big" 2) s / $(field "$one_big" 3) s; goal <= 0.8 x)"
check "$(field "$all_mid" 1)" "<= 1.0" "analysis_replay 10 MB, all cores / LC_ALL=C wc -w = $(field "$all_mid" 1) x ($(field "$all_mid" 2) s / $(field "$all_mid" 3) s; goal <= 1.0 x)"
check "$peak_kib" "<= $goal_kib" "peak memory of analysis_replay on 100 MB at any thread count = $peak_kib KiB (goal <= $goal_kib KiB = 1.25 x text + 32 MiB)"
check "$first_ms" "<= 100" "first decision request on 100 MB = ${first_ms:-n/a} ms (plain engine ${first_plain_ms:-n/a} ms; goal <= 100 ms)"
check "$ratio_plain" "<= 3" "analysis 10 MB, one thread (the plain engine, which one thread runs) / floor 10 MB = ${ratio_plain:-n/a} x (the parallel engine alone ${ratio_one_thread:-n/a} x; goal <= 3 x)"
check "$ratio_floor" "<= 5" "analysis 10 MB, all cores / floor 10 MB = ${ratio_floor:-n/a} x (goal <= 5 x)"
check "$ratio_literal" ">= 150" "linear-scan table 1 MB / analysis 1 MB = ${ratio_literal:-n/a} x (goal >= 150 x)"
check "$(field "$desk_big" 1)" "< 1" "analysis_replay 100 MB / wc -w under LC_ALL=$locale = $(field "$desk_big" 1) x (goal: faster)"
