#!/usr/bin/python3
"""kelgrid-host on the W-2 form as a screen reader sees it, through AT-SPI.

The client is pyatspi (what Orca and accessibility checkers are built on),
on a private session bus of its own (dbus-run-session starts the
accessibility bus and the AT-SPI registry when they are first asked for).
The registry daemon needs an X display, so the run has a private Xvfb too;
the host itself runs headless.

The host's script runs up to a `pause`, the client looks and acts, and a
line on the host's standard input lets the script go on.

Run by ctest; run by hand with the paths in KELHOST_EXE, KELREGSVR_EXE and
KELGRID_MODULE. KELGRID_ATSPI_PRINT=1 prints the trees the client reads.
"""
import os
import select
import subprocess
import sys
import tempfile
import time
import unittest
import warnings

SESSION_MARK = "KELGRID_ATSPI_SESSION"
SOURCE_DIR = os.environ.get("KELGRID_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", "..", ".."))
W2_FORM = os.path.join(SOURCE_DIR, "examples", "w2.kgf")
TIMEOUT = 10.0

# A pause the client can tell the host has reached: the `get` before it prints
# a line (see Host.until_paused).
PAUSE = "get Grid1 NumCols\npause\n"

# Where the check box of cell (1, 5) sits in Grid1's client area: the
# columns before it are 56 + 170 + 96 + 84 + 70 pixels wide, the heading row
# 32 high and a body row 22.
CHECK_1_5 = (515, 44)


def run_in_private_session():
    """Starts Xvfb and a private session bus, and runs this file again in them."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    display = b""
    while not display.endswith(b"\n"):
        chunk = os.read(read_end, 16)
        if not chunk:
            print("atspi_test: Xvfb did not start", file=sys.stderr)
            return 1
        display += chunk
    os.close(read_end)
    env = dict(os.environ, DISPLAY=":" + display.decode().strip())
    env[SESSION_MARK] = "1"
    for name in ("NO_AT_BRIDGE", "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "WAYLAND_DISPLAY"):
        env.pop(name, None)
    try:
        return subprocess.call(["dbus-run-session", "--", "/usr/bin/python3", os.path.abspath(__file__)] + sys.argv[1:],
                               env=env)
    finally:
        xvfb.terminate()
        xvfb.wait()


if os.environ.get(SESSION_MARK) == "1":
    import pyatspi
    from gi.repository import GLib

    # pyatspi calls libatspi's older names, which warn on every call.
    warnings.filterwarnings("ignore", category=DeprecationWarning)


def pump_until(done, timeout=TIMEOUT):
    """Lets the client's events in until done() holds; False on timeout."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        while context.iteration(False):
            pass
        if done():
            return True
        time.sleep(0.01)
    return done()


def position(cell):
    """A table cell's (row, column)."""
    pos = cell.queryTableCell().position
    return (pos.row, pos.column)


def states_of(obj):
    return {pyatspi.stateToString(s) for s in obj.getState().getStates()}


def tree_text(obj, depth=0, stop_at_table=True):
    """The tree under obj, one object a line: role, name, text, states of note."""
    line = "  " * depth + "%s %r" % (obj.getRoleName(), obj.name)
    try:
        line += " text=%r" % obj.queryText().getText(0, -1)
    except NotImplementedError:
        pass
    marks = sorted(states_of(obj) & {"checked", "focused", "modal", "editable", "active"})
    if marks:
        line += " [" + ",".join(marks) + "]"
    lines = [line]
    if obj.getRoleName() == "table" and stop_at_table:
        table = obj.queryTable()
        lines.append("  " * (depth + 1) + "(%d rows x %d columns)" % (table.nRows, table.nColumns))
        for r in range(table.nRows):
            row = [table.getAccessibleAt(r, c) for c in range(table.nColumns)]
            lines.append("  " * (depth + 1) + " | ".join("%s %r" % (cell.getRoleName(), cell.name) for cell in row))
        return "\n".join(lines)
    for child in obj:
        if child is not None:
            lines.append(tree_text(child, depth + 1, stop_at_table))
    return "\n".join(lines)


def show(title, obj):
    if os.environ.get("KELGRID_ATSPI_PRINT") == "1":
        print("\n---- %s\n%s" % (title, tree_text(obj)), file=sys.stderr)


