#!/usr/bin/env python3
"""Drives a running Tomewright as a user does (xdotool: real clicks, double clicks, drags and
keys) and reads the results through the accessibility tree. Started by scripts/test-desktop
inside its virtual desktop; prints one line per check and exits 1 when one fails."""
import subprocess
import sys
import time

import pyatspi

FAILURES = []
STARTED = time.monotonic()


def check(ok, what, detail=""):
    print(("ok    " if ok else "FAIL  ") + what + (f"  ({detail})" if detail and not ok else ""))
    if not ok:
        FAILURES.append(what)


def xdo(*args):
    subprocess.run(["xdotool", *args], check=True)


def settle(seconds=0.35):
    time.sleep(seconds)


def key(keys):
    xdo("key", "--clearmodifiers", keys)
    settle()


def move(x, y):
    xdo("mousemove", "--sync", str(x), str(y))


def click(x, y, repeat=1):
    move(x, y)
    xdo("click", "--repeat", str(repeat), "--delay", "70", "1")
    settle()


def wait_for(fn, what, timeout=15.0):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        try:
            value = fn()
        except Exception:  # the tree changes while it is read
            value = None
        if value:
            return value
        time.sleep(0.2)
    raise SystemExit(f"FAIL  {what}: not found within {timeout:.0f} s")


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "Tomewright":
            return app
    return None


def walk(node, depth=0):
    if node is None or depth > 25:
        return
    yield node
    try:
        role = node.getRoleName()
        count = node.childCount
    except Exception:
        return
    if role in ("table", "tree table", "list"):
        return
    for i in range(count):
        yield from walk(node.getChildAtIndex(i), depth + 1)


def window(name):
    app = application()
    for i in range(app.childCount if app else 0):
        w = app.getChildAtIndex(i)
        if w is not None and w.name == name and w.getRoleName() in ("dialog", "frame", "window"):
            return w
    return None


def find(root, role, name=None, prefix=None):
    for node in walk(root):
        try:
            if node.getRoleName() != role:
                continue
            if name is not None and node.name != name:
                continue
            if prefix is not None and not node.name.startswith(prefix):
                continue
            return node
        except Exception:
            continue
    return None


def extents(node):
    e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


def cell(table, row, column):
    return table.queryTable().getAccessibleAt(row, column)


