#!/bin/sh
# Runs the replay driver on a text of more rows than one slice of row lines holds, with one thread and with
# four, and checks that both write the same output: the table sorted and its lines made in slices on
# several threads come out as on one.
#
#   threads_agree_case.sh REPLAY
set -u
replay=$1

dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT

# 24,000 distinct words of letters that fold alike (a, A and ä; s and ß), in lines with sentence marks.
LC_ALL=C awk 'BEGIN {
    split("a A \344 \304 s \337 u \374 e n", letter, " ")
    for (i = 0; i < 24000; ++i) {
        word = "W"
        for (n = i; n > 0; n = int(n / 10)) word = word letter[n % 10 + 1]
        printf "%s%s", word, (i % 7 == 6 ? ".\n" : " ")
    }
}' >"$dir/text.txt"

"$replay" --threads 1 "$dir/text.txt" >"$dir/one" || exit 1
"$replay" --threads 4 "$dir/text.txt" >"$dir/four" || exit 1
rows=$(grep -c '^row' "$dir/one")
if [ "$rows" -lt 20000 ]; then
    echo "expected more than 20000 rows, got $rows" >&2
    exit 1
fi
cmp "$dir/one" "$dir/four"
