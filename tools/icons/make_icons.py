#!/usr/bin/env python3
"""Draws the program's built-in icon set as SVG files, one per name, into assets/icons/.

One style for the whole set: a 32 x 32 grid, one outline width, rounded joins and the palette
below. Every picture is composed here from a few shapes; run this script after changing one and
commit the SVG files it writes (the build compiles them into the program).

    python3 tools/icons/make_icons.py [OUTPUT_FOLDER]
"""

import os
import sys

INK = "#2d3748"
PAPER = "#f7f9fc"
BLUE = "#3b82c4"
GREEN = "#3fa35a"
RED = "#d9483b"
ORANGE = "#f0932b"
YELLOW = "#f4c430"
PURPLE = "#8b5fbf"
GREY = "#a9b4c2"

FONT = "DejaVu Sans, Liberation Sans, sans-serif"

# Directions for the arrow families: pictures are drawn pointing right and turned.
TURN = {"RT": 0, "DN": 90, "LT": 180, "UP": 270}


def attrs(fill="none", stroke=None, extra=""):
    a = f' fill="{fill}"'
    if stroke is not None:
        a += f' stroke="{stroke}"'
    return a + (" " + extra if extra else "")


def rect(x, y, w, h, fill="none", r=2, stroke=None):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}"{attrs(fill, stroke)}/>'


def circle(cx, cy, r, fill="none", stroke=None):
    return f'<circle cx="{cx}" cy="{cy}" r="{r}"{attrs(fill, stroke)}/>'


def ellipse(cx, cy, rx, ry, fill="none", stroke=None):
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}"{attrs(fill, stroke)}/>'


def line(x1, y1, x2, y2, stroke=None):
    return f'<line x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}"{attrs("none", stroke)}/>'


def path(d, fill="none", stroke=None):
    return f'<path d="{d}"{attrs(fill, stroke)}/>'


def poly(points, fill=INK, stroke=None):
    pts = " ".join(f"{x},{y}" for x, y in points)
    return f'<polygon points="{pts}"{attrs(fill, stroke)}/>'


def text(x, y, s, size, fill=INK):
    return (f'<text x="{x}" y="{y}" font-family="{FONT}" font-size="{size}" font-weight="bold" '
            f'text-anchor="middle" fill="{fill}" stroke="none">{s}</text>')


def group(parts, transform):
    return f'<g transform="{transform}">' + "".join(parts) + "</g>"


def turned(parts, direction):
    angle = TURN[direction]
    return group(parts, f"rotate({angle} 16 16)") if angle else "".join(parts)


# Building blocks ---------------------------------------------------------------------------------

def doc(x=7, y=3, w=18, h=26, fill=PAPER):
    f = 6
    return path(f"M{x} {y+2}a2 2 0 0 1 2-2h{w-f-2}l{f} {f}v{h-f-2}a2 2 0 0 1-2 2h{-(w-4)}"
                f"a2 2 0 0 1-2-2z", fill) + path(f"M{x+w-f} {y}v{f-1}a1 1 0 0 0 1 1h{f-1}")


def text_lines(x, y, w, n, gap=4, stroke=GREY):
    return "".join(line(x, y + i * gap, x + (w if i < n - 1 else w * 0.6), y + i * gap, stroke)
                   for i in range(n))


def folder(x=3, y=7, w=26, h=19, fill=YELLOW):
    return path(f"M{x} {y+2}a2 2 0 0 1 2-2h6l3 3h{w-13}a2 2 0 0 1 2 2v{h-5}a2 2 0 0 1-2 2h{-(w-4)}"
                f"a2 2 0 0 1-2-2z", fill)


def open_folder(fill=YELLOW, inside=""):
    return (path("M3 9a2 2 0 0 1 2-2h6l3 3h11a2 2 0 0 1 2 2v2H3z", fill) + inside +
            path("M3 26l4-12h22l-4 12z", fill) + line(3, 9, 3, 26))


def window(x=3, y=5, w=26, h=22, bar=BLUE, fill=PAPER):
    return (rect(x, y, w, h, fill) + path(f"M{x} {y+6}v-4a2 2 0 0 1 2-2h{w-4}a2 2 0 0 1 2 2v4z", bar))


