"""Drives the real program for the monkey and soak runs: starts and restarts
it, finds its windows and controls by their accessible names (with the test
harness's atspi.py, through look.py run as a separate process, so that a
program that does not answer cannot stop the driver), sends mouse and key
input with xdotool and reads what the kernel says of the process.

The servers (X, sound, accessibility bus) and the settings store are set up
by the calling shell script with the test harness's lib.sh; this module
expects DISPLAY, DBUS_SESSION_BUS_ADDRESS and the XDG folders in its
environment.
"""
import os
import random
import signal
import subprocess
import sys
import time

# The windows a child can have in front, by their accessible names.
WINDOWS = [
    "frmstart", "spelling1", "Frmfamiliar", "Frmmoreactivities", "frmletpic", "pictoletter",
    "frmcommon", "frmkey", "frmtrace", "frmhits", "frmsentence", "Frmcatch", "Frmlisten",
    "frmsettings", "Frmteachers", "frmabout", "frmbrowser",
]

# The More Activities hub's entry for each window it opens.
HUB_ENTRIES = {
    "frmletpic": "Imgletpic", "pictoletter": "Lblpictoletter", "frmcommon": "Imgcommon(0)",
    "frmkey": "imgkey", "frmtrace": "Imgcopy", "frmhits": "Lblscore", "frmsentence": "Lblsentence2",
    "Frmcatch": "Imgcatch", "Frmlisten": "Imglisten", "frmsettings": "Imgsettings",
}

# Names that take a window back towards the main menu, tried in this order.
HOMEWARD = ["start", "Imgstart", "cmdOK", "back", "Imgback"]

# The main menu's painted figures have no accessible node: their places in
# drawing units (the window at scale 1 with its caption bar at the top).
MENU_CAPTION = 18
MENU_FIGURES = {"beads": (133, 524), "tracer": (1011, 100), "rings": (133, 320), "hourglass": (1011, 524)}

ACCESS_WORD = "PLUMWORK"


def log(msg):
    print(time.strftime("%H:%M:%S ") + msg, flush=True)


class Snapshot:
    """The program's showing controls at one moment: (role, name, box)."""

    def __init__(self, lines):
        self.nodes = []
        for line in lines:
            parts = line.split("\t")
            if len(parts) != 3:
                continue
            try:
                x, y, w, h = (int(v) for v in parts[2].split())
            except ValueError:
                continue
            if w > 0 and h > 0:
                self.nodes.append((parts[0], parts[1], (x, y, w, h)))

    def box(self, name, role=None):
        for r, n, b in self.nodes:
            if n == name and (role is None or r == role):
                return b
        return None

    def names(self):
        return {n for _, n, _ in self.nodes}

    def window(self):
        """The window in front: a dialog before any window, the hub or the
        main menu only when no other window shows."""
        shown = [n for r, n, _ in self.nodes if n in WINDOWS]
        for r, n, _ in self.nodes:
            if r in ("dialog", "file chooser", "alert"):
                return "dialog"
        for n in shown:
            if n not in ("frmstart", "Frmmoreactivities"):
                return n
        if "Frmmoreactivities" in shown:
            return "Frmmoreactivities"
        if "frmstart" in shown:
            return "frmstart"
        if any(n == "frmsplash" for _, n, _ in self.nodes):
            return "frmsplash"
        return "none"

    def controls(self, window_box=None):
        """Controls a child could press: not the windows themselves, nor
        the taskbar."""
        out = []
        for r, n, b in self.nodes:
            if n in WINDOWS or n == "Taskbar":
                continue
            if window_box and not inside(b, window_box):
                continue
            out.append((r, n, b))
        return out


def inside(b, outer):
    x, y, w, h = b
    ox, oy, ow, oh = outer
    cx, cy = x + w // 2, y + h // 2
    return ox <= cx < ox + ow and oy <= cy < oy + oh


class NoAnswer(Exception):
    pass


