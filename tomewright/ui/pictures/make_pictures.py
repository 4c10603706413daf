#!/usr/bin/env python3
"""Draws every interface picture of Tomewright as an SVG file in this folder and writes the
resource list tomewright/ui/pictures.qrc.

All pictures share one style: slate plates with a soft top light, pictograms in warm ivory,
amber light for pressed or active states, and a dark outline. Pictograms are drawn in a
100 x 100 box and placed on their plate by a transform, so every size uses the same drawing.
Run it again after changing a drawing: python3 make_pictures.py
"""
import math
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))
QRC = os.path.join(os.path.dirname(HERE), "pictures.qrc")

OUTLINE = "#15171f"
IVORY = "#f3ead2"
AMBER = "#f2b93b"
SLATE_TOP = "#76829b"
SLATE_BOTTOM = "#323a4b"
DOWN_TOP = "#2a303d"
DOWN_BOTTOM = "#4d5870"

written = []


def save(name, w, h, body, defs=""):
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
           f'viewBox="0 0 {w} {h}">\n')
    if defs:
        svg += f"<defs>{defs}</defs>\n"
    svg += body + "\n</svg>\n"
    with open(os.path.join(HERE, name + ".svg"), "w", encoding="utf-8") as f:
        f.write(svg)
    written.append(name)


def stop(offset, colour):
    """A gradient stop; a colour written #rrggbbaa gets its alpha as stop-opacity (SVG Tiny
    colours have no alpha)."""
    if len(colour) == 9:
        alpha = int(colour[7:9], 16) / 255
        return (f'<stop offset="{offset}" stop-color="{colour[:7]}" '
                f'stop-opacity="{alpha:.3f}"/>')
    return f'<stop offset="{offset}" stop-color="{colour}"/>'


def lin(id_, c1, c2, x2=0, y2=1, stops=None):
    s = stops or [(0, c1), (1, c2)]
    st = "".join(stop(o, c) for o, c in s)
    return f'<linearGradient id="{id_}" x1="0" y1="0" x2="{x2}" y2="{y2}">{st}</linearGradient>'


def rad(id_, c1, c2, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
    fx = cx if fx is None else fx
    fy = cy if fy is None else fy
    return (f'<radialGradient id="{id_}" cx="{cx}" cy="{cy}" r="{r}" fx="{fx}" fy="{fy}">'
            f'{stop(0, c1)}{stop(1, c2)}</radialGradient>')


def place(frag, x, y, size_w, size_h=None, box=100):
    """Puts a 100-box fragment into the rectangle (x, y, size_w, size_h), keeping proportions."""
    size_h = size_w if size_h is None else size_h
    s = min(size_w, size_h) / box
    ox = x + (size_w - box * s) / 2
    oy = y + (size_h - box * s) / 2
    return f'<g transform="translate({ox:.2f},{oy:.2f}) scale({s:.4f})">{frag}</g>'


# ---------------------------------------------------------------------------------------
# Plates (button backgrounds) and their masks

def plate(w, h, down, r=None, inset=0.5):
    r = r if r is not None else min(w, h) * 0.18
    defs = lin("pl", DOWN_TOP if down else SLATE_TOP, DOWN_BOTTOM if down else SLATE_BOTTOM)
    x, y, pw, ph = inset, inset, w - 2 * inset, h - 2 * inset
    body = (f'<rect x="{x}" y="{y}" width="{pw}" height="{ph}" rx="{r}" fill="url(#pl)" '
            f'stroke="{OUTLINE}" stroke-width="1"/>')
    if down:
        body += (f'<rect x="{x + 1.2}" y="{y + 1.2}" width="{pw - 2.4}" height="{ph - 2.4}" '
                 f'rx="{max(r - 1, 0.5)}" fill="none" stroke="{AMBER}" stroke-width="1.4" '
                 f'stroke-opacity="0.9"/>')
    else:
        body += (f'<path d="M{x + r},{y + 1.3} H{x + pw - r}" stroke="#ffffff" '
                 f'stroke-opacity="0.45" stroke-width="1" fill="none"/>')
    return defs, body


def mask(name, w, h, r=None):
    r = r if r is not None else min(w, h) * 0.18
    save(name, w, h, f'<rect width="{w}" height="{h}" fill="#ffffff"/>'
                     f'<rect x="0.5" y="0.5" width="{w - 1}" height="{h - 1}" rx="{r}" '
                     f'fill="#000000"/>')


def button(name, w, h, frag, down=False, pad=None, colour=None):
    defs, body = plate(w, h, down)
    pad = pad if pad is not None else max(2, min(w, h) * 0.14)
    off = 0.6 if down else 0
    body += place(frag(AMBER if down else (colour or IVORY)), pad + off, pad + off,
                  w - 2 * pad, h - 2 * pad)
    save(name, w, h, body, defs)


# ---------------------------------------------------------------------------------------
# Pictograms (100 x 100 box); each takes the main ink colour

def p_close(c):
    return (f'<path d="M24,24 L76,76 M76,24 L24,76" stroke="{OUTLINE}" stroke-width="22" '
            f'stroke-linecap="round"/><path d="M24,24 L76,76 M76,24 L24,76" stroke="{c}" '
            f'stroke-width="13" stroke-linecap="round"/>')


def p_minimize(c):
    return (f'<rect x="18" y="62" width="64" height="20" rx="5" fill="{c}" '
            f'stroke="{OUTLINE}" stroke-width="5"/>')


def p_card(c, x=22, y=8, w=56, h=84, rot=0, fill=None, inner=True):
    fill = fill or c
    s = (f'<g transform="rotate({rot} 50 90)"><rect x="{x}" y="{y}" width="{w}" height="{h}" '
         f'rx="7" fill="{fill}" stroke="{OUTLINE}" stroke-width="4"/>')
    if inner:
        s += (f'<rect x="{x + 7}" y="{y + 7}" width="{w - 14}" height="{h - 14}" rx="3" '
              f'fill="none" stroke="#9a6b2a" stroke-width="3"/>')
    return s + "</g>"


def p_cards(c):
    return (p_card(c, rot=-24, fill="#d9cfb6") + p_card(c, rot=-4, fill="#e8dfc6") +
            p_card(c, rot=16, fill=c) +
            f'<g transform="rotate(16 50 90)"><path d="M50,34 l6,12 13,2 -9.5,9 2.3,13 '
            f'-11.8,-6.2 -11.8,6.2 2.3,-13 -9.5,-9 13,-2z" fill="#b0442c"/></g>')


def p_book(c):
    return (f'<path d="M50,26 C38,16 18,16 6,20 V82 C18,78 38,78 50,88 C62,78 82,78 94,82 '
            f'V20 C82,16 62,16 50,26z" fill="{c}" stroke="{OUTLINE}" stroke-width="5" '
            f'stroke-linejoin="round"/>'
            f'<path d="M50,26 V88" stroke="{OUTLINE}" stroke-width="4"/>'
            f'<path d="M16,36 C26,33 36,34 42,38 M16,50 C26,47 36,48 42,52 M16,64 C26,61 36,62 '
            f'42,66 M58,38 C64,34 74,33 84,36 M58,52 C64,48 74,47 84,50 M58,66 C64,62 74,61 '
            f'84,64" stroke="#8a6a3a" stroke-width="3.5" fill="none" stroke-linecap="round"/>')


def p_deck(c):
    s = ""
    for i in range(4, -1, -1):
        s += (f'<rect x="{24 + i * 3}" y="{14 + i * 3}" width="52" height="74" rx="6" '
              f'fill="{"#3d5a6c" if i else "#2a4a5e"}" stroke="{OUTLINE}" stroke-width="4"/>')
    s += (f'<rect x="31" y="21" width="38" height="60" rx="3" fill="none" stroke="{c}" '
          f'stroke-width="3"/><circle cx="50" cy="51" r="11" fill="none" stroke="{c}" '
          f'stroke-width="3.5"/><circle cx="50" cy="51" r="4" fill="{c}"/>')
    return s


def p_album(c):
    s = (f'<rect x="12" y="10" width="76" height="82" rx="6" fill="#6b3f2a" stroke="{OUTLINE}" '
         f'stroke-width="5"/><rect x="20" y="17" width="62" height="68" rx="3" fill="{c}" '
         f'stroke="{OUTLINE}" stroke-width="3"/>')
    for row in range(3):
        for col in range(3):
            s += (f'<rect x="{24 + col * 19.5}" y="{21 + row * 21.3}" width="16" height="18" '
                  f'rx="2" fill="#b9c7d6" stroke="#51627a" stroke-width="2"/>')
    s += f'<rect x="10" y="30" width="6" height="10" fill="{OUTLINE}"/>'
    s += f'<rect x="10" y="62" width="6" height="10" fill="{OUTLINE}"/>'
    return s


def gear_path(cx, cy, r_out, r_in, teeth):
    pts = []
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4)
        r = r_out if (i % 4) in (1, 2) else r_in
        pts.append(f"{cx + r * math.cos(a):.2f},{cy + r * math.sin(a):.2f}")
    return "M" + " L".join(pts) + "z"


