#!/usr/bin/env python3
"""The kill campaign: the headless game SIGKILLed at random moments of play, purchases, event writes
and remote fetches, then started again and checked against what its console had acknowledged.

Each worker is one player's device: one data folder kept across all its runs, so every run starts
from what the kills before it left. A run starts the game (the remote configuration from a local
server that answers after a random pause, from a file, or the shipped one), does a few seeded moves
(play a level to its end, buy a skin for coins, send the app to the background and back) and asks
after each move for `prefs`, `events` and `ads state`: those answers are what was acknowledged. A
killer thread sends SIGKILL at a random moment; then the game is started again on the same folder
and, before a single frame runs, asked for its profile. Counted:

  writes lost      an acknowledged LevelNum, Coins, UnlockedSkin or CoinSkin that the restart does
                   not show (and a move in flight cannot explain), or a fetched remote document,
                   acknowledged as fetched, that the store no longer holds
  half purchases   coins paid without the skin, the skin without the coins, or a skin worn that
                   was never unlocked
  events lost      an event of the killed run listed by `events` that the queue no longer holds
  damaged stores   a restart that salvaged or moved aside a store

The run is seeded: the moves, the pauses and the kill times come from --seed (where the kill lands
still depends on the machine's speed). Exit 0 when every count is zero.

usage: kill_campaign.py PACKWISE WORK_DIR [--kills N] [--workers W] [--seed S]
"""
import argparse
import collections
import http.server
import json
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import threading
import time

PRICE = 5000  # the shop's random unlock for coins
CHECKED = ("LevelNum", "Coins", "UnlockedSkin", "CoinSkin")
DAMAGE_WORDS = ("salvag", "moved aside", "corrupt", "starts fresh")


class Died(Exception):
    """The game ended (killed) before it answered."""


class Game:
    def __init__(self, exe, args):
        self.p = subprocess.Popen([exe] + args, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                  stderr=subprocess.PIPE, text=True)
        self.err = []
        threading.Thread(target=lambda: self.err.extend(self.p.stderr), daemon=True).start()

    def do(self, command):
        try:
            self.p.stdin.write(command + "\n")
            self.p.stdin.flush()
        except (BrokenPipeError, OSError):
            raise Died()
        line = self.p.stdout.readline()
        if not line:
            raise Died()
        return json.loads(line)

    def finish(self):
        try:
            self.do("quit")
        except Died:
            pass
        self.p.wait(timeout=60)


class RemoteServer:
    """Serves the remote document on 127.0.0.1, marked with the run that asks (its URL's query) and
    answered after the pause that URL names."""

    def __init__(self, body):
        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                query = self.path.partition("?")[2].split("&")
                marker, pause = query[0], float(query[1]) if len(query) > 1 else 0.0
                time.sleep(pause)
                data = json.dumps(dict(body, kill_campaign=marker)).encode()
                try:
                    self.send_response(200)
                    self.send_header("Content-Type", "application/json")
                    self.send_header("Content-Length", str(len(data)))
                    self.end_headers()
                    self.wfile.write(data)
                except OSError:
                    pass

            def log_message(self, *args):
                pass

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.httpd.daemon_threads = True
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def url(self, marker, pause):
        return f"http://127.0.0.1:{self.httpd.server_port}/rc.json?{marker}&{pause}"


def kept_marker(data):
    """The marker of the fetched document the remote store keeps, or None."""
    path = os.path.join(data, "remote_config.db")
    if not os.path.exists(path):
        return None
    db = sqlite3.connect(f"file:{path}?mode=ro", uri=True)
    try:
        row = db.execute("SELECT value FROM prefs WHERE key = 'fetched'").fetchone()
    except sqlite3.Error:
        return None
    finally:
        db.close()
    return json.loads(row[0]).get("kill_campaign") if row else None


def set_prefs(data, values):
    """Sets profile entries while no game runs (a rich player, skins taken back to keep buying)."""
    db = sqlite3.connect(os.path.join(data, "prefs.db"))
    with db:
        for k, v in values.items():
            db.execute("INSERT OR REPLACE INTO prefs (key, value) VALUES (?, ?)", (k, v))
    db.close()


