#!/bin/sh
# Runs the replay driver on a file that is not a plain fixture and checks that it ends, as it should.
#
#   unusual_file_case.sh REPLAY DATA_DIR CASE
#
# CASE is one of:
#   pipe_without_writer_text     a named pipe nobody writes to as TEXT_FILE: exit 2 naming the pipe
#   pipe_without_writer_answers  the same as ANSWERS_FILE
#   pipe_with_writer             a named pipe with a writer as TEXT_FILE: read like the file itself
#   full_output                  standard output on /dev/full: exit 2 with a message on standard error
#   unreadable_text              a file without read permission: exit 2 naming the reason (skipped as root)
#   lexicon_carry_over           the first text saves its lexicon, the second loads it: both outputs and the
#                                saved file as expected, so the second run asks only about words neither
#                                text had before
#   lexicon_read_only            saving over a read-only file: exit 2 naming the reason, the file unchanged
#   lexicon_refused_keeps_file   a refused lexicon to load: exit 2, and the file to be saved is not touched
#   lexicon_through_a_symbolic_link  saving to a symbolic link writes its target; the link stays a link
#   lexicon_onto_a_pipe          saving onto a named pipe: exit 2 naming the reason, the pipe stays a pipe
#   lexicon_reproduces           a run that saves what it remembered, then a run of the same text that loads it: no
#                                question, the same rows (also over the shipped Grundwortschatz, which is not saved)
#   lexicon_killed_while_saving  a run killed after it began to save (its output cut off) leaves no file beside
#                                the target
set -u
replay=$1
data=$2
case=$3

dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
out=$dir/out
err=$dir/err

# Exit 2, nothing on standard output, and standard error containing each of the given texts.
expect_refusal() {
    if [ "$status" -ne 2 ]; then
        echo "expected exit status 2, got $status" >&2
        cat "$err" >&2
        exit 1
    fi
    if [ -s "$out" ]; then
        echo "expected nothing on standard output" >&2
        exit 1
    fi
    for text in "$@"; do
        if ! grep -qF -- "$text" "$err"; then
            echo "expected the message to contain \"$text\", got:" >&2
            cat "$err" >&2
            exit 1
        fi
    done
}

case $case in
pipe_without_writer_text | pipe_without_writer_answers)
    mkfifo "$dir/pipe" || exit 1
    # timeout ends a driver that blocks on the pipe (status 124), so the fault shows as a failure
    if [ "$case" = pipe_without_writer_text ]; then
        timeout 20 "$replay" "$dir/pipe" >"$out" 2>"$err"
    else
        timeout 20 "$replay" "$data/der_hund.txt" "$dir/pipe" >"$out" 2>"$err"
    fi
    status=$?
    expect_refusal "analysis_replay: cannot read $dir/pipe"
    ;;
pipe_with_writer)
    mkfifo "$dir/pipe" || exit 1
    cat "$data/der_hund.txt" >"$dir/pipe" &
    timeout 20 "$replay" "$dir/pipe" >"$out" 2>"$err"
    status=$?
    wait
    if [ "$status" -ne 0 ]; then
        echo "expected exit status 0, got $status" >&2
        cat "$err" >&2
        exit 1
    fi
    diff -u "$data/der_hund.expected" "$out"
    ;;
full_output)
    "$replay" "$data/der_hund.txt" >/dev/full 2>"$err"
    status=$?
    expect_refusal "analysis_replay: cannot write the output"
    ;;
unreadable_text)
    if [ "$(id -u)" -eq 0 ]; then
        echo "skipped: root reads every file"
        exit 77
    fi
    cp "$data/der_hund.txt" "$dir/locked.txt" && chmod 000 "$dir/locked.txt" || exit 1
    "$replay" "$dir/locked.txt" >"$out" 2>"$err"
    status=$?
    expect_refusal "cannot read $dir/locked.txt: permission denied"
    ;;
lexicon_carry_over)
    "$replay" --save-lexicon "$dir/first.tsv" "$data/lexicon_first.txt" "$data/lexicon_first.answers" >"$out" &&
        diff -u "$data/lexicon_first.expected" "$out" && diff -u "$data/lexicon_first.tsv" "$dir/first.tsv" &&
        "$replay" --lexicon "$dir/first.tsv" "$data/lexicon_second.txt" >"$out" &&
        diff -u "$data/lexicon_second.expected" "$out"
    ;;
