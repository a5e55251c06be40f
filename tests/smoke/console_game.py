"""The game driven through its automation console, shared by the smoke scripts."""
import json
import subprocess
import sys


class Game:
    """One game process; `do` sends a command and returns its answer, leaving on any failure."""

    def __init__(self, exe, args, who):
        self.who = who
        self.p = subprocess.Popen([exe] + args, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

    def do(self, command):
        self.p.stdin.write(command + "\n")
        self.p.stdin.flush()
        line = self.p.stdout.readline()
        if not line:
            sys.exit(f"{self.who}: the game closed on '{command}'")
        answer = json.loads(line)
        if not answer.get("ok"):
            sys.exit(f"{self.who}: '{command}' failed: {answer.get('error')}")
        return answer

    def close(self):
        self.do("quit")
        self.p.wait(timeout=60)


def play_level(g):
    """Taps as a player would: the door, each box, each basket, its columns, until the level is won.
    Starts from a ready stage; returns the state after the win sequence."""
    g.do("tap door")
    g.do("wait 0.5")
    state = g.do("state")
    for box in range(len(state["boxes"])):
        state = g.do("state")
        if state["state"] != "Gaming":
            break
        if state["activeBox"] != box:
            if state["activeBox"] is not None:
                g.do("tap background")
                g.do("wait 1")
            g.do(f"tap box:{box}")
            g.do("wait 1")
        sx, sy, _ = state["boxes"][box]["size"]
        for basket in range(len(state["baskets"])):
            if g.do("state")["baskets"][basket]["active"] == 0:
                continue
            g.do(f"tap basket:{basket}")
            for x in range(sx):
                for y in range(sy):
                    s = g.do("state")
                    if s["state"] != "Gaming" or s["baskets"][basket]["active"] == 0:
                        break
                    g.do(f"tap cell:{box}:{x}:{y}")
                    g.do("wait 0.45")  # no ghost this soon after a placement
    g.do("wait 8")
    return g.do("state")