class Host:
    """kelgrid-host on the W-2 form with a script; resume() ends a `pause`."""

    registry = None

    def __init__(self, script, env_changes=None, headless=True):
        self.script_file = tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False)
        # On a screen the host stays until it is closed: the script says when.
        self.script_file.write(script + "exit\n")
        self.script_file.close()
        env = dict(os.environ, KELGRID_REGISTRY=Host.registry)
        env.update(env_changes or {})
        env = {k: v for k, v in env.items() if v is not None}
        self.process = subprocess.Popen(
            [os.environ["KELHOST_EXE"]] + (["--headless"] if headless else []) + ["--script", self.script_file.name, W2_FORM],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env)

    def app(self, windows=1):
        """The host's application object, once it shows `windows` windows."""
        found = []

        def look():
            for app in pyatspi.Registry.getDesktop(0):
                if app is not None and app.get_process_id() == self.process.pid and app.childCount >= windows:
                    found.append(app)
                    return True
            return False

        if not pump_until(look):
            raise AssertionError("kelgrid-host did not appear on the accessibility bus")
        return found[0]

    def loaded(self):
        """The files the host has mapped: its libraries among them."""
        with open("/proc/%d/maps" % self.process.pid) as maps:
            return {line.split()[-1] for line in maps if "/" in line}

    def until_paused(self):
        """Waits until the script has reached a PAUSE."""
        ready, _, _ = select.select([self.process.stdout], [], [], TIMEOUT)
        if not ready or not self.process.stdout.readline():
            raise AssertionError("the script did not reach its pause: %s" % self.process.stderr.read1().decode())

    def resume(self):
        self.process.stdin.write(b"\n")
        self.process.stdin.flush()

    def finish(self):
        """Lets the script end; returns (status, standard output, standard error)."""
        try:
            out, err = self.process.communicate(b"\n" * 8, timeout=TIMEOUT)
        finally:
            if self.process.poll() is None:
                self.process.kill()
            os.unlink(self.script_file.name)
        return self.process.returncode, out.decode(), err.decode()


def find(root, role, name=None):
    return pyatspi.findDescendant(root, lambda o: o is not None and o.getRoleName() == role
                                  and (name is None or o.name == name))


class EventLog:
    """Collects the events of the given types while it is open. Open it before
    the host starts: the bridge sends only the events it knows a client
    listens to, and learns of listeners that come later only in its own time."""

    def __init__(self, *types):
        self.types = types
        self.events = []

    def __enter__(self):
        pyatspi.Registry.registerEventListener(self.events.append, *self.types)
        return self

    def __exit__(self, *exc):
        pyatspi.Registry.deregisterEventListener(self.events.append, *self.types)

    def of(self, kind, since=0):
        return [e for e in self.events[since:] if e.type.startswith(kind)]


