#!/usr/bin/python3
"""Finds the program's controls by their accessible names over AT-SPI.

  atspi.py box NAME [PID]   prints "x y w h" of the first showing control
                            named NAME (screen pixels); exit 1 when none
  atspi.py names [PID]      prints every showing control's role and name
  atspi.py text NAME [PID]  prints the control's name and description

The program must run with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 in a D-Bus
session that has the accessibility bus (tests/harness/lib.sh starts one
per case).
A label's caption is its accessible description; painted figures have no node.
"""
import os
import sys

import pyatspi


def program_apps(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is None:
            continue
        try:
            if pid and app.get_process_id() != pid:
                continue
        except Exception:
            continue
        yield app


def showing(node):
    try:
        return node.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def walk(node, depth=0):
    # Hidden windows keep their nodes; only what a child could see counts.
    if depth > 60 or node is None:
        return
    yield node
    try:
        count = node.childCount
    except Exception:
        return
    for i in range(count):
        try:
            child = node.getChildAtIndex(i)
        except Exception:
            continue
        if child is not None and (depth == 0 or showing(child)):
            yield from walk(child, depth + 1)


def extents(node):
    e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


def find(name, pid):
    for app in program_apps(pid):
        for node in walk(app):
            try:
                if node.name == name and showing(node):
                    x, y, w, h = extents(node)
                    if w > 0 and h > 0:
                        return node
            except Exception:
                continue
    return None


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    command = argv[1]
    rest = argv[2:]
    pid = 0
    if command in ("box", "text") and len(rest) >= 2:
        pid = int(rest[1])
    elif command == "names" and rest:
        pid = int(rest[0])
    if command == "names":
        for app in program_apps(pid):
            for node in walk(app):
                try:
                    if node.name and showing(node):
                        x, y, w, h = extents(node)
                        print(f"{node.getRoleName()}\t{node.name}\t{x} {y} {w} {h}")
                except Exception:
                    continue
        return 0
    if command in ("box", "text") and rest:
        node = find(rest[0], pid)
        if node is None:
            return 1
        if command == "box":
            print("%d %d %d %d" % extents(node))
        else:
            print(node.name)
            print(node.description)
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