def cylinder(x=8, y=5, w=16, h=22, fill=BLUE):
    ry = 3
    return (path(f"M{x} {y+ry}v{h-2*ry}a{w/2} {ry} 0 0 0 {w} 0v{-(h-2*ry)}", fill) +
            ellipse(x + w / 2, y + ry, w / 2, ry, PAPER) +
            path(f"M{x} {y+h/2}a{w/2} {ry} 0 0 0 {w} 0"))


def person(cx=16, top=5, s=1.0, fill=BLUE):
    r = 5 * s
    return (circle(cx, top + r, r, PAPER) +
            path(f"M{cx-9*s} {top+23*s}a{9*s} {9*s} 0 0 1 {18*s} 0z", fill))


def badge(cx, cy, r, fill, inner):
    return circle(cx, cy, r, fill) + inner


def plus_mark(cx, cy, s, stroke=PAPER):
    return line(cx - s, cy, cx + s, cy, stroke) + line(cx, cy - s, cx, cy + s, stroke)


def cross_mark(cx, cy, s, stroke=PAPER):
    return line(cx - s, cy - s, cx + s, cy + s, stroke) + line(cx - s, cy + s, cx + s, cy - s, stroke)


def check_mark(cx, cy, s, stroke=PAPER):
    return path(f"M{cx-s} {cy}l{s*0.7} {s*0.7}l{s*1.3} {-s*1.5}", "none", stroke)


def grid(x, y, w, h, cols, rows, header=BLUE, fill=PAPER):
    out = rect(x, y, w, h, fill)
    hh = h / (rows + 1)
    out += path(f"M{x} {y+hh}v{-(hh-2)}a2 2 0 0 1 2-2h{w-4}a2 2 0 0 1 2 2v{hh-2}z", header)
    for i in range(1, cols):
        out += line(x + w * i / cols, y + hh, x + w * i / cols, y + h)
    for j in range(1, rows):
        out += line(x, y + hh * (j + 1), x + w, y + hh * (j + 1))
    return out


def magnifier(cx, cy, r, fill=PAPER):
    return (line(cx + r * 0.7, cy + r * 0.7, cx + r * 1.7, cy + r * 1.7) + circle(cx, cy, r, fill))


def gear(cx, cy, r, fill=GREY):
    out = ""
    for i in range(8):
        out += group([rect(cx - 1.5, cy - r - 2, 3, 4, fill, 1)], f"rotate({i*45} {cx} {cy})")
    return out + circle(cx, cy, r, fill) + circle(cx, cy, r * 0.4, PAPER)


def screen_box(x, y, w, h, fill=BLUE):
    return rect(x, y, w, h, fill) + line(x + w / 2, y + h, x + w / 2, y + h + 3) + line(
        x + w / 2 - 3, y + h + 3, x + w / 2 + 3, y + h + 3)


def arrow_right(x1, x2, y, stroke=INK, head=4):
    return line(x1, y, x2, y, stroke) + path(f"M{x2-head} {y-head}l{head} {head}l{-head} {head}",
                                             "none", stroke)


def letter_badge(letters, fill=BLUE, size=11):
    return rect(3, 6, 26, 20, fill, 4) + text(16, 20, letters, size, PAPER)


# The pictures -------------------------------------------------------------------------------------

ICONS = {}


def icon(name):
    def register(draw):
        ICONS[name] = draw
        return draw
    return register


for _d in TURN:
    # Double chevron.
    ICONS["AR2" + _d] = (lambda d: lambda: turned(
        [path("M7 8l8 8l-8 8", "none", BLUE), path("M16 8l8 8l-8 8", "none", BLUE)], d))(_d)
    # Bold block arrow.
    ICONS["ARB" + _d] = (lambda d: lambda: turned(
        [path("M4 12h12v-7l12 11l-12 11v-7h-12z", GREEN)], d))(_d)
    # Pointer: a solid triangle.
    ICONS["PNT" + _d] = (lambda d: lambda: turned(
        [path("M9 5l16 11l-16 11z", ORANGE)], d))(_d)

for _name, _colour in (("BUTBLUE", BLUE), ("BUTGREEN", GREEN), ("BUTORANGE", ORANGE),
                       ("BUTPURPLE", PURPLE), ("BUTRED", RED), ("BUTYELLOW", YELLOW)):
    ICONS[_name] = (lambda c: lambda: circle(16, 16, 12, c) +
                    path("M9 13a8 8 0 0 1 8-6", "none", PAPER))(_colour)


