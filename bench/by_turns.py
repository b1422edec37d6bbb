#!/usr/bin/env python3
# Times commands side by side: each round runs every command once, in turn, so that a change in
# the machine's load falls on all of them alike. The output of each goes to a pipe that is read
# to its end (GNU grep stops at the first match when it writes to /dev/null); its exit status
# does not matter (grep -c exits 1 when it counts nothing). Prints one line per command: the
# median, the fastest and the slowest of its wall times in ms.
# Usage: by_turns.py <runs> <warm-up rounds> <command> [<command>...]
import shlex
import statistics
import subprocess
import sys
import time


def one_run(argv):
    start = time.perf_counter()
    process = subprocess.Popen(argv, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    process.stdout.read()
    process.wait()
    return (time.perf_counter() - start) * 1000


def main():
    runs, warmup = int(sys.argv[1]), int(sys.argv[2])
    commands = [shlex.split(c) for c in sys.argv[3:]]
    times = [[] for _ in commands]
    for round_ in range(warmup + runs):
        for k, argv in enumerate(commands):
            elapsed = one_run(argv)
            if round_ >= warmup:
                times[k].append(elapsed)
    for t in times:
        print("%.1f %.1f %.1f" % (statistics.median(t), min(t), max(t)))


main()
