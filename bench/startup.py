#!/usr/bin/env python3
"""Start-up benchmark: the program beside a bare Qt window on a private Xvfb display.

For each run it starts one executable and measures
  - the time from exec to the first map of its top-level window: the script holds an X
    connection of its own (the X11 protocol spoken over the display's Unix socket, with
    the standard library only) that selects SubstructureNotify on the root window, takes
    time.monotonic_ns() just before starting the process and again when the MapNotify
    event arrives; the resolution is well under a millisecond;
  - its resident memory, VmRSS from /proc/PID/status, read --settle seconds after the map
    (the window shown and painted),
then ends the process. The program (main/apparent-dip) and the baseline (bench's
startup_baseline: a 453 x 223 window with one QLabel in Form1's font, nothing else) run
alternately, in alternating order, after warm-up runs that are not counted. It prints the
medians and the ratios program/baseline; the goals are both ratios at most 1.2.

Usage: bench/startup.py [--build-dir DIR] [--runs N] [--no-build] [--json FILE]
                        [--program EXE] [--baseline EXE]
Needs Xvfb (Debian's xvfb); `make bench-startup` installs it and runs this script.
"""
import argparse
import json
import os
import select
import shutil
import signal
import socket
import statistics
import struct
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MAP_NOTIFY = 19
SUBSTRUCTURE_NOTIFY_MASK = 0x00080000
CW_EVENT_MASK = 0x00000800


def build(build_dir):
    subprocess.run(["cmake", "-S", ROOT, "-B", build_dir, "-DCMAKE_BUILD_TYPE=Release",
                    "-DAPPARENT_DIP_BUILD_BENCH=ON", "-DAPPARENT_DIP_BUILD_TESTS=OFF"],
                   check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", build_dir, "-j", str(os.cpu_count() or 2),
                    "--target", "apparent-dip", "startup_baseline"], check=True)


