#!/usr/bin/env python3
"""The level generator stopped by Ctrl-C: it exits 130 with the levels made so far written as a
valid list (the level checker proves every one), no half-written file beside it, and, its standard
error not being a terminal, no progress line: only the summary.

usage: generate_interrupt.py PACKWISE OUT_DIR
"""
import json
import os
import signal
import subprocess
import sys
import time


def main():
    exe, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    path = os.path.join(out, "interrupted.json")
    for stale in (path, path + ".part"):
        if os.path.exists(stale):
            os.remove(stale)
    # A slow machine (a sanitizer build, a loaded one) may make no level before the signal: then
    # nothing may be written, and the run is tried again with more time.
    for wait in [4, 15, 60]:
        p = subprocess.Popen([exe, "--generate-levels", "100000", "--seed", "3", "--difficulty", "30-40",
                              "--out", path], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        time.sleep(wait)
        p.send_signal(signal.SIGINT)
        stdout, stderr = p.communicate(timeout=300)
        if p.returncode != 1 or "before the first level" not in stderr:
            break
        if os.path.exists(path) or os.path.exists(path + ".part"):
            sys.exit("generate interrupt: a file was left although no level was made")
    if p.returncode != 130:
        sys.exit(f"generate interrupt: exit {p.returncode}, not 130: {stderr}")
    if os.path.exists(path + ".part"):
        sys.exit("generate interrupt: a half-written list was left beside the file")
    if "\r" in stderr or len(stderr.strip().splitlines()) != 1 or "interrupted: wrote" not in stderr:
        sys.exit(f"generate interrupt: standard error should hold the summary alone: {stderr!r}")
    with open(path) as f:
        made = len(json.load(f)["levels"])
    if made < 1:
        sys.exit("generate interrupt: no level written")
    check = subprocess.run([exe, "--check-levels", path], capture_output=True, text=True, timeout=300)
    if check.returncode != 0:
        sys.exit(f"generate interrupt: the list written fails the check: {check.stdout[-2000:]}")
    print(f"generate interrupt: {made} levels written and proven after Ctrl-C")


if __name__ == "__main__":
    main()
