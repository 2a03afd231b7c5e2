#!/usr/bin/python3
"""Random play in every window of the program (normally its sanitizer
build): each window in turn is opened by its controls' names and gets a
burst of random clicks, double and right clicks, drags, keys, the listening
key held and let go, scale and full-screen shortcuts and fast back and
start switching. The program is started again whenever it ends. At the end
a table gives, per window: events, crashes, sanitizer reports, hangs (no
answer over the accessibility bus for twice the answer limit) and resident
memory.

Run by run-monkey.sh, which sets up the private servers and the store.
"""
import argparse
import glob
import os
import random
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import play  # noqa: E402
from play import log  # noqa: E402

LETTERS = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
KEYS = list("abcdefghijklmnopqrstuvwxyz0123456789") + [
    "Escape", "Return", "Tab", "shift+Tab", "BackSpace", "space", "Left", "Right", "Up", "Down",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F12"]
DESKTOP_KEY = "Software\\Zorbelle\\Platform\\Desktop"


class Stats:
    def __init__(self):
        self.rows = {}

    def row(self, win):
        return self.rows.setdefault(win, {"visits": 0, "events": 0, "crashes": 0, "reports": 0, "hangs": 0,
                                          "rss_max": 0, "rss_last": 0})

    def add(self, win, key, n=1):
        self.row(win)[key] += n

    def rss(self, win, kb):
        if kb:
            r = self.row(win)
            r["rss_last"] = kb
            r["rss_max"] = max(r["rss_max"], kb)


class Monkey:
    def __init__(self, args):
        self.args = args
        self.rng = random.Random(args.seed)
        self.stats = Stats()
        self.program = play.Program(args.program, args.logdir)
        self.driver = play.Driver(self.program, args.answer_seconds)
        self.last_window = "frmstart"
        self.normal_ends = 0
        self.unreached = {}
        self.report_files_seen = set()
        self.host_changed = False

    # -- the program's life -------------------------------------------------

    def reg(self, *args):
        subprocess.run([self.args.reg] + list(args), capture_output=True, timeout=60)

    def start(self):
        # A run leaves the host window at scale 1, not full screen: the main
        # menu's painted figures are found at their unscaled places.
        self.reg("set", "HKLM", DESKTOP_KEY, "Scale", "1", "--type", "REG_DWORD")
        self.reg("set", "HKLM", DESKTOP_KEY, "HostFullScreen", "0", "--type", "REG_DWORD")
        pid = self.program.start()
        log("start %d: pid %d" % (self.program.starts, pid))
        # The splash goes after about four seconds; a sanitizer build on a
        # busy machine is slower.
        try:
            snap = self.driver.wait_window("frmstart", self.args.start_seconds)
        except play.NoAnswer:
            self.hang("frmsplash")
            return False
        if snap is None and self.program.running():
            self.hang("frmsplash")
            return False
        self.host_changed = False
        return self.program.running()

    def sanitizer_reports(self, pid):
        """Reports the sanitizers wrote for the process pid (log_path files)."""
        n = 0
        for path in glob.glob(os.path.join(self.args.logdir, "san.*%d*" % pid)):
            if path in self.report_files_seen:
                continue
            self.report_files_seen.add(path)
            with open(path, errors="replace") as f:
                text = f.read()
            count = text.count("ERROR: AddressSanitizer") + text.count("runtime error:") + \
                text.count("ERROR: LeakSanitizer")
            n += max(count, 1 if text.strip() else 0)
            log("sanitizer report in %s:\n%s" % (path, "\n".join(text.splitlines()[:40])))
        return n

    def check_ended(self):
        """Counts the end of a program that ended; True when it had ended."""
        if self.program.running():
            return False
        pid = self.program.pid
        code = self.program.exit_code()
        reports = self.sanitizer_reports(pid)
        win = self.last_window
        if reports:
            self.stats.add(win, "reports", reports)
        if self.program.stopped and not reports:
            return True
        if code != 0 or reports:
            self.stats.add(win, "crashes")
            log("CRASH in %s: exit %s, %d sanitizer reports; log %s" % (win, code, reports, self.program.logfile))
            tail = open(self.program.logfile, errors="replace").read().splitlines()[-30:]
            for line in tail:
                log("  app: " + line)
        else:
            self.normal_ends += 1
            log("the program ended by itself in %s (exit 0)" % win)
        return True

    def hang(self, win):
        self.stats.add(win, "hangs")
        path = os.path.join(self.args.logdir, "hang-%d.txt" % self.program.starts)
        with open(path, "w") as f:
            f.write(self.program.stacks())
        log("HANG in %s: no answer for %d s; stacks in %s" % (win, 2 * self.args.answer_seconds, path))
        self.program.stop(signal.SIGKILL)
        self.sanitizer_reports(self.program.pid)

    def ensure_running(self):
        while not self.program.running():
            if not self.start():
                self.check_ended()

    def snap(self):
        """A snapshot; None after a hang or an end (both counted)."""
        try:
            s = self.driver.snapshot()
        except play.NoAnswer:
            self.hang(self.last_window)
            return None
        if self.check_ended():
            return None
        return s

    # -- random input ---------------------------------------------------------

    def random_point(self, wbox):
        x, y, w, h = wbox or (0, 0, 800, 600)
        return x + self.rng.randrange(max(1, w)), y + self.rng.randrange(max(1, h))

    def random_target(self, snap, wbox):
        ctrls = snap.controls(wbox)
        if ctrls and self.rng.random() < 0.75:
            return play.centre(self.rng.choice(ctrls)[2])
        return self.random_point(wbox)

    def drag_source(self, snap, wbox):
        """A letter, word, picture, the mascot or (on the blackboard) any
        point: the things a child drags."""
        ctrls = snap.controls(wbox)
        mascot = [c for c in snap.nodes if c[1] in ("Pemmick", "Mascot") and c[0] != "push button"]
        if mascot and self.rng.random() < 0.2:
            x, y, w, h = mascot[0][2]
            return x + w // 2, y + h // 3
        if ctrls and self.rng.random() < 0.8:
            return play.centre(self.rng.choice(ctrls)[2])
        return self.random_point(wbox)

    def fire(self, snap, win):
        """One random input in the window win; returns its kind."""
        wbox = snap.box(win) if win in play.WINDOWS else None
        kind = self.rng.choices(
            ["click", "double", "right", "drag", "key", "listen", "scale", "fullscreen", "close", "type"],
            [30, 7, 10, 16, 18, 4, 2, 1, 2, 4])[0]
        if kind in ("click", "double", "right"):
            x, y = self.random_target(snap, wbox)
            button = 3 if kind == "right" else self.rng.choice([1, 1, 1, 2]) if kind == "click" else 1
            play.xdo("mousemove", x, y, "sleep", "0.05", "click", "--repeat", 2 if kind == "double" else 1,
                     "--delay", 60, button)
        elif kind == "drag":
            x0, y0 = self.drag_source(snap, wbox)
            x1, y1 = self.random_target(snap, wbox)
            play.drag(x0, y0, x1, y1, self.rng.randint(2, 12))
        elif kind == "key":
            play.xdo("key", "--delay", 30, *[self.rng.choice(KEYS) for _ in range(self.rng.randint(1, 4))])
        elif kind == "type":
            letters = "".join(self.rng.choice(LETTERS) for _ in range(self.rng.randint(1, 8)))
            play.xdo("type", "--delay", 40, letters)
        elif kind == "listen":
            play.xdo("keydown", "1", "sleep", "%.2f" % self.rng.uniform(0.2, 3.0), "keyup", "1")
        elif kind == "scale":
            play.xdo("key", self.rng.choice(["ctrl+minus", "ctrl+plus", "ctrl+equal"]))
            self.host_changed = True
        elif kind == "fullscreen":
            play.xdo("key", "F11")
            self.host_changed = True
        elif kind == "close" and wbox:
            play.click_at(*play.close_box(wbox))
        return kind

    def switch_storm(self):
        """Fast back and start switching: a window opened and left again
        and again, as fast as a child clicks, by the places its controls
        last had."""
        pairs = []
        boxes = self.driver.boxes
        if ("frmstart", "Lblspelling1") in boxes and ("spelling1", "back") in boxes:
            pairs.append(("spelling1", boxes[("frmstart", "Lblspelling1")], boxes[("spelling1", "back")]))
        for win, entry in play.HUB_ENTRIES.items():
            for leave in ("start", "Imgstart", "back", "Imgback"):
                if ("Frmmoreactivities", entry) in boxes and (win, leave) in boxes:
                    pairs.append((win, boxes[("Frmmoreactivities", entry)], boxes[(win, leave)]))
        if not pairs:
            return
        win, into, out = self.rng.choice(pairs)
        snap = play.go_home(self.driver)
        if snap is None:
            return
        if win != "spelling1":
            play.menu_figure("beads", 1, self.driver)
            if self.driver.wait_window("Frmmoreactivities") is None:
                return
        log("switching fast into %s and out" % win)
        for _ in range(self.rng.randint(3, 8)):
            play.click_box(into)
            time.sleep(self.rng.uniform(0.02, 0.6))
            play.click_box(out)
            time.sleep(self.rng.uniform(0.02, 0.6))
            self.stats.add(win, "events", 2)
            if not self.program.running():
                self.last_window = win
                return

    def normalise_host(self):
        """Back to scale 1 and out of full screen after the shortcuts."""
        if not self.host_changed:
            return
        for _ in range(8):
            geo = host_width()
            if geo is None or geo == 800:
                break
            if geo > 1020:
                play.xdo("key", "F11")
            else:
                play.xdo("key", "ctrl+minus")
            time.sleep(0.8)
        self.host_changed = host_width() not in (None, 800)

    # -- the run ---------------------------------------------------------------

    def burst(self, target):
        end = time.time() + self.args.burst_seconds
        while time.time() < end:
            snap = self.snap()
            if snap is None:
                return
            win = snap.window()
            if win == "none":
                time.sleep(0.5)
                continue
            self.last_window = win
            if win == "dialog":
                # A message box or the file dialog: a few keys, then away.
                play.xdo("key", self.rng.choice(["Escape", "Return", "Tab", "space"]))
                self.stats.add(win, "events")
                continue
            for _ in range(self.rng.randint(3, 12)):
                self.fire(snap, win)
                self.stats.add(win, "events")
                time.sleep(self.rng.uniform(0.0, 0.25))
            self.stats.rss(win, self.program.rss_kb())
            if self.check_ended():
                return

    def visit(self, target):
        self.normalise_host()
        if play.go_home(self.driver) is None:
            if not self.check_ended():
                log("could not bring the main menu back; starting again")
                self.program.stop()
                self.sanitizer_reports(self.program.pid)
            return False
        self.last_window = target
        if not play.open_window(self.driver, target):
            if self.check_ended():
                return False
            self.unreached[target] = self.unreached.get(target, 0) + 1
            log("%s not reached this time" % target)
            return False
        self.stats.add(target, "visits")
        log("in %s" % target)
        self.burst(target)
        if self.program.running() and self.rng.random() < 0.25:
            self.switch_storm()
            self.check_ended()
        return True

    def run(self):
        deadline = time.time() + self.args.minutes * 60
        targets = [w for w in play.WINDOWS]
        i = tries = 0
        while time.time() < deadline:
            self.ensure_running()
            target = targets[i % len(targets)]
            tries += 1
            try:
                reached = self.visit(target)
            except play.NoAnswer:
                self.hang(self.last_window)
                reached = False
            # A window not reached (the program ended or wandered off) is
            # tried once more before the next.
            if reached or tries >= 2:
                i += 1
                tries = 0
        if self.program.running():
            self.stats.rss(self.last_window, self.program.rss_kb())
            self.program.stop()
        self.check_ended()
        return self.report()

    def report(self):
        rows = self.stats.rows
        print("\nwindow                events  visits  crashes  reports  hangs  rss max MB  rss last MB")
        total = {"events": 0, "crashes": 0, "reports": 0, "hangs": 0}
        for win in play.WINDOWS + sorted(set(rows) - set(play.WINDOWS)):
            if win not in rows:
                print("%-20s  (never in front)" % win)
                continue
            r = rows[win]
            for k in total:
                total[k] += r[k]
            print("%-20s %7d %7d %8d %8d %6d %11.1f %12.1f" % (
                win, r["events"], r["visits"], r["crashes"], r["reports"], r["hangs"],
                r["rss_max"] / 1024, r["rss_last"] / 1024))
        print("monkey: %d minutes, %d events, %d starts, %d ends by the program's own exit, "
              "%d crashes, %d sanitizer reports, %d hangs" % (
                  self.args.minutes, total["events"], self.program.starts, self.normal_ends,
                  total["crashes"], total["reports"], total["hangs"]))
        if self.unreached:
            print("not reached on some tries: " + ", ".join("%s %d" % kv for kv in sorted(self.unreached.items())))
        never = [w for w in play.WINDOWS if rows.get(w, {}).get("visits", 0) == 0]
        if never:
            print("never opened: " + ", ".join(never))
        bad = total["crashes"] + total["reports"] + total["hangs"]
        return 1 if bad or never else 0


def host_width():
    try:
        out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Zorbelle", "getwindowgeometry",
                              "--shell"], capture_output=True, text=True, timeout=30).stdout
    except subprocess.TimeoutExpired:
        return None
    for line in out.splitlines():
        if line.startswith("WIDTH="):
            return int(line[6:])
    return None


def main():
    p = argparse.ArgumentParser(description=__doc__)
    p.add_argument("--program", required=True)
    p.add_argument("--reg", required=True)
    p.add_argument("--logdir", required=True)
    p.add_argument("--minutes", type=float, default=10)
    p.add_argument("--seed", type=int, default=int(time.time()))
    p.add_argument("--burst-seconds", type=float, default=40)
    p.add_argument("--answer-seconds", type=float, default=30)
    p.add_argument("--start-seconds", type=float, default=120)
    args = p.parse_args()
    log("monkey: seed %d, %g minutes" % (args.seed, args.minutes))
    sys.exit(Monkey(args).run())


if __name__ == "__main__":
    main()
