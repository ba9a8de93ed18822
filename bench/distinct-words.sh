#!/bin/sh
# Time and peak memory of analysis_replay on texts of distinct random words (bench/make-distinct-words.py),
# every proposal accepted and the output discarded, against `LC_ALL=C wc -w` on the same file, run in turn:
#   bench/distinct-words.sh REPLAY [OUT_DIR] [THREADS...]      (default /tmp/distinct-words; threads 1 and all
#   cores; SIZES="10 100" megabytes; RUNS=3 pairs, the median of the pairs' ratios)
# Goals: peak at most 4 x the text + 64 MiB, time at most 4 x `wc -w`. Prints one line per size and thread
# count: seconds, the ratio to `wc -w`, the peak in MiB and the goal's peak.
set -eu
replay=${1:?usage: distinct-words.sh REPLAY [OUT_DIR] [THREADS...]}
out=${2:-/tmp/distinct-words}
[ $# -ge 2 ] && shift 2 || shift $#
threads=${*:-1 $(nproc)}
here=$(cd "$(dirname "$0")" && pwd)
runs=${RUNS:-3}
[ -x /usr/bin/time ] || { echo "distinct-words: /usr/bin/time is missing (apt-get install time)" >&2; exit 1; }
mkdir -p "$out"

seconds() { # the wall time of a command, in seconds
    /usr/bin/time -f %e -o "$out/time" "$@" >/dev/null </dev/null
    cat "$out/time"
}

for size in ${SIZES:-10 100}; do
    text="$out/${size}mb.txt"
    [ -s "$text" ] || python3 "$here/make-distinct-words.py" "$size" "$text"
    bytes=$(wc -c <"$text")
    for n in $threads; do
        ratios=""
        best=""
        for _ in $(seq "$runs"); do
            w=$(LC_ALL=C seconds wc -w "$text")
            r=$(seconds "$replay" --threads "$n" "$text")
            ratios="$ratios $(echo "$r $w" | awk '{ printf "%.2f", ($2 > 0 ? $1 / $2 : 0) }')"
            best=$(echo "$r $best" | awk '{ print ($2 == "" || $1 < $2) ? $1 : $2 }')
        done
        ratio=$(echo "$ratios" | tr ' ' '\n' | sed '/^$/d' | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }')
        /usr/bin/time -f %M -o "$out/peak" "$replay" --threads "$n" "$text" >/dev/null </dev/null
        peak=$(awk '{ printf "%.0f", $1 / 1024 }' "$out/peak")
        goal=$(echo "$bytes" | awk '{ printf "%.0f", 4 * $1 / 1048576 + 64 }')
        echo "${size} MB, $n threads: ${best} s, ${ratio} x wc -w (goal 4), peak ${peak} MiB (goal ${goal} MiB)"
    done
done