# Record navigation: B dark, W light; bar and triangles.
def nav(kind, fill):
    if kind == "FIRST":
        return line(8, 8, 8, 24) + path("M24 8l-12 8l12 8z", fill)
    if kind == "LAST":
        return line(24, 8, 24, 24) + path("M8 8l12 8l-12 8z", fill)
    if kind == "NEXT":
        return path("M10 7l14 9l-14 9z", fill)
    return path("M22 7l-14 9l14 9z", fill)


for _name, _kind, _fill in (("TFIRSTB", "FIRST", INK), ("TFIRSTW", "FIRST", PAPER),
                            ("TLASTB", "LAST", INK), ("TLASTW", "LAST", PAPER),
                            ("TNEXTB", "NEXT", INK), ("TNEXTW", "NEXT", PAPER),
                            ("TPRIOR", "PRIOR", INK), ("TPRIORW", "PRIOR", PAPER)):
    ICONS[_name] = (lambda k, f: lambda: nav(k, f))(_kind, _fill)


def record_card():
    return rect(3, 6, 22, 16, PAPER) + text_lines(7, 11, 13, 3, 4)


ICONS["TADD"] = lambda: record_card() + badge(23, 22, 7, GREEN, plus_mark(23, 22, 3.5))
ICONS["TUPDATE"] = lambda: record_card() + badge(23, 22, 7, BLUE, check_mark(22.5, 22.5, 3.5))
ICONS["TDELETE"] = lambda: record_card() + badge(23, 22, 7, RED, cross_mark(23, 22, 3))

ICONS["AAA"] = lambda: letter_badge("AAA", PURPLE, 10)
ICONS["ADMIN"] = lambda: person(13, 4) + path("M22 15l6 2v5c0 4-3 6-6 7c-3-1-6-3-6-7v-5z", GREEN) + \
    check_mark(21.5, 22, 2.5)
ICONS["ATTACH"] = lambda: path("M20 9v13a5 5 0 0 1-10 0v-14a3.5 3.5 0 0 1 7 0v13a1.5 1.5 0 0 1-3 0v-11",
                               "none", INK)
ICONS["AVATAR"] = lambda: circle(16, 16, 13, BLUE) + circle(16, 13, 5, PAPER) + \
    path("M7 25.5a10 8 0 0 1 18 0", PAPER)
ICONS["BOOKCD"] = lambda: rect(4, 5, 16, 22, BLUE) + line(8, 5, 8, 27) + circle(21, 19, 8, GREY) + \
    circle(21, 19, 2, PAPER)
ICONS["BOOKIN"] = lambda: rect(10, 5, 18, 22, GREEN) + line(14, 5, 14, 27) + \
    arrow_right(3, 20, 16, INK)
ICONS["BROWSER"] = lambda: window() + circle(16, 18.5, 6, PAPER) + line(10, 18.5, 22, 18.5) + \
    ellipse(16, 18.5, 2.5, 6)