class Program:
    """The program under test, started again whenever it ends."""

    def __init__(self, binary, logdir, env=None):
        self.binary = binary
        self.logdir = logdir
        self.env = env
        self.proc = None
        self.starts = 0
        # Set when the driver ended the program itself (not a crash).
        self.stopped = False
        self.logfile = None

    def start(self):
        self.starts += 1
        self.stopped = False
        self.logfile = os.path.join(self.logdir, "app-%d.log" % self.starts)
        out = open(self.logfile, "wb")
        self.proc = subprocess.Popen([self.binary], stdout=out, stderr=subprocess.STDOUT, env=self.env,
                                     start_new_session=True)
        out.close()
        return self.proc.pid

    @property
    def pid(self):
        return self.proc.pid if self.proc else 0

    def running(self):
        return self.proc is not None and self.proc.poll() is None

    def exit_code(self):
        return None if self.proc is None else self.proc.poll()

    def stop(self, sig=signal.SIGTERM, wait=20):
        if not self.running():
            return
        self.stopped = True
        try:
            os.kill(self.proc.pid, sig)
            self.proc.wait(wait)
        except subprocess.TimeoutExpired:
            os.kill(self.proc.pid, signal.SIGKILL)
            self.proc.wait(10)
        except ProcessLookupError:
            pass

    def proc_status(self, field):
        try:
            with open("/proc/%d/status" % self.pid) as f:
                for line in f:
                    if line.startswith(field + ":"):
                        return int(line.split()[1])
        except (OSError, ValueError):
            pass
        return None

    def rss_kb(self):
        return self.proc_status("VmRSS")

    def threads(self):
        return self.proc_status("Threads")

    def fds(self):
        try:
            return len(os.listdir("/proc/%d/fd" % self.pid))
        except OSError:
            return None

    def stacks(self):
        """Every thread's stack, for a window that stopped answering."""
        try:
            out = subprocess.run(["gdb", "-p", str(self.pid), "-batch", "-nx", "-ex", "set pagination off",
                                  "-ex", "thread apply all bt 25"], capture_output=True, text=True, timeout=120)
            return out.stdout
        except (OSError, subprocess.TimeoutExpired):
            threads = []
            for t in sorted(os.listdir("/proc/%d/task" % self.pid)):
                try:
                    with open("/proc/%d/task/%s/wchan" % (self.pid, t)) as f:
                        threads.append("%s %s" % (t, f.read()))
                except OSError:
                    pass
            return "\n".join(threads)


class Driver:
    """Looks at and presses the program's controls."""

    def __init__(self, program, answer_seconds=30):
        self.program = program
        self.look_py = os.path.join(os.path.dirname(os.path.abspath(__file__)), "look.py")
        self.answer_seconds = answer_seconds
        self.boxes = {}  # (window, name) -> last box seen

    def look(self, *args, timeout):
        return subprocess.run([sys.executable, self.look_py] + [str(a) for a in args],
                              capture_output=True, text=True, timeout=timeout)

    def snapshot(self):
        """Every showing control. When no window shows, asks the program
        whether it answers at all: raises NoAnswer when it has not answered
        a single question within the limit, twice running."""
        try:
            out = self.look("names", self.program.pid, 10, timeout=10 * self.answer_seconds).stdout
        except subprocess.TimeoutExpired:
            out = ""
        snap = Snapshot(out.splitlines())
        win = snap.window()
        if win == "none" and self.program.running() and not self.answers():
            raise NoAnswer()
        for r, n, b in snap.nodes:
            self.boxes[(win, n)] = b
        return snap

    def answers(self):
        """False when the program left two questions in a row unanswered
        for the limit each; the accessibility bus's own slowness, or a
        program that has not yet joined it, does not count."""
        misses = 0
        for _ in range(2):
            try:
                code = self.look("probe", self.program.pid, self.answer_seconds,
                                 timeout=3 * self.answer_seconds).returncode
            except subprocess.TimeoutExpired:
                code = 3
            if code != 3:
                return True
            if not self.program.running():
                return True
            misses += 1
            log("the program did not answer for %d s" % self.answer_seconds)
        return misses < 2

    def wait_window(self, name, seconds=20):
        end = time.time() + seconds
        while time.time() < end:
            snap = self.snapshot()
            if snap.window() == name:
                return snap
            if not self.program.running():
                return None
            time.sleep(0.5)
        return None

    def wait_control(self, name, seconds=20):
        end = time.time() + seconds
        while time.time() < end:
            snap = self.snapshot()
            if snap.box(name):
                return snap
            if not self.program.running():
                return None
            time.sleep(0.5)
        return None


def xdo(*args):
    try:
        subprocess.run(["xdotool"] + [str(a) for a in args], capture_output=True, timeout=30)
    except subprocess.TimeoutExpired:
        pass


def centre(box):
    x, y, w, h = box
    return x + w // 2, y + h // 2


def click_box(box, button=1, repeat=1):
    x, y = centre(box)
    xdo("mousemove", x, y, "sleep", "0.1", "click", "--repeat", repeat, "--delay", 80, button)


def click_at(x, y, button=1):
    xdo("mousemove", int(x), int(y), "sleep", "0.1", "click", button)


def drag(x0, y0, x1, y1, steps=6, button=1):
    args = ["mousemove", int(x0), int(y0), "sleep", "0.1", "mousedown", button]
    for i in range(1, steps + 1):
        args += ["sleep", "0.05", "mousemove", int(x0 + (x1 - x0) * i / steps), int(y0 + (y1 - y0) * i / steps)]
    args += ["sleep", "0.1", "mouseup", button]
    xdo(*args)