class W2FormThroughAtSpi(unittest.TestCase):
    def test_tree_is_application_frame_and_table_with_headers(self):
        # Headless and on the X server, the same tree.
        for headless in (True, False):
            with self.subTest(headless=headless):
                self.check_w2_tree(headless)

    def check_w2_tree(self, headless):
        host = Host(PAUSE, headless=headless)
        try:
            host.until_paused()
            app = host.app()
            show("W-2 form (%s)" % ("headless" if headless else "sdl"), app)
            self.assertEqual(app.getRoleName(), "application")
            self.assertEqual(app.name, "kelgrid-host")
            frame = app[0]
            self.assertEqual((frame.getRoleName(), frame.name), ("frame", "W-2 Wage and Tax Statement"))
            self.assertIn("active", states_of(frame))
            table_obj = frame[0]
            self.assertEqual(table_obj.getRoleName(), "table")
            table = table_obj.queryTable()
            self.assertEqual((table.nRows, table.nColumns), (6, 6))
            self.assertIn("manages descendants", states_of(table_obj))
            self.assertEqual([table.getColumnHeader(c).name for c in range(1, 6)],
                             ["Employer", "Wages, tips,\nother comp.", "Taxpayer/\nSpouse", "Box 13\nCodes",
                              "Statutory\nemployee"])
            self.assertEqual([table.getRowHeader(r).name for r in range(1, 6)],
                             ["Form %d" % r for r in range(1, 6)])
            cell = table.getAccessibleAt(2, 1)
            self.assertEqual(cell.getRoleName(), "table cell")
            self.assertEqual(position(cell), (2, 1))
            self.assertEqual(cell.parent, table_obj)
            self.assertIn("editable", states_of(cell))
            self.assertNotIn("editable", states_of(table.getColumnHeader(1)))
            self.assertEqual(table.getAccessibleAt(1, 5)[0].getRoleName(), "check box")
            self.assertEqual(table.getAccessibleAt(1, 3)[0].getRoleName(), "combo box")
            # Extents are on the screen, where the window is: a cell's place in
            # its window plus the window's place on the screen.
            frame_box = frame.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            cell_in_window = cell.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
            cell_on_screen = cell.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            self.assertGreater(frame_box.width, 600)
            self.assertEqual((cell_in_window.width, cell_in_window.height), (170, 22))
            self.assertEqual((cell_on_screen.x, cell_on_screen.y),
                             (frame_box.x + cell_in_window.x, frame_box.y + cell_in_window.y))
        finally:
            status, _, err = host.finish()
        self.assertEqual(status, 0, err)

    def test_values_from_automation_and_from_a_click_reach_the_cells(self):
        with EventLog("object:property-change:accessible-name", "object:state-changed:checked") as log:
            self.check_values(log)

    def check_values(self, log):
        host = Host(PAUSE +
                    'call Grid1 SetCellContents 1 1 "Acme Tools, Inc."\n'
                    "click Grid1 %d %d\n"
                    "pause\n"
                    "call Grid1 GetCellContents 1 5\n" % CHECK_1_5)
        try:
            host.until_paused()
            table = find(host.app(), "table").queryTable()
            self.assertEqual(table.getAccessibleAt(1, 1).name, "")
            self.assertEqual(table.getAccessibleAt(1, 5).name, "No")
            host.resume()

            def heard(kind, row, col):
                return any(e.type == kind and position(e.source) == (row, col) for e in log.events
                           if e.source is not None and e.source.getRoleName() == "table cell")

            self.assertTrue(pump_until(lambda: heard("object:property-change:accessible-name", 1, 1)
                                       and heard("object:state-changed:checked", 1, 5)),
                            [(e.type, e.source.name) for e in log.events])
            self.assertEqual(table.getAccessibleAt(1, 1).name, "Acme Tools, Inc.")
            ticked = table.getAccessibleAt(1, 5)
            self.assertEqual(ticked.name, "Yes")
            self.assertIn("checked", states_of(ticked))
            self.assertIn("checked", states_of(ticked[0]))
            self.assertNotIn("checked", states_of(table.getAccessibleAt(2, 5)))
        finally:
            status, out, err = host.finish()
        self.assertEqual((status, out), (0, '"Yes"\n'), err)

    def test_moving_the_current_cell_reports_each_new_cell_in_order(self):
        with EventLog("object:active-descendant-changed") as log:
            self.check_current_cell(log)

    def check_current_cell(self, log):
        host = Host("click Grid1 100 44\n" + PAUSE +
                    "key Right\nkey Right\nkey Down\nkey Left\n"
                    "pause\n")
        try:
            host.until_paused()
            table_obj = find(host.app(), "table")
            first = table_obj.queryTable().getAccessibleAt(1, 1)
            self.assertTrue({"focused", "selected"} <= states_of(first), states_of(first))
            host.resume()
            expected = [(1, 2), (1, 3), (2, 3), (2, 2)]

            def cells():
                # The click's own report of (1, 1) may arrive late; the keys' come after it.
                moves = [position(e.any_data) for e in log.events if e.source == table_obj]
                while moves and moves[0] == (1, 1):
                    moves.pop(0)
                return moves

            pump_until(lambda: len(cells()) >= len(expected))
            self.assertEqual(cells(), expected)
            last = table_obj.queryTable().getAccessibleAt(2, 2)
            self.assertIn("focused", states_of(last))
            self.assertNotIn("focused", states_of(first))
        finally:
            status, _, err = host.finish()
        self.assertEqual(status, 0, err)

    def test_property_page_is_a_dialog_whose_fields_read_and_whose_buttons_press(self):
        with EventLog("object:text-changed", "object:text-caret-moved", "window:destroy") as log:
            self.check_property_page(log)

    def check_property_page(self, log):
        host = Host("verb Grid1 properties\n"
                    "pause\n"
                    "get Grid1 NumRows\n")
        try:
            app = host.app(windows=2)
            dialog = find(app, "dialog")
            show("property page", dialog)
            self.assertEqual(dialog.name, "Properties")
            self.assertIn("modal", states_of(dialog))
            buttons = {name: find(dialog, "push button", name) for name in ("OK", "Cancel", "Apply")}
            for name, button in buttons.items():
                self.assertIsNotNone(button, name)
                self.assertEqual(button.queryAction().getName(0), "click")
            fields = {name: find(dialog, "entry", name) for name in ("Rows:", "Cols:", "Fixed Col Height:")}
            self.assertEqual({name: f.queryText().getText(0, -1) for name, f in fields.items()},
                             {"Rows:": "6", "Cols:": "6", "Fixed Col Height:": "32"})
            label = find(dialog, "label", "Rows:")
            relation = [r for r in label.getRelationSet() if r.getRelationType() == pyatspi.RELATION_LABEL_FOR]
            self.assertEqual(relation[0].getTarget(0), fields["Rows:"])
            self.assertIn("checked", states_of(find(dialog, "check box", "Fixed Column 0")))

            # A screen-reader user types a new row count and presses Apply, then OK.
            mark = len(log.events)
            fields["Rows:"].queryEditableText().setTextContents("8")
            self.assertTrue(pump_until(lambda: len(log.of("object:text-changed", mark)) >= 2))
            self.assertEqual([(e.type, e.detail1, e.any_data) for e in log.of("object:text-changed", mark)],
                             [("object:text-changed:delete", 0, "6"), ("object:text-changed:insert", 0, "8")])
            # In the field with the focus, the caret moves where the client puts it.
            rows = fields["Rows:"]
            self.assertTrue(rows.queryComponent().grabFocus())
            self.assertIn("focused", states_of(rows))
            rows.queryText().setCaretOffset(1)
            self.assertTrue(pump_until(lambda: [e.detail1 for e in log.of("object:text-caret-moved", mark)][-1:] == [1]),
                            [e.detail1 for e in log.of("object:text-caret-moved", mark)])
            self.assertEqual(rows.queryText().caretOffset, 1)
            self.assertTrue(buttons["Apply"].queryAction().doAction(0))
            mark = len(log.events)
            self.assertTrue(buttons["OK"].queryAction().doAction(0))
            self.assertTrue(pump_until(lambda: find(app, "dialog") is None), tree_text(app))
            self.assertTrue(pump_until(lambda: log.of("window:destroy", mark)), "no window:destroy event for the dialog")
            host.resume()
        finally:
            status, out, err = host.finish()
        self.assertEqual((status, out), (0, "8\n"), err)

    def test_scroll_bar_reports_its_position(self):
        host = Host("set Grid1 NumRows 40\n" + PAUSE +
                    "wheel Grid1 -120\n"
                    "pause\n")
        try:
            host.until_paused()
            table_obj = find(host.app(), "table")
            self.assertEqual(table_obj.queryTable().nRows, 40)
            bar = find(table_obj, "scroll bar")
            self.assertIsNotNone(bar, tree_text(table_obj, stop_at_table=True))
            self.assertIn("vertical", states_of(bar))
            value = bar.queryValue()
            self.assertEqual(value.currentValue, 0)
            self.assertGreater(value.maximumValue, 0)
            host.resume()
            self.assertTrue(pump_until(lambda: value.currentValue > 0), value.currentValue)
            # A notch scrolls three rows of 22 pixels: the grid scrolls by pixels.
            self.assertEqual(value.currentValue, 3 * 22)
        finally:
            status, _, err = host.finish()
        self.assertEqual(status, 0, err)

    def test_without_a_bus_nothing_of_atk_is_loaded(self):
        for case, env in {"NO_AT_BRIDGE=1": {"NO_AT_BRIDGE": "1"},
                          "no session bus": {"DBUS_SESSION_BUS_ADDRESS": None}}.items():
            with self.subTest(case):
                host = Host(PAUSE, env)
                try:
                    host.until_paused()
                    self.assertTrue(any("KELGRID.OCX" in path for path in host.loaded()))
                    self.assertEqual([path for path in host.loaded() if "libatk" in path or "libkelaccessibility" in path],
                                     [])
                    self.assertFalse(any(a is not None and a.get_process_id() == host.process.pid
                                         for a in pyatspi.Registry.getDesktop(0)))
                finally:
                    status, _, err = host.finish()
                self.assertEqual(status, 0, err)


def main():
    if os.environ.get(SESSION_MARK) != "1":
        return run_in_private_session()
    with tempfile.TemporaryDirectory() as registry:
        Host.registry = registry
        subprocess.run([os.environ["KELREGSVR_EXE"], os.environ["KELGRID_MODULE"]], check=True,
                       env=dict(os.environ, KELGRID_REGISTRY=registry), stdout=subprocess.DEVNULL)
        program = unittest.main(exit=False, verbosity=2)
        return 0 if program.result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