lexicon_read_only | lexicon_refused_keeps_file)
    printf 'kept\n' >"$dir/target.tsv"
    if [ "$case" = lexicon_read_only ]; then
        chmod 444 "$dir/target.tsv"
        "$replay" --save-lexicon "$dir/target.tsv" "$data/der_hund.txt" >"$out" 2>"$err"
        status=$?
        expect_refusal "cannot save $dir/target.tsv: it is read-only"
    else
        "$replay" --lexicon "$data/bad_lexicon_class.tsv" --save-lexicon "$dir/target.tsv" "$data/der_hund.txt" \
            >"$out" 2>"$err"
        status=$?
        expect_refusal "Zeile 3: unbekannte Wortart"
    fi
    if [ "$(cat "$dir/target.tsv")" != kept ] || ls "$dir" | grep -q '^target.tsv.'; then
        echo "the file was changed, or a temporary file was left behind" >&2
        exit 1
    fi
    ;;
lexicon_through_a_symbolic_link)
    printf 'old\n' >"$dir/target.tsv" && ln -s target.tsv "$dir/link.tsv" || exit 1
    "$replay" --save-lexicon "$dir/link.tsv" "$data/der_hund.txt" >"$out" 2>"$err" || { cat "$err" >&2; exit 1; }
    if [ ! -L "$dir/link.tsv" ] || ! grep -q '^Wort' "$dir/target.tsv"; then
        echo "the link was replaced, or its target not written" >&2
        exit 1
    fi
    ;;
lexicon_onto_a_pipe)
    mkfifo "$dir/pipe.tsv" || exit 1
    timeout 20 "$replay" --save-lexicon "$dir/pipe.tsv" "$data/der_hund.txt" >"$out" 2>"$err"
    status=$?
    expect_refusal "cannot save $dir/pipe.tsv: it is not a regular file"
    if [ ! -p "$dir/pipe.tsv" ] || [ "$(ls "$dir" | wc -l)" -ne 3 ]; then
        echo "the pipe was replaced, or a file was left beside it" >&2
        exit 1
    fi
    ;;
lexicon_reproduces)
    shipped=$data/../../res/lexicon/grundwortschatz.tsv
    for layers in "" "--shipped $shipped"; do
        # shellcheck disable=SC2086 # the options are meant to split
        "$replay" $layers --save-lexicon "$dir/saved.tsv" "$data/contexts.txt" "$data/contexts.answers" >"$out" &&
            grep '^row' "$out" >"$dir/first" &&
            "$replay" $layers --lexicon "$dir/saved.tsv" "$data/contexts.txt" </dev/null >"$out" || exit 1
        if grep -q '^ask' "$out" || ! grep '^row' "$out" | diff -u "$dir/first" -; then
            echo "analysing again with \"$layers\" asked, or gave other rows" >&2
            exit 1
        fi
        if [ -n "$layers" ] && grep -q "^mit	" "$dir/saved.tsv"; then
            echo "the shipped lexicon was copied into the saved one" >&2
            exit 1
        fi
    done
    ;;
lexicon_killed_while_saving)
    # A text of many distinct words, whose output is far larger than a pipe holds; the reader takes one byte and
    # goes, so the run dies of SIGPIPE while it writes its output, after it began to save.
    mkdir "$dir/save" && mkfifo "$dir/pipe" || exit 1
    awk 'BEGIN { for (i = 0; i < 20000; ++i) { w = ""; n = i; do { w = w sprintf("%c", 97 + n % 26); n = int(n / 26) } while (n > 0); print "x" w } }' >"$dir/many.txt"
    timeout 60 "$replay" --save-lexicon "$dir/save/lexicon.tsv" "$dir/many.txt" >"$dir/pipe" 2>"$err" &
    head -c 1 "$dir/pipe" >/dev/null
    wait $!
    status=$?
    if [ "$status" -eq 0 ] || [ "$status" -eq 124 ]; then
        echo "expected the run to be killed by SIGPIPE, got exit status $status" >&2
        exit 1
    fi
    if [ -n "$(ls -A "$dir/save")" ]; then
        echo "left behind: $(ls -A "$dir/save")" >&2
        exit 1
    fi
    ;;
*)
    echo "unknown case $case" >&2
    exit 1
    ;;
esac
