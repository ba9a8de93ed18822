#!/bin/sh
# Builds German benchmark texts in Windows-1252 from Debian's fortunes-de and German manual pages:
#   bench/make-corpus.sh OUT_DIR  ->  OUT_DIR/base.txt (all source text once), 1mb.txt, 10mb.txt, 100mb.txt
# Needs the packages fortunes-de and manpages-de; nothing is downloaded.
set -eu
out=${1:?usage: make-corpus.sh OUT_DIR}
mkdir -p "$out"
base="$out/base.txt"
if [ ! -s "$base" ]; then
    {
        cat /usr/share/games/fortunes/de/*.u8 2>/dev/null || true
        find /usr/share/man/de -name '*.gz' -print0 | sort -z | xargs -0 zcat 2>/dev/null |
            sed -e 's/\\f[BIRP]//g' -e '/^\.\\"/d' -e 's/^\.[A-Za-z]* *//'
    } | iconv -f UTF-8 -t WINDOWS-1252//TRANSLIT -c >"$base"
fi
[ -s "$base" ] || { echo "make-corpus: no German text found (install fortunes-de and manpages-de)" >&2; exit 1; }
for target in 1mb:1048576 10mb:10485760 100mb:104857600; do
    name=${target%%:*}
    size=${target#*:}
    file="$out/$name.txt"
    if [ ! -s "$file" ] || [ "$(wc -c <"$file")" -ne "$size" ]; then
        copies=$(( size / $(wc -c <"$base") + 1 ))
        i=0
        while [ "$i" -lt "$copies" ]; do cat "$base"; i=$((i + 1)); done | head -c "$size" >"$file"
    fi
done
ls -l "$out"
