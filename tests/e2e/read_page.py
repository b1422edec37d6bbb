#!/usr/bin/python3
"""Reads the program's page as a screen reader does, through AT-SPI: finds the application
"versola" and its document named "Versola", checks that its text is the first expected page,
presses a key with xdotool and waits for the text-changed event after which the text is the
second expected page. Usage: read_page.py FIRST_PAGE_FILE KEY SECOND_PAGE_FILE"""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def find_document():
    """The program's document, once its application is on the bus; None if it never is."""
    for _ in range(100):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "versola":
                for window in app:
                    if window is not None and window.getRole() in (
                            pyatspi.ROLE_DOCUMENT_FRAME, pyatspi.ROLE_DOCUMENT_TEXT):
                        return window
        time.sleep(0.1)
    return None


def text_of(accessible):
    text = accessible.queryText()
    return text.getText(0, text.characterCount)


first, key, second = (open(sys.argv[1], encoding="utf-8").read(), sys.argv[2],
                      open(sys.argv[3], encoding="utf-8").read())
document = find_document()
if document is None:
    fail("no document of the application versola on the accessibility bus")
if document.name != "Versola":
    fail("the document is named %r" % document.name)
# The first fit may still be on its way when the document first appears.
for _ in range(50):
    if text_of(document) == first:
        break
    time.sleep(0.1)
if text_of(document) != first:
    fail("the page reads %r, not %r" % (text_of(document), first))

changes = []


def on_change(event):
    if event.source == document:
        changes.append(event.type)
        if text_of(document) == second:
            pyatspi.Registry.stop()


pyatspi.Registry.registerEventListener(on_change, "object:text-changed")
GLib.timeout_add_seconds(10, pyatspi.Registry.stop)
GLib.idle_add(lambda: subprocess.call(["xdotool", "key", key]) and False)
pyatspi.Registry.start()
if text_of(document) != second:
    fail("after %s the page reads %r, not %r" % (key, text_of(document), second))
if not any(change.startswith("object:text-changed:insert") for change in changes):
    fail("no text-changed event came with the new page: %r" % changes)
print("read both pages")
