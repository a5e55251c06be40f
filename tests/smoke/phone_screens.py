#!/usr/bin/env python3
"""Phone screens: the game in a real (offscreen) window at four phone and tablet sizes, on the first
level and on the widest one, with a box open, a basket picked and a good placed. Writes one PNG per
size and level to look at, checks that each is drawn at its size and not blank, and that the whole
healthy run printed nothing on standard error.

usage: phone_screens.py PACKWISE OUT_DIR   (SDL_VIDEODRIVER=offscreen, or under xvfb-run)
"""
import json
import os
from concurrent.futures import ThreadPoolExecutor
import subprocess
import sys
import tempfile

from window_smoke import distinct_colours, pixels

SIZES = ["720x1280", "1080x1920", "1080x2400", "1920x1080"]
LEVELS = [1, 28]  # one box and two baskets; four boxes on shelves and a row wider than the screen


def shoot(exe, size, out):
    shots = []
    with tempfile.TemporaryDirectory() as data, tempfile.TemporaryFile("w+") as err:
        p = subprocess.Popen([exe, "--console", "--size", size, "--data-dir", data],
                             stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=err, text=True)

        def do(command):
            p.stdin.write(command + "\n")
            p.stdin.flush()
            answer = json.loads(p.stdout.readline() or '{"ok":false,"error":"the game closed"}')
            if not answer.get("ok"):
                sys.exit(f"phone screens {size}: '{command}' failed: {answer.get('error')}")
            return answer

        for level in LEVELS:
            do(f"play {level}")
            do("tap door")
            do("wait 1")
            do("tap box:0")
            do("wait 1.3")
            baskets = len(do("state")["baskets"])
            do(f"tap basket:{baskets // 2}")  # the middle one is on screen at every size
            do("wait 0.5")
            do("tap cell:0:0:0")
            do("wait 1")
            shot = os.path.join(out, f"{size}-level{level}.png")
            do(f"screenshot {shot}")
            shots.append(shot)
        do("quit")
        p.wait(timeout=60)
        err.seek(0)
        printed = err.read()
    if printed.strip():
        sys.exit(f"phone screens {size}: a healthy run printed on standard error:\n{printed}")
    want = tuple(int(v) for v in size.split("x"))
    for shot in shots:
        w, h, _, _ = pixels(shot)
        if (w, h) != want:
            sys.exit(f"phone screens: {shot} is {w}x{h}, not {size}")
        if len(distinct_colours(shot)) < 8:
            sys.exit(f"phone screens: {shot} is blank")
    return shots


def main():
    exe, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    # Two windows at a time: CI machines may have two cores.
    with ThreadPoolExecutor(max_workers=2) as pool:
        shots = [s for done in pool.map(lambda size: shoot(exe, size, out), SIZES) for s in done]
    print("phone screens: wrote " + " ".join(shots))


if __name__ == "__main__":
    main()
