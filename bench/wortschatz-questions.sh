#!/bin/sh
# Questions a new page of German text asks, every proposal confirmed, in four ways: nothing, the
# Grundwortschatz, the Wortschatz, both. 20 pages of about 400 words: four from each of fortunes-de,
# manpages-de, debian-faq-de, debian-reference-de and maint-guide-de (3,000 bytes from 20, 35, 50 and 65 %
# into each source, cut to whole lines; the sources converted to Windows-1252 as the corpus is).
#   bench/wortschatz-questions.sh REPLAY [RES_LEXICON_DIR]      (default: res/lexicon of this checkout)
# PERCENTS (default "20 35 50 65") chooses other places of each source, for pages the lists were not checked on.
# REPLAY is analysis_replay. Needs the five packages (apt-get install fortunes-de manpages-de debian-faq-de
# debian-reference-de maint-guide-de). Prints a line per page and the totals with the ratio to nothing.
set -eu
replay=${1:?usage: wortschatz-questions.sh REPLAY [RES_LEXICON_DIR]}
lexicons=${2:-$(dirname "$0")/../res/lexicon}
basic=$lexicons/grundwortschatz.tsv
full=$lexicons/wortschatz.tsv.gz
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

to1252() { iconv -f UTF-8 -t WINDOWS-1252//TRANSLIT -c; }
untag() { sed -e 's/<[^>]*>//g' -e 's/&lt;/</g' -e 's/&gt;/>/g' -e 's/&quot;/"/g' -e 's/&nbsp;/ /g' -e 's/&amp;/\&/g'; }
cat /usr/share/games/fortunes/de/*.u8 | to1252 >"$work/fortunes.txt"
find /usr/share/man/de -name '*.gz' -print0 | sort -z | xargs -0 zcat 2>/dev/null |
    sed -e 's/\\f[BIRP]//g' -e '/^\.\\"/d' -e 's/^\.[A-Za-z]* *//' | to1252 >"$work/manpages.txt"
zcat /usr/share/doc/debian/FAQ/debian-faq.de.txt.gz | to1252 >"$work/faq.txt"
zcat /usr/share/debian-reference/debian-reference.de.txt.gz | to1252 >"$work/reference.txt"
cat /usr/share/doc/maint-guide-de/html/*.de.html | untag | to1252 >"$work/maint-guide.txt"

asks() {
    "$replay" "$@" | grep -c '^ask' || true
}

printf '%-22s %6s %8s %16s %11s %6s\n' page words nothing Grundwortschatz Wortschatz both
pages=0 total_words=0 total_none=0 total_basic=0 total_full=0 total_both=0
for source in fortunes manpages faq reference maint-guide; do
    size=$(wc -c <"$work/$source.txt")
    for percent in ${PERCENTS:-20 35 50 65}; do
        offset=$((size / 100 * percent))
        tail -c +"$offset" "$work/$source.txt" | head -c 3000 | sed '1d;$d' >"$work/page.txt"
        words=$("$replay" "$work/page.txt" | awk -F '\t' '$1 == "figures" { print $2 }')
        none=$(asks "$work/page.txt")
        with_basic=$(asks --lexicon "$basic" "$work/page.txt")
        with_full=$(asks --wortschatz "$full" "$work/page.txt")
        with_both=$(asks --lexicon "$basic" --wortschatz "$full" "$work/page.txt")
        printf '%-22s %6s %8s %16s %11s %6s\n' "$source $percent %" "$words" "$none" "$with_basic" "$with_full" \
            "$with_both"
        pages=$((pages + 1)) total_words=$((total_words + words)) total_none=$((total_none + none))
        total_basic=$((total_basic + with_basic)) total_full=$((total_full + with_full))
        total_both=$((total_both + with_both))
    done
done
printf '%-22s %6s %8s %16s %11s %6s\n' "all $pages pages" "$total_words" "$total_none" "$total_basic" "$total_full" \
    "$total_both"
awk -v p="$pages" -v n="$total_none" -v g="$total_basic" -v w="$total_full" -v b="$total_both" 'BEGIN {
    printf "a page on average: %.1f, %.1f, %.1f, %.1f questions; against nothing: %.2f, %.2f, %.2f (goal for both: at most 0.20)\n",
        n / p, g / p, w / p, b / p, g / n, w / n, b / n }'
