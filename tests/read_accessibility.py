#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Vemra developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads what assistive technology sees of the running vemra over AT-SPI.

  read_accessibility.py tree [--timeout S]
      Waits until the application "vemra" is on the AT-SPI desktop with its
      window, then prints every accessible object of it, one JSON object per
      line: path (child indices from the application), role, name,
      description, states and extents on the screen ([x, y, width, height]).

  read_accessibility.py events [--timeout S] [--duration S]
      Waits for the application as above, listens for the events a screen
      reader follows (names, showing and visibility, focus, bounds), prints
      {"listening": true} once the application can be expected to send them,
      then one JSON object per event until terminated or the duration ends.

Exit status 0 on success; 2 if the application did not turn up in time.
Uses Debian's python3-pyatspi; run it with /usr/bin/python3.
"""

import argparse
import json
import signal
import sys
import time

import pyatspi
from gi.repository import GLib  # the main loop pyatspi runs on

APPLICATION = "vemra"

EVENT_TYPES = [
    "object:property-change:accessible-name",
    "object:property-change:accessible-description",
    "object:state-changed:showing",
    "object:state-changed:visible",
    "object:state-changed:focused",
    "object:bounds-changed",
]


def emit(record):
    print(json.dumps(record, ensure_ascii=False), flush=True)


def safe(read, fallback=None):
    """A property of an object that may vanish while it is read."""
    try:
        return read()
    except Exception:  # pylint: disable=broad-except
        return fallback


def extents_of(accessible):
    def read():
        box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return [box.x, box.y, box.width, box.height]

    return safe(read)


def states_of(accessible):
    return safe(
        lambda: sorted(pyatspi.stateToString(s) for s in accessible.getState().getStates()),
        [],
    )


def role_of(accessible):
    """The role's name from pyatspi's own table ("push button", "scroll bar"),
    the same on every release. getRoleName() gives the system's AT-SPI
    library's name, which newer libraries changed for some roles (Debian 13's
    calls a push button "button")."""

    def read():
        role = pyatspi.Role(int(accessible.getRole()))
        try:
            return str(role).removeprefix("ROLE_").lower().replace("_", " ")
        except KeyError:  # a role newer than pyatspi's table
            return accessible.getRoleName()

    return safe(read, "")


def find_application(timeout):
    """The application with at least one window, or None after the timeout."""
    deadline = time.monotonic() + timeout
    while True:
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(safe(lambda: desktop.childCount, 0)):
            app = safe(lambda i=index: desktop.getChildAtIndex(i))
            if app is not None and safe(lambda a=app: a.name) == APPLICATION:
                if safe(lambda a=app: a.childCount, 0) > 0:
                    return app
        if time.monotonic() >= deadline:
            return None
        time.sleep(0.2)


def print_tree(accessible, path):
    emit(
        {
            "path": ".".join(str(i) for i in path),
            "role": role_of(accessible),
            "name": safe(lambda: accessible.name, ""),
            "description": safe(lambda: accessible.description, ""),
            "states": states_of(accessible),
            "extents": extents_of(accessible),
        }
    )
    for index in range(safe(lambda: accessible.childCount, 0)):
        child = safe(lambda i=index: accessible.getChildAtIndex(i))
        if child is not None:
            print_tree(child, path + [index])


def belongs_to_application(accessible):
    app = safe(accessible.getApplication)
    return app is not None and safe(lambda: app.name) == APPLICATION


def on_event(event):
    source = event.source
    if source is None or not belongs_to_application(source):
        return
    data = event.any_data
    emit(
        {
            "type": event.type,
            "detail1": event.detail1,
            "data": data if isinstance(data, (str, int, float, bool)) else None,
            "role": role_of(source),
            "name": safe(lambda: source.name, ""),
            "states": states_of(source),
            "extents": extents_of(source),
        }
    )


def listen(app, duration):
    for event_type in EVENT_TYPES:
        pyatspi.Registry.registerEventListener(on_event, event_type)
    # Registering goes through the registry, which tells the application which
    # events somebody listens to. One call to the application after that comes
    # in behind that news, so once it returns the application knows.
    extents_of(app.getChildAtIndex(0))
    emit({"listening": True})

    def stop(*_):
        pyatspi.Registry.stop()
        return GLib.SOURCE_REMOVE

    # The main loop runs in C: signals have to reach it through GLib.
    GLib.unix_signal_add(GLib.PRIORITY_HIGH, signal.SIGTERM, stop)
    GLib.unix_signal_add(GLib.PRIORITY_HIGH, signal.SIGINT, stop)
    GLib.timeout_add(int(duration * 1000), stop)
    pyatspi.Registry.start()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("mode", choices=["tree", "events"])
    parser.add_argument("--timeout", type=float, default=20.0)
    parser.add_argument("--duration", type=float, default=60.0)
    args = parser.parse_args()

    app = find_application(args.timeout)
    if app is None:
        print(f"no application named {APPLICATION} on the AT-SPI desktop", file=sys.stderr)
        return 2
    if args.mode == "tree":
        print_tree(app, [])
    else:
        listen(app, args.duration)
    return 0


if __name__ == "__main__":
    sys.exit(main())
