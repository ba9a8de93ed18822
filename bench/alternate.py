#!/usr/bin/env python3
"""Whole-process timing of commands run in turn, so that a machine whose speed drifts treats them alike.

    bench/alternate.py ROUNDS 'COMMAND_A' 'COMMAND_B' ... 'BASELINE'

Runs every command twice unmeasured, then ROUNDS times in turn (A, B, ..., BASELINE, A, B, ...), its
standard input empty and its output thrown away, and prints for each its median wall time, the quartiles,
and the median of its per-round ratios to the last command (the baseline)."""
import shlex
import statistics
import subprocess
import sys
import time


def run(command):
    started = time.perf_counter()
    subprocess.run(shlex.split(command), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, check=False)
    return time.perf_counter() - started


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    rounds = int(sys.argv[1])
    commands = sys.argv[2:]
    for _ in range(2):
        for command in commands:
            run(command)
    times = [[] for _ in commands]
    for _ in range(rounds):
        for i, command in enumerate(commands):
            times[i].append(run(command))
    baseline = times[-1]
    for command, own in zip(commands, times):
        ratio = statistics.median(a / b for a, b in zip(own, baseline))
        q1, _, q3 = statistics.quantiles(own, n=4)
        print(f"{statistics.median(own) * 1000:8.1f} ms (quartiles {q1 * 1000:.1f}-{q3 * 1000:.1f})"
              f"  {ratio:.3f} x the last  | {command}")


if __name__ == "__main__":
    main()
