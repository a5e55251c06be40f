#!/usr/bin/env python3
"""Repeatable runs and replays, headless: plays level 1 to the win while recording it, replays the
recording (its final state hash must match), plays the recorded lines three times more with the
same seed (the same hash each time), and checks that a recording whose seed was changed is caught.

usage: replay_smoke.py PACKWISE WORK_DIR
"""
import json
import os
import shutil
import subprocess
import sys

from console_game import Game, play_level

SEED = "20261223"


def play_level_1(g):
    g.do("ready")
    return play_level(g)


def run(exe, args):
    return subprocess.run([exe] + args, capture_output=True, text=True, timeout=600)


def main():
    exe, work = sys.argv[1], sys.argv[2]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(os.path.join(work, "data"))
    recording = os.path.join(work, "level1.replay")

    g = Game(exe, ["--headless", "--seed", SEED, "--data-dir", os.path.join(work, "data"), "--record", recording],
             "replay")
    final = play_level_1(g)
    recorded_hash = g.do("hash")["hash"]
    g.close()
    if final["levelNum"] != 2:
        sys.exit(f"replay: level 1 was not won while recording ({final['completed']} of {final['total']} placed)")

    r = run(exe, ["--replay", recording])
    if r.returncode != 0 or "as recorded" not in r.stdout:
        sys.exit(f"replay: the recording did not replay to its hash (exit {r.returncode}): {r.stdout}{r.stderr}")

    # The same lines, fed as a plain seeded session three times: the same hash each time.
    lines = [json.loads(l) for l in open(recording)][1:]
    script = "".join(e["line"] + "\n" for e in lines if "line" in e and e["line"] != "quit") + "hash\nquit\n"
    hashes = []
    for i in range(3):
        data = os.path.join(work, f"data{i}")
        os.makedirs(data)
        p = subprocess.run([exe, "--headless", "--seed", SEED, "--data-dir", data], input=script,
                           capture_output=True, text=True, timeout=600)
        answers = [json.loads(l) for l in p.stdout.splitlines() if l.startswith("{")]
        hashes.append(answers[-2].get("hash"))
        print(f"replay: seeded run {i + 1}: state hash {hashes[-1]}")
    if len(set(hashes)) != 1 or hashes[0] is None:
        sys.exit(f"replay: three runs with seed {SEED} ended on different states: {hashes}")
    if hashes[0] != recorded_hash:
        sys.exit(f"replay: the seeded runs end on {hashes[0]}, the recording on {recorded_hash}")

    # A recording that no longer matches the game is caught, not passed.
    text = open(recording).read().replace(f'"seed":{SEED}', '"seed":1', 1)
    tampered = os.path.join(work, "tampered.replay")
    open(tampered, "w").write(text)
    r = run(exe, ["--replay", tampered])
    if r.returncode != 1:
        sys.exit(f"replay: a recording with another seed replayed as if it matched: {r.stdout}")
    print(f"replay: level 1 recorded, replayed and repeated three times with state hash {recorded_hash}")


if __name__ == "__main__":
    main()
