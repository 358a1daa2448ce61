#!/usr/bin/python3
# A file manager's side of a drag, for looking at a drop on Tessel2 in a real
# X session (Xvfb and xdotool, see tools/check_drop): a small GTK window whose
# one label can be dragged, carrying FILE... as a GTK file manager offers
# them: file:// URLs as text/uri-list and as text.
#
# usage: tools/drag_source.py [--at X,Y] [--uri-list-only] FILE...
#   --at X,Y   where the window goes on the screen (default 900,700); the
#              label fills it, so a press anywhere in it starts the drag
#   --uri-list-only
#              offer text/uri-list alone, not the URLs as text too
# Prints "ready" when the window is up, then one line for each drag:
# "dropped ACTION" (the action the target took) or "refused REASON".
# Needs Debian's python3-gi and gir1.2-gtk-3.0.
import argparse
import pathlib
import sys

import gi

gi.require_version("Gtk", "3.0")
gi.require_version("Gdk", "3.0")
from gi.repository import GLib, Gdk, Gtk  # noqa: E402

parser = argparse.ArgumentParser()
parser.add_argument("--at", default="900,700")
parser.add_argument("--uri-list-only", action="store_true")
parser.add_argument("files", nargs="+")
arguments = parser.parse_args()
x, y = (int(v) for v in arguments.at.split(","))
uris = [pathlib.Path(f).absolute().as_uri() for f in arguments.files]

window = Gtk.Window(title="drag source")
window.set_default_size(200, 80)
window.move(x, y)
box = Gtk.EventBox()
box.add(Gtk.Label(label="\n".join(pathlib.Path(f).name for f in arguments.files)))
window.add(box)
# The URLs as text/uri-list and, as a GTK file manager also offers them, as text.
URIS, TEXT = 0, 1
box.drag_source_set(Gdk.ModifierType.BUTTON1_MASK, [Gtk.TargetEntry.new("text/uri-list", 0, URIS)],
                    Gdk.DragAction.COPY | Gdk.DragAction.MOVE)
if not arguments.uri_list_only:
    box.drag_source_get_target_list().add_text_targets(TEXT)


def send(_widget, _context, data, info, _time):
    if info == URIS:
        data.set_uris(uris)
    else:
        data.set_text("\n".join(uris), -1)


box.connect("drag-data-get", send)


def report(line):
    print(line, flush=True)


# drag-failed comes before drag-end when the target refused the drop.
refused = []
box.connect("drag-failed", lambda _w, _c, result: refused.append(result.value_nick) or False)
box.connect("drag-end", lambda _w, context: report(
    "refused " + refused.pop() if refused else "dropped " + context.get_selected_action().first_value_nick))
window.connect("destroy", Gtk.main_quit)
window.show_all()
GLib.idle_add(lambda: report("ready") or False)
sys.exit(Gtk.main())
