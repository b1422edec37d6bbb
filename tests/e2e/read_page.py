#!/usr/bin/python3
"""Reads the program's page as a screen reader does, through AT-SPI: finds the application
"versola", its frame and the page document in it; checks the document's name, description and
text (the first expected page), the title's and author's text attributes, the caret at the
start and character extents inside the frame; presses a key with xdotool and waits for a
document to take the focus whose text is the second expected page, named and described as well.
Usage: read_page.py FIRST_PAGE_FILE KEY SECOND_PAGE_FILE NAME"""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def find_frame():
    """The program's frame, once its application is on the bus; None if it never is."""
    for _ in range(100):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "versola":
                for window in app:
                    if window is not None and window.getRole() == pyatspi.ROLE_FRAME:
                        return window
        time.sleep(0.1)
    return None


def text_of(accessible):
    text = accessible.queryText()
    return text.getText(0, text.characterCount)


def attributes_at(text, offset):
    """The text attributes at an offset as a dictionary, and where their run begins and ends."""
    joined, start, end = text.getAttributes(offset)
    pairs = [part.split(":", 1) for part in joined.split(";") if ":" in part]
    return {name.strip(): value.strip() for name, value in pairs}, start, end


def check_page(document, expected, name, description):
    if document.getRole() != pyatspi.ROLE_DOCUMENT_FRAME:
        fail("the page is a %s, not a document" % document.getRoleName())
    if document.name != name or document.description != description:
        fail("the document is named %r, described %r" % (document.name, document.description))
    state = document.getState()
    if not state.contains(pyatspi.STATE_READ_ONLY) or not state.contains(pyatspi.STATE_FOCUSED):
        fail("the document is not read-only and focused: %r" % state.getStates())
    if document.queryText().caretOffset != 0:
        fail("the caret is at %d" % document.queryText().caretOffset)


first, key, second, name = (open(sys.argv[1], encoding="utf-8").read(), sys.argv[2],
                            open(sys.argv[3], encoding="utf-8").read(), sys.argv[4])
frame = find_frame()
if frame is None:
    fail("no frame of the application versola on the accessibility bus")
if frame.name != "Versola" or frame.childCount != 1:
    fail("the frame is named %r and has %d children" % (frame.name, frame.childCount))
# The first fit may still be on its way when the document first appears.
for _ in range(50):
    document = frame[0]
    if text_of(document) == first and document.name == name:
        break
    time.sleep(0.1)
if text_of(document) != first:
    fail("the page reads %r, not %r" % (text_of(document), first))
check_page(document, first, name, "page 1 of 2")

text = document.queryText()
title_attributes, start, end = attributes_at(text, 0)
if title_attributes.get("weight") != "700" or (start, end) != (0, first.index("\n") + 1):
    fail("the title's attributes are %r over %d-%d" % (title_attributes, start, end))
author_attributes, _, _ = attributes_at(text, first.index("\n") + 1)
if author_attributes.get("style") != "italic":
    fail("the author's attributes are %r" % author_attributes)
box = text.getCharacterExtents(0, pyatspi.DESKTOP_COORDS)
outer = frame.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
if box[2] <= 0 or box[3] <= 0 or not (outer.x <= box[0] < outer.x + outer.width and
                                      outer.y <= box[1] < outer.y + outer.height):
    fail("the first character is at %r, the frame at %r" % (box, outer))

focused = []


def on_focus(event):
    if event.source.getRole() == pyatspi.ROLE_DOCUMENT_FRAME and event.detail1 == 1:
        focused.append(event.source)
        if text_of(event.source) == second:
            pyatspi.Registry.stop()


pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
GLib.timeout_add_seconds(10, pyatspi.Registry.stop)
GLib.idle_add(lambda: subprocess.call(["xdotool", "key", key]) and False)
pyatspi.Registry.start()
if not focused or text_of(focused[-1]) != second:
    fail("after %s no document with the next page took the focus: %r" %
         (key, [text_of(d) for d in focused]))
check_page(focused[-1], second, name, "page 2 of 2")
if frame[0] != focused[-1]:
    fail("the frame's child is not the page on show")
print("read both pages")
