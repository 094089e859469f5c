#!/usr/bin/python3
"""Reads a program's accessibility tree over AT-SPI, as a screen reader does.

  atspi_read.py find APP NAME     waits (10 s) for an object named NAME in the program
                                  called APP; exit 1 when it never comes
  atspi_read.py dump APP          one line per object: depth, role, name, description
                                  (only objects showing, and their showing children)
  atspi_read.py names APP SECONDS CMD...
                                  runs CMD, then prints each accessible-name change of
                                  APP's objects in its tree heard within SECONDS: "heard",
                                  role, the name the
                                  object then has
"""
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402


def app_named(name):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == name:
            return app
    return None


def walk(obj, depth=0):
    yield depth, obj
    for i in range(obj.get_child_count()):
        child = obj.get_child_at_index(i)
        if child is not None:
            yield from walk(child, depth + 1)


def showing(obj):
    return obj.get_state_set().contains(Atspi.StateType.SHOWING)


def find(app_name, wanted):
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        app = app_named(app_name)
        if app is not None:
            for _, obj in walk(app):
                if obj.get_name() == wanted:
                    print("found:", obj.get_role_name(), obj.get_name())
                    return 0
        time.sleep(0.2)
    print("not found: %r in %r" % (wanted, app_name), file=sys.stderr)
    return 1


def dump(app_name):
    app = app_named(app_name)
    if app is None:
        print("no program %r on the bus" % app_name, file=sys.stderr)
        return 1
    skip_below = None
    for depth, obj in walk(app):
        if skip_below is not None and depth > skip_below:
            continue
        skip_below = None
        if depth > 0 and not showing(obj):
            skip_below = depth
            continue
        print("%d\t%s\t%s\t%s" % (depth, obj.get_role_name(), obj.get_name(), obj.get_description()))
    return 0


def names(app_name, seconds, command):
    heard = []

    def on_name(event):
        source = event.source
        try:
            # An object left out of the tree is no parent's child: nobody hears it.
            if source.get_application().get_name() == app_name and source.get_index_in_parent() >= 0:
                # Qt sends the object's path as the new value: the name is asked.
                heard.append((source.get_role_name(), source.get_name()))
        except GLib.Error:
            pass

    listener = Atspi.EventListener.new(on_name)
    listener.register("object:property-change:accessible-name")
    loop = GLib.MainLoop()

    # The keys go in while the loop runs: each change is heard as it comes.
    typing = []

    def act():
        typing.append(subprocess.Popen(command))
        return False

    GLib.timeout_add(300, act)
    GLib.timeout_add(int(seconds * 1000), loop.quit)
    loop.run()
    listener.deregister("object:property-change:accessible-name")
    if not typing or typing[0].wait() != 0:
        print("the command failed: %s" % " ".join(command), file=sys.stderr)
        return 1
    for role, name in heard:
        print("heard\t%s\t%s" % (role, name))
    return 0


def main(argv):
    if len(argv) >= 4 and argv[1] == "find":
        return find(argv[2], argv[3])
    if len(argv) == 3 and argv[1] == "dump":
        return dump(argv[2])
    if len(argv) >= 5 and argv[1] == "names":
        return names(argv[2], float(argv[3]), argv[4:])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