def skins(text):
    return set(t for t in str(text).split("|") if t != "")


# ---- moves ---------------------------------------------------------------------------------------

def move_play(g, rng):
    """Plays the current level as a player taps, then lets the win or failure run out."""
    s = g.do("state")
    if s.get("state") != "Gaming":
        g.do(f"play {s.get('levelNum', 1)}")
    g.do("tap door")
    g.do("wait 0.5")
    s = g.do("state")
    for box in range(len(s.get("boxes", []))):
        g.do(f"tap box:{box}")
        g.do("wait 1")
        sx, sy, _ = s["boxes"][box]["size"]
        for basket in range(len(s.get("baskets", []))):
            g.do(f"tap basket:{basket}")
            for x in range(sx):
                for y in range(sy):
                    if rng.random() < 0.3:
                        continue
                    g.do(f"tap cell:{box}:{x}:{y}")
                    g.do("wait 0.45")
    g.do(f"wait {rng.choice([1, 4, 8])}")
    s = g.do("state")
    if s.get("state") != "Gaming":
        g.do(f"play {s.get('levelNum', 1)}")
    return "play"


def move_buy(g, rng):
    """Opens the shop and buys a random skin for coins: the draw runs a few seconds before the purchase
    is written; small steps until it ends (the shop's touch mask goes), so that kills land all
    through it."""
    g.do("click BtnSkin")
    g.do("wait 0.5")
    g.do("click BtnCoinUnlock")
    for _ in range(40):
        g.do("wait 0.25")
        ui = g.do("ui ShopScreen").get("widgets", [])
        if not any(w["name"] == "TouchMask" for w in ui):
            break
    g.do("click BtnClose")
    g.do("wait 0.5")
    return "buy"


def move_background(g, rng):
    """The app leaves the foreground and comes back (events, the profile saved on pause)."""
    g.do("analytics background")
    g.do(f"wait {rng.choice([0.1, 1])}")
    g.do("analytics foreground")
    return "background"


MOVES = [move_play, move_play, move_buy, move_background]


# ---- one run ---------------------------------------------------------------------------------------

class Acked:
    """What the console acknowledged in one run."""

    def __init__(self):
        self.phase = "start"  # what the run was doing: the start or a move
        self.prefs = None  # the last `prefs` answer
        self.in_flight = []  # moves started since it
        self.events = set()  # (session, seq) listed by `events`
        self.fetched = None  # the marker of a fetch `ads state` reported done
        self.fetching = False  # `ads state` last said a fetch is under way


def acknowledge(g, acked, marker):
    p = g.do("prefs")
    if p.get("ok"):
        acked.prefs, acked.in_flight = p["prefs"], []
    ev = g.do("events")
    for e in ev.get("events", []):
        acked.events.add((e["session"], e["seq"]))
    a = g.do("ads state")
    fetch = a.get("remote", {}).get("lastFetch")
    if fetch == "success" and marker:
        acked.fetched = marker
    acked.fetching = fetch == "pending"