def p_gear(c):
    return (f'<path d="{gear_path(50, 50, 44, 34, 10)}" fill="{c}" stroke="{OUTLINE}" '
            f'stroke-width="5" stroke-linejoin="round"/><circle cx="50" cy="50" r="14" '
            f'fill="#3b4456" stroke="{OUTLINE}" stroke-width="5"/>')


def p_info(c):
    return (f'<circle cx="50" cy="50" r="42" fill="{c}" stroke="{OUTLINE}" stroke-width="5"/>'
            f'<circle cx="50" cy="28" r="7" fill="#2f5d8a"/>'
            f'<path d="M40,42 H56 V72 H62 V78 H38 V72 H44 V48 H40z" fill="#2f5d8a"/>')


def p_cardtext(c):
    s = (f'<rect x="24" y="6" width="52" height="88" rx="6" fill="{c}" stroke="{OUTLINE}" '
         f'stroke-width="5"/>')
    for i, w in enumerate([34, 30, 36, 26, 32, 20]):
        s += (f'<rect x="32" y="{18 + i * 11}" width="{w}" height="5" rx="2" '
              f'fill="#5a4a36"/>')
    return s


def p_cardpic(c):
    return (f'<rect x="24" y="6" width="52" height="88" rx="6" fill="{c}" stroke="{OUTLINE}" '
            f'stroke-width="5"/><rect x="31" y="14" width="38" height="48" rx="2" '
            f'fill="#7fb0d8"/><circle cx="58" cy="26" r="6" fill="#ffe08a"/>'
            f'<path d="M31,62 L44,38 L53,52 L58,46 L69,62z" fill="#3f6b3a"/>'
            f'<rect x="31" y="68" width="38" height="5" rx="2" fill="#5a4a36"/>'
            f'<rect x="31" y="78" width="28" height="5" rx="2" fill="#5a4a36"/>')


def p_copy(c):
    return (f'<rect x="14" y="8" width="50" height="62" rx="5" fill="{c}" stroke="{OUTLINE}" '
            f'stroke-width="5" opacity="0.85"/><rect x="36" y="30" width="50" height="62" rx="5" '
            f'fill="{c}" stroke="{OUTLINE}" stroke-width="5"/>'
            f'<path d="M46,48 H76 M46,60 H76 M46,72 H66" stroke="#6a5a44" stroke-width="5" '
            f'stroke-linecap="round"/>')


def p_pencil(c):
    return (f'<path d="M20,80 L26,60 L70,16 L84,30 L40,74z" fill="{c}" stroke="{OUTLINE}" '
            f'stroke-width="5" stroke-linejoin="round"/><path d="M20,80 L26,60 L40,74z" '
            f'fill="#c9a67a" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>')


def p_notepad(c):
    return (f'<rect x="16" y="12" width="56" height="76" rx="5" fill="{c}" stroke="{OUTLINE}" '
            f'stroke-width="5"/><path d="M26,32 H62 M26,46 H62 M26,60 H50" stroke="#6a5a44" '
            f'stroke-width="5" stroke-linecap="round"/>'
            f'<g transform="translate(30,22) scale(0.7)">{p_pencil("#f2b93b")}</g>')


def p_bin(c):
    return (f'<path d="M24,30 H76 L70,90 H30z" fill="{c}" stroke="{OUTLINE}" stroke-width="5" '
            f'stroke-linejoin="round"/><rect x="16" y="18" width="68" height="12" rx="3" '
            f'fill="{c}" stroke="{OUTLINE}" stroke-width="5"/><rect x="40" y="8" width="20" '
            f'height="10" rx="2" fill="none" stroke="{OUTLINE}" stroke-width="5"/>'
            f'<path d="M40,42 L42,80 M60,42 L58,80" stroke="{OUTLINE}" stroke-width="5" '
            f'stroke-linecap="round"/>')


def p_minus(c):
    return (f'<rect x="14" y="38" width="72" height="24" rx="6" fill="{c}" stroke="{OUTLINE}" '
            f'stroke-width="5"/>')


def p_plus(c):
    return (f'<path d="M38,14 H62 V38 H86 V62 H62 V86 H38 V62 H14 V38 H38z" fill="{c}" '
            f'stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"/>')


def p_drawer(c):
    return (p_card(c, x=16, y=20, w=42, h=62, rot=-14, fill="#d9cfb6", inner=False) +
            p_card(c, x=42, y=16, w=42, h=62, rot=10, fill=c, inner=False) +
            f'<path d="M50,96 L50,70 M40,80 L50,68 L60,80" stroke="{AMBER}" stroke-width="7" '
            f'fill="none" stroke-linecap="round" stroke-linejoin="round"/>')


def p_newdoc(c):
    return (f'<path d="M22,8 H60 L80,28 V92 H22z" fill="{c}" stroke="{OUTLINE}" stroke-width="5" '
            f'stroke-linejoin="round"/><path d="M60,8 V28 H80" fill="none" stroke="{OUTLINE}" '
            f'stroke-width="5" stroke-linejoin="round"/><path d="M51,46 l5,10 11,1.5 -8,7.5 2,11 '
            f'-10,-5.2 -10,5.2 2,-11 -8,-7.5 11,-1.5z" fill="{AMBER}" stroke="{OUTLINE}" '
            f'stroke-width="3"/>')


