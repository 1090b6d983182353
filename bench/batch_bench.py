#!/usr/bin/python3
"""Batch benchmark: `apparent-dip batch` beside pandas + numpy doing the same job, and
`apparent-dip section` beside `batch` on a table of stations.

It writes a table of --rows rows (default a million; seeded, so the same table each time):
a site name, a dip direction and a dip in decimal degrees, and a note, every tenth one
quoted with a comma inside. Then, --runs times each, alternately:
  - the program: `apparent-dip batch --section 60 TABLE -o OUT`;
  - pandas: a fresh interpreter (/usr/bin/python3, Debian's python3-pandas and numpy)
    that reads the table with every cell as text (so each cell is written back as it
    came), computes the apparent dip with the program's formula and short pi, writes it in
    decimal degrees (15 significant digits) and as degrees, minutes and seconds, adds an
    empty error column, and writes the table.
For each run it takes the wall time (time.monotonic around the child) and the child's
peak resident memory (ru_maxrss from os.wait4). It prints the medians and minima, the
ratio pandas / program and the program's peak memory; the goals are a ratio of at least
5 and under 64 MiB. It also checks that both wrote the same results (the decimal values
to 1e-9 degrees, the DMS texts exactly).

Then the section run: a seeded table of --rows stations (name, easting, northing,
elevation, dip direction, dip) scattered over a 10 km square, and, --runs times each,
alternately:
  - batch: `apparent-dip batch --section 90 STATIONS -o OUT`;
  - section: `apparent-dip section --line 0,5000 4000,5000 10000,7000 --max-offset 20
    --ratio 2 STATIONS -o OUT --svg OUT.svg`, which projects every station and draws
    only those within 20 m of the line (about one in 180).
It prints the medians of wall and processor time, the ratios section / batch and section's
peak memory; the goals are within 2x of batch and under 64 MiB.

Usage: bench/batch_bench.py --program EXE [--rows N] [--runs N] [--json FILE] [--keep DIR]
`make bench-batch` builds the program and runs this script.
"""
import argparse
import csv
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

PANDAS_JOB = r'''
import sys
import numpy as np
import pandas as pd

PI = 3.14159265358979
table, out, section = sys.argv[1], sys.argv[2], float(sys.argv[3])
df = pd.read_csv(table, dtype=str, keep_default_na=False)
A = df["dip direction"].astype(float).to_numpy()
B = df["dip"].astype(float).to_numpy()
d = np.arctan(np.tan(B * PI / 180) * np.cos((A - section) * PI / 180) * 1.0) * 180 / PI
a = np.abs(d)
deg = np.trunc(a)
minutes = np.trunc((a - deg) * 60)
seconds = np.round(((a - deg) * 60 - minutes) * 60)
carry = seconds >= 60
seconds[carry] = 0
minutes[carry] += 1
carry = minutes >= 60
minutes[carry] = 0
deg[carry] += 1
text = lambda x: pd.Series(x.astype(np.int64)).astype(str)
sign = pd.Series(np.where((d < 0) & (deg + minutes + seconds > 0), "-", ""))
df["apparent dip"] = np.char.mod("%.15g", d)
df["apparent dip (DMS)"] = sign + text(deg) + "\u00b0" + text(minutes) + "'" + text(seconds) + '"'
df["error"] = ""
df.to_csv(out, index=False)
'''


def write_table(path, rows):
    import random
    rng = random.Random(20261213)
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write("site,dip direction,dip,note\n")
        for i in range(rows):
            note = '"bedding, weathered"' if i % 10 == 0 else "bedding"
            f.write(f"S{i:07d},{rng.uniform(0, 360):.1f},{rng.uniform(0, 89):.1f},{note}\n")


def write_stations(path, rows):
    import random
    rng = random.Random(20261214)
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write("station,easting,northing,elevation,dip direction,dip\n")
        for i in range(rows):
            f.write(f"S{i:07d},{rng.uniform(0, 10000):.2f},{rng.uniform(0, 10000):.2f},"
                    f"{rng.uniform(800, 1600):.1f},{rng.uniform(0, 360):.1f},{rng.uniform(0, 89):.1f}\n")


def timed(command):
    """Runs command; returns (seconds, peak resident memory in MiB, processor seconds)."""
    start = time.monotonic()
    process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    seconds = time.monotonic() - start
    code = os.waitstatus_to_exitcode(status)
    if code != 0:
        sys.exit(f"{command[0]} exited with {code}")
    return seconds, usage.ru_maxrss / 1024, usage.ru_utime + usage.ru_stime


