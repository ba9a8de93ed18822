#!/bin/sh
# Runs the replay driver on a text of more rows than one slice of row lines holds, with one thread, two and
# four, and checks that all write the same output: the table sorted and its lines made in slices on several
# threads come out as on one, also where they are made in more than one round (two threads) and where the
# last round is short.
#
#   threads_agree_case.sh REPLAY
set -u
replay=$1

dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT

# 40,000 distinct words of letters that fold alike (a, A and ä; s and ß), in lines with sentence marks.
LC_ALL=C awk 'BEGIN {
    split("a A \344 \304 s \337 u \374 e n", letter, " ")
    for (i = 0; i < 40000; ++i) {
        word = "W"
        for (n = i; n > 0; n = int(n / 10)) word = word letter[n % 10 + 1]
        printf "%s%s", word, (i % 7 == 6 ? ".\n" : " ")
    }
}' >"$dir/text.txt"

"$replay" --threads 1 "$dir/text.txt" >"$dir/one" || exit 1
"$replay" --threads 2 "$dir/text.txt" >"$dir/two" || exit 1
"$replay" --threads 4 "$dir/text.txt" >"$dir/four" || exit 1
rows=$(grep -c '^row' "$dir/one")
if [ "$rows" -lt 33000 ]; then
    echo "expected more than 33000 rows, got $rows" >&2
    exit 1
fi
cmp "$dir/one" "$dir/two" && cmp "$dir/one" "$dir/four"