def p_folder(c):
    return (f'<path d="M8,24 H38 L46,32 H88 V84 H8z" fill="#c9963f" stroke="{OUTLINE}" '
            f'stroke-width="5" stroke-linejoin="round"/><path d="M8,84 L20,44 H96 L88,84z" '
            f'fill="{c}" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"/>')


def p_arrow_down(c):
    return (f'<path d="M20,36 H80 L50,72z" fill="{c}" stroke="{OUTLINE}" stroke-width="6" '
            f'stroke-linejoin="round"/>')


def p_disk(c):
    return (f'<path d="M12,12 H76 L88,24 V88 H12z" fill="#34506a" stroke="{OUTLINE}" '
            f'stroke-width="5" stroke-linejoin="round"/><rect x="26" y="12" width="44" '
            f'height="28" fill="{c}" stroke="{OUTLINE}" stroke-width="4"/><rect x="56" y="17" '
            f'width="8" height="18" fill="#34506a"/><rect x="22" y="54" width="56" height="34" '
            f'rx="2" fill="{c}" stroke="{OUTLINE}" stroke-width="4"/>')


def p_disk_as(c):
    return (f'<g transform="scale(0.86)">{p_disk(c)}</g>'
            f'<g transform="translate(40,36) scale(0.64)">{p_pencil(AMBER)}</g>')


def p_sort(c):
    return (f'<rect x="10" y="14" width="24" height="14" rx="3" fill="{c}" stroke="{OUTLINE}" '
            f'stroke-width="4"/><rect x="10" y="40" width="40" height="14" rx="3" fill="{c}" '
            f'stroke="{OUTLINE}" stroke-width="4"/><rect x="10" y="66" width="56" height="14" '
            f'rx="3" fill="{c}" stroke="{OUTLINE}" stroke-width="4"/>'
            f'<path d="M80,12 V84 M68,70 L80,86 L92,70" stroke="{AMBER}" stroke-width="8" '
            f'fill="none" stroke-linecap="round" stroke-linejoin="round"/>')


def p_check(c):
    return (f'<circle cx="50" cy="50" r="42" fill="{c}" stroke="{OUTLINE}" stroke-width="5"/>'
            f'<path d="M28,52 L44,68 L74,34" stroke="#2f7d3a" stroke-width="12" fill="none" '
            f'stroke-linecap="round" stroke-linejoin="round"/>')


def p_tray_arrow(c, into):
    arrow = ("M50,8 V54 M34,40 L50,58 L66,40" if into else "M50,58 V10 M34,26 L50,8 L66,26")
    return (f'<path d="M10,56 V88 H90 V56" fill="none" stroke="{OUTLINE}" stroke-width="14" '
            f'stroke-linejoin="round"/><path d="M10,56 V88 H90 V56" fill="none" stroke="{c}" '
            f'stroke-width="7" stroke-linejoin="round"/><path d="{arrow}" stroke="{AMBER}" '
            f'stroke-width="10" fill="none" stroke-linecap="round" stroke-linejoin="round"/>')


def p_printer(c):
    return (f'<rect x="26" y="8" width="48" height="30" fill="{c}" stroke="{OUTLINE}" '
            f'stroke-width="5"/><rect x="8" y="34" width="84" height="40" rx="6" fill="#5d6a80" '
            f'stroke="{OUTLINE}" stroke-width="5"/><rect x="26" y="58" width="48" height="34" '
            f'fill="{c}" stroke="{OUTLINE}" stroke-width="5"/><path d="M34,70 H66 M34,80 H58" '
            f'stroke="#6a5a44" stroke-width="4"/><circle cx="80" cy="46" r="4" fill="{AMBER}"/>')


def p_magnifier(c, inner=""):
    return (f'<path d="M62,62 L88,88" stroke="{OUTLINE}" stroke-width="20" '
            f'stroke-linecap="round"/><path d="M62,62 L88,88" stroke="#8a6a3a" stroke-width="11" '
            f'stroke-linecap="round"/><circle cx="42" cy="42" r="30" fill="#b9d6ea" '
            f'stroke="{OUTLINE}" stroke-width="6"/><circle cx="42" cy="42" r="30" fill="none" '
            f'stroke="{c}" stroke-width="3"/>{inner}')


def p_zoom(c, plus):
    bar = '<rect x="28" y="38" width="28" height="8" rx="2" fill="#1f3c5a"/>'
    if plus:
        bar += '<rect x="38" y="28" width="8" height="28" rx="2" fill="#1f3c5a"/>'
    return p_magnifier(c, bar)


def p_search_deck(c):
    return (p_card(c, x=8, y=8, w=48, h=70, fill="#d9cfb6", inner=False) +
            f'<g transform="translate(26,22) scale(0.74)">{p_magnifier(c)}</g>')


def p_undo(c):
    return (f'<path d="M30,30 H62 C80,30 88,44 88,58 C88,74 76,86 60,86 H36" fill="none" '
            f'stroke="{OUTLINE}" stroke-width="20" stroke-linecap="round"/>'
            f'<path d="M30,30 H62 C80,30 88,44 88,58 C88,74 76,86 60,86 H36" fill="none" '
            f'stroke="{c}" stroke-width="11" stroke-linecap="round"/>'
            f'<path d="M40,10 L12,30 L40,50z" fill="{c}" stroke="{OUTLINE}" stroke-width="5" '
            f'stroke-linejoin="round"/>')


def p_page(c, inner=""):
    return (f'<path d="M24,6 H64 L80,22 V94 H24z" fill="{c}" stroke="{OUTLINE}" '
            f'stroke-width="5" stroke-linejoin="round"/>{inner}')


def p_nav(c, kind):
    tri_r = "M30,20 L74,50 L30,80z"
    tri_l = "M70,20 L26,50 L70,80z"
    d = {"first": f'<rect x="14" y="20" width="12" height="60" rx="2"/><path d="{tri_l.replace("26", "32")}"/>',
         "prev": f'<path d="{tri_l}"/>',
         "next": f'<path d="{tri_r}"/>',
         "last": f'<path d="{tri_r.replace("74", "68")}"/><rect x="74" y="20" width="12" height="60" rx="2"/>'}[kind]
    return f'<g fill="{c}" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round">{d}</g>'


def p_fullpage(c):
    return p_page(c, f'<path d="M36,30 H68 V78 H36z" fill="none" stroke="#6a5a44" '
                     f'stroke-width="4" stroke-dasharray="6 4"/>')


def p_pagewidth(c):
    return p_page(c, f'<path d="M30,52 H74 M40,42 L30,52 L40,62 M64,42 L74,52 L64,62" '
                     f'stroke="#2f5d8a" stroke-width="6" fill="none" stroke-linecap="round" '
                     f'stroke-linejoin="round"/>')


def p_zoom100(c):
    return p_magnifier(c, '<rect x="30" y="30" width="24" height="24" rx="2" fill="none" '
                          'stroke="#1f3c5a" stroke-width="6"/>')