def cell_point(table, row, column, dx=None):
    x, y, w, h = extents(cell(table, row, column))
    return (x + (w // 2 if dx is None else (dx if dx >= 0 else w + dx))), y + h // 2


def selected_rows(table):
    return list(table.queryTable().getSelectedRows())


def label_text(win, prefix):
    node = find(win, "label", prefix=prefix)
    return node.name if node else ""


def deck_count():
    deck = window("Deck du joueur")
    node = find(deck, "label", prefix="Cartes du deck")
    return node.name if node else ""


def main():
    wait_for(application, "the program on the accessibility bus")
    wait_for(lambda: window("Merrask Deck Builder 1.0.0") or find(application(), "dialog"),
             "the main window")
    settle(1.0)

    # The card browser, the deck editor and the card text window, from the main window's keys.
    key("ctrl+alt+c")
    key("ctrl+alt+d")
    key("ctrl+alt+t")
    cards = wait_for(lambda: window("Cartes"), "the card browser")
    grid = wait_for(lambda: find(cards, "table", name="Cartes"), "the card grid")
    text = wait_for(lambda: window("Carte courante"), "the card text window")

    # 1. A click on a row's title selects it and the card text window shows it.
    x, y = cell_point(grid, 3, 4)
    click(x, y)
    check(selected_rows(grid) == [3], "a click on a card row selects it", selected_rows(grid))
    row_texts = [cell(grid, 3, c).name for c in range(1, 8)]
    shown = wait_for(lambda: label_text(text, "Titre :"), "a card in the card text window", 5)
    check(any(t and t in shown for t in row_texts),
          "the card text window shows the clicked card", f"{shown!r} vs {row_texts!r}")

    # 2. A click on the count box "2" adds two copies; the window stays where it was when the
    #    pointer moves on (no window move left running).
    before = extents(cards)
    x, y = cell_point(grid, 3, 0, dx=18 + 9)
    click(x, y)
    check(deck_count().endswith(": 2"), "a click on count box 2 puts two copies in the deck",
          deck_count())
    xdo("mousemove_relative", "--sync", "--", "120", "90")
    settle()
    check(extents(cards) == before, "the card browser stays in place after the click",
          f"{before} -> {extents(cards)}")

    # 3. A press on a row followed by a pointer move is the grid's, never a window move.
    x, y = cell_point(grid, 5, 4)
    move(x, y)
    xdo("mousedown", "1")
    xdo("mousemove_relative", "--sync", "--", "60", "40")
    xdo("mouseup", "1")
    settle()
    xdo("mousemove_relative", "--sync", "--", "80", "80")
    settle()
    check(extents(cards) == before, "a press then a drag on the grid does not move the window",
          f"{before} -> {extents(cards)}")
    check(selected_rows(grid) and selected_rows(grid)[0] in (5, 6, 7),
          "the drag selects within the grid", selected_rows(grid))

    # 4. A drag of the title bar does move the window (the window manager's move).
    cx, cy, cw, _ = before
    move(cx + cw // 3, cy + 10)
    xdo("mousedown", "1")
    xdo("mousemove_relative", "--sync", "--", "40", "30")
    settle(0.2)
    xdo("mousemove_relative", "--sync", "--", "20", "10")
    xdo("mouseup", "1")
    settle()
    after = extents(cards)
    check(after[:2] != before[:2], "dragging the title bar moves the window", f"{before} -> {after}")

    # 5. Undo and redo in the deck editor: Ctrl+Z, Ctrl+Shift+Z, Ctrl+Y.
    deck = window("Deck du joueur")
    deck_grid = find(deck, "table", name="Deck")
    x, y = cell_point(deck_grid, 0, 4)
    click(x, y)
    check(selected_rows(deck_grid) == [0], "a click selects the deck editor's row")
    deck_texts = [cell(deck_grid, 0, c).name for c in range(1, 8)]
    shown = label_text(text, "Titre :")
    check(any(t and t in shown for t in deck_texts),
          "the card text window follows the deck editor's row", f"{shown!r} vs {deck_texts!r}")
    key("ctrl+z")
    check(deck_count().endswith(": 0"), "Ctrl+Z undoes the addition", deck_count())
    key("ctrl+shift+z")
    check(deck_count().endswith(": 2"), "Ctrl+Shift+Z redoes it", deck_count())
    key("ctrl+z")
    key("ctrl+y")
    check(deck_count().endswith(": 2"), "Ctrl+Y redoes it", deck_count())

    # 6. The deck editor's plus icon acts on the first click, its grid not focused.
    x, y = cell_point(grid, 3, 4)
    click(x, y)  # the focus goes to the card browser
    x, y = cell_point(deck_grid, 0, 0, dx=2 * 18 + 9)
    click(x, y)
    check(deck_count().endswith(": 3"), "the deck editor's plus acts on the first click",
          deck_count())
    # A quick double click on plus counts twice.
    click(x, y, repeat=2)
    check(deck_count().endswith(": 5"), "a double click on plus adds two", deck_count())

    # 7. The story browser: a click selects a story and the card text window shows it.
    key("ctrl+alt+s")
    stories = wait_for(lambda: window("Histoires"), "the story browser")
    story_grid = wait_for(lambda: find(stories, "table"), "the story grid")
    x, y = cell_point(story_grid, 1, 2)
    click(x, y)
    check(selected_rows(story_grid) == [1], "a click on a story row selects it")
    story_texts = [cell(story_grid, 1, c).name for c in range(1, 5)]
    shown = label_text(text, "Titre :")
    check(any(t and t in shown for t in story_texts), "the card text window shows the story",
          f"{shown!r} vs {story_texts!r}")
    key("ctrl+alt+s")

    # 8. The collection: a click selects, a quick double click on plus adds two.
    key("ctrl+alt+q")
    collection = wait_for(lambda: find(application(), "dialog", prefix="Collection")
                          or find(application(), "dialog", prefix="Gestion"), "the collection")
    coll_grid = wait_for(lambda: find(collection, "table"), "the collection grid")
    x, y = cell_point(coll_grid, 2, 2)
    click(x, y)
    check(selected_rows(coll_grid) == [2], "a click on a collection row selects it")
    owned_before = int(cell(coll_grid, 2, 3).name or 0)
    x, y = cell_point(coll_grid, 2, 3, dx=-5)
    click(x, y, repeat=2)
    owned_after = int(cell(coll_grid, 2, 3).name or 0)
    check(owned_after == owned_before + 2, "a double click on the collection's plus adds two",
          f"{owned_before} -> {owned_after}")
    key("Escape")

    # 9. A card browser row dragged onto the deck editor's grid adds one copy.
    counted = deck_count()
    x, y = cell_point(grid, 4, 4)
    move(x, y)
    xdo("mousedown", "1")
    dx, dy, dw, dh = extents(deck_grid)
    tx, ty = dx + dw // 2, dy + dh // 2
    for step in range(1, 9):
        xdo("mousemove", "--sync", str(x + (tx - x) * step // 8), str(y + (ty - y) * step // 8))
        settle(0.08)
    xdo("mouseup", "1")
    settle()
    check(deck_count() != counted and deck_count().endswith(": 6"),
          "a row dragged from the card browser onto the deck adds a copy",
          f"{counted} -> {deck_count()}")

    # 10. Ctrl+F: the quick-add box; Enter adds the first match, Escape closes it.
    key("ctrl+f")
    box = wait_for(lambda: window("Ajout rapide"), "the quick-add box")
    field = wait_for(lambda: find(box, "text", name="Titre ou numéro de collection"),
                     "the quick-add field")
    title = cell(grid, 4, 4).name or ""
    xdo("type", "--delay", "30", title[:5])
    settle(0.5)
    key("Return")
    check(deck_count().endswith(": 7"), "Enter in the quick-add box adds the typed card",
          f"{title[:5]!r}: {deck_count()}")
    key("Escape")
    settle()
    gone = window("Ajout rapide")
    check(gone is None or not gone.getState().contains(pyatspi.STATE_SHOWING),
          "Escape closes the quick-add box")

    # 11. F1 in the deck editor: the player's guide in the interface language, in a window of
    # its own; Escape closes it.
    click(*cell_point(deck_grid, 0, 4))
    key("F1")
    guide = wait_for(lambda: window("Guide du joueur"), "the player's guide")
    text = find(guide, "label", name="Guide du joueur")
    try:
        body = text.queryText().getText(0, -1) if text is not None else ""
    except Exception:
        body = ""
    check("Construire un deck" in body, "F1 opens the French guide, its text read",
          body[:80])
    key("Escape")
    settle()
    gone = window("Guide du joueur")
    check(gone is None or not gone.getState().contains(pyatspi.STATE_SHOWING),
          "Escape closes the guide")

    print(f"{len(FAILURES)} failed, in {time.monotonic() - STARTED:.0f} s")
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
