#!/usr/bin/python3
"""Plays the program as a class would, for hours: every window in turn,
answers right and wrong, drags, typing, drawing on the blackboard, command
words spoken into the virtual microphone, the music turned off and on.
Every minute it samples the program's resident memory, open file
descriptors, threads and X resources (xrestop); after the warm-up it prints
each one's growth per hour (least-squares slope over the samples).
The memory of a minute's sample swings by tens of MB with the window in
front, so at the start of every round, back at the main menu once the heap
has given its free pages back, it samples again (home.csv): the growth of
those samples compares like with like.

Run by run-soak.sh, which sets up the private servers, the store and the
microphone.
"""
import argparse
import os
import random
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "monkey"))
import play  # noqa: E402
from play import log  # noqa: E402

# The order of a morning: the main menu's activities, then the hub's.
ROUND = ["spelling1", "Frmfamiliar", "frmletpic", "pictoletter", "frmcommon", "frmkey", "frmtrace", "frmsentence",
         "Frmcatch", "Frmlisten", "frmhits", "frmsettings", "Frmteachers", "frmabout", "frmbrowser",
         "Frmmoreactivities", "frmstart"]
COMMANDS = ["painting", "symbol", "you", "bingo"]
FIELDS = ["rss_kb", "anon_kb", "fds", "threads", "x_pixmaps", "x_pixmap_kb", "x_windows", "x_gcs", "x_pictures", "x_total_kb"]