def p_text_start(c):
    return (f'<rect x="8" y="34" width="38" height="32" rx="4" fill="{AMBER}" '
            f'stroke="{OUTLINE}" stroke-width="4"/><rect x="50" y="42" width="42" height="16" '
            f'rx="4" fill="{c}" opacity="0.55"/>')


def p_text_middle(c):
    return (f'<rect x="6" y="42" width="26" height="16" rx="4" fill="{c}" opacity="0.55"/>'
            f'<rect x="34" y="34" width="32" height="32" rx="4" fill="{AMBER}" '
            f'stroke="{OUTLINE}" stroke-width="4"/><rect x="68" y="42" width="26" height="16" '
            f'rx="4" fill="{c}" opacity="0.55"/>')


def p_unique(c):
    return f'<circle cx="50" cy="50" r="22" fill="{c}" stroke="{OUTLINE}" stroke-width="6"/>'


def p_nonunique(c):
    return (f'<circle cx="50" cy="50" r="22" fill="none" stroke="{OUTLINE}" stroke-width="14"/>'
            f'<circle cx="50" cy="50" r="22" fill="none" stroke="{c}" stroke-width="7"/>')


def p_bothunique(c):
    return (f'<g transform="translate(-22,0)">{p_unique(c)}</g>'
            f'<g transform="translate(22,0)">{p_nonunique(c)}</g>')


def p_sort_dir(c, ascending):
    bars = "".join(f'<rect x="12" y="{16 + i * 24}" width="{(20 + i * 14) if ascending else (48 - i * 14)}" '
                   f'height="14" rx="3" fill="{c}" stroke="{OUTLINE}" stroke-width="4"/>'
                   for i in range(3))
    arrow = ("M78,84 V16 M64,30 L78,14 L92,30" if ascending else "M78,16 V84 M64,70 L78,86 L92,70")
    return bars + (f'<path d="{arrow}" stroke="{AMBER}" stroke-width="9" fill="none" '
                   f'stroke-linecap="round" stroke-linejoin="round"/>')


def p_pin(c):
    return (f'<path d="M34,10 H66 L60,40 L76,58 H24 L40,40z" fill="{c}" stroke="{OUTLINE}" '
            f'stroke-width="5" stroke-linejoin="round"/><path d="M50,58 V94" stroke="{OUTLINE}" '
            f'stroke-width="8" stroke-linecap="round"/>')


def p_angle(c):
    return (f'<path d="M14,86 H90 M14,86 L70,22" stroke="{c}" stroke-width="9" fill="none" '
            f'stroke-linecap="round"/><path d="M48,86 A34,34 0 0 0 38,60" stroke="{AMBER}" '
            f'stroke-width="7" fill="none"/>')


def p_height(c):
    return (f'<rect x="26" y="16" width="44" height="44" rx="4" fill="#3b4456" opacity="0.7"/>'
            f'<rect x="16" y="6" width="44" height="44" rx="4" fill="{c}" stroke="{OUTLINE}" '
            f'stroke-width="4"/><path d="M82,20 V86 M72,32 L82,18 L92,32 M72,74 L82,88 L92,74" '
            f'stroke="{AMBER}" stroke-width="6" fill="none" stroke-linecap="round" '
            f'stroke-linejoin="round"/>')


def p_diffusion(c):
    s = ""
    for i, (r, o) in enumerate([(44, 0.18), (34, 0.3), (24, 0.5), (14, 1.0)]):
        s += f'<circle cx="50" cy="50" r="{r}" fill="{c}" opacity="{o}"/>'
    return s


def p_web(c):
    return (f'<circle cx="50" cy="50" r="40" fill="#3c78b4" stroke="{OUTLINE}" stroke-width="5"/>'
            f'<path d="M10,50 H90 M50,10 V90 M50,10 C30,30 30,70 50,90 M50,10 C70,30 70,70 50,90 '
            f'M18,28 C38,36 62,36 82,28 M18,72 C38,64 62,64 82,72" stroke="{c}" stroke-width="4" '
            f'fill="none"/>')


# ---------------------------------------------------------------------------------------
# Faction symbols: a coloured disc with a light emblem, each faction its own shape and colour

FACTIONS = {
    "AGENCY": "#4f49b0",
    "MISKATONIC": "#b9892e",
    "SYNDICATE": "#7d1c1c",
    "SILVERTWILIGHT": "#8790a8",
    "MERRASK": "#1f6a4e",
    "HASTUR": "#c4b000",
    "YOGSOTHOTH": "#7432a0",
    "SHUBNIGGURATH": "#8c3a44",
    "NEUTRAL": "#8f8484",
}