ICONS["BUSUNIT"] = lambda: rect(6, 4, 14, 24, GREY) + rect(20, 12, 7, 16, BLUE) + "".join(
    rect(9 + 4.5 * (i % 2), 8 + 5 * (i // 2), 2, 2, PAPER, 0.5) for i in range(6)) + line(3, 28, 29, 28)
ICONS["BUTTON"] = lambda: rect(3, 9, 26, 14, GREY, 5) + text(16, 20, "OK", 9)
ICONS["CALC"] = lambda: rect(7, 3, 18, 26, GREY) + rect(10, 6, 12, 6, PAPER, 1) + "".join(
    rect(10 + 4.5 * (i % 3), 15 + 4.5 * (i // 3), 3, 3, ORANGE if i == 8 else PAPER, 1)
    for i in range(9))
ICONS["CALENDAR"] = lambda: rect(4, 6, 24, 22, PAPER) + path("M4 13v-5a2 2 0 0 1 2-2h20a2 2 0 0 1 2 2v5z",
                                                              RED) + line(10, 3, 10, 8) + \
    line(22, 3, 22, 8) + "".join(rect(7.5 + 5 * (i % 4), 16 + 5 * (i // 4), 2, 2, INK, 0.5)
                                for i in range(8))
ICONS["CAMERA"] = lambda: path("M4 11a2 2 0 0 1 2-2h4l2-3h8l2 3h4a2 2 0 0 1 2 2v13a2 2 0 0 1-2 2h-20"
                               "a2 2 0 0 1-2-2z", GREY) + circle(16, 17, 6, PAPER) + circle(16, 17, 2.5, BLUE)
ICONS["CAMERA2"] = lambda: rect(3, 10, 18, 14, GREY) + path("M21 17l8-5v10z", GREY) + \
    circle(9, 17, 3, RED)
ICONS["CDRECORD"] = lambda: circle(15, 16, 12, GREY) + circle(15, 16, 3, PAPER) + \
    path("M8 11a8 8 0 0 1 5-4", "none", PAPER) + circle(25, 25, 4, RED)
ICONS["CHARMAP"] = lambda: grid(3, 3, 26, 26, 2, 2, PURPLE) + text(10, 20, "A", 7) + \
    text(22.5, 20, "&#223;", 7) + text(10, 28, "&#937;", 7) + text(22.5, 28, "&#163;", 7)
ICONS["CHECKBOX"] = lambda: rect(6, 6, 20, 20, PAPER, 3) + check_mark(15, 16, 6, GREEN)
ICONS["CLEAN"] = lambda: line(25, 3, 15, 17) + path("M11 15l7 5l-3 8c-4 0-9-3-11-7z", YELLOW) + \
    line(9, 21, 13, 24)
ICONS["CLOSE"] = lambda: rect(4, 4, 24, 24, RED, 5) + cross_mark(16, 16, 6)
ICONS["COMBO"] = lambda: rect(3, 10, 26, 12, PAPER) + path("M21 10v12", "none") + \
    path("M22.5 15l2.5 3l2.5-3", "none") + line(7, 16, 16, 16, GREY)
ICONS["CONTROL"] = lambda: rect(3, 4, 26, 24, PAPER, 3) + "".join(
    line(9 + 7 * i, 8, 9 + 7 * i, 24, GREY) + rect(6.5 + 7 * i, y, 5, 4, c, 1.5)
    for i, (y, c) in enumerate(((17, BLUE), (9, GREEN), (14, ORANGE))))
ICONS["COPY"] = lambda: doc(4, 3, 16, 20) + doc(12, 9, 16, 20)
ICONS["DATACTRL"] = lambda: rect(2, 9, 28, 14, PAPER) + path("M10 12l-5 4l5 4z", INK) + \
    path("M22 12l5 4l-5 4z", INK) + line(13, 16, 19, 16, GREY)
ICONS["DATAFEED"] = lambda: cylinder(3, 9, 14, 19) + path("M20 6a8 8 0 0 1 8 8", "none", ORANGE) + \
    path("M20 11a3 3 0 0 1 3 3", "none", ORANGE)
ICONS["DATAGRID"] = lambda: grid(3, 5, 26, 22, 3, 3)
ICONS["DATATREE"] = lambda: path("M8 10v14h8M8 17h8", "none") + rect(4, 4, 8, 6, BLUE, 1.5) + \
    rect(16, 14, 10, 6, GREEN, 1.5) + rect(16, 21, 10, 6, GREEN, 1.5)
ICONS["DEFRAG"] = lambda: "".join(
    rect(4 + 6.5 * (i % 4), 5 + 6 * (i // 4), 5, 5, (BLUE if i < 7 else (RED if i in (9, 14) else PAPER)), 1)
    for i in range(16))
ICONS["DELETE"] = lambda: path("M8 9h16l-1.5 18a2 2 0 0 1-2 2h-9a2 2 0 0 1-2-2z", GREY) + \
    line(5, 8, 27, 8) + path("M12 8v-3h8v3", "none") + line(13.5, 13, 14, 24) + line(18.5, 13, 18, 24)
ICONS["DOS"] = lambda: rect(3, 5, 26, 22, INK) + path("M8 12l4 4l-4 4", "none", PAPER) + \
    line(15, 21, 22, 21, PAPER)
ICONS["EDIT"] = lambda: path("M6 26l1.5-6l14-14a2.8 2.8 0 0 1 4.5 4.5l-14 14z", YELLOW) + \
    line(19, 8, 24, 13) + path("M6 26l1.5-6l4.5 4.5z", INK)
ICONS["EXPLORER"] = lambda: window() + folder(8, 14, 16, 10)
ICONS["FEATHER"] = lambda: path("M7 26c0-12 6-21 19-22c0 11-7 19-17 19", PAPER) + line(5, 28, 19, 11) + \
    line(13, 19, 19, 19)
ICONS["FIELD"] = lambda: rect(4, 4, 24, 24, PAPER) + rect(12, 4, 8, 24, YELLOW, 0) + \
    rect(4, 4, 24, 24) + line(4, 10, 28, 10) + line(4, 16, 28, 16, GREY) + line(4, 22, 28, 22, GREY)
ICONS["FILECAB"] = lambda: rect(7, 3, 18, 26, GREY) + line(7, 16, 25, 16) + line(13, 9.5, 19, 9.5) + \
    line(13, 22.5, 19, 22.5)
ICONS["FILES"] = lambda: doc(4, 2, 16, 20, GREY) + doc(8, 5, 16, 20) + doc(12, 9, 16, 20)
ICONS["FIND"] = lambda: magnifier(13, 13, 8)
ICONS["FLDRTOOL"] = lambda: folder(3, 5, 22, 17) + \
    path("M19 28l6-6a3.5 3.5 0 1 0 3-3l-6 6z", GREY)
ICONS["FSMGMT"] = lambda: rect(3, 15, 26, 11, GREY) + circle(24, 20.5, 1.5, GREEN) + \
    line(7, 20.5, 16, 20.5) + path("M6 15l3-9h14l3 9", "none")
ICONS["FTF"] = lambda: screen_box(2, 5, 11, 9, BLUE) + screen_box(19, 5, 11, 9, GREEN) + \
    arrow_right(8, 24, 24, ORANGE, 3) + path("M11 21l-3 3l3 3", "none", ORANGE)
ICONS["GRAPHICS"] = lambda: rect(4, 15, 11, 11, BLUE) + circle(21, 10, 6, RED) + \
    path("M22 17l7 11h-14z", YELLOW)
ICONS["HELP"] = lambda: circle(16, 16, 13, BLUE) + path("M12 12a4 4 0 1 1 5.5 3.7c-1 .5-1.5 1.2-1.5 2.3v1",
                                                       "none", PAPER) + circle(16, 23.5, 1.2, PAPER, PAPER)


def landscape(x, y, w, h):
    return (rect(x, y, w, h, PAPER) + path(f"M{x} {y+h-3}l{w*0.3} {-h*0.45}l{w*0.25} {h*0.3}"
                                             f"l{w*0.15} {-h*0.15}l{w*0.3} {h*0.3}", GREEN) +
            circle(x + w * 0.72, y + h * 0.3, 2.5, YELLOW))


ICONS["IMAGE"] = lambda: landscape(3, 5, 26, 22)
ICONS["LABEL"] = lambda: path("M3 10a2 2 0 0 1 2-2h14l9 8l-9 8h-14a2 2 0 0 1-2-2z", YELLOW) + \
    circle(21, 16, 2, PAPER) + text(10.5, 20, "A", 10)
ICONS["LEAF"] = lambda: path("M6 26c-2-12 6-21 21-21c1 14-7 22-21 21z", GREEN) + \
    path("M6 26c5-8 10-13 16-16", "none")
ICONS["LIST"] = lambda: "".join(circle(7, 9 + 7 * i, 2, BLUE) + line(12, 9 + 7 * i, 27, 9 + 7 * i)
                                for i in range(3))
ICONS["LISTBOX"] = lambda: rect(3, 4, 26, 24, PAPER) + rect(4, 9, 18, 5, BLUE, 0.5) + \
    line(22, 4, 22, 28) + rect(23.5, 7, 3, 7, GREY, 1.5) + text_lines(6, 19, 13, 2, 5)
ICONS["LOCK"] = lambda: path("M10 14v-4a6 6 0 0 1 12 0v4", "none") + rect(6, 14, 20, 15, YELLOW) + \
    circle(16, 20, 2, INK) + line(16, 21, 16, 24)
ICONS["MAIL2A"] = lambda: rect(3, 7, 26, 18, PAPER) + path("M3 9l13 9l13-9", "none")
ICONS["MAIL2B"] = lambda: path("M3 14l13-9l13 9v12a2 2 0 0 1-2 2h-22a2 2 0 0 1-2-2z", YELLOW) + \
    rect(7, 8, 18, 14, PAPER, 1) + text_lines(10, 12, 12, 2, 4) + path("M3 15l13 9l13-9", YELLOW)
ICONS["KESTREL"] = lambda: path("M16 4c1.8 0 3 1.4 3 3.2v3.3l11 4.5l-11 2.5l-.5 2.5l3.5 7h-12l3.5-7l-.5-2.5"
                                "l-11-2.5l11-4.5v-3.3c0-1.8 1.2-3.2 3-3.2z", ORANGE) + \
    path("M13 21.5h6", "none") + circle(17.2, 7.5, 0.8, INK, INK)
ICONS["MEDIA"] = lambda: rect(3, 5, 26, 22, INK) + "".join(
    rect(5 + 5 * i, 7, 2, 2, PAPER, 0.3) + rect(5 + 5 * i, 23, 2, 2, PAPER, 0.3) for i in range(5)) + \
    path("M13 12l7 4l-7 4z", ORANGE, ORANGE)
ICONS["MINUS"] = lambda: circle(16, 16, 12, RED) + line(10, 16, 22, 16, PAPER)
ICONS["MSCONFIG"] = lambda: rect(3, 4, 20, 24, PAPER) + text_lines(7, 10, 11, 3, 5) + \
    gear(23, 22, 5)
ICONS["MYPICS"] = lambda: folder(2, 4, 24, 18) + landscape(12, 14, 18, 14)
ICONS["NARRATOR"] = lambda: path("M5 27v-5c-2-1-3-4-3-7a9 9 0 0 1 17-4l2 6h-3v4a2 2 0 0 1-2 2h-3v4",
                                 BLUE) + path("M23 11a6 6 0 0 1 0 8M26 8a10 10 0 0 1 0 14", "none", ORANGE)
ICONS["NETWORK"] = lambda: line(16, 9, 7, 23) + line(16, 9, 25, 23) + line(7, 23, 25, 23) + \
    circle(16, 8, 4.5, BLUE) + circle(7, 23, 4.5, GREEN) + circle(25, 23, 4.5, ORANGE)
ICONS["NOTEPAD"] = lambda: rect(6, 5, 20, 24, PAPER) + text_lines(10, 13, 12, 4, 4, BLUE) + "".join(
    line(10 + 4 * i, 3, 10 + 4 * i, 7) for i in range(4))
ICONS["OPEN"] = lambda: open_folder()
ICONS["OPENFOLD"] = lambda: open_folder(YELLOW, rect(8, 5, 14, 14, PAPER, 1) + text_lines(11, 9, 8, 2, 3))
ICONS["OPTION"] = lambda: circle(9, 16, 6, PAPER) + circle(9, 16, 2.5, INK, INK) + line(18, 16, 28, 16, GREY)
ICONS["PAD2"] = lambda: rect(4, 5, 18, 24, YELLOW) + text_lines(8, 12, 10, 4, 4, INK) + \
    path("M20 24l2-5l6-12l3 1.5l-6 12z", BLUE)
ICONS["PHONE"] = lambda: path("M9 4l5 6l-3 3c1 3 4 6 7 7l3-3l6 5l-3 4c-9 0-19-10-19-19z", GREEN)
ICONS["PICBOX"] = lambda: rect(3, 5, 26, 22, PAPER) + \
    path("M7 23l6-8l4 5l3-3l5 6z", GREEN) + circle(22, 11, 2, YELLOW) + \
    '<rect x="6" y="8" width="20" height="16" rx="1" fill="none" stroke="' + GREY + \
    '" stroke-dasharray="2 2"/>'
ICONS["PIMS"] = lambda: rect(6, 3, 21, 26, BLUE) + rect(9, 6, 15, 20, PAPER, 1) + \
    circle(16.5, 12, 3, PAPER) + path("M11.5 21a5 5 0 0 1 10 0", "none") + \
    line(4, 9, 8, 9) + line(4, 15, 8, 15) + line(4, 21, 8, 21)
ICONS["PLUS"] = lambda: circle(16, 16, 12, GREEN) + plus_mark(16, 16, 6)
ICONS["PREVIEW"] = lambda: doc(3, 2, 18, 24) + text_lines(7, 11, 9, 3) + magnifier(19, 19, 5)
ICONS["PRINTFAX"] = lambda: rect(9, 3, 14, 9, PAPER, 1) + rect(3, 11, 26, 12, GREY) + \
    rect(9, 19, 14, 10, PAPER, 1) + circle(25, 15, 1.2, GREEN, GREEN) + text_lines(12, 23, 8, 2, 3)
ICONS["PROPS"] = lambda: rect(5, 5, 22, 24, PAPER) + rect(11, 2, 10, 6, GREY, 1.5) + "".join(
    rect(9, 12 + 5 * i, 3, 3, BLUE, 0.5) + line(15, 13.5 + 5 * i, 23, 13.5 + 5 * i, GREY)
    for i in range(3))
ICONS["QUERY"] = lambda: cylinder(4, 5, 16, 22) + circle(23, 21, 7, YELLOW) + text(23, 25, "?", 10)
ICONS["KOVSCHEMA"] = lambda: grid(2, 3, 13, 13, 1, 2, BLUE) + grid(17, 16, 13, 13, 1, 2, GREEN) + \
    path("M15 9h4v7", "none", ORANGE)


def cube(x, y, fill):
    return (path(f"M{x} {y+3}l6-3l6 3v7l-6 3l-6-3z", fill) + path(f"M{x} {y+3}l6 3l6-3M{x+6} {y+6}v7"))


ICONS["REG"] = lambda: cube(3, 15, BLUE) + cube(17, 15, GREEN) + cube(10, 3, ORANGE)
ICONS["REPORT"] = lambda: doc(5, 2, 22, 28) + rect(9, 20, 3, 6, BLUE, 0.5) + rect(14, 15, 3, 11, GREEN, 0.5) + \
    rect(19, 18, 3, 8, ORANGE, 0.5) + line(9, 10, 17, 10, GREY)
ICONS["RESTART"] = lambda: path("M25 16a9 9 0 1 1-3-6.7", "none", GREEN) + \
    path("M23 4v6h-6", "none", GREEN)
ICONS["RUN"] = lambda: circle(19, 5.5, 3, ORANGE) + path("M10 12l6-2l4 5l5 1M16 10l-3 8l6 4l-2 7"
                                                         "M13 18l-3 5h-5", "none")
ICONS["SAVE"] = lambda: path("M4 6a2 2 0 0 1 2-2h17l5 5v17a2 2 0 0 1-2 2h-20a2 2 0 0 1-2-2z", BLUE) + \
    rect(9, 4, 12, 8, PAPER, 1) + rect(8, 17, 16, 11, PAPER, 1) + line(17, 6, 17, 9)
ICONS["SCALES"] = lambda: line(16, 5, 16, 27) + line(10, 27, 22, 27) + line(6, 8, 26, 8) + \
    path("M6 8l-4 9h8z", YELLOW) + path("M26 8l-4 9h8z", YELLOW) + circle(16, 5, 1.5, INK)
ICONS["SCHEDULE"] = lambda: circle(16, 16, 13, PAPER) + path("M16 8v8l5 4", "none", BLUE) + \
    "".join(group([line(16, 4, 16, 6)], f"rotate({a} 16 16)") for a in (0, 90, 180, 270))
ICONS["SLIDER"] = lambda: line(4, 16, 28, 16, GREY) + line(4, 16, 17, 16, BLUE) + \
    rect(14, 9, 6, 14, PAPER, 2) + line(4, 24, 4, 26) + line(28, 24, 28, 26)
ICONS["SNAPSHOT"] = lambda: path("M4 10v-4a2 2 0 0 1 2-2h4M22 4h4a2 2 0 0 1 2 2v4M28 22v4a2 2 0 0 1-2 2"
                                 "h-4M10 28h-4a2 2 0 0 1-2-2v-4", "none") + circle(16, 16, 6, BLUE) + \
    circle(16, 16, 2, PAPER)
ICONS["SNDREC"] = lambda: rect(11, 3, 10, 16, GREY, 5) + path("M7 14a9 9 0 0 0 18 0", "none") + \
    line(16, 23, 16, 28) + line(11, 28, 21, 28) + circle(26, 6, 3, RED, RED)
ICONS["SPREAD"] = lambda: grid(3, 4, 26, 24, 3, 4, GREEN) + text(10, 23.5, "1", 5.5) + \
    text(18.5, 23.5, "2", 5.5)
ICONS["STANDBY"] = lambda: path("M10 9a10 10 0 1 0 12 0", "none", BLUE) + line(16, 4, 16, 15, BLUE)
ICONS["SYNC"] = lambda: path("M6 14a10 10 0 0 1 18-5M26 18a10 10 0 0 1-18 5", "none", BLUE) + \
    path("M25 3v6h-6M7 29v-6h6", "none", BLUE)
ICONS["TAB"] = lambda: path("M3 11v-5a2 2 0 0 1 2-2h7a2 2 0 0 1 2 2v5", BLUE) + \
    path("M14 11v-4a2 2 0 0 1 2-2h6a2 2 0 0 1 2 2v4", GREY) + rect(3, 11, 26, 17, PAPER) + \
    text_lines(7, 17, 14, 2, 5)
ICONS["TABLE"] = lambda: grid(3, 4, 26, 24, 3, 3)
ICONS["TDIAGRAMS"] = lambda: rect(11, 3, 10, 7, BLUE, 1.5) + rect(3, 22, 10, 7, GREEN, 1.5) + \
    rect(19, 22, 10, 7, ORANGE, 1.5) + path("M16 10v6M8 22v-6h16v6", "none")
ICONS["TEXTBOX"] = lambda: rect(3, 9, 26, 14, PAPER) + text(11, 20.5, "ab", 9) + \
    line(20, 12, 20, 20, BLUE)
ICONS["TOGGLE"] = lambda: rect(3, 9, 26, 14, GREEN, 7) + circle(22, 16, 5, PAPER)
ICONS["TSQLQRYS"] = lambda: doc(5, 2, 22, 28) + rect(3, 13, 20, 11, INK, 2) + text(13, 21.5, "SQL", 7.5, PAPER)
ICONS["TSQLQRYSW"] = lambda: doc(5, 2, 22, 28) + rect(3, 13, 20, 11, PAPER, 2) + text(13, 21.5, "SQL", 7.5, INK)
ICONS["TTRIGGERS"] = lambda: cylinder(3, 5, 16, 22) + path("M23 5l-5 11h5l-3 11l9-14h-5l3-8z", YELLOW)
ICONS["UGROUP"] = lambda: person(8, 5, 0.7, GREEN) + person(24, 5, 0.7, ORANGE) + person(16, 9, 0.85, BLUE)
ICONS["USERS"] = lambda: person(21, 4, 0.8, GREEN) + person(12, 8, 0.9, BLUE)
ICONS["WINCHECK"] = lambda: window() + badge(20, 20, 6, GREEN, check_mark(19.5, 20.5, 3))
ICONS["WORDPAD"] = lambda: doc(5, 2, 22, 28) + text(13, 15, "A", 10, BLUE) + text_lines(10, 20, 12, 2, 4)
ICONS["WORDPROC"] = lambda: rect(8, 3, 16, 12, PAPER, 1) + text_lines(11, 7, 10, 2, 3) + \
    path("M3 14h26l-2 13h-22z", GREY) + "".join(
    rect(6.5 + 4 * i, 18 + 4 * j, 2.5, 2, PAPER, 0.5) for i in range(5) for j in range(2))
ICONS["XPORT"] = lambda: path("M18 22v5a2 2 0 0 1-2 2h-11a2 2 0 0 1-2-2v-20a2 2 0 0 1 2-2h11a2 2 0 0 1 2 2v5",
                              PAPER) + arrow_right(10, 28, 16, GREEN)
ICONS["XTABLE"] = lambda: grid(3, 4, 22, 20, 2, 3) + badge(24, 24, 6, RED, cross_mark(24, 24, 2.5))


def svg(body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">'
            f'<g fill="none" stroke="{INK}" stroke-width="2" stroke-linecap="round" '
            f'stroke-linejoin="round">{body}</g></svg>\n')


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "assets", "icons")
    os.makedirs(out, exist_ok=True)
    for name, draw in sorted(ICONS.items()):
        with open(os.path.join(out, name + ".svg"), "w", encoding="ascii", newline="\n") as f:
            f.write(svg(draw()))
    print(f"{len(ICONS)} icons written to {os.path.normpath(out)}")


if __name__ == "__main__":
    main()
