#!/usr/bin/python3
"""What a screen reader reads from Tallerbox over the AT-SPI bus: its tables and its pop-up menus.

Run it on the bus of the program (same D-Bus session, program started with
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 or a desktop whose accessibility is on), for example:

    dbus-run-session -- sh -c 'xvfb-run -a sh -c "
        QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 tallerbox & sleep 10;
        /usr/bin/python3 tests/desktop/atspi_grid_probe.py grid --expect-headers Dátum,Bizonylatszám"'

Commands (the application is found by --pid or, by default, by the name "tallerbox" or the
only Qt application on the bus):

  grid   every table shown: its number of columns and rows, each column's header (the header
         cell's name and the column description), the cells of the first --rows rows, and the
         number of children. With --expect-headers A,B,C it fails (exit 1) unless a table shows
         exactly these columns, in this order, with these header texts and as many columns in
         every reading (nColumns, headers, descriptions, a row's cells, childCount).
  menus  the pop-up menus shown, reached by walking the tree from the application (as a screen
         reader does), with their entries. With --expect-menu NAME it fails unless a shown menu
         holding an entry NAME is reachable; --wait waits that long for it.

Every command prints what it read as JSON on standard output, so a failure shows what arrived.
"""

import argparse
import json
import sys
import time

import pyatspi
from gi.repository import GLib


def application(pid, name):
    desktop = pyatspi.Registry.getDesktop(0)
    found = []
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is None:
            continue
        try:
            app_pid = app.get_process_id()
        except Exception:  # an application leaving the bus
            continue
        if pid is not None and app_pid == pid:
            return app
        if pid is None and (app.name or "").lower() == name.lower():
            return app
        found.append(app)
    if pid is None:
        qt = [a for a in found if "qt" in (a.get_toolkit_name() or "").lower()]
        if len(qt) == 1:
            return qt[0]
    return None


def walk(acc, depth=0, limit=60):
    """The accessible objects under acc with their roles, depth first (tables are not entered: their cells are
    read through the table interface, as screen readers do)."""
    if acc is None or depth > limit:
        return
    try:
        role, n = acc.getRole(), acc.childCount
    except GLib.GError:  # an object gone while the tree was walked
        return
    yield acc, role
    if role == pyatspi.ROLE_TABLE:
        return
    for i in range(n):
        try:
            child = acc.getChildAtIndex(i)
        except GLib.GError:
            continue
        yield from walk(child, depth + 1, limit)


def showing(acc):
    try:
        return acc.getState().contains(pyatspi.STATE_SHOWING)
    except GLib.GError:
        return False


def read_table(acc, rows):
    t = acc.queryTable()
    ncols, nrows = t.nColumns, t.nRows
    headers = []
    for c in range(ncols):
        h = t.getColumnHeader(c)
        headers.append(h.name if h is not None else None)
    descriptions = [t.getColumnDescription(c) for c in range(ncols)]
    cells = []
    for r in range(min(rows, nrows)):
        row = []
        for c in range(ncols):
            cell = t.getAccessibleAt(r, c)
            row.append(cell.name if cell is not None else None)
        cells.append(row)
    return {
        "name": acc.name,
        "nColumns": ncols,
        "nRows": nrows,
        "headers": headers,
        "descriptions": descriptions,
        "cells": cells,
        "childCount": acc.childCount,
    }


def grid(app, args):
    tables = [read_table(a, args.rows) for a, role in walk(app) if role == pyatspi.ROLE_TABLE and showing(a)]
    print(json.dumps({"tables": tables}, ensure_ascii=False, indent=1))
    if args.expect_headers is None:
        return 0
    expected = args.expect_headers.split(",")
    n = len(expected)
    for t in tables:
        if (t["nColumns"] == n and t["headers"] == expected and t["descriptions"] == expected
                and all(len(row) == n and None not in row for row in t["cells"])
                and t["childCount"] == (t["nRows"] + 1) * n):
            return 0
    print("no table shows exactly the columns " + args.expect_headers, file=sys.stderr)
    return 1


def read_menus(app):
    menus = []
    for a, role in walk(app):
        if role in (pyatspi.ROLE_MENU, pyatspi.ROLE_POPUP_MENU) and showing(a):
            entries = [a.getChildAtIndex(i).name for i in range(a.childCount)]
            menus.append({"role": a.getRoleName(), "name": a.name, "entries": entries})
    return menus


def menus(app, args):
    deadline = time.monotonic() + args.wait
    while True:
        found = read_menus(app)
        ok = args.expect_menu is None or any(args.expect_menu in m["entries"] for m in found)
        if ok or time.monotonic() >= deadline:
            break
        time.sleep(0.2)
    print(json.dumps({"menus": found}, ensure_ascii=False, indent=1))
    if not ok:
        print("no shown menu with the entry " + args.expect_menu + " is reachable from the application",
              file=sys.stderr)
        return 1
    return 0


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("command", choices=["grid", "menus"])
    p.add_argument("--pid", type=int)
    p.add_argument("--name", default="tallerbox")
    p.add_argument("--rows", type=int, default=3)
    p.add_argument("--expect-headers")
    p.add_argument("--expect-menu")
    p.add_argument("--wait", type=float, default=0)
    args = p.parse_args()
    app = application(args.pid, args.name)
    if app is None:
        print("the application is not on the accessibility bus", file=sys.stderr)
        return 2
    return {"grid": grid, "menus": menus}[args.command](app, args)


if __name__ == "__main__":
    sys.exit(main())
