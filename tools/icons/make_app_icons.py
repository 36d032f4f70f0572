#!/usr/bin/env python3
"""Draws the desktop icons of the suite's programs, in the built-in icon set's style, into
desktop/icons/ as kov-<program>.svg. Run it after changing a picture and commit the SVG files.

    python3 tools/icons/make_app_icons.py [OUTPUT_FOLDER]
"""

import os
import sys

from make_icons import (BLUE, GREEN, GREY, INK, ORANGE, PAPER, PURPLE, RED, YELLOW, arrow_right,
                        circle, cylinder, doc, grid, line, path, rect, svg, text, text_lines, window)

APPS = {
    # the runtime: a process screen with two buttons
    "kov": lambda: window() + rect(7, 13, 8, 5, GREEN, 1) + rect(17, 13, 8, 5, ORANGE, 1) +
    text_lines(7, 22, 18, 2, 3),
    # the lite runtime: the same screen, lighter
    "kovlite": lambda: window(bar=GREEN) + rect(7, 13, 8, 5, YELLOW, 1) + text_lines(7, 22, 18, 2, 3),
    # the record-set master: a data set with a table being defined
    "kovschema": lambda: cylinder(3, 4, 14, 22, PURPLE) + grid(15, 13, 14, 14, 2, 2),
    "kovreckon": lambda: rect(7, 3, 18, 26, GREY, 3) + rect(10, 6, 12, 6, PAPER, 1) + "".join(
        rect(10 + 4.5 * i, 15 + 4.5 * j, 3, 3, ORANGE if i == 2 else PAPER, 0.5)
        for i in range(3) for j in range(3)),
    # the calendar: a leaf with its month bar and a picked day
    "kovdays": lambda: rect(4, 5, 24, 23, PAPER, 2) + path("M4 11v-4a2 2 0 0 1 2-2h20a2 2 0 0 1 2 2v4z", RED) +
    line(10, 3, 10, 7) + line(22, 3, 22, 7) + "".join(
        circle(9 + 5 * i, 16 + 5 * j, 1, INK) for i in range(4) for j in range(2)) +
    rect(17.5, 19.5, 7, 7, "none", 1, BLUE),
    "download": lambda: path("M6 22v4a2 2 0 0 0 2 2h16a2 2 0 0 0 2-2v-4") +
    path("M16 4v15M10 13l6 6 6-6", "none", BLUE),
    "email": lambda: rect(3, 7, 26, 18, PAPER, 2) + path("M4 9l12 9 12-9", "none", BLUE),
    # the screen saver: balls on black
    "kovorbs": lambda: rect(3, 5, 26, 22, INK, 2) + circle(11, 13, 4, RED) + circle(21, 11, 3, YELLOW) +
    circle(18, 20, 4, GREEN) + circle(9, 22, 2, BLUE),
    # the programs that open files: a document with the program's mark
    "kovquery": lambda: doc() + text(16, 21, "?", 11, BLUE),
    "kovprint": lambda: doc() + text_lines(11, 12, 10, 4, 4),
    "kovimport": lambda: doc(11, 3, 18, 26) + arrow_right(3, 16, 14, GREEN),
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "desktop", "icons")
    os.makedirs(out, exist_ok=True)
    for name, draw in sorted(APPS.items()):
        with open(os.path.join(out, f"kov-{name}.svg"), "w", encoding="ascii", newline="\n") as f:
            f.write(svg(draw()))
    print(f"{len(APPS)} icons written to {os.path.normpath(out)}")


if __name__ == "__main__":
    main()
