#!/usr/bin/env python3
"""Writes a text of random lower-case words of 5 to 12 letters, nearly all distinct, to measure what a
text without repeats costs: make-distinct-words.py MEGABYTES OUT_FILE [SEED]."""
import random
import sys


def main() -> None:
    if len(sys.argv) not in (3, 4):
        sys.exit("usage: make-distinct-words.py MEGABYTES OUT_FILE [SEED]")
    size = int(float(sys.argv[1]) * 1_000_000)
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) == 4 else 28)
    letters = "abcdefghijklmnopqrstuvwxyz"
    written = 0
    with open(sys.argv[2], "w", encoding="ascii", newline="\n") as out:
        while written < size:
            line = " ".join("".join(rng.choices(letters, k=rng.randint(5, 12))) for _ in range(12)) + "\n"
            out.write(line)
            written += len(line)


if __name__ == "__main__":
    main()
