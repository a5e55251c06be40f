#!/usr/bin/env python3
"""The designer's report in a real browser: writes the report of a few shipped levels (in an
offscreen window), checks that the page is self-contained (no script, nothing fetched), then loads
it in headless Chromium: the page must load without a console message (a refused resource or a
broken image shows as one) and its plot must hold a point per level, its table a row and a
thumbnail per level.

usage: level_report.py PACKWISE OUT_DIR   (SDL_VIDEODRIVER=offscreen)
Chromium is found on PATH (chromium, chromium-browser) or in $CHROMIUM. Without it the test is
skipped (exit 77), except under CI, where scripts/setup installs it and its absence is a failure.
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

LEVELS = [1, 17, 40, 150, 299]  # the first, the designers' three layers, generated ones


def chromium():
    for name in [os.environ.get("CHROMIUM", ""), "chromium", "chromium-browser"]:
        path = shutil.which(name) if name else None
        if path:
            return path
    return None


def main():
    exe, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    assets = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
    with open(os.path.join(assets, "levels.json")) as f:
        shipped = json.load(f)
    shipped["levels"] = [shipped["levels"][n - 1] for n in LEVELS]
    levels = os.path.join(out, "sample-levels.json")
    with open(levels, "w") as f:
        json.dump(shipped, f)
    page = os.path.join(out, "report.html")
    if os.path.exists(page):
        os.remove(page)
    with tempfile.TemporaryDirectory() as data:
        run = subprocess.run([exe, "--level-report", page, "--levels", levels, "--data-dir", data],
                             capture_output=True, text=True, timeout=300)
    if run.returncode != 0:
        sys.exit(f"level report: exit {run.returncode}: {run.stderr}")
    html = open(page, encoding="utf-8").read()
    for what, pattern in [("a script", r"<script"), ("a link", r"\shref="),
                          ("a fetched resource", r"\ssrc=\"(?!data:)"), ("a stylesheet import", r"@import")]:
        if re.search(pattern, html):
            sys.exit(f"level report: the page is not self-contained: it holds {what}")

    browser = chromium()
    if not browser:
        if os.environ.get("CI"):
            sys.exit("level report: chromium is not installed (scripts/setup test installs it)")
        print("level report: no chromium on PATH; skipped")
        sys.exit(77)
    with tempfile.TemporaryDirectory() as profile:
        flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 f"--user-data-dir={profile}", "--enable-logging=stderr", "--v=0"]
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            flags.append("--no-sandbox")  # Chromium refuses to start as root without it
        load = subprocess.run([browser, *flags, "--dump-dom", "file://" + os.path.abspath(page)],
                              capture_output=True, text=True, timeout=120)
    if load.returncode != 0:
        sys.exit(f"level report: chromium exit {load.returncode}: {load.stderr[-2000:]}")
    console = [line for line in load.stderr.splitlines() if "CONSOLE" in line or "Refused to" in line]
    if console:
        sys.exit("level report: the page logged to the console:\n" + "\n".join(console))
    dom = load.stdout
    points = re.findall(r'<circle class="pt[^"]*"[^>]*data-level="(\d+)"', dom)
    if [int(p) for p in points] != list(range(1, len(LEVELS) + 1)):
        sys.exit(f"level report: the plot has points {points}, not one per level of {len(LEVELS)}")
    rows = re.findall(r'<tr id="level-(\d+)">', dom)
    thumbs = re.findall(r'<img alt="level \d+ at its start" src="data:image/png;base64,', dom)
    if len(rows) != len(LEVELS) or len(thumbs) != len(LEVELS):
        sys.exit(f"level report: {len(rows)} table rows and {len(thumbs)} thumbnails for {len(LEVELS)} levels")
    print(f"level report: {page} loads in {os.path.basename(browser)}: {len(points)} points, "
          f"{len(rows)} rows, {len(thumbs)} thumbnails, no console message")


if __name__ == "__main__":
    main()
