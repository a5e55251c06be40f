#!/usr/bin/env python3
"""The web build's wasm, headless under node, against the native binary: the same game, line for line.

  1. `--headless --autoplay 33 --seed 7` from a fresh profile: the same output.
  2. A seeded console session (the door, a box flown out, a basket picked, `hash` after each step):
     the same answers, state hashes included.
  3. Level 1 played to the win in a seeded session, its lines taken from the native run: the same
     answers (`state` after every move).
The hash is left out of 3: from the first placement on, the goods' poses differ in their last bits,
as the C libraries' float functions do (glibc natively, musl in wasm) and the physics carries on.
The placed goods' object ids in 3 are compared by their order of appearance: an id counts the objects
made before, and the wasm run has made 4 fewer by the first placement (the services' start-up
takes another path where there are no threads).

usage: node_test.py NATIVE_PACKWISE SITE_DIR   (prints `N passed, N failed`)
"""
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "smoke"))
from console_game import Game, play_level  # noqa: E402

SEED = "7"


def web_command(site):
    # Node 18+ has fetch(), which Emscripten 3.1.6's loader would use on a file path.
    return ["node", "--no-experimental-fetch", os.path.join(site, "index.js")]


def run(cmd, args, stdin=""):
    # The wasm's preloaded data is found beside its script from the current folder.
    cwd = os.path.dirname(cmd[-1]) if cmd[0] == "node" else None
    p = subprocess.run(cmd + args, input=stdin, capture_output=True, text=True, timeout=900, cwd=cwd)
    return p.returncode, p.stdout


class Recording(Game):
    """The native game, with every line sent kept for the wasm run."""

    def __init__(self, exe, args):
        super().__init__(exe, args, "node-test")
        self.lines = []

    def do(self, command):
        self.lines.append(command)
        return super().do(command)


def numbered_ids(answer):
    """The answers with each object id replaced by its order of first appearance."""
    seen = {}
    return answer[0], re.sub(r'"id":(\d+)', lambda m: '"id":#%d' % seen.setdefault(m.group(1), len(seen)), answer[1])


def same(name, native, web):
    if native == web:
        print(f"ok   {name}")
        return True
    n, w = native[1].splitlines(), web[1].splitlines()
    first = next((i for i in range(max(len(n), len(w))) if i >= len(n) or i >= len(w) or n[i] != w[i]), 0)
    print(f"FAIL {name}: exit {native[0]} natively, {web[0]} in wasm; first difference at line {first + 1}:")
    print(f"     native: {n[first] if first < len(n) else '(none)'}"[:300])
    print(f"     wasm:   {w[first] if first < len(w) else '(none)'}"[:300])
    return False


def main():
    native, site = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    web = web_command(site)
    results = []
    with tempfile.TemporaryDirectory() as tmp:
        # The wasm's folders are in its own memory file system: /tmp there is empty at every start.
        def args(*more, data):
            os.makedirs(os.path.join(tmp, data), exist_ok=True)
            return list(more), ["--data-dir", os.path.join(tmp, data)], ["--data-dir", "/tmp/" + data]

        # Seeded: the simulated ad networks take their seed from the clock otherwise, and about one
        # seed in fifteen plays a level differently, so two unseeded runs differed about once in a dozen.
        more, n_dir, w_dir = args("--headless", "--autoplay", "33", "--seed", SEED, data="autoplay")
        results.append(same("--autoplay 33", run([native], more + n_dir), run(web, more + w_dir)))

        session = "ready\nhash\ntap door\nwait 1\nhash\ntap box:0\nwait 1\nhash\ntap basket:0\nhash\nstate\nquit\n"
        more, n_dir, w_dir = args("--headless", "--seed", SEED, data="session")
        n, w = run([native], more + n_dir, session), run(web, more + w_dir, session)
        hashes = sum('"hash"' in line for line in n[1].splitlines())
        results.append(same(f"a seeded session's answers and its {hashes} state hashes", n, w))

        more, n_dir, _ = args("--headless", "--seed", SEED, data="level1-native")
        g = Recording(native, more + n_dir)
        g.do("ready")
        play_level(g)
        g.close()
        level = "".join(line + "\n" for line in g.lines)
        more, n_dir, w_dir = args("--headless", "--seed", SEED, data="level1")
        results.append(same(f"level 1 won in {len(g.lines)} lines", numbered_ids(run([native], more + n_dir, level)),
                            numbered_ids(run(web, more + w_dir, level))))
    passed = sum(results)
    print(f"{passed} passed, {len(results) - passed} failed")
    sys.exit(0 if passed == len(results) else 1)


if __name__ == "__main__":
    main()