def x_resources(program):
    """The X resources of the program's connection (xrestop's client whose
    resource base holds the host window)."""
    try:
        ids = subprocess.run(["xdotool", "search", "--name", "^Zorbelle"], capture_output=True, text=True,
                             timeout=30).stdout.split()
        out = subprocess.run(["xrestop", "-b", "-m", "1"], capture_output=True, text=True, timeout=60).stdout
    except (OSError, subprocess.TimeoutExpired):
        return {}
    if not ids:
        return {}
    clients, cur = [], None
    for line in out.splitlines():
        if not line.startswith("\t"):
            cur = {}
            clients.append(cur)
            continue
        if cur is None or ":" not in line:
            continue
        k, v = line.strip().split(":", 1)
        v = v.strip().lstrip("~")
        try:
            cur[k.strip()] = int(v, 16) if v.startswith("0x") else int(v.split()[0])
        except (ValueError, IndexError):
            pass
    wid = int(ids[0])
    for c in clients:
        mask = c.get("res_mask", 0x1fffff)
        if "res_base" in c and (wid & ~mask) == c["res_base"]:
            return {"x_pixmaps": c.get("pixmaps"), "x_pixmap_kb": c.get("pixmap bytes", 0) // 1024,
                    "x_windows": c.get("windows"), "x_gcs": c.get("GCs"), "x_pictures": c.get("pictures"),
                    "x_total_kb": c.get("total bytes", 0) // 1024}
    return {}


def slope_per_hour(samples, field):
    pts = [(t, s[field]) for t, s in samples if s.get(field) is not None]
    if len(pts) < 3:
        return None
    n = len(pts)
    mt = sum(t for t, _ in pts) / n
    mv = sum(v for _, v in pts) / n
    den = sum((t - mt) ** 2 for t, _ in pts)
    if den == 0:
        return None
    return sum((t - mt) * (v - mv) for t, v in pts) / den * 3600


def floor_per_hour(samples, field, k=10):
    """Growth of the lowest values: the lowest of the last k samples against
    the lowest of the first k, per hour between their middles."""
    pts = [(t, s[field]) for t, s in samples if s.get(field) is not None]
    if len(pts) < 2 * k:
        k = len(pts) // 2
    if k < 2:
        return None
    head, tail = pts[:k], pts[-k:]
    hours = ((tail[0][0] + tail[-1][0]) - (head[0][0] + head[-1][0])) / 2 / 3600
    if hours <= 0:
        return None
    return (min(v for _, v in tail) - min(v for _, v in head)) / hours


class Sampler(threading.Thread):
    def __init__(self, program, path, every, warmup, quiet=None):
        super().__init__(daemon=True)
        self.program = program
        # Set while the listening window is not open: its recogniser holds
        # a few hundred MB while it is, which says nothing of growth, so
        # samples wait until it has gone (60 s at most).
        self.quiet = quiet
        self.path = path
        self.every = every
        self.warmup = warmup
        self.samples = []  # (seconds since the start of this pid, values)
        self.home_samples = []  # the same, at the main menu at a round's start
        self.home_path = os.path.join(os.path.dirname(path), "home.csv")
        self.pid = None
        self.t0 = None
        self.stop_at = None
        self.lock = threading.Lock()
        self.restarts = 0

    def sample(self, at_home=False):
        if self.quiet is not None:
            self.quiet.wait(60)
        if not self.program.running():
            return
        pid = self.program.pid
        now = time.time()
        with self.lock:
            if pid != self.pid:
                if self.pid is not None:
                    self.restarts += 1
                    log("the program started again: growth figures start afresh")
                self.pid, self.t0, self.samples, self.home_samples = pid, now, [], []
        values = {"rss_kb": self.program.rss_kb(), "anon_kb": self.program.proc_status("RssAnon"),
                  "fds": self.program.fds(), "threads": self.program.threads()}
        values.update(x_resources(self.program))
        t = now - self.t0
        with self.lock:
            (self.home_samples if at_home else self.samples).append((t, values))
        with open(self.home_path if at_home else self.path, "a") as f:
            f.write("%d,%d,%s\n" % (pid, t, ",".join(str(values.get(k, "")) for k in FIELDS)))

    def run(self):
        while True:
            self.sample()
            time.sleep(self.every)

    def growth(self):
        with self.lock:
            after = [(t, s) for t, s in self.samples if t >= self.warmup]
            span = (after[-1][0] - after[0][0]) if after else 0
            first = after[0][1] if after else {}
            last = after[-1][1] if after else {}
            home = [(t, s) for t, s in self.home_samples if t >= self.warmup]
            return span, len(after), first, last, {f: (slope_per_hour(after, f), floor_per_hour(after, f))
                                                     for f in FIELDS}, home

    def print_growth(self):
        span, n, first, last, g, home = self.growth()
        if n < 3:
            log("growth: not enough samples after the %d-minute warm-up yet" % (self.warmup // 60))
            return
        log("growth over %.0f minutes after the warm-up (%d samples, pid %s):" % (span / 60, n, self.pid))
        units = {"rss_kb": ("resident memory", 1 / 1024, "MB"), "anon_kb": ("of it anonymous", 1 / 1024, "MB"),
                 "fds": ("file descriptors", 1, ""),
                 "threads": ("threads", 1, ""), "x_pixmaps": ("X pixmaps", 1, ""),
                 "x_pixmap_kb": ("X pixmap memory", 1 / 1024, "MB"), "x_windows": ("X windows", 1, ""),
                 "x_gcs": ("X GCs", 1, ""), "x_pictures": ("X pictures", 1, ""),
                 "x_total_kb": ("X resources total", 1 / 1024, "MB")}
        print("  (slope: least squares over every sample; floor: lowest of the last ten samples against the lowest"
              " of the first ten, per hour between them: passing peaks such as the recogniser's set aside)")
        for f in FIELDS:
            slope, floor = g[f]
            if slope is None:
                continue
            name, scale, unit = units[f]
            print("  %-18s slope %9.2f %-2s/hour, floor %9.2f %-2s/hour  (%s -> %s)" % (
                name, slope * scale, unit, (floor or 0) * scale, unit, fmt(first.get(f), scale),
                fmt(last.get(f), scale)), flush=True)
        if len(home) >= 3:
            print("  at the main menu at each round's start (%d rounds):" % len(home))
            for f, name in (("rss_kb", "resident memory"), ("anon_kb", "of it anonymous")):
                slope = slope_per_hour(home, f)
                if slope is not None:
                    print("  %-18s slope %9.2f MB/hour  (%.1f -> %.1f, lowest %.1f)" % (
                        name, slope / 1024, home[0][1][f] / 1024, home[-1][1][f] / 1024,
                        min(s[f] for _, s in home) / 1024), flush=True)


def fmt(v, scale):
    if v is None:
        return "?"
    return ("%.1f" % (v * scale)) if scale != 1 else str(v)


class Class:
    """A class at the computer."""

    def __init__(self, args):
        self.args = args
        self.rng = random.Random(args.seed)
        self.program = play.Program(args.program, args.logdir)
        self.driver = play.Driver(self.program, 30)
        self.counts = {}
        self.speech = {w: os.path.join(args.logdir, w + ".wav") for w in COMMANDS + ["other"]}
        self.quiet = threading.Event()
        self.quiet.set()

    def note(self, what, n=1):
        self.counts[what] = self.counts.get(what, 0) + n

    def start(self):
        self.program.start()
        log("program pid %d" % self.program.pid)
        try:
            return self.driver.wait_window("frmstart", 120) is not None
        except play.NoAnswer:
            log("no answer from the program at its start")
            return False

    def controls(self, snap, win):
        return snap.controls(snap.box(win))

    def click_some(self, snap, win, n, button=1):
        ctrls = [c for c in self.controls(snap, win) if c[1] not in play.HOMEWARD]
        for _ in range(n):
            if not ctrls:
                return
            play.click_box(self.rng.choice(ctrls)[2], button)
            self.note("clicks")
            time.sleep(self.rng.uniform(0.5, 2.0))

    def drag_some(self, snap, win, n):
        """Drags between the window's controls: a few land right, most wrong."""
        ctrls = [c for c in self.controls(snap, win) if c[1] not in play.HOMEWARD]
        for _ in range(n):
            if len(ctrls) < 2:
                return
            a, b = self.rng.sample(ctrls, 2)
            (x0, y0), (x1, y1) = play.centre(a[2]), play.centre(b[2])
            play.drag(x0, y0, x1, y1, 8)
            self.note("drags")
            time.sleep(self.rng.uniform(1.0, 3.0))

    def draw(self, snap, win):
        x, y, w, h = snap.box(win)
        for _ in range(self.rng.randint(3, 8)):
            pts = [(x + self.rng.randrange(w // 8, w * 7 // 8), y + self.rng.randrange(h // 6, h * 5 // 6))
                   for _ in range(self.rng.randint(2, 6))]
            args = ["mousemove", pts[0][0], pts[0][1], "sleep", "0.1", "mousedown", 1]
            for px, py in pts[1:]:
                args += ["sleep", "0.08", "mousemove", px, py]
            play.xdo(*(args + ["mouseup", 1]))
            self.note("strokes")
            time.sleep(0.5)

    def type_letters(self, n):
        for _ in range(n):
            play.xdo("type", self.rng.choice("abcdefghijklmnopqrstuvwxyz"))
            self.note("keys")
            time.sleep(self.rng.uniform(1.0, 2.5))

    def speak(self, word):
        play.xdo("keydown", "1")
        time.sleep(1.2)
        subprocess.run(["paplay", "-d", self.args.mic_sink, self.speech[word]], capture_output=True, timeout=60)
        time.sleep(0.3)
        play.xdo("keyup", "1")
        self.note("spoken")
        time.sleep(self.rng.uniform(2.0, 5.0))

    def play_window(self, win):
        snap = self.driver.snapshot()
        if snap.window() != win:
            return
        if win == "spelling1" or win in ("frmletpic", "pictoletter", "frmsentence"):
            self.drag_some(snap, win, self.rng.randint(4, 10))
            self.click_some(snap, win, 2, 3)
        elif win in ("Frmfamiliar", "frmcommon"):
            self.click_some(snap, win, self.rng.randint(5, 12))
        elif win == "frmkey":
            self.type_letters(self.rng.randint(6, 15))
        elif win == "frmtrace":
            self.draw(snap, win)
            self.click_some(snap, win, 3)
        elif win == "Frmcatch":
            mascot = [c for c in snap.nodes if c[1] in ("Pemmick", "Mascot") and c[0] != "push button"]
            targets = self.controls(snap, win)
            for _ in range(self.rng.randint(2, 5)):
                if not mascot or not targets:
                    break
                mx, my, mw, mh = mascot[0][2]
                tx, ty = play.centre(self.rng.choice(targets)[2])
                play.drag(mx + mw // 2, my + mh // 3, tx, ty, 8)
                self.note("drags")
                time.sleep(3)
                snap = self.driver.snapshot()
                mascot = [c for c in snap.nodes if c[1] in ("Pemmick", "Mascot") and c[0] != "push button"]
        elif win == "Frmlisten":
            for _ in range(self.rng.randint(2, 5)):
                self.speak(self.rng.choice(COMMANDS + ["other"]))
        elif win == "frmsettings":
            box = snap.box("Imgnomusic")
            if box:
                play.click_box(box)
                time.sleep(self.rng.uniform(3, 8))
                play.click_box(box)
                self.note("music off and on")
        elif win == "Frmteachers":
            self.click_some(snap, win, 1, 3)
        elif win == "frmabout":
            box = snap.box("Cmdhelp")
            if box:
                play.click_box(box)
                time.sleep(3)
                snap = self.driver.snapshot()
                if snap.box("Cmdhelp"):
                    play.click_box(snap.box("Cmdhelp"))
        elif win == "frmbrowser":
            time.sleep(5)
        elif win == "frmstart":
            # Pointing at the figures and right clicks on them.
            for f in ("rings", "beads", "tracer", "hourglass"):
                play.menu_figure(f, 3, self.driver)
                time.sleep(2)
        else:
            self.click_some(snap, win, 3, 3)
        time.sleep(self.rng.uniform(2, 6))
        self.note("visits")

    def sample_at_home(self, sampler):
        """A sample at the main menu once the last window's unload has given
        the heap's free pages back (five seconds after it)."""
        try:
            if play.go_home(self.driver) is None:
                return
        except play.NoAnswer:
            return
        time.sleep(5)
        sampler.sample(at_home=True)

    def run(self):
        sampler = Sampler(self.program, os.path.join(self.args.logdir, "samples.csv"), self.args.sample_seconds,
                          self.args.warmup_minutes * 60, self.quiet)
        for path in (sampler.path, sampler.home_path):
            with open(path, "w") as f:
                f.write("pid,seconds," + ",".join(FIELDS) + "\n")
        deadline = time.time() + self.args.minutes * 60
        next_print = time.time() + max(self.args.warmup_minutes, 10) * 60 + 5 * 60
        started = False
        crashes = 0
        while time.time() < deadline:
            if not self.program.running():
                if started:
                    crashes += 1
                    log("the program ended (exit %s); log %s" % (self.program.exit_code(), self.program.logfile))
                if not self.start():
                    log("the main menu did not come")
                    self.program.stop()
                    continue
                if not started:
                    sampler.start()
                started = True
            self.sample_at_home(sampler)
            for win in self.args.windows:
                if time.time() >= deadline or not self.program.running():
                    break
                try:
                    if play.go_home(self.driver) is None:
                        break
                    if win == "Frmlisten":
                        self.quiet.clear()
                    try:
                        if play.open_window(self.driver, win):
                            log("in " + win)
                            self.play_window(win)
                        else:
                            self.note("not reached: " + win)
                    finally:
                        if not self.quiet.is_set():
                            # The window's unload frees the recogniser; the
                            # heap gives its pages back two seconds later.
                            try:
                                play.go_home(self.driver)
                                time.sleep(4)
                            finally:
                                self.quiet.set()
                except play.NoAnswer:
                    log("no answer from the program")
                    self.note("no answer")
                if time.time() >= next_print:
                    sampler.print_growth()
                    next_print = time.time() + 15 * 60
        sampler.sample()
        span = time.time() - (deadline - self.args.minutes * 60)
        print("\nsoak: %.0f minutes played; program ended %d times; %s" % (
            span / 60, crashes, ", ".join("%s %d" % kv for kv in sorted(self.counts.items()))), flush=True)
        sampler.print_growth()
        self.program.stop()
        return 1 if crashes else 0


def print_samples(path, warmup):
    """The growth of the longest-running program of a samples.csv file."""
    runs = {}
    with open(path) as f:
        header = next(f).strip().split(",")[2:]
        for line in f:
            cells = line.strip().split(",")
            values = {k: (int(v) if v else None) for k, v in zip(header, cells[2:])}
            runs.setdefault(cells[0], []).append((int(cells[1]), values))
    pid, samples = max(runs.items(), key=lambda kv: len(kv[1]))
    sampler = Sampler(None, path, 60, warmup)
    sampler.pid, sampler.samples = pid, samples
    sampler.print_growth()
    return 0


def main():
    p = argparse.ArgumentParser(description=__doc__)
    p.add_argument("--program", required=True)
    p.add_argument("--logdir", required=True)
    p.add_argument("--mic-sink", required=True)
    p.add_argument("--minutes", type=float, default=120)
    p.add_argument("--warmup-minutes", type=float, default=10)
    p.add_argument("--sample-seconds", type=float, default=60)
    p.add_argument("--seed", type=int, default=int(time.time()))
    p.add_argument("--samples", help="print the growth of a finished run's samples.csv and end")
    p.add_argument("--windows", help="the windows of a round, comma-separated (default: all, in a morning's order)")
    args = p.parse_args()
    args.windows = [w for w in args.windows.split(",") if w] if args.windows else ROUND
    unknown = [w for w in args.windows if w not in ROUND]
    if unknown:
        p.error("no such window in a round: " + ", ".join(unknown))
    if args.samples:
        return print_samples(args.samples, args.warmup_minutes * 60)
    log("soak: seed %d, %g minutes" % (args.seed, args.minutes))
    return Class(args).run()


if __name__ == "__main__":
    sys.exit(main())
