#!/usr/bin/python3
"""Looks at the program over AT-SPI with the test harness's atspi.py,
with patient call limits: a program under a sanitizer on a busy machine
answers slowly, and a look must tell slowness from no answer at all.

  look.py names PID [SECONDS]  like atspi.py names, each call allowed
                               SECONDS (default 10)
  look.py probe PID [SECONDS]  asks the program once for its first
                               window's place, allowing SECONDS (default
                               30): exit 0 answered, 3 no answer in time,
                               4 the program has no accessible node, 5 the
                               accessibility bus itself did not answer
"""
import os
import sys
import time

sys.path.insert(0, os.environ.get("HARNESS_DIR",
                                  os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "harness")))
import pyatspi  # noqa: E402
import atspi  # noqa: E402


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    command, pid = argv[1], int(argv[2])
    seconds = float(argv[3]) if len(argv) > 3 else (10 if command == "names" else 30)
    pyatspi.setTimeout(int(seconds * 1000), int(seconds * 1000))
    if command == "names":
        return atspi.main(["atspi.py", "names", str(pid)])
    if command == "probe":
        start = time.time()
        try:
            apps = list(atspi.program_apps(pid))
        except Exception:
            return 5
        if not apps:
            return 4
        try:
            app = apps[0]
            window = app.getChildAtIndex(0) if app.childCount else app
            # Never cached: the program itself answers.
            window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            return 0
        except Exception as e:
            if "imeout" in str(e) or "NoReply" in str(e) or time.time() - start >= seconds * 0.9:
                return 3
            return 4
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
