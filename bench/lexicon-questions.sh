#!/bin/sh
# How many questions a new page of German text asks, with and without what was remembered: nothing, the
# lexicon of a megabyte of earlier text, the Grundwortschatz, and both. Every proposal is confirmed.
#   bench/lexicon-questions.sh REPLAY CORPUS_DIR GRUNDWORTSCHATZ
# REPLAY is analysis_replay, CORPUS_DIR what bench/make-corpus.sh built (its base.txt: fortunes first,
# then manual pages). The earlier text is the first MiB of base.txt; the pages are 3,000 bytes (cut to
# whole lines) from further on, none of them within that MiB.
set -eu
replay=${1:?usage: lexicon-questions.sh REPLAY CORPUS_DIR GRUNDWORTSCHATZ}
corpus=${2:?usage}
basic=${3:?usage}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

head -c 1048576 "$corpus/base.txt" >"$work/earlier.txt"
"$replay" --save-lexicon "$work/earlier.tsv" "$work/earlier.txt" >/dev/null
"$replay" --lexicon "$basic" --save-lexicon "$work/earlier-basic.tsv" "$work/earlier.txt" >/dev/null

asks() {
    "$replay" "$@" | grep -c '^ask' || true
}

printf '%-28s %8s %8s %8s %8s %8s\n' page words none earlier basic both
for offset in 1500000 2000000 2500000 6000000 10000000; do
    # 3,000 bytes from the offset, without the partial first and last lines
    tail -c +"$offset" "$corpus/base.txt" | head -c 3000 | sed '1d;$d' >"$work/page.txt"
    words=$("$replay" "$work/page.txt" | awk -F '\t' '$1 == "figures" { print $2 }')
    printf '%-28s %8s %8s %8s %8s %8s\n' "base.txt from byte $offset" "$words" "$(asks "$work/page.txt")" \
        "$(asks --lexicon "$work/earlier.tsv" "$work/page.txt")" "$(asks --lexicon "$basic" "$work/page.txt")" \
        "$(asks --lexicon "$work/earlier-basic.tsv" "$work/page.txt")"
done
printf 'lexicon of the earlier MiB: %s lines; with the Grundwortschatz: %s lines\n' \
    "$(wc -l <"$work/earlier.tsv")" "$(wc -l <"$work/earlier-basic.tsv")"
