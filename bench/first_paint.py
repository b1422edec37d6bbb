#!/usr/bin/env python3
# Times start-up to the first paint of two programs on the same X display, run by turns: each
# run starts the command and waits for the line its first paint writes on standard error, then
# reads the peak resident set size and ends the process.
# Usage: first_paint.py <runs> <name> <marker> <folder> <command...> -- <name> <marker> ...
import os
import statistics
import subprocess
import sys
import time


def one_run(marker, folder, command):
    start = time.perf_counter()
    process = subprocess.Popen(command, cwd=folder, stderr=subprocess.PIPE,
                               stdout=subprocess.DEVNULL)
    for line in process.stderr:
        if marker in line.decode(errors="replace"):
            break
    elapsed = (time.perf_counter() - start) * 1000
    peak = 0
    with open("/proc/%d/status" % process.pid) as status:
        for field in status:
            if field.startswith("VmHWM:"):
                peak = int(field.split()[1]) / 1024
    process.kill()
    process.wait()
    return elapsed, peak


def main():
    runs = int(sys.argv[1])
    programs = []
    for program in " ".join(sys.argv[2:]).split(" -- "):
        name, marker, folder, *command = program.split(" ")
        programs.append((name, marker, folder, command))
    times = {p[0]: [] for p in programs}
    peaks = {p[0]: [] for p in programs}
    for _ in range(runs + 1):  # the first round warms the caches and is left out
        for name, marker, folder, command in programs:
            elapsed, peak = one_run(marker, folder, command)
            times[name].append(elapsed)
            peaks[name].append(peak)
    for name, *_ in programs:
        t = times[name][1:]
        print("%-28s %8.1f ms  sd %5.1f  peak RSS %6.1f MB" %
              (name, statistics.mean(t), statistics.stdev(t), max(peaks[name][1:])))


main()