def one_run(exe, data, rng, server, remote_file, run_id, counts, log, span):
    source = rng.choice(["server", "server", "file", "shipped"])
    marker = None
    args = ["--headless", "--seed", str(rng.randrange(1 << 31)), "--data-dir", data]
    if source == "server":
        marker = run_id
        args += ["--remote-config", server.url(marker, rng.choice([0, 0.05, 0.2, 0.5]))]
    elif source == "file":
        args += ["--remote-config", remote_file]
    else:
        args += ["--remote-config", "shipped"]

    before_fetch = kept_marker(data)
    g = Game(exe, args)
    acked = Acked()
    moves_at = time.time()
    # A third of the kills within the start (and the fetch it begins), the rest within the moves, by
    # how long those took in the runs so far (`span`: the start's seconds, the moves').
    in_start = rng.random() < 0.34
    delay = rng.uniform(0, span[0] if in_start else span[1])
    timer = threading.Timer(delay, lambda: g.p.send_signal(signal.SIGKILL))
    started = time.time()
    if in_start:
        timer.start()
    try:
        acknowledge(g, acked, marker)
        g.do("ready")
        acknowledge(g, acked, marker)
        moves_at = time.time()
        if not in_start:
            timer.start()
        for _ in range(rng.randint(1, 5)):
            move = rng.choice(MOVES)
            acked.in_flight.append(move.__name__)
            acked.phase = move.__name__[5:]
            move(g, rng)
            acknowledge(g, acked, marker)
        timer.cancel()
        g.finish()
    except (Died, KeyError, TypeError, ValueError):
        pass
    timer.cancel()
    g.p.wait(timeout=60)
    killed = g.p.returncode == -signal.SIGKILL
    if not killed:
        span[0] = 0.8 * span[0] + 0.2 * (moves_at - started)
        span[1] = 0.8 * span[1] + 0.2 * (time.time() - moves_at)
    counts["kills"] += killed
    if killed:
        counts["in " + acked.phase] += 1
        counts["in a fetch"] += acked.fetching
    counts["runs"] += 1

    # The restart: nothing runs before these answers.
    r = Game(exe, ["--headless", "--seed", "1", "--data-dir", data, "--remote-config", "shipped"])
    try:
        now = r.do("prefs").get("prefs", {})
        session = r.do("analytics queue").get("session")
    finally:
        r.finish()
    damaged = [line.strip() for line in r.err if any(w in line for w in DAMAGE_WORDS)]
    if damaged:
        counts["damaged stores"] += 1
        log(f"{run_id}: the restart found damage: {damaged[0][:200]}")

    if acked.prefs is not None:
        check_profile(acked, now, run_id, counts, log)
    if acked.events:
        export = os.path.join(data, "..", os.path.basename(data) + "-events.jsonl")
        subprocess.run([exe, "--export-events", export, "--data-dir", data], capture_output=True, timeout=120)
        have = set()
        if os.path.exists(export):
            for line in open(export):
                if line.startswith("{"):
                    e = json.loads(line)
                    have.add((e.get("session"), e.get("seq")))
            os.remove(export)
        lost = [k for k in acked.events if k not in have and k[0] != session]
        if lost:
            counts["events lost"] += len(lost)
            log(f"{run_id}: {len(lost)} acknowledged events are not in the queue, e.g. {sorted(lost)[0]}")
    if acked.fetched:
        kept = kept_marker(data)
        if kept != acked.fetched:
            counts["writes lost"] += 1
            log(f"{run_id}: the fetch acknowledged as {acked.fetched} is gone; the store keeps {kept} "
                f"(before the run: {before_fetch})")
    return killed


def check_profile(acked, now, run_id, counts, log):
    was = acked.prefs
    if not all(k in was for k in CHECKED):
        return  # a fresh profile before the game wrote it: nothing acknowledged yet
    flight = set(acked.in_flight)
    paid = "move_buy" in flight
    played = "move_play" in flight

    old_skins, new_skins = skins(was.get("UnlockedSkin", "")), skins(now.get("UnlockedSkin", ""))
    gained = new_skins - old_skins
    coins_was, coins_now = was.get("Coins", 0), now.get("Coins", 0)
    if paid and (gained or coins_now != coins_was):
        # A purchase in flight: all of it or none of it.
        whole = (len(gained) == 1 and old_skins <= new_skins and now.get("CoinSkin") == int(next(iter(gained)))
                 and coins_now == coins_was - PRICE)
        if not whole:
            counts["half purchases"] += 1
            log(f"{run_id}: half purchase: coins {coins_was} -> {coins_now}, skins {sorted(old_skins)} -> "
                f"{sorted(new_skins)}, CoinSkin {was.get('CoinSkin')} -> {now.get('CoinSkin')}")
        return
    if str(now.get("CoinSkin")) not in new_skins:
        # A skin worn that was never unlocked: half of a purchase or of a skin reward.
        counts["half purchases"] += 1
        log(f"{run_id}: skin {now.get('CoinSkin')} is worn but not unlocked ({now.get('UnlockedSkin')})")
        return
    # A level played may end on the skin reward popup, whose taken skin is unlocked and worn at once.
    rewarded = played and len(gained) == 1 and now.get("CoinSkin") == int(next(iter(gained)))
    lost = []
    if not old_skins <= new_skins or (gained and not rewarded):
        lost.append(f"UnlockedSkin {was.get('UnlockedSkin')} -> {now.get('UnlockedSkin')}")
    if now.get("CoinSkin") != was.get("CoinSkin") and not rewarded:
        lost.append(f"CoinSkin {was.get('CoinSkin')} -> {now.get('CoinSkin')}")
    level_was, level_now = was.get("LevelNum", 1), now.get("LevelNum", 1)
    if not (level_now == level_was or (played and level_now == level_was + 1)):
        lost.append(f"LevelNum {level_was} -> {level_now}")
    if not (coins_now == coins_was or (played and coins_now > coins_was)):
        lost.append(f"Coins {coins_was} -> {coins_now}")
    if lost:
        counts["writes lost"] += 1
        log(f"{run_id}: acknowledged writes lost ({', '.join(lost)}; in flight: {sorted(flight) or 'nothing'})")


