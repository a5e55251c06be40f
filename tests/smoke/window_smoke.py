#!/usr/bin/env python3
"""Window smoke test: plays level 1 to the win in a real window through the automation console and
checks that the screenshots before and after are not blank and differ.

usage: window_smoke.py PACKWISE OUT_DIR   (run under xvfb-run, or with SDL_VIDEODRIVER=offscreen)
"""
import os
import struct
import sys
import tempfile
import zlib

from console_game import Game, play_level


def pixels(path):
    """RGBA rows of an 8-bit RGB or RGBA PNG, using only the standard library."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is not a PNG"
    pos, idat, width, height, channels = 8, b"", 0, 0, 4
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), f"{path}: unexpected PNG format"
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, channels, rows


def distinct_colours(path):
    _, _, ch, rows = pixels(path)
    seen = set()
    for row in rows[::8]:
        for x in range(0, len(row), ch * 8):
            seen.add(row[x:x + 3])
    return seen


def main():
    exe, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    before, after = os.path.join(out, "before.png"), os.path.join(out, "after.png")
    with tempfile.TemporaryDirectory() as data:
        g = Game(exe, ["--console", "--data-dir", data], "smoke")
        g.do("ready")
        g.do(f"screenshot {before}")
        final = play_level(g)
        g.do(f"screenshot {after}")
        g.close()
    if final["levelNum"] != 2:
        sys.exit(f"smoke: level 1 was not won (state {final['state']}, {final['completed']} of {final['total']} placed)")
    a, b = distinct_colours(before), distinct_colours(after)
    if len(a) < 8 or len(b) < 8:
        sys.exit(f"smoke: a screenshot is blank ({len(a)} and {len(b)} colours)")
    if pixels(before)[3] == pixels(after)[3]:
        sys.exit("smoke: the screenshots before and after the win are the same")
    print(f"smoke: level 1 won in the window; {before} and {after} differ")


if __name__ == "__main__":
    main()