def star_path(cx, cy, r1, r2, n, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r1 if i % 2 == 0 else r2
        a = math.radians(rot + 180 * i / n)
        pts.append(f"{cx + r * math.cos(a):.2f},{cy + r * math.sin(a):.2f}")
    return "M" + " L".join(pts) + "z"


def emblem(faction, ink):
    if faction == "AGENCY":
        return f'<path d="{star_path(50, 52, 30, 12, 5)}" fill="{ink}"/>'
    if faction == "MISKATONIC":
        return (f'<path d="M50,36 C42,29 30,29 22,32 V68 C30,65 42,65 50,72 C58,65 70,65 78,68 '
                f'V32 C70,29 58,29 50,36z" fill="{ink}"/><path d="M50,36 V72" stroke="#6b4a14" '
                f'stroke-width="3"/>')
    if faction == "SYNDICATE":
        return (f'<path d="M50,18 L57,30 V62 H43 V30z" fill="{ink}"/><rect x="32" y="62" '
                f'width="36" height="7" rx="2" fill="{ink}"/><rect x="46" y="69" width="8" '
                f'height="14" fill="{ink}"/>')
    if faction == "SILVERTWILIGHT":
        return (f'<path d="M60,20 A31,31 0 1 0 60,80 A24,24 0 1 1 60,20z" fill="{ink}"/>'
                f'<circle cx="66" cy="36" r="3.5" fill="{ink}"/>')
    if faction == "MERRASK":
        return (f'<path d="M30,74 C18,52 34,26 56,28 C74,30 80,50 66,58 C56,64 46,54 54,46" '
                f'stroke="{ink}" stroke-width="9" fill="none" stroke-linecap="round"/>'
                f'<path d="M44,78 C48,70 58,72 64,78" stroke="{ink}" stroke-width="6" '
                f'fill="none" stroke-linecap="round"/>')
    if faction == "HASTUR":
        return (f'<path d="M20,70 L24,34 L38,52 L50,26 L62,52 L76,34 L80,70z" fill="{ink}"/>'
                f'<rect x="20" y="72" width="60" height="7" rx="2" fill="{ink}"/>')
    if faction == "YOGSOTHOTH":
        return (f'<circle cx="50" cy="34" r="13" fill="{ink}"/><circle cx="35" cy="62" r="13" '
                f'fill="{ink}" opacity="0.85"/><circle cx="65" cy="62" r="13" fill="{ink}" '
                f'opacity="0.7"/>')
    if faction == "SHUBNIGGURATH":
        return (f'<path d="M50,84 V50 M50,60 C40,54 30,56 24,48 M50,56 C60,50 70,52 76,44" '
                f'stroke="{ink}" stroke-width="7" fill="none" stroke-linecap="round"/>'
                f'<ellipse cx="50" cy="34" rx="12" ry="16" fill="{ink}"/><ellipse cx="24" '
                f'cy="42" rx="8" ry="10" fill="{ink}"/><ellipse cx="76" cy="38" rx="8" ry="10" '
                f'fill="{ink}"/>')
    # NEUTRAL: a balance beam over a stand
    return (f'<path d="M50,24 V74 M24,38 H76 M36,78 H64" stroke="{ink}" stroke-width="7" '
            f'stroke-linecap="round" fill="none"/><path d="M24,38 L14,60 H34z M76,38 L66,60 '
            f'H86z" fill="{ink}"/>')


def faction_disc(faction, idp="f"):
    colour = FACTIONS[faction]
    defs = rad(idp, lighten(colour, 0.35), colour, cx=0.4, cy=0.35, r=0.7)
    body = (f'<circle cx="50" cy="50" r="45" fill="url(#{idp})" stroke="{OUTLINE}" '
            f'stroke-width="5"/>' + emblem(faction, "#fbf5e4"))
    return defs, body


def lighten(hexc, t):
    r, g, b = int(hexc[1:3], 16), int(hexc[3:5], 16), int(hexc[5:7], 16)
    r, g, b = (int(v + (255 - v) * t) for v in (r, g, b))
    return f"#{r:02x}{g:02x}{b:02x}"


def faction_pictures():
    for f in FACTIONS:
        defs, body = faction_disc(f)
        save(f"FACTION_{f}", 100, 100, body, defs)
        # 22 x 17 glyph for texts and grids.
        save(f"GLYPH_{f}", 22, 17, place(body, 2.5, 0, 17, 17), defs)
        # 38 x 38 toggle buttons.
        for down in (False, True):
            pd, pb = plate(38, 38, down)
            body2 = pb + place(body, 5 + (0.6 if down else 0), 5 + (0.6 if down else 0), 28, 28)
            if not down:
                body2 = pb + f'<g opacity="0.72">{place(body, 5, 5, 28, 28)}</g>'
            save(f"B3838_{f}_{'DOWN' if down else 'UP'}", 38, 38, body2, pd + defs)


# ---------------------------------------------------------------------------------------
# Icons of the card texts

def glyph_icon(kind):
    if kind == "ARCANE":
        return (f'<circle cx="50" cy="50" r="45" fill="#2f5fb8" stroke="{OUTLINE}" '
                f'stroke-width="5"/><path d="{star_path(50, 50, 34, 9, 4, -90)}" '
                f'fill="#e6f0ff"/><circle cx="50" cy="50" r="6" fill="#2f5fb8"/>')
    if kind == "COMBAT":
        return (f'<circle cx="50" cy="50" r="45" fill="#b23a2a" stroke="{OUTLINE}" '
                f'stroke-width="5"/><path d="M26,74 L66,26 M60,26 H70 V36" stroke="#fff1e6" '
                f'stroke-width="9" fill="none" stroke-linecap="round" stroke-linejoin="round"/>'
                f'<path d="M22,60 L40,78" stroke="#fff1e6" stroke-width="8" '
                f'stroke-linecap="round"/>')
    if kind == "INVESTIGATION":
        return (f'<circle cx="50" cy="50" r="45" fill="#2d8a57" stroke="{OUTLINE}" '
                f'stroke-width="5"/><circle cx="44" cy="44" r="17" fill="none" stroke="#eefaf0" '
                f'stroke-width="8"/><path d="M56,56 L72,72" stroke="#eefaf0" stroke-width="10" '
                f'stroke-linecap="round"/>')
    if kind == "TERROR":
        return (f'<circle cx="50" cy="50" r="45" fill="#4a2a64" stroke="{OUTLINE}" '
                f'stroke-width="5"/><path d="M30,44 C30,26 70,26 70,44 C70,56 64,58 62,66 H38 '
                f'C36,58 30,56 30,44z" fill="#f2eaf8"/><circle cx="41" cy="45" r="6" '
                f'fill="#4a2a64"/><circle cx="59" cy="45" r="6" fill="#4a2a64"/>'
                f'<path d="M42,72 H58 M46,66 V76 M54,66 V76" stroke="#f2eaf8" stroke-width="4"/>')
    # ARKHAM: a small town hall with columns
    return (f'<path d="M50,12 L88,36 H12z" fill="#a58a62" stroke="{OUTLINE}" stroke-width="5" '
            f'stroke-linejoin="round"/><rect x="16" y="38" width="68" height="44" '
            f'fill="#d8c6a0" stroke="{OUTLINE}" stroke-width="5"/>'
            f'<path d="M30,42 V78 M44,42 V78 M58,42 V78 M72,42 V78" stroke="#7a6440" '
            f'stroke-width="5"/><rect x="10" y="82" width="80" height="9" fill="#a58a62" '
            f'stroke="{OUTLINE}" stroke-width="4"/>')


def icon_pictures():
    for k in ("ARCANE", "COMBAT", "INVESTIGATION", "TERROR", "ARKHAM"):
        save(f"GLYPH_{k}", 22, 17, place(glyph_icon(k), 2.5, 0, 17, 17))
        save(f"ICON_{k}", 100, 100, glyph_icon(k))


# ---------------------------------------------------------------------------------------
# Status glyphs of the grids (18 x 18)

def st_erratum():
    return (f'<circle cx="50" cy="50" r="44" fill="#e08a1e" stroke="{OUTLINE}" stroke-width="6"/>'
            f'<rect x="43" y="20" width="14" height="40" rx="5" fill="#fff7e8"/>'
            f'<circle cx="50" cy="74" r="8" fill="#fff7e8"/>')


def st_banned():
    return (f'<circle cx="50" cy="50" r="44" fill="#c0262d" stroke="{OUTLINE}" stroke-width="6"/>'
            f'<rect x="20" y="41" width="60" height="18" rx="4" fill="#ffffff"/>')


def st_restricted():
    return (f'<rect x="18" y="44" width="64" height="48" rx="8" fill="#d9a21b" '
            f'stroke="{OUTLINE}" stroke-width="6"/><path d="M32,44 V32 C32,8 68,8 68,32 V44" '
            f'fill="none" stroke="{OUTLINE}" stroke-width="14"/><path d="M32,44 V32 C32,8 68,8 '
            f'68,32 V44" fill="none" stroke="#d9a21b" stroke-width="7"/>'
            f'<circle cx="50" cy="64" r="7" fill="{OUTLINE}"/>')


def st_reprints():
    return (f'<rect x="10" y="10" width="52" height="70" rx="7" fill="#7fa9d6" '
            f'stroke="{OUTLINE}" stroke-width="6"/><rect x="38" y="22" width="52" height="70" '
            f'rx="7" fill="#2f6fb0" stroke="{OUTLINE}" stroke-width="6"/>'
            f'<path d="M52,56 A12,12 0 1 1 64,68" stroke="#ffffff" stroke-width="6" fill="none"/>'
            f'<path d="M60,60 L64,70 L72,64" stroke="#ffffff" stroke-width="5" fill="none"/>')


def status_pictures():
    badge = place(st_reprints(), 52, 52, 48, 48)
    base = {"ERRATUM": st_erratum(), "BANNED": st_banned(), "RESTRICTED": st_restricted()}
    for name, frag in base.items():
        save(f"STATUS_{name}", 18, 18, place(frag, 0, 0, 18, 18))
        save(f"STATUS_{name}_REPRINTS", 18, 18,
             place(place(frag, 0, 0, 74, 74) + badge, 0, 0, 18, 18))
    save("STATUS_REPRINTS", 18, 18, place(st_reprints(), 0, 0, 18, 18))


# ---------------------------------------------------------------------------------------
# Series icons: eight shapes in four colours, 20 x 16

def series_pictures():
    colours = ["#c0392b", "#2e86c1", "#27ae60", "#c79a0b"]
    shapes = [
        '<circle cx="50" cy="50" r="38"/>',
        '<rect x="14" y="14" width="72" height="72" rx="6"/>',
        '<path d="M50,8 L92,50 L50,92 L8,50z"/>',
        '<path d="M50,10 L92,86 H8z"/>',
        '<path d="M28,12 H72 L94,50 L72,88 H28 L6,50z"/>',
        f'<path d="{star_path(50, 54, 44, 18, 5)}"/>',
        '<path d="M14,12 H86 V48 C86,72 66,86 50,94 C34,86 14,72 14,48z"/>',
        '<path d="M62,8 A42,42 0 1 0 62,92 A32,32 0 1 1 62,8z"/>',
    ]
    for i in range(32):
        shape = shapes[i % 8]
        colour = colours[i // 8]
        frag = (f'<g fill="{colour}" stroke="{OUTLINE}" stroke-width="7" '
                f'stroke-linejoin="round">{shape}</g>')
        save(f"SERIES_{i:02d}", 20, 16, place(frag, 2, 0, 16, 16))


# ---------------------------------------------------------------------------------------
# Main window menu buttons

def menu_button(word, w, h, frag):
    for down in (False, True):
        defs, body = plate(w, h, down, r=8)
        defs += rad("glow", "#ffd27a", "#ffd27a00", r=0.55)
        if down:
            body += f'<ellipse cx="{w / 2}" cy="{h / 2}" rx="{w * 0.42}" ry="{h * 0.42}" ' \
                    f'fill="url(#glow)" opacity="0.55"/>'
        pad = 5 if h > 40 else 3
        off = 1 if down else 0
        body += place(frag(IVORY), pad + off, pad + off, w - 2 * pad, h - 2 * pad)
        suffix = "DOWN" if down else "UP"
        save(f"MAIN_MENU_{word}_{suffix}", w, h, body, defs)
        mask(f"MAIN_MENU_{word}_{suffix}MASK", w, h, r=8)


def menu_pictures():
    menu_button("CARDS", 88, 64, p_cards)
    menu_button("STORIES", 82, 64, p_book)
    menu_button("DECK", 65, 64, p_deck)
    menu_button("COLLECTION", 74, 64, p_album)
    menu_button("OPTIONS", 66, 64, p_gear)
    menu_button("ABOUT", 60, 64, p_info)
    menu_button("CARDTEXT", 48, 32, p_cardtext)
    menu_button("CARDPICS", 48, 32, p_cardpic)


# ---------------------------------------------------------------------------------------
# Title bar and tool buttons

def flag_button(name, flag_body):
    defs = lin("sh", "#ffffff55", "#00000033")
    body = (f'<rect x="2.5" y="3.5" width="31" height="17" rx="2" fill="#000" opacity="0.35"/>'
            f'<svg x="2" y="3" width="31" height="17" viewBox="0 0 60 34" '
            f'preserveAspectRatio="none">{flag_body}</svg>'
            f'<rect x="2" y="3" width="31" height="17" rx="1.5" fill="url(#sh)" '
            f'stroke="{OUTLINE}" stroke-width="1"/>')
    save(name, 36, 24, body, defs)


def title_buttons():
    # Close: a red plate; minimise: a slate plate.
    defs = lin("cl", "#e05a4a", "#8e1f18")
    save("BUTTON_CLOSEWINDOW", 24, 24,
         f'<rect x="1.5" y="1.5" width="21" height="21" rx="4" fill="url(#cl)" '
         f'stroke="{OUTLINE}" stroke-width="1"/>' + place(p_close("#fff4ec"), 5, 5, 14, 14), defs)
    button("BUTTON_MINIMIZEWINDOW", 24, 24, p_minimize, pad=5)
    flag_button("BUTTON_ENGLISH",
                '<rect width="60" height="34" fill="#ffffff"/><rect x="25" width="10" '
                'height="34" fill="#c8102e"/><rect y="12" width="60" height="10" fill="#c8102e"/>')
    flag_button("BUTTON_FRENCH",
                '<rect width="20" height="34" fill="#1f3f9a"/><rect x="20" width="20" '
                'height="34" fill="#ffffff"/><rect x="40" width="20" height="34" fill="#e1222e"/>')


def tool_buttons():
    plain = {
        "BUTTON_COPY": p_copy, "BUTTON_SCRATCHPAD": p_notepad, "BUTTON_RECYCLE": p_bin,
        "BUTTON_DECREMENT": p_minus, "BUTTON_INCREMENT": p_plus,
    }
    for name, frag in plain.items():
        size = 24 if name == "BUTTON_COPY" else 18
        button(name, size, size, frag, pad=3 if size == 18 else 4)
    for name, colour in (("BUTTON_GREENBACK", ("#6fd46a", "#2e8a2a")),
                         ("BUTTON_GREYBACK", ("#d8d8d8", "#8a8a8a"))):
        save(name, 18, 18, f'<rect x="0.5" y="0.5" width="17" height="17" rx="3" fill="url(#g)" '
                           f'stroke="{OUTLINE}" stroke-width="1"/>', lin("g", *colour))
    deck = {
        "BUTTON_DECK_DRAWER": p_drawer, "BUTTON_DECK_NEW": p_newdoc, "BUTTON_DECK_OPEN": p_folder,
        "BUTTON_DECK_SAVE": p_disk, "BUTTON_DECK_SAVEAS": p_disk_as, "BUTTON_DECK_SORT": p_sort,
        "BUTTON_DECK_CHECK": p_check, "BUTTON_DECK_IMPORT": lambda c: p_tray_arrow(c, True),
        "BUTTON_DECK_EXPORT": lambda c: p_tray_arrow(c, False), "BUTTON_DECK_PRINT": p_printer,
        "BUTTON_DECK_SEARCH": p_search_deck, "BUTTON_ZOOM_MINUS": lambda c: p_zoom(c, False),
        "BUTTON_ZOOM_PLUS": lambda c: p_zoom(c, True),
    }
    for name, frag in deck.items():
        button(name, 24, 24, frag, pad=3)
    button("BUTTON_OPEN_MRU", 12, 24, p_arrow_down, pad=1)
    prints = {
        "PRINT_FIRSTPAGE": lambda c: p_nav(c, "first"), "PRINT_PREVIOUSPAGE": lambda c: p_nav(c, "prev"),
        "PRINT_NEXTPAGE": lambda c: p_nav(c, "next"), "PRINT_LASTPAGE": lambda c: p_nav(c, "last"),
        "PRINT_FULLPAGE": p_fullpage, "PRINT_PAGEWIDTH": p_pagewidth, "PRINT_PRINTER": p_printer,
        "PRINT_ZOOM100": p_zoom100,
    }
    for name, frag in prints.items():
        button(name, 24, 24, frag, pad=3)
    save("UNDO_GLYPH", 20, 20, place(p_undo(IVORY), 1, 1, 18, 18))
    for name, frag in (("OPTIONS_SHADEANGLE", p_angle), ("OPTIONS_SHADEHEIGHT", p_height),
                       ("OPTIONS_SHADEDIFFUSION", p_diffusion)):
        save(name, 16, 16, place(frag("#e8e2d0"), 0, 0, 16, 16))


def toggle_buttons():
    # 42 x 23 filter buttons.
    mask("B4223_DOWN_MASK", 42, 23)
    mask("B4223_UP_MASK", 42, 23)
    toggles = {
        "MIDDLEWORD": p_text_middle, "STARTWORD": p_text_start, "UNIQUE": p_unique,
        "NONUNIQUE": p_nonunique, "BOTHUNIQUE": p_bothunique,
        "ASCENDING": lambda c: p_sort_dir(c, True), "DESCENDING": lambda c: p_sort_dir(c, False),
        "UNDO": p_undo, "VOID": lambda c: "",
    }
    for word, frag in toggles.items():
        for down in (False, True):
            button(f"B4223_{word}_{'DOWN' if down else 'UP'}", 42, 23, frag, down=down, pad=3)
    # 38 x 38 faction buttons and their undo.
    mask("B3838_DOWN_MASK", 38, 38)
    mask("B3838_UP_MASK", 38, 38)
    for down in (False, True):
        button(f"B3838_UNDO_{'DOWN' if down else 'UP'}", 38, 38, p_undo, down=down, pad=8)
    # 22 x 22 stay-on-top pin.
    mask("B2222_DOWN_MASK", 22, 22)
    mask("B2222_UP_MASK", 22, 22)
    for down in (False, True):
        button(f"B2222_STAYONTOP_{'DOWN' if down else 'UP'}", 22, 22, p_pin, down=down, pad=3)
    # 102 x 23 plain plates (the window writes its text over them).
    mask("B10223_DOWN_MASK", 102, 23)
    mask("B10223_UP_MASK", 102, 23)
    for down in (False, True):
        defs, body = plate(102, 23, down)
        save(f"B10223_{'DOWN' if down else 'UP'}", 102, 23, body, defs)
    # 38 x 46 undo.
    mask("B3846_DOWN_MASK", 38, 46)
    mask("B3846_UP_MASK", 38, 46)
    for down in (False, True):
        button(f"B3846_UNDO_{'DOWN' if down else 'UP'}", 38, 46, p_undo, down=down, pad=7)


# ---------------------------------------------------------------------------------------
# Larger pictures

def card_back():
    defs = (lin("cb", "#1d4a52", "#0d2328") + rad("cr", "#2f7d86", "#1d4a5200", r=0.5))
    body = (f'<rect x="0.5" y="0.5" width="119" height="165" rx="8" fill="url(#cb)" '
            f'stroke="{OUTLINE}" stroke-width="1"/><rect x="7" y="7" width="106" height="152" '
            f'rx="5" fill="none" stroke="#c9a24e" stroke-width="2"/><rect x="11" y="11" '
            f'width="98" height="144" rx="3" fill="none" stroke="#c9a24e" stroke-width="0.8" '
            f'opacity="0.7"/><circle cx="60" cy="83" r="44" fill="url(#cr)"/>')
    for i in range(12):
        a = math.radians(i * 30)
        body += (f'<path d="M{60 + 18 * math.cos(a):.1f},{83 + 18 * math.sin(a):.1f} '
                 f'L{60 + 38 * math.cos(a):.1f},{83 + 38 * math.sin(a):.1f}" stroke="#c9a24e" '
                 f'stroke-width="1.5" opacity="0.8"/>')
    body += (f'<circle cx="60" cy="83" r="38" fill="none" stroke="#c9a24e" stroke-width="1.5"/>'
             + place(p_book("#efe2bf"), 38, 62, 44, 42))
    for (x, y) in ((18, 18), (102, 18), (18, 148), (102, 148)):
        body += f'<path d="{star_path(x, y, 6, 2.4, 4)}" fill="#c9a24e"/>'
    save("CARD_BACK", 120, 166, body, defs)
    save("COST_BACK", 12, 12, '<circle cx="6" cy="6" r="5.3" fill="#9a2a1e" stroke="#15171f" '
                              'stroke-width="0.9"/><circle cx="6" cy="6" r="3.4" fill="none" '
                              'stroke="#f2b93b" stroke-width="0.9"/>')
    save("SKILL_BACK", 12, 12, '<path d="M1.5,1.5 H10.5 V6 C10.5,8.6 8.2,10 6,11 C3.8,10 1.5,8.6 '
                               '1.5,6z" fill="#2f5fb8" stroke="#15171f" stroke-width="0.9"/>'
                               '<path d="M4,5.5 L6,3.5 L8,5.5" stroke="#e6f0ff" stroke-width="1" '
                               'fill="none"/>')
    save("GLYPH_REEDITED", 16, 16, place(st_reprints(), 0, 0, 16, 16))


def town_skyline(base_y, w, rnd):
    d = f"M0,{base_y}"
    x = 0
    while x < w:
        bw = rnd.randint(26, 60)
        bh = rnd.randint(30, 90)
        kind = rnd.random()
        top = base_y - bh
        if kind < 0.25:   # a spire
            d += f" V{top} L{x + bw / 2},{top - rnd.randint(30, 60)} L{x + bw},{top}"
        elif kind < 0.5:  # a gable
            d += f" V{top} L{x + bw / 2},{top - 22} L{x + bw},{top}"
        elif kind < 0.6:  # a dome
            d += f" V{top} A{bw / 2},{bw / 2.6} 0 0 1 {x + bw},{top}"
        else:
            d += f" V{top} H{x + bw}"
        x += bw
        d += f" V{base_y - rnd.randint(10, 24)}"
    d += f" V{base_y + 200} H0z"
    return d


def about_pictures():
    w, h = 655, 600
    rnd = random.Random(1926)
    defs = (lin("sky", "#0b0f2a", "#3b2450", stops=[(0, "#070a1e"), (0.55, "#1d1c46"),
                                                    (1, "#4a2c4e")])
            + rad("moonglow", "#f6e7b8", "#f6e7b800", r=0.5)
            + lin("mist", "#7a5c8a00", "#7a5c8a", stops=[(0, "#7a5c8a00"), (1, "#7a5c8a99")]))
    body = f'<rect width="{w}" height="{h}" fill="url(#sky)"/>'
    for _ in range(170):
        x, y = rnd.uniform(0, w), rnd.uniform(0, h * 0.7)
        r = rnd.choice([0.6, 0.8, 1.0, 1.3])
        body += f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r}" fill="#fff8e0" ' \
                f'opacity="{rnd.uniform(0.35, 0.95):.2f}"/>'
    body += (f'<circle cx="596" cy="64" r="64" fill="url(#moonglow)" opacity="0.5"/>'
             f'<path d="M608,32 A34,34 0 1 0 608,96 A26,26 0 1 1 608,32z" fill="#f6e7b8"/>')
    body += f'<path d="{town_skyline(h - 30, w, rnd)}" fill="#0a0a14" opacity="0.95"/>'
    for _ in range(26):
        x = rnd.uniform(10, w - 10)
        y = rnd.uniform(h - 90, h - 40)
        body += f'<rect x="{x:.0f}" y="{y:.0f}" width="3" height="4" fill="#f2b93b" ' \
                f'opacity="{rnd.uniform(0.5, 0.9):.2f}"/>'
    body += f'<rect y="{h - 170}" width="{w}" height="170" fill="url(#mist)"/>'
    save("ABOUT_MAIN_BACK", w, h, body, defs)

    tw, th = 559, 318
    defs = (lin("par", "#f3e6c4", "#dcc593") + rad("edge", "#00000000", "#5a3a1455", r=0.75))
    body = (f'<rect x="0.5" y="0.5" width="{tw - 1}" height="{th - 1}" rx="10" fill="url(#par)" '
            f'stroke="#5a3a14" stroke-width="1.5"/><rect x="0.5" y="0.5" width="{tw - 1}" '
            f'height="{th - 1}" rx="10" fill="url(#edge)"/><rect x="7" y="7" width="{tw - 14}" '
            f'height="{th - 14}" rx="7" fill="none" stroke="#8a6a3a" stroke-width="1" '
            f'opacity="0.7"/>')
    save("ABOUT_MAIN_TEXT_BACK", tw, th, body, defs)

    # The program's picture: a tome with a quill.
    defs = (lin("cov", "#7a2e22", "#3e130e") + lin("pg", "#fbf3dc", "#d9c79b")
            + rad("halo", "#f2b93b88", "#f2b93b00", r=0.5))
    body = (f'<circle cx="50" cy="50" r="48" fill="url(#halo)"/>'
            f'<path d="M20,26 L62,14 L84,24 L84,80 L42,92 L20,82z" fill="url(#pg)" '
            f'stroke="{OUTLINE}" stroke-width="2.5" stroke-linejoin="round"/>'
            f'<path d="M16,22 L58,10 L58,78 L16,90z" fill="url(#cov)" stroke="{OUTLINE}" '
            f'stroke-width="2.5" stroke-linejoin="round"/>'
            f'<path d="M22,26 L52,17 L52,74 L22,83z" fill="none" stroke="#d9a84e" '
            f'stroke-width="1.6"/>'
            f'<path d="{star_path(37, 50, 11, 4.5, 5)}" fill="#f2b93b"/>'
            f'<path d="M88,6 C70,16 60,34 56,58 C66,44 78,30 92,22 C94,16 92,10 88,6z" '
            f'fill="#f3ead2" stroke="{OUTLINE}" stroke-width="2"/>'
            f'<path d="M88,8 C76,22 66,38 56,58" stroke="#8a7a5a" stroke-width="1.4" '
            f'fill="none"/>')
    save("APP_LOGO", 100, 100, body, defs)

    defs, pb = plate(120, 28, False, r=6)
    body = pb + place(p_web("#e8f0ff"), 8, 3, 22, 22)
    body += (f'<path d="M40,14 H104 M92,7 L104,14 L92,21" stroke="{IVORY}" stroke-width="3" '
             f'fill="none" stroke-linecap="round" stroke-linejoin="round"/>')
    save("ABOUT_WEBLINK", 120, 28, body, defs)


def work_in_progress():
    for size in (100, 150):
        defs = lin("wp", "#3a4256", "#1d222e")
        body = (f'<rect x="1" y="1" width="98" height="98" rx="14" fill="url(#wp)" '
                f'stroke="{OUTLINE}" stroke-width="2"/>'
                f'<g transform="translate(6,8) scale(0.55)">{p_gear("#c9cfda")}</g>'
                f'<g transform="translate(46,42) scale(0.45)">{p_gear(AMBER)}</g>'
                f'<path d="M28,80 L50,58" stroke="{OUTLINE}" stroke-width="12" '
                f'stroke-linecap="round"/><path d="M28,80 L50,58" stroke="#b8bfcc" '
                f'stroke-width="6" stroke-linecap="round"/>')
        save(f"WORK_IN_PROGRESS_{size}", size, size,
             f'<g transform="scale({size / 100})">{body}</g>', defs)


def dialog_icons():
    save("DLG_WARNING", 32, 32,
         '<path d="M16,2.5 L30.5,28.5 H1.5z" fill="#f2b93b" stroke="#15171f" stroke-width="1.4" '
         'stroke-linejoin="round"/><rect x="14.4" y="10" width="3.2" height="10" rx="1.2" '
         'fill="#15171f"/><circle cx="16" cy="24" r="1.9" fill="#15171f"/>')
    save("DLG_ERROR", 32, 32,
         '<path d="M10.5,1.5 H21.5 L30.5,10.5 V21.5 L21.5,30.5 H10.5 L1.5,21.5 V10.5z" '
         'fill="#c0262d" stroke="#15171f" stroke-width="1.4" stroke-linejoin="round"/>'
         '<path d="M10.5,10.5 L21.5,21.5 M21.5,10.5 L10.5,21.5" stroke="#ffffff" '
         'stroke-width="3.4" stroke-linecap="round"/>')
    save("DLG_INFORMATION", 32, 32,
         '<circle cx="16" cy="16" r="14.5" fill="#2f6fb0" stroke="#15171f" stroke-width="1.4"/>'
         '<circle cx="16" cy="9" r="2.2" fill="#ffffff"/><path d="M13,13.5 H17.6 V23 H19.4 '
         'V25 H12.6 V23 H14.4 V15.5 H13z" fill="#ffffff"/>')
    save("DLG_CONFIRMATION", 32, 32,
         '<circle cx="16" cy="16" r="14.5" fill="#2d8a57" stroke="#15171f" stroke-width="1.4"/>'
         '<path d="M11.5,12 C11.5,7 20.5,7 20.5,12 C20.5,15.5 16,15.5 16,19.5" stroke="#ffffff" '
         'stroke-width="3" fill="none" stroke-linecap="round"/><circle cx="16" cy="24" r="1.9" '
         'fill="#ffffff"/>')


def main():
    for f in os.listdir(HERE):
        if f.endswith(".svg"):
            os.remove(os.path.join(HERE, f))
    title_buttons()
    tool_buttons()
    toggle_buttons()
    menu_pictures()
    faction_pictures()
    icon_pictures()
    status_pictures()
    series_pictures()
    card_back()
    about_pictures()
    work_in_progress()
    dialog_icons()
    lines = ['<!DOCTYPE RCC>', '<RCC version="1.0">', '<qresource prefix="/pictures">']
    for name in sorted(written):
        lines.append(f'    <file alias="{name}.svg">pictures/{name}.svg</file>')
    lines += ['</qresource>', '</RCC>', '']
    with open(QRC, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))
    print(f"{len(written)} pictures")


if __name__ == "__main__":
    main()