def start_xvfb():
    """Starts Xvfb on a free display number of its own choosing; returns (process, n)."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24",
                             "-nolisten", "tcp"], pass_fds=(write_end,),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    deadline = time.monotonic() + 20
    while not number.endswith(b"\n"):
        ready, _, _ = select.select([read_end], [], [], max(0.0, deadline - time.monotonic()))
        chunk = os.read(read_end, 16) if ready else b""
        if not chunk:
            xvfb.kill()
            sys.exit("Xvfb did not start")
        number += chunk
    os.close(read_end)
    return xvfb, int(number)


class XConnection:
    """Just enough of the X11 protocol to watch the root window for MapNotify."""

    def __init__(self, display):
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.connect(f"/tmp/.X11-unix/X{display}")
        # Connection setup, little-endian, protocol 11.0, no authorisation.
        self.sock.sendall(struct.pack("<BxHHHHxx", 0x6C, 11, 0, 0, 0))
        head = self._read(8)
        if head[0] != 1:
            raise RuntimeError("X server refused the connection")
        extra = self._read(struct.unpack_from("<H", head, 6)[0] * 4)
        vendor_length = struct.unpack_from("<H", extra, 16)[0]
        formats = extra[21]
        screens_at = 32 + (vendor_length + 3) // 4 * 4 + 8 * formats
        self.root = struct.unpack_from("<I", extra, screens_at)[0]
        # ChangeWindowAttributes(root, event-mask = SubstructureNotify), then a round trip
        # (GetInputFocus) so that the selection is in force before anything starts.
        self.sock.sendall(struct.pack("<BxHIII", 2, 4, self.root, CW_EVENT_MASK,
                                      SUBSTRUCTURE_NOTIFY_MASK))
        self.sock.sendall(struct.pack("<BxH", 43, 1))
        while self._read(32)[0] != 1:
            pass

    def _read(self, size):
        data = b""
        while len(data) < size:
            chunk = self.sock.recv(size - len(data))
            if not chunk:
                raise RuntimeError("X connection closed")
            data += chunk
        return data

    def drain(self):
        """Drops the events that are already waiting."""
        while select.select([self.sock], [], [], 0)[0]:
            self._read(32)

    def wait_for_map(self, timeout):
        """Monotonic time in ns at which a top-level (not override-redirect) window was
        mapped, or None after timeout seconds."""
        deadline = time.monotonic() + timeout
        while True:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.sock], [], [], left)[0]:
                return None
            event = self._read(32)
            now = time.monotonic_ns()
            if event[0] & 0x7F == MAP_NOTIFY and event[12] == 0:
                return now


def vm_rss_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise RuntimeError("no VmRSS")


def measure(connection, executable, env, settle):
    connection.drain()
    start = time.monotonic_ns()
    process = subprocess.Popen([executable], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        mapped = connection.wait_for_map(timeout=30)
        if mapped is None:
            raise RuntimeError(f"{executable} showed no window")
        time.sleep(settle)
        if process.poll() is not None:
            raise RuntimeError(f"{executable} ended early")
        rss = vm_rss_kib(process.pid)
    finally:
        process.send_signal(signal.SIGTERM)
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
    return (mapped - start) / 1e6, rss


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build-dir", default=os.path.join(ROOT, "build-bench"))
    parser.add_argument("--runs", type=int, default=20, help="counted runs of each (default 20)")
    parser.add_argument("--warmup", type=int, default=3, help="uncounted runs of each first")
    parser.add_argument("--settle", type=float, default=0.5,
                        help="seconds after the map at which VmRSS is read")
    parser.add_argument("--no-build", action="store_true", help="use the executables as built")
    parser.add_argument("--program", help="measure this executable instead of the build's")
    parser.add_argument("--baseline", help="take this executable as the baseline")
    parser.add_argument("--json", help="also write the figures to this file")
    args = parser.parse_args()

    if not shutil.which("Xvfb"):
        sys.exit("Xvfb is missing: `make bench-startup` installs Debian's xvfb")
    if not args.no_build:
        build(args.build_dir)
    executables = {
        "program": args.program or os.path.join(args.build_dir, "main", "apparent-dip"),
        "baseline": args.baseline or os.path.join(args.build_dir, "bench", "startup_baseline"),
    }
    for path in executables.values():
        if not os.access(path, os.X_OK):
            sys.exit(f"{path} is not built")

    xvfb, display = start_xvfb()
    runtime_dir = tempfile.mkdtemp(prefix="startup-bench-")
    os.chmod(runtime_dir, 0o700)
    env = {k: v for k, v in os.environ.items()
           if k not in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "QT_SCALE_FACTOR")}
    env.update(DISPLAY=f":{display}", XDG_RUNTIME_DIR=runtime_dir)
    env.setdefault("LANG", "C.UTF-8")
    results = {name: {"ms": [], "kib": []} for name in executables}
    try:
        connection = XConnection(display)
        order = list(executables)
        for run in range(args.warmup + args.runs):
            for name in (order if run % 2 == 0 else order[::-1]):
                ms, kib = measure(connection, executables[name], env, args.settle)
                if run >= args.warmup:
                    results[name]["ms"].append(ms)
                    results[name]["kib"].append(kib)
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(runtime_dir, ignore_errors=True)

    summary = {name: {"median_ms": statistics.median(r["ms"]),
                      "median_rss_kib": statistics.median(r["kib"]),
                      "min_ms": min(r["ms"]), "max_ms": max(r["ms"]), "runs": len(r["ms"])}
               for name, r in results.items()}
    program, baseline = summary["program"], summary["baseline"]
    summary["ratio_time"] = program["median_ms"] / baseline["median_ms"]
    summary["ratio_rss"] = program["median_rss_kib"] / baseline["median_rss_kib"]
    summary["ratio_min_time"] = program["min_ms"] / baseline["min_ms"]
    summary["cores"] = os.cpu_count()

    print(f"{args.runs} alternating runs of each on Xvfb :{display} "
          f"(after {args.warmup} warm-up runs), VmRSS {args.settle} s after the map")
    print(f"{'':10}{'exec to map, median':>22}{'(min - max)':>20}{'VmRSS, median':>16}")
    for name in executables:
        s = summary[name]
        print(f"{name:10}{s['median_ms']:19.1f} ms{s['min_ms']:10.1f} - {s['max_ms']:.1f} ms"
              f"{s['median_rss_kib'] / 1024:13.1f} MiB")
    for key, label in (("ratio_time", "time"), ("ratio_rss", "memory")):
        verdict = "met" if summary[key] <= 1.2 else "NOT met"
        print(f"ratio program/baseline, {label}: {summary[key]:.2f} (goal <= 1.2: {verdict})")
    print(f"ratio of the fastest runs, time: {summary['ratio_min_time']:.2f} "
          "(less disturbed by other work on the machine)")
    if args.json:
        with open(args.json, "w") as out:
            json.dump({"summary": summary, "runs": results}, out, indent=2)


if __name__ == "__main__":
    main()
