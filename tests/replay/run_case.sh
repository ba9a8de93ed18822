#!/bin/sh
# Runs the replay driver once and checks the outcome.
#
#   run_case.sh REPLAY EXPECTED [ARG...]
#
# EXPECTED is a file: the run must exit with 0 and write exactly that file to standard output.
# EXPECTED is --error: the run must exit with 2, write a message to standard error and nothing to
# standard output. EXPECTED is --error:TEXT: the same, and the message must contain TEXT.
set -u
replay=$1
expected=$2
shift 2

out=$(mktemp) || exit 1
err=$(mktemp) || exit 1
trap 'rm -f "$out" "$err"' EXIT

"$replay" "$@" >"$out" 2>"$err"
status=$?

case $expected in
--error:*) reason=${expected#--error:} expected=--error ;;
*) reason= ;;
esac

if [ "$expected" = --error ]; then
    if [ "$status" -ne 2 ]; then
        echo "expected exit status 2, got $status" >&2
        exit 1
    fi
    if [ -s "$out" ]; then
        echo "expected nothing on standard output, got:" >&2
        cat "$out" >&2
        exit 1
    fi
    if [ ! -s "$err" ]; then
        echo "expected a message on standard error, got none" >&2
        exit 1
    fi
    if [ -n "$reason" ] && ! grep -qF -- "$reason" "$err"; then
        echo "expected the message to contain \"$reason\", got:" >&2
        cat "$err" >&2
        exit 1
    fi
    exit 0
fi

if [ "$status" -ne 0 ]; then
    echo "expected exit status 0, got $status" >&2
    cat "$err" >&2
    exit 1
fi
diff -u "$expected" "$out"