# ---- the campaign ----------------------------------------------------------------------------------

def worker(index, exe, work, seed, kills_wanted, server, remote_file, counts, lock, log):
    data = os.path.join(work, f"device{index}")
    os.makedirs(data, exist_ok=True)
    rng = random.Random(seed * 1000003 + index)
    n = 0
    span = [0.3, 1.0]  # seconds the start and the moves take unkilled, as seen so far
    while True:
        with lock:
            if counts["kills"] >= kills_wanted:
                return
        # A rich player, and skins taken back now and then so that there is always one to buy.
        if os.path.exists(os.path.join(data, "prefs.db")):
            extra = {"Coins": 100000} if rng.random() < 0.2 else {}
            if rng.random() < 0.1:
                extra.update({"UnlockedSkin": "0", "CoinSkin": 0})
            if extra:
                set_prefs(data, extra)
        local = collections.Counter()
        one_run(exe, data, rng, server, remote_file, f"w{index}r{n}", local, log, span)
        with lock:
            for k, v in local.items():
                counts[k] += v
        n += 1


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("packwise")
    ap.add_argument("work")
    ap.add_argument("--kills", type=int, default=1000)
    ap.add_argument("--workers", type=int, default=4)
    ap.add_argument("--seed", type=int, default=1)
    a = ap.parse_args()
    exe = os.path.abspath(a.packwise)
    shutil.rmtree(a.work, ignore_errors=True)
    os.makedirs(a.work)
    shipped = json.load(open(os.path.join(os.path.dirname(__file__), "..", "..", "assets", "remote_config.json")))
    remote_file = os.path.join(a.work, "remote.json")
    json.dump(dict(shipped, kill_campaign="file"), open(remote_file, "w"))
    server = RemoteServer(shipped)

    counts = collections.Counter()
    for k in ("runs", "kills", "writes lost", "half purchases", "events lost", "damaged stores"):
        counts[k] = 0
    lock = threading.Lock()
    findings = []

    def log(line):
        with lock:
            findings.append(line)
            print(line, flush=True)

    started = time.time()
    threads = [threading.Thread(target=worker, args=(i, exe, a.work, a.seed, a.kills, server, remote_file, counts,
                                                     lock, log)) for i in range(a.workers)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    bad = sum(counts[k] for k in ("writes lost", "half purchases", "events lost", "damaged stores"))
    where = ", ".join(f"{k[3:]} {v}" for k, v in sorted(counts.items()) if k.startswith("in "))
    print(f"kill campaign (seed {a.seed}, {a.workers} workers, {time.time() - started:.0f} s): "
          + ", ".join(f"{k} {v}" for k, v in counts.items() if not k.startswith("in "))
          + f"; kills landed in: {where}")
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()