def compare(ours, theirs, rows):
    """Counts the rows whose results differ between the two outputs."""
    decimal_off = dms_off = 0
    with open(ours, encoding="utf-8", newline="") as a, open(theirs, encoding="utf-8", newline="") as b:
        ra, rb = csv.reader(a), csv.reader(b)
        if next(ra) != next(rb):
            sys.exit("the two outputs have different headers")
        for x, y in zip(ra, rb):
            if x[:4] != y[:4]:
                sys.exit(f"the input cells differ: {x[:4]} {y[:4]}")
            decimal_off += abs(float(x[4]) - float(y[4])) > 1e-9
            dms_off += x[5] != y[5]
    return decimal_off, dms_off


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True, help="the apparent-dip executable")
    parser.add_argument("--rows", type=int, default=1_000_000)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--json", help="also write the figures to this file")
    parser.add_argument("--keep", help="work in this folder and keep the table and outputs")
    args = parser.parse_args()

    folder = args.keep or tempfile.mkdtemp(prefix="batch-bench-")
    os.makedirs(folder, exist_ok=True)
    table = os.path.join(folder, "table.csv")
    ours, theirs = os.path.join(folder, "program.csv"), os.path.join(folder, "pandas.csv")
    job = os.path.join(folder, "pandas_job.py")
    with open(job, "w") as f:
        f.write(PANDAS_JOB)
    write_table(table, args.rows)
    size = os.path.getsize(table) / 2**20
    print(f"table: {args.rows} rows, {size:.1f} MiB")

    program = [args.program, "batch", "--section", "60", table, "-o", ours]
    pandas = ["/usr/bin/python3", job, table, theirs, "60"]
    results = {"program": [], "pandas": []}
    for run in range(args.runs):
        for name, command in (("program", program), ("pandas", pandas))[:: 1 if run % 2 == 0 else -1]:
            results[name].append(timed(command))
    decimal_off, dms_off = compare(ours, theirs, args.rows)

    figures = {"rows": args.rows, "table_mib": round(size, 1)}
    for name, runs in results.items():
        times = [t for t, _, _ in runs]
        figures[name] = {"median_s": round(statistics.median(times), 3), "min_s": round(min(times), 3),
                         "peak_mib": round(max(m for _, m, _ in runs), 1)}
        print(f"{name:8} median {figures[name]['median_s']:7.3f} s  min {figures[name]['min_s']:7.3f} s"
              f"  peak memory {figures[name]['peak_mib']:7.1f} MiB")
    figures["ratio"] = round(figures["pandas"]["median_s"] / figures["program"]["median_s"], 1)
    figures["rows_differing"] = {"decimal": decimal_off, "dms": dms_off}
    print(f"pandas / program: {figures['ratio']}x (goal: at least 5x); program's peak memory "
          f"{figures['program']['peak_mib']} MiB (goal: under 64 MiB)")
    print(f"rows whose results differ: decimal {decimal_off}, DMS {dms_off}")

    stations = os.path.join(folder, "stations.csv")
    batch_out, section_out = os.path.join(folder, "stations-batch.csv"), os.path.join(folder, "stations-section.csv")
    picture = os.path.join(folder, "stations-section.svg")
    write_stations(stations, args.rows)
    size = os.path.getsize(stations) / 2**20
    print(f"stations: {args.rows} rows, {size:.1f} MiB")
    batch = [args.program, "batch", "--section", "90", stations, "-o", batch_out]
    section = [args.program, "section", "--line", "0,5000", "4000,5000", "10000,7000", "--max-offset", "20",
               "--ratio", "2", stations, "-o", section_out, "--svg", picture]
    results = {"batch": [], "section": []}
    for run in range(args.runs):
        for name, command in (("batch", batch), ("section", section))[:: 1 if run % 2 == 0 else -1]:
            results[name].append(timed(command))
    figures["section"] = {"stations": args.rows, "table_mib": round(size, 1),
                          "drawn": sum(1 for _ in open(picture, encoding="utf-8") if "<circle" in _)}
    for name, runs in results.items():
        times = [t for t, _, _ in runs]
        cpu = [c for _, _, c in runs]
        figures["section"][name] = {"median_s": round(statistics.median(times), 3), "min_s": round(min(times), 3),
                                    "median_cpu_s": round(statistics.median(cpu), 3),
                                    "peak_mib": round(max(m for _, m, _ in runs), 1)}
        print(f"{name:8} median {statistics.median(times):7.3f} s  min {min(times):7.3f} s"
              f"  processor {statistics.median(cpu):7.3f} s  peak memory {figures['section'][name]['peak_mib']:7.1f} MiB")
    section_figures = figures["section"]
    section_figures["ratio"] = round(section_figures["section"]["median_s"] / section_figures["batch"]["median_s"], 2)
    section_figures["cpu_ratio"] = round(
        section_figures["section"]["median_cpu_s"] / section_figures["batch"]["median_cpu_s"], 2)
    print(f"section / batch: {section_figures['ratio']}x wall, {section_figures['cpu_ratio']}x processor time "
          f"(goal: within 2x); section's peak memory "
          f"{section_figures['section']['peak_mib']} MiB (goal: under 64 MiB); "
          f"{section_figures['drawn']} stations drawn")

    if args.json:
        with open(args.json, "w") as f:
            json.dump(figures, f, indent=2)
    if not args.keep:
        for path in (table, ours, theirs, job, stations, batch_out, section_out, picture):
            os.remove(path)
        os.rmdir(folder)


if __name__ == "__main__":
    main()
