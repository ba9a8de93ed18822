#!/usr/bin/python3
"""Drives the real program over its accessibility interface (AT-SPI), as a screen reader user would.

Started by tools/atspi-walk.sh inside a private D-Bus session on a virtual display; run by hand it needs a
D-Bus session with the AT-SPI bus and a display:
    atspi-walk.py [--baseline FILE] [--save-baseline FILE] PROGRAM

Finds the main window "Linguistik Tool" and every control by role and accessible name, types the text through
EditableText, presses buttons through Action and keys (F1, Escape) through the registry's keyboard, and walks
every window on the way: "Neues Wort" (one run with a corrected answer and "Zurueck" where the window has it, one
cancelled, one finished with "Rest uebernehmen", two with "Entscheidungen merken"), the summary, the statistics
window with its table and figures, the histogram, the contexts window, the help windows and the file dialogs.

Prints what each window shows, then the findings: a control of a named kind without accessible name, a window
that could not be reached or closed, a crash or hang, a control the baseline knows that has gone or changed its
role. Exit status 0 without findings, 1 with findings, 2 when the walk itself could not start.
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi

MAIN = "Linguistik Tool"
TEXT = "Der Hund spielt. Die Katze schl\u00e4ft.\nDer Hund bellt. Die Katze spielt."
# Kinds of control a screen reader user must hear a name for.
NAMED_ROLES = {
    "push button",
    "toggle button",
    "check box",
    "radio button",
    "text",
    "entry",
    "password text",
    "table",
    "tree table",
    "list",
    "list box",
    "progress bar",
    "combo box",
    "spin button",
    "slider",
    "page tab",
    "menu item",
    "image",
    "unknown",
}
# Parts that Qt adds inside a control (scroll bars of a text field or a table) and names nowhere.
ANONYMOUS_PARTS = {"scroll bar", "filler", "panel", "scroll pane", "viewport", "separator"}
WAIT = 10.0


class Hang(Exception):
    """The program did not show a window or did not end within the time given."""


class Walk:
    def __init__(self, program):
        self.program = program
        self.process = None
        self.findings = []
        self.notes = []
        self.seen = {}  # window name -> sorted list of [role, name] of its controls
        self.folder = tempfile.mkdtemp(prefix="atspi-walk-")  # files loaded and saved through the file dialogs

    # ----- reporting -----

    def finding(self, text):
        self.findings.append(text)
        print("FINDING: " + text, flush=True)

    def note(self, text):
        self.notes.append(text)
        print("note: " + text, flush=True)

    def say(self, text):
        print(text, flush=True)

    # ----- the program -----

    def start(self):
        env = dict(os.environ)
        env.pop("QT_ACCESSIBILITY", None)
        env.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)  # the program turns it on itself
        self.process = subprocess.Popen([self.program], env=env)

    def alive(self):
        code = self.process.poll()
        if code is not None:
            raise Hang("the program ended with status %d" % code)

    def application(self):
        for app in pyatspi.Registry.getDesktop(0):
            try:
                if app is not None and app.get_process_id() == self.process.pid:
                    return app
            except Exception:
                pass
        return None

    def windows(self):
        app = self.application()
        result = []
        if app is None:
            return result
        for window in app:
            try:
                if window is not None and window.getState().contains(pyatspi.STATE_SHOWING):
                    result.append(window)
            except Exception:
                pass
        return result

    def wait_window(self, name, other_than=None, timeout=WAIT, quiet=False):
        """The showing top-level window named `name` (not `other_than`); None after `timeout` seconds."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            self.alive()
            for window in self.windows():
                try:
                    if window.name == name and (other_than is None or not self.same(window, other_than)):
                        return window
                except Exception:
                    pass
            time.sleep(0.05)
        if not quiet:
            self.finding('window "%s" did not appear within %.0f s (showing: %s)' % (name, timeout, self.names()))
        return None

    def wait_role(self, role, timeout=WAIT):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            self.alive()
            for window in self.windows():
                if window.getRoleName() == role:
                    return window
            time.sleep(0.05)
        return None

    def wait_gone(self, window, what, timeout=WAIT):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            self.alive()
            if not any(self.same(window, w) for w in self.windows()):
                return True
            time.sleep(0.05)
        self.finding('%s: window "%s" did not close over AT-SPI' % (what, window.name))
        return False

    def names(self):
        return ", ".join('"%s" (%s)' % (w.name, w.getRoleName()) for w in self.windows()) or "none"

    @staticmethod
    def same(a, b):
        try:
            return a.path == b.path
        except Exception:
            return a == b

    # ----- controls -----

    def descendants(self, acc, depth=0):
        for child in acc:
            if child is None:
                continue
            yield child, depth
            if child.getRoleName() not in ("table", "tree table") and depth < 12:
                yield from self.descendants(child, depth + 1)

    def controls(self, window):
        """Records the window's controls, reports unnamed ones; returns a list of (role, name, accessible)."""
        result = []
        for child, _ in self.descendants(window):
            role = child.getRoleName()
            name = child.name or ""
            if role in ANONYMOUS_PARTS:
                if name.strip():
                    # A widget of our own that has a name but no role of its own: Qt reports a plain QWidget so.
                    self.finding('"%s": "%s" is a %s, a control without a role%s' % (window.name, name, role,
                                                                                    self.where(child)))
                continue
            if role == "label" and not name:
                continue
            result.append((role, name, child))
            if role in NAMED_ROLES and not name.strip() and child.getState().contains(pyatspi.STATE_SHOWING):
                self.finding('"%s": a %s without accessible name%s' % (window.name, role, self.where(child)))
        self.check_focus(window)
        if window.getRoleName() != "alert":
            kept = set((r, n) for r, n, _ in result if not self.is_content(window, r))
            self.seen[window.name] = [list(x) for x in sorted(kept)]
        return result

    def check_focus(self, window):
        """A window that opens must give the keyboard focus to one of its controls, so that a screen reader says
        where the user is."""
        end = time.monotonic() + 1.5
        while time.monotonic() < end:
            for child, _ in self.descendants(window):
                if child.getState().contains(pyatspi.STATE_FOCUSED):
                    return child
            time.sleep(0.05)
        self.finding('"%s": no control has the keyboard focus' % window.name)
        return None

    @staticmethod
    def is_content(window, role):
        # Texts of labels and messages change with the analysis; the baseline holds only controls.
        return role in ("label",) or window.getRoleName() == "alert"

    def where(self, acc):
        try:
            text = acc.queryText().getText(0, 60)
            if text:
                return " (its text: %r)" % text
        except Exception:
            pass
        try:
            box = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            return " (at %d,%d %dx%d)" % (box.x, box.y, box.width, box.height)
        except Exception:
            return ""

    def find(self, window, role, name, required=True, what=None):
        for child, _ in self.descendants(window):
            if child.getRoleName() == role and (child.name or "") == name:
                return child
        if required:
            self.finding('"%s": no %s named "%s"%s' % (window.name, role, name, " (" + what + ")" if what else ""))
        return None

    def find_all(self, window, role):
        return [child for child, _ in self.descendants(window) if child.getRoleName() == role]

    def show(self, window, controls):
        self.say('--- window "%s" (%s)' % (window.name, window.getRoleName()))
        for role, name, acc in controls:
            extra = []
            states = acc.getState()
            if role in ("check box", "radio button", "toggle button"):
                extra.append("checked" if states.contains(pyatspi.STATE_CHECKED) else "unchecked")
            if not states.contains(pyatspi.STATE_ENABLED):
                extra.append("disabled")
            if role in ("text", "entry"):
                extra.append("text=%r" % self.text(acc)[:120])
            if role == "progress bar":
                extra.append("value=%s" % self.value(acc))
            if acc.description:
                extra.append("description=%r" % acc.description[:120])
            if not name:
                extra.append(self.where(acc).strip())
            self.say("    [%s] %r %s" % (role, name, " ".join(extra)))

    @staticmethod
    def text(acc):
        try:
            return acc.queryText().getText(0, -1)
        except Exception:
            return ""

    @staticmethod
    def value(acc):
        try:
            value = acc.queryValue()
            return "%g of %g..%g" % (value.currentValue, value.minimumValue, value.maximumValue)
        except Exception:
            return "(no Value interface)"

    def press(self, acc, what):
        """Presses a button or toggles a box through its first action."""
        if acc is None:
            return False
        try:
            action = acc.queryAction()
        except NotImplementedError:
            self.finding("%s: no Action interface" % what)
            return False
        names = [action.getName(i) for i in range(action.nActions)]
        for wanted in ("Press", "press", "Toggle", "toggle", "click", "SetFocus"):
            if wanted in names:
                action.doAction(names.index(wanted))
                return True
        if names:
            action.doAction(0)
            return True
        self.finding("%s: no action to press" % what)
        return False

    def key(self, window, keysym, focus=None):
        """Sends a key to `window` through the registry, after giving focus to one of its controls."""
        target = focus
        if target is None:
            for child, _ in self.descendants(window):
                if child.getState().contains(pyatspi.STATE_FOCUSED):
                    target = child
                    break
        if target is None:
            for child, _ in self.descendants(window):
                if child.getState().contains(pyatspi.STATE_FOCUSABLE) and child.getRoleName() == "push button":
                    target = child
                    break
        if not window.getState().contains(pyatspi.STATE_ACTIVE):
            try:
                window.queryComponent().grabFocus()
            except Exception:
                pass
        if target is not None and not target.getState().contains(pyatspi.STATE_FOCUSED):
            try:
                target.queryComponent().grabFocus()
            except Exception:
                pass
        time.sleep(0.2)
        pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)

    # ----- windows -----

    def message(self, window, what):
        """Reads a message window (summary, histogram, question, help) and returns its text."""
        controls = self.controls(window)
        self.show(window, controls)
        text = window.description or ""
        labels = [n for r, n, _ in controls if r == "label" and n not in ("Information", "Warnung")]
        if not text and labels:
            text = max(labels, key=len)
        if not text:
            self.finding('%s: the message "%s" has no readable text' % (what, window.name))
        self.say("    message text:\n" + "\n".join("      | " + line for line in text.splitlines()))
        return text

    def close_message(self, window, what, button="OK"):
        ok = self.find(window, "push button", button, what=what)
        if ok is not None and self.press(ok, what):
            self.wait_gone(window, what)

    def help(self, window, what):
        """F1 in `window`: the help window, read and closed."""
        self.key(window, 0xFFBE)  # F1
        helpwin = self.wait_window("Hilfe \u2013 " + window.name, quiet=True)
        if helpwin is None:
            self.finding('%s: F1 showed no window "Hilfe \u2013 %s" (showing: %s)' % (what, window.name, self.names()))
            return ""
        text = self.message(helpwin, what + " help")
        self.close_message(helpwin, what + " help")
        return text

    def file_dialog(self, owner, button_name, path=None):
        """Presses `button_name` in `owner` and reads the file dialog it opens; with `path`, types it as the file
        name and accepts, else cancels. Returns the text of a message that follows, or None."""
        button = self.find(owner, "push button", button_name)
        if button is None:
            return None
        before = [w.path for w in self.windows()]
        self.press(button, button_name)
        end = time.monotonic() + WAIT
        dialog = None
        while time.monotonic() < end and dialog is None:
            self.alive()
            dialog = next((w for w in self.windows() if w.path not in before), None)
            time.sleep(0.05)
        if dialog is None:
            self.finding('"%s" opened no window' % button_name)
            return None
        what = "file dialog of " + button_name
        controls = self.controls(dialog)
        self.seen.pop(dialog.name, None)  # Qt's own dialog: its many parts are no baseline of ours
        self.say('--- %s: "%s" (%s), %d controls' % (what, dialog.name, dialog.getRoleName(), len(controls)))
        if path is None:
            for role, name, acc in controls:
                if role in ("text", "push button", "combo box") and acc.getState().contains(pyatspi.STATE_SHOWING):
                    self.say("    [%s] %r" % (role, name))
        name_field = self.find(dialog, "text", "Dateiname:", required=path is not None, what=what)
        if path is not None and name_field is not None:
            name_field.queryEditableText().setTextContents(path)
            time.sleep(0.3)
            accept = next((a for r, n, a in controls if r == "push button" and n in ("\u00d6ffnen", "Speichern")
                           and a.getState().contains(pyatspi.STATE_SHOWING)), None)
            if accept is None:
                self.finding('%s: no button "\u00d6ffnen" or "Speichern"' % what)
            else:
                self.say('    "%s" in "Dateiname:", pressing "%s"' % (path, accept.name))
                self.press(accept, accept.name)
        else:
            cancel = self.find(dialog, "push button", "Abbrechen", what=what)
            if cancel is not None:
                self.press(cancel, "Abbrechen")
            else:
                self.key(dialog, 0xFF1B)
        self.wait_gone(dialog, what)
        # The program may answer with a message.
        alert = self.wait_role("alert", timeout=1.5)
        if alert is None:
            return None
        self.say('after the %s:' % what)
        text = self.message(alert, what + " message")
        self.close_message(alert, what + " message")
        return text

    def saved_file(self, owner, button_name, file_name):
        """Saves through `button_name`'s file dialog into the scratch folder; returns the file's first lines."""
        path = os.path.join(self.folder, file_name)
        message = self.file_dialog(owner, button_name, path)
        if not os.path.exists(path):
            self.finding('"%s" in "%s" wrote no file %s (message: %r)' % (button_name, owner.name, path, message))
            return []
        with open(path, "rb") as file:
            lines = file.read().decode("utf-8", "replace").splitlines()
        self.say('    %s: %d lines, first %s' % (file_name, len(lines), lines[:3]))
        return lines

    def question(self, what, answer="Ja"):
        """A Ja/Nein confirmation: read it, answer it."""
        end = time.monotonic() + WAIT
        while time.monotonic() < end:
            self.alive()
            for window in self.windows():
                if window.name in (MAIN, "Neues Wort", "Statistik"):
                    continue
                if self.find(window, "push button", answer, required=False) is not None:
                    self.say("%s: confirmation question:" % what)
                    self.message(window, what + " question")
                    self.close_message(window, what + " question", answer)
                    return True
            time.sleep(0.05)
        self.finding('%s: no confirmation question with a button "%s" (showing: %s)' % (what, answer, self.names()))
        return False

    def new_word(self, window):
        """Reads a "Neues Wort" window: (word, stem, checked class, the whole record for the log)."""
        controls = self.controls(window)
        word = self.find(window, "text", "Wort:")
        stem = self.find(window, "text", "Wortstamm:")
        classes = [(n, a) for r, n, a in controls if r == "radio button"]
        checked = [n for n, a in classes if a.getState().contains(pyatspi.STATE_CHECKED)]
        if len(classes) != 6:
            self.finding('"Neues Wort": %d class radio buttons, not 6: %s' % (len(classes), [n for n, _ in classes]))
        if len(checked) != 1:
            self.finding('"Neues Wort": %d classes checked: %s' % (len(checked), checked))
        extra = {}
        for role, name, acc in controls:
            if role == "text" and name == "Satz":
                extra["Satz"] = self.text(acc)
            elif role == "progress bar":
                extra["progress bar " + repr(name)] = self.value(acc)
            elif role == "label" and name not in ("Wort:", "Wortstamm:"):
                extra.setdefault("labels", []).append(name)
            elif role == "push button" and name != "OK":
                enabled = acc.getState().contains(pyatspi.STATE_ENABLED)
                extra.setdefault("buttons", []).append(name + ("" if enabled else " (disabled)"))
            elif role not in ("text", "radio button", "push button", "label"):
                extra.setdefault("other", []).append("%s %r" % (role, name))
        return (self.text(word) if word else None, self.text(stem) if stem else None,
                checked[0] if len(checked) == 1 else None, extra, controls)

    def run_analysis(self, main, label, plan):
        """Presses "Statistik" and answers every "Neues Wort" window by `plan(number, window, record)`, which
        returns "ok", "back", "rest" or "cancel". Returns (questions as (word, stem, class), the summary text or
        None, the statistics window or None)."""
        self.say("=== analysis: " + label)
        self.press(self.find(main, "push button", "Statistik"), "Statistik")
        asked = []
        last = None
        number = 0
        while True:
            window = None
            end = time.monotonic() + WAIT
            while time.monotonic() < end and window is None:
                self.alive()
                for w in self.windows():
                    try:  # a window may close between the listing and the look at it
                        name, role = w.name, w.getRoleName()
                    except Exception:
                        continue
                    if name == "Neues Wort" and (last is None or not self.same(w, last)):
                        window = w
                    elif name == "Statistik" or role == "alert":
                        return asked, self.after_run(label), None
                time.sleep(0.05)
            if window is None:
                self.finding("%s: after question %d neither a \"Neues Wort\" window nor a summary (showing: %s)" %
                             (label, number, self.names()))
                return asked, None, None
            number += 1
            record = self.new_word(window)
            word, stem, klass, extra, controls = record
            self.say("  question %d: Wort=%r Wortstamm=%r class=%r %s" % (number, word, stem, klass,
                                                                      json.dumps(extra, ensure_ascii=False)))
            if number == 1:
                self.show(window, controls)
            step = plan(number, window, record)
            last = window
            if step == "ok":
                asked.append((word, self.text(self.find(window, "text", "Wortstamm:")), klass))
                self.press(self.find(window, "push button", "OK"), "OK")
            elif step in ("back", "rest", "cancel"):
                name = {"back": "Zur\u00fcck", "rest": "Rest \u00fcbernehmen", "cancel": "Analyse abbrechen"}[step]
                button = self.find(window, "push button", name, required=False)
                if button is None:
                    self.note('%s: "Neues Wort" has no button "%s" yet; pressed OK' % (label, name))
                    asked.append((word, stem, klass))
                    self.press(self.find(window, "push button", "OK"), "OK")
                    continue
                self.press(button, name)
                if step == "back":
                    if asked:
                        asked.pop()
                    number -= 2  # the question before is asked again
                    continue
                self.question("%s %s" % (label, name))
                if step == "cancel":
                    time.sleep(0.5)
                    stray = [w.name for w in self.windows() if w.name != MAIN]
                    if stray:
                        self.finding("%s: after cancelling, windows remain: %s" % (label, stray))
                    return asked, None, None
            else:
                raise ValueError(step)

    def after_run(self, label):
        summary_text = None
        alert = self.wait_role("alert", timeout=2)
        if alert is not None:
            self.say("%s: summary:" % label)
            summary_text = self.message(alert, label + " summary")
            self.close_message(alert, label + " summary")
        else:
            self.note("%s: no summary alert before the statistics window" % label)
        return summary_text

    def statistics(self, label, with_help, with_contexts):
        window = self.wait_window("Statistik")
        if window is None:
            return None
        controls = self.controls(window)
        self.show(window, controls)
        figures = {}
        for role, name, acc in controls:
            if role == "text" and name:
                figures[name] = self.text(acc)
        self.say("  figures: " + json.dumps(figures, ensure_ascii=False))
        for name in ("Textl\u00e4nge:", "Wortschatz:", "Relation:"):
            if name not in figures:
                self.finding('"Statistik": no figure named "%s"' % name)
        tables = self.find_all(window, "table")
        rows = []
        if len(tables) != 1:
            self.finding('"Statistik": %d tables' % len(tables))
        if tables:
            rows = self.table(window, tables[0], ["Wort", "Wortart", "H\u00e4ufigkeit"])
        search = self.find(window, "text", "Suchen", required=False)
        if search is not None and with_help and tables:
            search.queryEditableText().setTextContents("Hund")
            time.sleep(0.5)
            shown = tables[0].queryTable().nRows
            self.say('  "Suchen" = "Hund": %d rows' % shown)
            if shown != sum(1 for row in rows if "Hund" in (row[0] or "")):
                self.finding('"Statistik": the search "Hund" shows %d rows over AT-SPI' % shown)
            search.queryEditableText().setTextContents("")
            time.sleep(0.5)
            if tables[0].queryTable().nRows != len(rows):
                self.finding('"Statistik": after clearing the search %d rows, not %d' %
                             (tables[0].queryTable().nRows, len(rows)))
        if with_help and tables:
            self.sort_by_header(window, tables[0], len(rows))
        if with_help:
            self.help(window, '"Statistik"')
        histogram = self.find(window, "push button", "Histogramm")
        if histogram is not None and with_help:
            self.press(histogram, "Histogramm")
            alert = self.wait_role("alert")
            if alert is None:
                self.finding('"Histogramm" showed no alert (showing: %s)' % self.names())
            else:
                self.say("histogram:")
                self.message(alert, "histogram")
                pictures = [c.name for c in self.find_all(alert, "image") if c.name not in ("Warnung", "Information")]
                if pictures:
                    chart = next(c for c in self.find_all(alert, "image") if c.name == pictures[0])
                    self.say("    chart %r: %s" % (chart.name, chart.description))
                self.close_message(alert, "histogram")
        if with_help and self.find(window, "push button", "Speichern\u2026", required=False) is not None:
            self.saved_file(window, "Speichern\u2026", "statistik.csv")
        if with_contexts and tables:
            self.contexts(window, tables[0], rows)
        return window, figures, rows

    def table(self, window, table, headings):
        t = table.queryTable()
        header = []
        for c in range(t.nColumns):
            h = t.getColumnHeader(c)
            header.append(h.name if h is not None else t.getColumnDescription(c))
        self.say('  table %r: %d rows, %d columns, headers %s' % (table.name, t.nRows, t.nColumns, header))
        actions = []
        for c in range(t.nColumns):
            h = t.getColumnHeader(c)
            try:
                a = h.queryAction()
                actions.append([a.getName(i) for i in range(a.nActions)])
            except Exception:
                actions.append(None)
        self.say("  header actions: %s" % actions)
        # The list's own columns stand first; columns the program adds may follow them.
        if headings is not None and header[: len(headings)] != headings:
            self.finding('"%s": table headers %s, expected %s' % (window.name, header, headings))
        rows = []
        for r in range(t.nRows):
            cells = []
            for c in range(t.nColumns):
                cell = t.getAccessibleAt(r, c)
                cells.append((cell.name or self.text(cell)) if cell is not None else None)
            rows.append(cells)
            if r < 30:
                self.say("    " + " | ".join(str(x) for x in cells))
            if any(x is None or x == "" for x in cells[:1]):
                self.finding('"%s": row %d has an unreadable cell: %s' % (window.name, r, cells))
        return rows

    def tab_to(self, window, target, tries=20):
        """Moves the keyboard focus to `target` with Tab, as a keyboard user does; True when it got there."""

        def focused():
            states = target.getState()
            if states.contains(pyatspi.STATE_FOCUSED):
                return True
            return any(c.getState().contains(pyatspi.STATE_FOCUSED) for c, _ in self.descendants(target))

        for _ in range(tries):
            if focused():
                return True
            self.key(window, 0xFF09)  # Tab
            time.sleep(0.2)
        return focused()

    def context_menu(self, window, table, ups):
        """Opens the table's context menu with the menu key and chooses the entry `ups` places from its end with
        Up and Enter, as a keyboard user does (Qt leaves popup menus out of the application's accessible children;
        a screen reader hears their entries as they take the focus). False when Tab does not reach the table."""
        if not self.tab_to(window, table):
            self.finding('"%s": Tab does not reach the table "%s"' % (window.name, table.name))
            return False
        self.key(window, 0xFF67, focus=table)  # the menu key
        time.sleep(0.4)
        for _ in range(ups):
            pyatspi.Registry.generateKeyboardEvent(0xFF52, None, pyatspi.KEY_SYM)  # Up
            time.sleep(0.1)
        pyatspi.Registry.generateKeyboardEvent(0xFF0D, None, pyatspi.KEY_SYM)  # Enter
        time.sleep(0.5)
        return True

    def sort_by_header(self, window, table, count):
        """Sorts by "Häufigkeit" as a screen reader user can: the heading's action, else the context menu."""
        t = table.queryTable()
        heading = t.getColumnHeader(2)
        try:
            action = heading.queryAction()
        except Exception:
            action = None
        if action is not None and action.nActions > 0:
            action.doAction(0)
            time.sleep(0.5)
        else:
            # The context menu ends with one sorting entry per column: "Häufigkeit"'s is the third from the start of
            # them, nColumns - 2 places from the menu's end.
            self.context_menu(window, table, t.nColumns - 2)
        first = [t.getAccessibleAt(r, 2).name for r in range(count)]
        self.say('  sorted by "%s" without a mouse: frequencies %s' % (heading.name, first))
        if first != sorted(first, key=lambda x: -int(x) if x.isdigit() else 0) or len(set(first)) < 2:
            self.note('"%s": the list is not sorted by "%s" without a mouse (frequencies %s)' %
                      (window.name, heading.name, first))
        elif action is None:
            self.context_menu(window, table, t.nColumns)  # back to the first column's order

    def contexts(self, window, table, rows):
        button = self.find(window, "push button", "Belege", required=False)
        if button is None:
            self.note('"Statistik" has no button "Belege" yet')
            return
        t = table.queryTable()
        target = next((i for i, row in enumerate(rows) if row and row[0] == "Hund"), 0)
        selected = False
        try:
            selected = t.addRowSelection(target)
        except Exception as error:
            self.note("selecting row %d over AT-SPI failed: %s" % (target, error))
        if not selected:
            try:
                cell = t.getAccessibleAt(target, 0)
                cell.queryComponent().grabFocus()
                selected = True
            except Exception:
                pass
        self.press(button, "Belege")
        belege = self.wait_window("Belege", quiet=True)
        if belege is None:
            names = [w.name for w in self.windows() if w.name not in (MAIN, "Statistik")]
            if names:
                belege = next(w for w in self.windows() if w.name == names[0])
                self.finding('the contexts window is named "%s", not "Belege"' % names[0])
            else:
                self.finding('"Belege" opened no window (showing: %s)' % self.names())
                return
        controls = self.controls(belege)
        self.show(belege, controls)
        tables = self.find_all(belege, "table")
        if len(tables) != 1:
            self.finding('"Belege": %d tables' % len(tables))
        else:
            self.table(belege, tables[0], ["Links", "Wort", "Rechts"])
        self.help(belege, '"Belege"')
        if self.find(belege, "push button", "Speichern\u2026", required=False) is not None:
            self.saved_file(belege, "Speichern\u2026", "belege.csv")
        closer = next((a for r, n, a in controls if r == "push button" and n in ("Schlie\u00dfen", "Ende", "OK")), None)
        if closer is not None:
            self.press(closer, "closing Belege")
        else:
            self.note('"Belege" has no Schlie\u00dfen/Ende/OK button; closing with Escape')
            self.key(belege, 0xFF1B)
        self.wait_gone(belege, '"Belege"')

    def edge_run(self, main, edit, text):
        """"Statistik" on `text`: every window that follows read and closed, whatever it is."""
        self.say("=== edge run on %r" % text)
        edit.queryEditableText().setTextContents(text)
        self.press(self.find(main, "push button", "Statistik"), "Statistik")
        handled = 0
        last = None
        end = time.monotonic() + WAIT
        while time.monotonic() < end:
            self.alive()
            window = next((w for w in self.windows() if w.name != MAIN and (last is None or not self.same(w, last))),
                          None)
            if window is None:
                if handled and not [w for w in self.windows() if w.name != MAIN]:
                    break
                time.sleep(0.1)
                continue
            handled += 1
            last = window
            end = time.monotonic() + WAIT
            if window.name == "Neues Wort":
                record = self.new_word(window)
                self.say("  question: %r %r %r %s" % (record[0], record[1], record[2],
                                                     json.dumps(record[3], ensure_ascii=False)))
                self.press(self.find(window, "push button", "OK"), "OK")
            elif window.name == "Statistik":
                result = self.statistics("edge %r" % text, with_help=False, with_contexts=False)
                histogram = self.find(window, "push button", "Histogramm")
                if histogram is not None:
                    self.press(histogram, "Histogramm")
                    alert = self.wait_role("alert")
                    if alert is not None:
                        self.message(alert, "edge histogram")
                        self.close_message(alert, "edge histogram")
                if result:
                    self.close_statistics(window)
            else:
                self.message(window, "edge %r" % text)
                self.close_message(window, "edge %r" % text)
        if self.text(edit) != text:
            self.finding("after the run on %r the text field holds %r" % (text, self.text(edit)))

    def close_statistics(self, window):
        self.press(self.find(window, "push button", "Ende"), "Statistik Ende")
        self.wait_gone(window, '"Statistik"')

    # ----- the walk -----

    def walk(self):
        self.start()
        main = self.wait_window(MAIN, timeout=20)
        if main is None:
            raise Hang("no main window")
        controls = self.controls(main)
        self.show(main, controls)
        for role, name in (("push button", "Laden"), ("push button", "Statistik"), ("text", "Text"),
                           ("push button", "Ende"), ("check box", "Entscheidungen merken"),
                           ("push button", "Lexikon laden\u2026"), ("push button", "Lexikon speichern\u2026"),
                           ("push button", "Grundwortschatz")):
            self.find(main, role, name)
        self.help(main, "main window")
        for name in ("Laden", "Lexikon laden\u2026", "Lexikon speichern\u2026"):
            if self.find(main, "push button", name, required=False) is not None:
                self.file_dialog(main, name)

        edit = self.find(main, "text", "Text")
        if edit is None:
            raise Hang("no text field")
        probe = os.path.join(self.folder, "probe.txt")
        with open(probe, "w", encoding="utf-8") as file:
            file.write("Die Maus l\u00e4uft.\n")
        message = self.file_dialog(main, "Laden", probe)
        if self.text(edit).replace("\r", "") != "Die Maus l\u00e4uft.\n":
            self.finding('"Laden" of %s: the text field holds %r (message %r)' % (probe, self.text(edit), message))
        edit.queryEditableText().setTextContents(TEXT)
        if self.text(edit) != TEXT:
            self.finding("the text field holds %r after setTextContents" % self.text(edit))

        # 1: every proposal confirmed, "schläft" corrected to schlafen/Verb; "Zurück" at the third question.
        state = {"back_done": False, "reasked": None, "answers": []}

        def plan_one(number, window, record):
            word, stem, klass, extra, _ = record
            if number == 1 and not state["back_done"]:
                self.help(window, '"Neues Wort"')
            if word == "schl\u00e4ft":
                box = self.find(window, "text", "Wortstamm:")
                box.queryEditableText().setTextContents("schlafen")
                self.press(self.find(window, "radio button", "Verb"), "Verb")
                time.sleep(0.2)
                if not self.find(window, "radio button", "Verb").getState().contains(pyatspi.STATE_CHECKED):
                    self.finding('"Neues Wort": pressing "Verb" over AT-SPI did not check it')
                if self.text(box) != "schlafen":
                    self.finding('"Neues Wort": the stem reads %r after setTextContents' % self.text(box))
            if number == 2 and not state["back_done"]:
                # An answer other than the proposal, so that the question asked again must show it.
                self.find(window, "text", "Wortstamm:").queryEditableText().setTextContents(stem + "e")
            if state["back_done"] and state["reasked"] is None:
                state["reasked"] = record[:3]
                if record[1] != state["answers"][-1][1] or record[2] != state["answers"][-1][2]:
                    self.finding("Zur\u00fcck: the question asked again does not hold the answer given: %s, was %s"
                                 % (record[:3], state["answers"][-1]))
                # Back to the proposal: the run ends as one with every proposal confirmed.
                self.find(window, "text", "Wortstamm:").queryEditableText().setTextContents(state["proposal"])
            if number == 3 and not state["back_done"]:
                if self.find(window, "push button", "Zur\u00fcck", required=False) is None:
                    self.note('"Neues Wort" has no button "Zur\u00fcck" yet')
                else:
                    state["back_done"] = True
                    state["before_back"] = record[:3]
                    return "back"
            if number == 2 and not state["back_done"]:
                state["proposal"] = stem
            now = self.new_word(window)
            state["answers"].append(now[:3])
            return "ok"

        asked, summary, _ = self.run_analysis(main, "run 1 (confirm, correct schl\u00e4ft, Zur\u00fcck once)", plan_one)
        if state["back_done"]:
            self.say("  Zur\u00fcck at question 3 %s re-asked %s" % (state["before_back"], state["reasked"]))
            if state["reasked"] is not None and state["reasked"][0] != state["answers"][1][0]:
                self.finding("Zur\u00fcck at question 3 re-asked %s, not question 2 %s" %
                             (state["reasked"], state["answers"][1]))
        result = self.statistics("run 1", with_help=True, with_contexts=True)
        if result:
            self.close_statistics(result[0])
        if self.text(edit) != TEXT:
            self.finding("the text field changed after the analysis: %r" % self.text(edit))

        # 2: cancelled at the second question.
        asked, summary, _ = self.run_analysis(main, "run 2 (Analyse abbrechen at question 2)",
                                              lambda n, w, r: "cancel" if n == 2 else "ok")
        if self.text(edit) != TEXT:
            self.finding("the text field changed after cancelling: %r" % self.text(edit))
        stats = self.wait_window("Statistik", timeout=1, quiet=True)
        if stats is not None:
            self.say("  (no cancelling: the run finished)")
            self.close_statistics(stats)

        # 3: "Rest übernehmen" at the second question.
        asked, summary, _ = self.run_analysis(main, "run 3 (Rest \u00fcbernehmen at question 2)",
                                              lambda n, w, r: "rest" if n == 2 else "ok")
        result = self.statistics("run 3", with_help=False, with_contexts=False)
        if result:
            self.close_statistics(result[0])

        # 4 and 5: remembering on, through "Grundwortschatz" (which turns it on) where the window has it, else
        # through the check box; the second run asks nothing.
        box = self.find(main, "check box", "Entscheidungen merken", required=False)
        grund = self.find(main, "push button", "Grundwortschatz", required=False)
        if grund is not None:
            self.press(grund, "Grundwortschatz")
            time.sleep(1.0)
            for window in [w for w in self.windows() if w.name != MAIN]:
                self.say('"Grundwortschatz" showed:')
                self.message(window, "Grundwortschatz")
                self.close_message(window, "Grundwortschatz")
            if box is not None and not box.getState().contains(pyatspi.STATE_CHECKED):
                self.finding('"Grundwortschatz" did not turn "Entscheidungen merken" on')
        if box is not None:
            if not box.getState().contains(pyatspi.STATE_CHECKED):
                self.press(box, "Entscheidungen merken")
                time.sleep(0.3)
                if not box.getState().contains(pyatspi.STATE_CHECKED):
                    self.finding('"Entscheidungen merken" is not checked after its action')
            for run in (4, 5):
                asked, summary, _ = self.run_analysis(main, "run %d (Entscheidungen merken)" % run,
                                                      lambda n, w, r: "ok")
                self.say("  run %d asked %d questions: %s" % (run, len(asked), [a[0] for a in asked]))
                if run == 5 and asked:
                    self.finding("remembering: the second run asked again: %s" % [a[0] for a in asked])
                result = self.statistics("run %d" % run, with_help=False, with_contexts=False)
                if result:
                    if "Gemerkt:" not in result[1]:
                        self.finding('"Statistik" has no figure "Gemerkt:" while remembering')
                    self.close_statistics(result[0])
            lines = self.saved_file(main, "Lexikon speichern\u2026", "lexikon.tsv")
            if lines and lines[0] != "Wort\tEintrag\tWortart\tQuelle":
                self.finding("the saved lexicon begins with %r" % lines[0])
            self.press(box, "Entscheidungen merken")
            time.sleep(0.3)
            if box.getState().contains(pyatspi.STATE_CHECKED):
                self.finding('"Entscheidungen merken" stays checked after its action')
            if lines:
                message = self.file_dialog(main, "Lexikon laden\u2026", os.path.join(self.folder, "lexikon.tsv"))
                self.say('  "Lexikon laden\u2026" of the saved lexicon: message %r' % message)
                if not box.getState().contains(pyatspi.STATE_CHECKED):
                    self.finding('"Lexikon laden\u2026" did not turn "Entscheidungen merken" on')

        # Texts at the edges: none at all, no letters, one word without an end.
        for text in ("", "123 ... !!! ???", "Wort"):
            self.edge_run(main, edit, text)

        self.press(self.find(main, "push button", "Ende"), "Ende")
        try:
            self.process.wait(timeout=WAIT)
        except subprocess.TimeoutExpired:
            raise Hang('the program did not end after "Ende"')
        if self.process.returncode != 0:
            self.finding("the program ended with status %d" % self.process.returncode)

    def compare(self, baseline):
        for window, controls in sorted(baseline.items()):
            now = self.seen.get(window)
            if now is None:
                self.note('window "%s" of the baseline was not seen' % window)
                continue
            names = {n: r for r, n in now}
            for role, name in controls:
                if [role, name] in now:
                    continue
                if name in names:
                    self.finding('"%s": "%s" is now a %s, was a %s' % (window, name, names[name], role))
                else:
                    self.finding('"%s": the %s "%s" has gone (or was renamed)' % (window, role, name))
            for role, name in now:
                if [role, name] not in controls and name not in {n for _, n in controls}:
                    self.note('"%s": new %s "%s"' % (window, role, name))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program")
    parser.add_argument("--baseline", help="JSON of the controls seen before: report what has gone or changed")
    parser.add_argument("--save-baseline", help="write the controls seen to this JSON file")
    args = parser.parse_args()
    walk = Walk(args.program)
    status = 0
    try:
        walk.walk()
    except Hang as error:
        walk.finding("crash or hang: %s" % error)
    except Exception as error:
        import traceback

        traceback.print_exc()
        walk.finding("the walk stopped: %r" % error)
    finally:
        if walk.process is not None and walk.process.poll() is None:
            walk.process.kill()
            walk.process.wait()
        shutil.rmtree(walk.folder, ignore_errors=True)
    if args.baseline:
        with open(args.baseline, encoding="utf-8") as file:
            walk.compare(json.load(file))
    if args.save_baseline:
        with open(args.save_baseline, "w", encoding="utf-8") as file:
            # One line a control, so that a diff of two baselines reads at a glance.
            windows = sorted(walk.seen.items())
            file.write("{\n")
            for i, (window, controls) in enumerate(windows):
                lines = ",\n".join("    " + json.dumps(c, ensure_ascii=False) for c in controls)
                file.write("  %s: [\n%s\n  ]%s\n" % (json.dumps(window, ensure_ascii=False), lines,
                                                      "," if i + 1 < len(windows) else ""))
            file.write("}\n")
    print("\n=== %d findings" % len(walk.findings))
    for text in walk.findings:
        print("  - " + text)
    print("=== %d notes" % len(walk.notes))
    for text in walk.notes:
        print("  - " + text)
    if walk.findings:
        status = 1
    return status


if __name__ == "__main__":
    sys.exit(main())