def menu_point(a, b, box=None):
    """The screen pixel of a point of the main menu's figures, in drawing
    units, in the main menu's box (x, y, w, h) on the screen, its caption bar
    included (by default 800 x 570 at the top left of the screen)."""
    x, y, w, h = box or (0, 0, 800, 570)
    return (int(x + a * 8.22966914289 * w / 9600),
            int(y + MENU_CAPTION + b * 10.43030104712 * (h - MENU_CAPTION) / 6780))


def menu_figure(name, button=1, driver=None):
    """Clicks a figure of the main menu, placed by the main menu's box when
    a driver is given to look for it."""
    box = None
    if driver is not None:
        box = driver.snapshot().box("frmstart")
    x, y = menu_point(*MENU_FIGURES[name], box=box)
    click_at(x, y, button)


def open_window(driver, target):
    """Opens the window `target` by its controls' names, from the main
    menu in front. Returns True when it is in front."""
    def by_name(name, seconds=20):
        snap = driver.wait_control(name, seconds)
        if snap is None:
            return False
        click_box(snap.box(name))
        return True

    if target == "frmstart":
        return True
    if target == "spelling1":
        ok = by_name("Lblspelling1")
    elif target == "Frmfamiliar":
        menu_figure("tracer", 1, driver)
        ok = True
    elif target == "Frmmoreactivities":
        menu_figure("beads", 1, driver)
        ok = True
    elif target in HUB_ENTRIES or target == "Frmteachers":
        menu_figure("beads", 1, driver)
        entry = HUB_ENTRIES.get(target, "Imgsettings")
        ok = driver.wait_window("Frmmoreactivities") is not None and by_name(entry)
        if ok and target == "Frmteachers":
            ok = driver.wait_window("frmsettings") is not None and by_name("Lblteachers")
            if ok:
                time.sleep(0.3)
                xdo("type", "--delay", 80, ACCESS_WORD)
    elif target == "frmabout":
        ok = by_name("Label5")
    elif target == "frmbrowser":
        ok = by_name("Label5") and driver.wait_window("frmabout") is not None and by_name("Command1")
    else:
        return False
    return ok and driver.wait_window(target, 30) is not None


def close_box(box):
    """The close box of a window's drawn caption bar."""
    x, y, w, h = box
    return x + w - 11, y + 9


def on_screen(box):
    x, y = centre(box)
    return 0 <= x < 800 and 0 <= y < 600


def mascot_over(snap, box):
    """The mascot's box when it covers the middle of BOX, else None."""
    for r, n, b in snap.nodes:
        if n in ("Pemmick", "Mascot") and r != "push button" and inside(box, b):
            return b
    return None


def step_home(driver, snap):
    """One step from the window in front towards the main menu."""
    win = snap.window()
    if win == "frmabout" and not (snap.box("cmdOK") and on_screen(snap.box("cmdOK"))) and \
            not (snap.box("Cmdhelp") and on_screen(snap.box("Cmdhelp"))):
        # Dragged by its body until its buttons left the screen: OK is
        # also the cancel button.
        xdo("key", "Escape")
        return
    if win == "dialog":
        xdo("key", "Escape")
        return
    if win == "Frmcatch":
        for r, n, b in snap.nodes:
            if n in ("Pemmick", "Mascot") and r != "push button":
                click_box(b, 1, 2)
                return
    if win == "frmabout" and not snap.box("cmdOK") and snap.box("Cmdhelp"):
        # The help page hides the about window's buttons but "Go Back".
        click_box(snap.box("Cmdhelp"))
        return
    if win == "frmhits" and snap.box("Label5"):
        click_box(snap.box("Label5"), 3)
        return
    for name in HOMEWARD:
        if snap.box(name):
            # The mascot may have been dragged onto the way home, as a
            # child can: it is dragged aside first.
            mascot = mascot_over(snap, snap.box(name))
            if mascot:
                mx, my = centre(mascot)
                drag(mx, my, 200, 150)
                return
            click_box(snap.box(name))
            return
    wbox = snap.box(win)
    if wbox:
        click_at(*close_box(wbox))


def go_home(driver, tries=8):
    """Brings the main menu to the front. Returns its snapshot or None."""
    seen = []
    for _ in range(tries):
        snap = driver.snapshot()
        if not driver.program.running():
            return None
        win = snap.window()
        seen.append(win)
        if win == "frmstart":
            return snap
        if win in ("none", "frmsplash"):
            time.sleep(1)
            continue
        step_home(driver, snap)
        time.sleep(1.0)
    log("the main menu did not come back; in front: " + " ".join(seen))
    if seen and seen[-1] == "dialog":
        log("  the dialog: " + "; ".join("%s %s" % (r, n) for r, n, _ in snap.nodes if n not in WINDOWS)[:600])
    return None
