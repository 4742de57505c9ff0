#!/usr/bin/env python3
"""Writes the heroine's face content: the picture recipes and the two face layouts.

Every feature is placed once here, in the face document's own units (760 x 1150, y up), so
the paint layers sit exactly on the features they belong to in every picture and both
documents. Run it after changing the face; it rewrites the *.recipe and *.layout files
beside it, which are what the build reads:
    python3 assets/face/paint_face.py
Lashes, strands, brows and lid lines are the kit's tapered strokes; soft shading is glows.
"""
import math
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))
DOC_W, DOC_H = 760, 1150
# The face rectangle (bounding box of "facial"): every makeup layer has this size.
RECT = (80, 240, 600, 800)
# Features, in document units.
FACE_TOP = (380, 640, 228, 252)  # cranium and cheeks ellipse: cx, cy, rx, ry
FACE_JAW = (380, 478, 172, 160)  # jaw and chin ellipse
EYES = [(283, 598), (477, 598)]
EYE_RX, EYE_RY = 64, 52
IRIS_R = 38
BROW_Y = 694
MOUTH = (380, 392)
CHEEKS = [(238, 492), (522, 492)]
EARS = [(152, 586), (608, 586)]

# Colours. Named palette colours where one fits; shades computed from them.
SKIN = "f6d2b8"
SKIN_SHADE = "e8b49a"
SKIN_DEEP = "d99a82"
SKIN_LINE = "c98b72"
INK = "5b3a55"
WHITE = "ffffff"


def hexc(c):
    return "#" + c


def mix(a, b, t):
    pa = [int(a[i:i + 2], 16) for i in (0, 2, 4)]
    pb = [int(b[i:i + 2], 16) for i in (0, 2, 4)]
    return "".join("%02x" % round(pa[i] + (pb[i] - pa[i]) * t) for i in range(3))


def darker(c, t):
    return mix(c, "000000", t)


def lighter(c, t):
    return mix(c, "ffffff", t)


def opacity(alpha):
    return "" if alpha >= 1 else " alpha=%.2f" % alpha


class Picture:
    """One recipe entry; takes document coordinates and writes picture coordinates."""

    def __init__(self, path, box):
        self.path = path
        self.x0, self.y0, self.w, self.h = box
        self.lines = []

    def at(self, x, y):
        return "%.1f,%.1f" % (x - self.x0, self.y0 + self.h - y)

    def ellipse(self, x, y, rx, ry, fill, alpha=1.0):
        self.lines.append("ellipse at=%s radii=%.1f,%.1f fill=%s plain alpha=%.2f" %
                          (self.at(x, y), rx, ry, hexc(fill), alpha))

    def disc(self, x, y, r, fill, alpha=1.0):
        self.lines.append("disc at=%s r=%.1f fill=%s plain%s" %
                          (self.at(x, y), r, hexc(fill), opacity(alpha)))

    def rect(self, x, y, w, h, r, fill, alpha=1.0):
        self.lines.append("roundrect at=%s size=%.1f,%.1f r=%.1f fill=%s plain alpha=%.2f" %
                          (self.at(x, y), w, h, r, hexc(fill), alpha))

    def outlined(self, ellipses, fill, outline, line):
        """Ellipses united into one flat form with one outline drawn outside the silhouette."""
        self.lines.append("union fill=%s flat outline=%.1f line=%s" % (hexc(fill), outline,
                                                                       hexc(line)))
        for cx, cy, rx, ry in ellipses:
            self.lines.append("  ellipse at=%s radii=%.1f,%.1f" % (self.at(cx, cy), rx, ry))

    def veil(self, ellipses, fill, alpha):
        """Ellipses united into one flat see-through form: where they overlap it is no denser."""
        self.lines.append("union fill=%s flat outline=0 alpha=%.2f" % (hexc(fill), alpha))
        for cx, cy, rx, ry in ellipses:
            self.lines.append("  ellipse at=%s radii=%.1f,%.1f" % (self.at(cx, cy), rx, ry))

    def glow(self, x, y, r, colour, alpha=1.0):
        self.lines.append("glow at=%s r=%.1f colour=%s alpha=%.2f" %
                          (self.at(x, y), r, hexc(colour), alpha))

    def shape(self, kind, x, y, r, fill, extra=""):
        self.lines.append("%s at=%s r=%.1f fill=%s %s" % (kind, self.at(x, y), r, hexc(fill),
                                                          extra))

    def stroke(self, points, w0, w1, fill, alpha=1.0):
        """A tapered stroke: width w0 at the start, w1 at the end. Three points are a quadratic
        curve (the middle one its control point), four a cubic, more a polyline."""
        if len(points) < 2:
            return
        self.lines.append("strand points=%s width=%.1f,%.1f fill=%s plain%s" %
                          (",".join(self.at(x, y) for x, y in points), w0, w1, hexc(fill),
                           opacity(stroke_alpha(alpha))))

    def text(self):
        head = "picture %s %d %d" % (self.path, self.w, self.h)
        return "\n".join([head] + ["  " + line for line in self.lines]) + "\n"


def stroke_alpha(alpha):
    # Strokes were once chains of overlapping see-through discs, about two deep; one strand
    # is painted once, so it takes the opacity those two layers gave.
    return 1 - (1 - alpha) ** 2


def bezier(p0, p1, p2, p3, n=24):
    pts = []
    for i in range(n + 1):
        t = i / n
        u = 1 - t
        pts.append((u ** 3 * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t ** 3 * p3[0],
                    u ** 3 * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t ** 3 * p3[1]))
    return pts


def quad(p0, c, p1, n=20):
    return bezier(p0, (p0[0] + 2 / 3 * (c[0] - p0[0]), p0[1] + 2 / 3 * (c[1] - p0[1])),
                  (p1[0] + 2 / 3 * (c[0] - p1[0]), p1[1] + 2 / 3 * (c[1] - p1[1])), p1, n)


# --- the bare head ------------------------------------------------------------------------


def face_ellipses(grow=0.0):
    out = []
    for cx, cy, rx, ry in (FACE_TOP, FACE_JAW):
        out.append((cx, cy, rx + grow, ry + grow))
    return out


def paint_face_skin(p, skin, line):
    p.outlined(face_ellipses(), skin, 4, line)


def paint_ear(p, x, y, side):
    p.ellipse(x, y, 34, 50, SKIN_LINE)
    p.ellipse(x, y, 30, 46, SKIN)
    p.ellipse(x + side * 6, y, 17, 30, SKIN_SHADE)
    p.ellipse(x + side * 9, y - 4, 10, 20, SKIN_DEEP, 0.5)
    p.ellipse(x - side * 8, y + 16, 10, 14, WHITE, 0.25)


def paint_body(p):
    # Shoulders and neck share one outline; the chin's shadow falls on the neck.
    p.ellipse(380, 20, 334, 190, SKIN_LINE)
    p.rect(380, 250, 136, 240, 60, SKIN_LINE)
    p.ellipse(380, 20, 330, 186, SKIN)
    p.rect(380, 250, 130, 236, 58, SKIN)
    p.glow(380, 150, 60, SKIN_SHADE, 0.6)
    p.glow(380, 318, 56, SKIN_DEEP, 0.8)
    p.glow(380, 290, 46, SKIN_SHADE, 0.7)
    for x in (150, 610):
        p.glow(x, 150, 60, WHITE, 0.3)
    # A soft pink top with a rounded neckline.
    top, top_line = "ff9ec7", darker("ff9ec7", 0.35)
    p.ellipse(380, -40, 342, 150, top_line)
    p.ellipse(380, -40, 338, 146, top)
    p.glow(250, 70, 70, WHITE, 0.35)
    p.glow(560, 40, 80, darker(top, 0.2), 0.35)
    # A lace trim of little dots along the neckline.
    for k in range(23):
        a = math.pi * (0.2 + 0.6 * k / 22)
        p.disc(380 - math.cos(a) * 338, -40 + math.sin(a) * 146, 6, WHITE, 0.9)
    # Collarbones, just a hint.
    for side in (-1, 1):
        p.stroke([(380 + side * 40, 150), (380 + side * 90, 158), (380 + side * 150, 150)],
                 2.5, 1.0, SKIN_LINE, 0.35)


def paint_bare_face(p, freckles=True):
    paint_body(p)
    for (x, y), side in zip(EARS, (-1, 1)):
        paint_ear(p, x, y, side)
    paint_face_skin(p, SKIN, SKIN_LINE)
    # Soft shading: the cheeks' sides, under the fringe, under the chin.
    for x, side in ((172, -1), (588, 1)):
        p.glow(x + side * -14, 560, 52, SKIN_SHADE, 0.6)
    p.glow(380, 800, 130, SKIN_SHADE, 0.5)
    p.glow(380, 356, 50, SKIN_SHADE, 0.45)
    # Cheeks glow warm; a white light sits on the forehead and each cheek.
    for x, y in CHEEKS:
        p.glow(x, y, 62, "ffb4b4", 0.55)
        p.glow(x - 12, y + 16, 18, WHITE, 0.45)
    p.glow(330, 770, 80, WHITE, 0.35)
    if freckles:
        rnd = random.Random(7)
        for x, y in CHEEKS:
            for _ in range(6):
                p.disc(x + rnd.uniform(-30, 30), y + rnd.uniform(-12, 14), rnd.uniform(1.8, 2.6),
                       SKIN_DEEP, 0.55)
    # Nose: a soft shade with one light.
    p.glow(392, 500, 16, SKIN_DEEP, 0.55)
    p.stroke([(366, 508), (380, 494), (394, 506)], 3.2, 2.4, SKIN_LINE, 0.7)
    p.disc(372, 516, 4, WHITE, 0.6)
    paint_bare_mouth(p)


def upper_lip_outline():
    mx, my = MOUTH
    top = bezier((mx - 62, my + 2), (mx - 44, my + 30), (mx - 16, my + 34), (mx, my + 22), 14)
    top += bezier((mx, my + 22), (mx + 16, my + 34), (mx + 44, my + 30), (mx + 62, my + 2), 14)
    return top


def fill_band(p, upper, lower, fill, alpha=1.0):
    """Fills between two curves of matching x, column by column (thin round rects)."""
    for (x, yu), (_, yl) in zip(upper, lower):
        h = max(yu - yl, 0.5)
        p.rect(x, (yu + yl) / 2, 6.5, h, 3, fill, alpha)


def lip_curves():
    mx, my = MOUTH
    xs = [mx - 60 + i * 3 for i in range(41)]

    def top(x):
        u = min(abs(x - mx) / 60, 1)
        return my + 2 + 24 * (1 - u * u) - 7 * math.exp(-((x - mx) / 9) ** 2) + 6 * u * u

    def mid(x):
        u = min(abs(x - mx) / 60, 1)
        return my - 1 + 9 * u * u

    def bottom(x):
        u = min(abs(x - mx) / 60, 1)
        return my - 1 + 9 * u * u - 30 * math.sqrt(max(1 - u * u, 0))

    return xs, top, mid, bottom


def paint_lips(p, colour, gloss=False, alpha=1.0, bare=False):
    mx, my = MOUTH
    xs, top, mid, bottom = lip_curves()
    deep = darker(colour, 0.12)
    edge = darker(colour, 0.25)
    fill_band(p, [(x, top(x) + 1.5) for x in xs], [(x, mid(x) - 1.5) for x in xs], edge, alpha)
    fill_band(p, [(x, mid(x) + 0.5) for x in xs], [(x, bottom(x) - 1.5) for x in xs], edge,
              alpha)
    fill_band(p, [(x, top(x)) for x in xs], [(x, mid(x)) for x in xs], deep, alpha)
    fill_band(p, [(x, mid(x)) for x in xs], [(x, bottom(x)) for x in xs], colour, alpha)
    # The parting line and a soft light on the lower lip.
    p.stroke([(x, mid(x)) for x in xs[1:-1]], 2.4, 2.4, darker(colour, 0.4), alpha)
    p.ellipse(mx - 6, my - 16, 22, 6, WHITE, (0.45 if gloss else 0.25) * alpha)
    if not bare:
        p.ellipse(mx - 22, my + 16, 9, 3.5, WHITE, 0.3 * alpha)
    if gloss:
        p.ellipse(mx + 18, my - 12, 8, 3, WHITE, 0.7)
        rnd = random.Random(int(colour, 16))
        for _ in range(22):
            x = rnd.uniform(mx - 48, mx + 48)
            y = rnd.uniform(bottom(x) + 4, top(x) - 4)
            p.shape("sparkle", x, y, rnd.uniform(2.5, 5), WHITE, "plain alpha=0.85")


def paint_bare_mouth(p):
    paint_lips(p, "f4a6a0", alpha=0.9, bare=True)


# --- eyes -----------------------------------------------------------------------------------


def lid_curve(x, y, side, lift=0.0):
    """The upper lid line, inner corner to outer corner."""
    inner = (x - side * EYE_RX * 0.98, y - 6)
    outer = (x + side * EYE_RX * 1.02, y + 6 + lift)
    return bezier(inner, (x - side * EYE_RX * 0.7, y + EYE_RY * 1.2 + lift),
                  (x + side * EYE_RX * 0.55, y + EYE_RY * 1.25 + lift), outer, 28)


def lower_curve(x, y, side):
    inner = (x - side * EYE_RX * 0.98, y - 6)
    outer = (x + side * EYE_RX * 1.02, y + 6)
    return bezier(inner, (x - side * EYE_RX * 0.6, y - EYE_RY * 1.05),
                  (x + side * EYE_RX * 0.6, y - EYE_RY * 1.0), outer, 24)


def paint_eye(p, x, y, side, iris):
    upper = lid_curve(x, y, side)
    lower = lower_curve(x, y, side)
    # The white between the lids, with a soft shade under the upper lid.
    p.ellipse(x, y + 4, EYE_RX * 0.97, EYE_RY * 0.87, "fdfbff")
    p.glow(x, y + EYE_RY * 0.7, EYE_RX * 0.9, "c9bde0", 0.55)
    # Iris: a dark rim, a gradient from deep at the top to light at the bottom, the pupil and
    # two highlights. The lids cover its top and bottom.
    ix, iy = x + side * 2, y - 1
    p.disc(ix, iy, IRIS_R, darker(iris, 0.45))
    for i in range(10):
        t = i / 9
        p.disc(ix, iy - t * 6, IRIS_R - 3 - t * 14, mix(darker(iris, 0.25), lighter(iris, 0.35), t))
    p.glow(ix, iy - 18, 26, lighter(iris, 0.6), 0.7)
    p.disc(ix, iy + 2, 17, darker(iris, 0.75))
    p.disc(ix, iy + 2, 14, "2a1a30")
    p.glow(ix, iy + 26, 34, darker(iris, 0.5), 0.6)
    p.ellipse(ix - 13, iy + 14, 11, 12, WHITE, 0.95)
    p.disc(ix + 14, iy - 16, 5.5, WHITE, 0.9)
    # Lower lash line, light, and the upper lid: a firm tapered line with lashes.
    p.stroke(lower[4:-2], 1.5, 3.0, SKIN_LINE, 0.8)
    p.stroke(upper, 5, 8, "3e2a3c")
    p.stroke(upper[-6:] + [(x + side * (EYE_RX + 14), y + 18)], 7, 2.5, "3e2a3c")
    paint_lashes(p, x, y, side, count=5, length=16, width=3.6, colour="3e2a3c")
    # A crease above the lid.
    crease = [(px, py + 18) for px, py in upper[5:-4]]
    p.stroke(crease, 1.2, 2.6, SKIN_LINE, 0.55)


def paint_lashes(p, x, y, side, count, length, width, colour, lift=0.0, curl=0.45, alpha=1.0,
                 spread=(0.45, 1.0)):
    upper = lid_curve(x, y, side, lift)
    n = len(upper)
    for i in range(count):
        t = spread[0] + (spread[1] - spread[0]) * (i / max(count - 1, 1))
        k = min(int(t * (n - 1)), n - 2)
        (ax, ay), (bx, by) = upper[k], upper[k + 1]
        # Outward normal of the lid (up and away from the nose).
        dx, dy = bx - ax, by - ay
        norm = math.hypot(dx, dy) or 1
        nx, ny = -dy / norm * side, dx / norm * side
        if ny < 0:
            nx, ny = -nx, -ny
        ln = length * (0.7 + 0.5 * t)
        tip = (ax + nx * ln + side * ln * curl, ay + ny * ln * 0.9)
        mid = (ax + nx * ln * 0.6, ay + ny * ln * 0.7)
        p.stroke([(ax, ay), mid, tip], width, 0.6, colour, alpha)


def paint_closed_eye(p, x, y, side):
    # Closed lids: skin over the eye and a smiling lash line with lashes pointing down.
    p.ellipse(x, y + 4, EYE_RX + 6, EYE_RY + 8, SKIN)
    crease = bezier((x - side * (EYE_RX - 10), y + 14), (x - side * 20, y + 2),
                    (x + side * 24, y + 2), (x + side * (EYE_RX - 4), y + 16), 20)
    p.stroke(crease, 1.5, 2.5, SKIN_LINE, 0.5)
    line = bezier((x - side * EYE_RX, y + 2), (x - side * 30, y - 24), (x + side * 30, y - 24),
                  (x + side * (EYE_RX + 6), y + 4), 24)
    p.stroke(line, 4, 6.5, "3e2a3c")
    for i in range(5):
        k = 8 + i * 3
        ax, ay = line[k]
        p.stroke([(ax, ay), (ax + side * 4, ay - 8), (ax + side * 10, ay - 14)], 3, 0.6,
                 "3e2a3c")


# --- hair -------------------------------------------------------------------------------------

HAIR_COLOURS = {
    "model": "8a5a44",
    "1": "8a5a44",
    "2": "e0a85c",
    "3": "5b3a55",
}
DYES = {"1": "ff6fa8", "2": "a57cf0"}


def lock(top, bottom, w0, w1, bend, n=14):
    """A tapered lock of hair as overlapping ellipses along a curve, close enough to read as
    one smooth outline."""
    n = max(n, int(math.dist(top, bottom) / 7))
    mid = ((top[0] + bottom[0]) / 2 + bend, (top[1] + bottom[1]) / 2)
    out = []
    for i, (x, y) in enumerate(quad(top, mid, bottom, n)):
        t = i / n
        w = w0 + (w1 - w0) * t
        out.append((x, y, w, w * 1.6))
    return out


def hair_masses(style):
    """Ellipses of the hair mass for a style: crown, fringe locks, side locks. Side locks stay
    outside the ears (which the face picture draws) and above them at the temples."""
    crown = [(380, 936, 274, 196), (250, 880, 150, 150), (510, 880, 150, 150)]
    fringe = [(236, 800, 58, 78), (300, 778, 56, 66), (374, 770, 60, 62), (448, 780, 56, 66),
              (516, 800, 58, 78)]
    temples = [(158, 806, 56, 160), (602, 806, 56, 160)]
    locks = []
    if style == "bob":
        for side in (-1, 1):
            locks.append(lock((380 + side * 262, 860), (380 + side * 300, 560), 40, 22,
                              side * 10, 10))
    elif style == "buns":
        # Low enough that the buns and their outline stay inside the picture.
        crown += [(180, 1048, 92, 88), (580, 1048, 92, 88)]
    elif style == "waves":
        for side in (-1, 1):
            locks.append(lock((380 + side * 270, 880), (380 + side * 292, 560), 40, 34,
                              side * 30, 10) +
                         lock((380 + side * 292, 560), (380 + side * 280, 200), 34, 10,
                              -side * 30, 12)[1:])
    else:  # long, the heroine's own
        for side in (-1, 1):
            locks.append(lock((380 + side * 288, 880), (380 + side * 300, 190), 38, 22,
                              side * 12, 22))
    return crown, fringe, temples, locks


def paint_hair(p, style, base, dye=None):
    if dye:
        base = mix(base, dye, 0.6)
    line = darker(base, 0.38)
    shade = darker(base, 0.2)
    light = lighter(base, 0.28)
    crown, fringe, temples, locks = hair_masses(style)
    chained = [mass for chain in locks for mass in chain]
    # One united silhouette with one outline, then the tones of its parts.
    p.outlined(crown + fringe + temples + chained, shade, 5, line)
    # Locks and temples: the shaded tone, then the base tone lit from the top left.
    for cx, cy, rx, ry in temples + chained:
        p.ellipse(cx, cy, rx, ry, shade)
    for cx, cy, rx, ry in temples + chained:
        p.ellipse(cx - rx * 0.18, cy + 6, rx * 0.72, ry * 0.92, base)
    for cx, cy, rx, ry in crown:
        p.ellipse(cx, cy, rx, ry, base)
    for cx, cy, rx, ry in fringe:
        p.ellipse(cx, cy, rx, ry, base)
    # Second tone: shade at the crown's far side and between the locks.
    p.glow(540, 950, 110, shade, 0.8)
    for cx, cy, rx, ry in fringe[:-1]:
        p.stroke([(cx + rx * 0.9, cy + ry * 0.9), (cx + rx * 1.15, cy), (cx + rx * 0.95, cy - ry * 0.75)], 3.5, 1.0, line, 0.7)
    # A seed from the style name itself: str hashes change from run to run.
    rnd = random.Random(sum(map(ord, style)) + (7 if dye else 0))
    # Strands: tapered lines from along the parting, falling over the crown to the fringe;
    # light ones on the lit side, dark ones between the locks.
    for i in range(16):
        t = (i + 0.5) / 16
        x = 150 + t * 460 + rnd.uniform(-6, 6)
        top = (380 + (x - 380) * 0.45, 1112 - abs(x - 380) * 0.12)
        bottom = (x + (x - 380) * 0.12, 790 + abs(x - 380) * 0.55 + rnd.uniform(-10, 20))
        ctrl = ((top[0] + bottom[0]) / 2 + (x - 380) * 0.3, (top[1] + bottom[1]) / 2 + 34)
        lit = x < 420
        p.stroke([top, ctrl, bottom], 3.0 if lit else 2.6, 0.8,
                 light if (i % 2 == 0 and lit) else shade, 0.7 if lit else 0.8)
    for cx, cy, rx, ry in temples:
        for k in (-0.45, 0.0, 0.45):
            x = cx + rx * k
            pts = [(x, cy + ry * 0.85), (x + rx * 0.3 * (1 if cx < 380 else -1), cy), (x - rx * 0.1, cy - ry * 0.85)]
            p.stroke(pts, 3.0, 0.8, light if k == 0 else shade, 0.8)
    for chain in locks:
        for k in (-0.5, -0.1, 0.35):
            pts = [(cx + rx * k, cy) for cx, cy, rx, ry in chain]
            p.stroke(pts, 3.2, 0.8, light if k < 0 else shade, 0.8)
    # A shine band across the crown, the house highlight.
    for k in range(7):
        t = k / 6
        p.glow(270 + t * 220, 1004 - 26 * math.sin(t * math.pi), 30, lighter(light, 0.3), 0.45)
    # The fringe casts a soft shadow on the forehead.
    for cx, cy, rx, ry in fringe:
        p.glow(cx, cy - ry * 0.95, 24, SKIN_DEEP, 0.35)
    if style == "long":
        bow = "ff6fa8"
        p.shape("heart", 548, 1012, 46, bow, "outline=4")
        p.shape("heart", 548, 1012, 20, lighter(bow, 0.4), "plain")


# --- makeup pictures ------------------------------------------------------------------------

EYESHADOWS = ["c9a7ff", "ff9ec7", "9fd6ff", "9ee6c9", "ffd166"]
BROWS = ["6b4535", "8a5a44", "4a3040", "b07c58"]
LINERS = ["3e2a3c", "5aa9e6", "a57cf0", "e84a8a"]
MASCARA_COLOURS = ["3e2a3c", "6b4535", "3d5fb0", "7a4bb8", "c2407a"]
BLUSH_MATTE = ["ff9eb0", "ff8c8c", "f7a3d0", "ffb38a", "e88aa8"]
BLUSH_BLINK = ["ff9ec7", "ffb0c8", "c9a7ff", "ffc07a", "ff8fb0"]
LIPS_MATTE = ["e84a8a", "ff6fa8", "d94060", "c9507a", "ff8a7a", "b04a8a", "ff9ec7"]
LIPS_BLINK = ["ff6fa8", "ff8fc0", "e84a8a", "c97ae0", "ff9a8a", "f06090", "ffb0d0"]
EYE_IRIS = ["6b8fd6", "5cc9a0", "a57cf0", "b07c58", "e86fa8"]


def box_around(points, pad):
    xs = [x for x, _ in points]
    ys = [y for _, y in points]
    x0, y0 = math.floor(min(xs) - pad), math.floor(min(ys) - pad)
    return (x0, y0, math.ceil(max(xs) + pad) - x0, math.ceil(max(ys) + pad) - y0)


# Wide enough for the longest lashes and wings; the centre stays where the eyes are.
EYE_BOX = box_around([(EYES[0][0] - 100, EYES[0][1] - 70), (EYES[1][0] + 100, EYES[1][1] + 110)], 56)
BROW_BOX = (190, 650, 380, 100)
CHEEK_BOX = (150, 420, 460, 150)
LIP_BOX = (300, 340, 160, 100)
PASTE_BOX = (142, 392, 476, 196)


def brow_curve(side):
    x = EYES[0][0] if side < 0 else EYES[1][0]
    inner = (x - side * 54, BROW_Y - 4)
    outer = (x + side * 66, BROW_Y - 2)
    return bezier(inner, (x - side * 30, BROW_Y + 24), (x + side * 30, BROW_Y + 26), outer, 26)


def paint_brows(p, colour, thickness=12):
    # Full just in from the nose, tapering to a fine tail; a lighter core gives it a soft edge.
    for side in (-1, 1):
        pts = brow_curve(side)
        peak = len(pts) // 3
        p.stroke(pts[:peak + 1], thickness * 0.6, thickness, darker(colour, 0.15))
        p.stroke(pts[peak:], thickness, 2.5, darker(colour, 0.15))
        p.stroke(pts[2:peak + 1], thickness * 0.3, thickness * 0.5, lighter(colour, 0.2), 0.6)
        p.stroke(pts[peak:-4], thickness * 0.5, 1.5, lighter(colour, 0.2), 0.6)


def paint_shadow(p, colour):
    for x, y in EYES:
        side = -1 if x < 380 else 1
        for px, py in lid_curve(x, y, side)[2::3]:
            p.glow(px, py + 16, 30, colour, 0.75)
        p.glow(x + side * 40, y + 40, 40, darker(colour, 0.15), 0.7)
        p.glow(x - side * 10, y + 54, 30, lighter(colour, 0.5), 0.5)


def paint_liner(p, colour, wing):
    for x, y in EYES:
        side = -1 if x < 380 else 1
        upper = lid_curve(x, y, side)
        p.stroke(upper[6:], 3, 9, colour)
        tip = (x + side * (EYE_RX + 18 + wing * 8), y + 24 + wing * 6)
        p.stroke(upper[-4:] + [tip], 8, 1.5, colour)


MASCARA_LOOKS = [
    dict(count=7, length=22, width=4.0, curl=0.45),
    dict(count=9, length=30, width=4.2, curl=0.55),
    dict(count=12, length=24, width=5.2, curl=0.4),
    dict(count=8, length=34, width=4.0, curl=0.8),
]


def paint_mascara(p, look, colour):
    for x, y in EYES:
        side = -1 if x < 380 else 1
        p.stroke(lid_curve(x, y, side)[4:], 4, 6, colour)
        paint_lashes(p, x, y, side, colour=colour, spread=(0.25, 1.0), **look)
        # A few small lower lashes.
        lower = lower_curve(x, y, side)
        for k in (14, 18, 21):
            ax, ay = lower[k]
            p.stroke([(ax, ay), (ax + side * 4, ay - 10)], 2.2, 0.6, colour, 0.8)


LASH_STYLES = [
    dict(count=14, length=30, width=3.4, curl=0.5, lift=2),
    dict(count=10, length=40, width=4.2, curl=0.9, lift=4),
    dict(count=18, length=26, width=3.0, curl=0.35, lift=2),
    dict(count=8, length=44, width=5.0, curl=0.7, lift=6),
]


def paint_lash_style(p, style):
    for x, y in EYES:
        side = -1 if x < 380 else 1
        p.stroke(lid_curve(x, y, side, style["lift"])[3:], 3.5, 5, "2a1a30")
        paint_lashes(p, x, y, side, colour="2a1a30", spread=(0.15, 1.0), count=style["count"],
                     length=style["length"], width=style["width"], curl=style["curl"],
                     lift=style["lift"])


def paint_blush(p, colour, glitter):
    for x, y in CHEEKS:
        p.glow(x, y, 70, colour, 0.85)
        p.glow(x - 22, y, 44, colour, 0.6)
        p.glow(x + 22, y, 44, colour, 0.6)
        if glitter:
            rnd = random.Random(int(colour, 16) + x)
            for _ in range(26):
                a = rnd.uniform(0, math.tau)
                d = rnd.uniform(0, 54) ** 1.0
                p.shape("sparkle", x + math.cos(a) * d * 1.2, y + math.sin(a) * d * 0.7,
                        rnd.uniform(3, 6.5), lighter(colour, 0.75), "plain alpha=0.9")


STICKERS = ["heart", "star", "flower", "sparkle", "drop"]


def paint_sticker(p, kind):
    spots = [(214, 470, 30), (546, 476, 24), (588, 528, 14)]
    for x, y, r in spots:
        if kind == "heart":
            p.shape("heart", x, y, r, "ff6fa8", "outline=3")
        elif kind == "star":
            p.shape("star", x, y, r, "ffd166", "outline=3")
        elif kind == "flower":
            for k in range(5):
                a = k * math.tau / 5 + 0.3
                p.shape("disc", x + math.cos(a) * r * 0.55, y + math.sin(a) * r * 0.55, r * 0.5,
                        "c9a7ff", "outline=2")
            p.shape("disc", x, y, r * 0.4, "ffd166", "outline=2")
        elif kind == "sparkle":
            p.shape("sparkle", x, y, r * 1.2, "9fd6ff", "outline=2")
            p.shape("sparkle", x + r, y + r, r * 0.5, "ffffff", "plain")
        else:
            p.shape("drop", x, y, r, "9fd6ff", "outline=3")
            p.shape("disc", x - r * 0.25, y - r * 0.1, r * 0.18, WHITE, "plain")


LAYER_FOLDERS = ("02_facial", "05_eyeBrow", "06_eyeLiner", "07_eyeShadow", "08_mascara/01",
                 "12_blusher", "13_lip", "14_paste")


def write(name, pictures):
    with open(os.path.join(HERE, name), "w") as out:
        out.write("# Written by paint_face.py: edit the generator, not this file.\n")
        for picture in pictures:
            x1, y1 = picture.x0 + picture.w, picture.y0 + picture.h
            if any(part in picture.path for part in LAYER_FOLDERS):
                inside = (picture.x0 >= RECT[0] and picture.y0 >= RECT[1] and
                          x1 <= RECT[0] + RECT[2] and y1 <= RECT[1] + RECT[3])
                assert inside, picture.path + " leaves the face rectangle"
            out.write(picture.text())


MK = "game/04_makeUp/"
SPA = "game/03_spa/00_face/"


def makeup_pictures():
    face = Picture(MK + "01_face/face001.png", FACE_BOX)
    paint_bare_face(face)
    facial = Picture(MK + "02_facial/facial001.png", RECT)
    # Foundation evens the skin: the nose, mouth and cheeks under it still show.
    facial.veil(face_ellipses(1), "f9dcc6", 0.6)
    for x, y in CHEEKS:
        facial.glow(x, y, 70, "fbe6d6", 0.8)
    facial.glow(330, 760, 120, WHITE, 0.35)
    facial.glow(380, 360, 80, "f3cdb6", 0.5)
    pictures = [face, facial]
    eye_list = []
    for i, iris in enumerate(EYE_IRIS):
        eye = Picture(MK + "04_eye/01_eye/eye%03d.png" % (i + 1), EYE_BOX)
        for (x, y), side in zip(EYES, (-1, 1)):
            paint_eye(eye, x, y, side, iris)
        eye_list.append(eye)
    closed = Picture(MK + "04_eye/02_close/eyeClose001.png", EYE_BOX)
    for (x, y), side in zip(EYES, (-1, 1)):
        paint_closed_eye(closed, x, y, side)
    pictures += eye_list + [closed]
    for i, colour in enumerate(BROWS):
        brow = Picture(MK + "05_eyeBrow/01_facial/eyeBrow%03d.png" % (i + 1), BROW_BOX)
        paint_brows(brow, colour, thickness=20 + (i % 2) * 4)
        pictures.append(brow)
    for i, colour in enumerate(LINERS):
        liner = Picture(MK + "06_eyeLiner/01_facial/eyeLiner%03d.png" % (i + 1), EYE_BOX)
        paint_liner(liner, colour, i % 3)
        pictures.append(liner)
    families = [
        (EYESHADOWS, "07_eyeShadow/01_facial/eyeShadow", EYE_BOX, paint_shadow),
        (LASH_STYLES, "08_mascara/02_style/eyeStyle", EYE_BOX, paint_lash_style),
        (BLUSH_MATTE, "12_blusher/01_matte/blusherMatte", CHEEK_BOX,
         lambda p, c: paint_blush(p, c, False)),
        (BLUSH_BLINK, "12_blusher/02_blink/blusherBlink", CHEEK_BOX,
         lambda p, c: paint_blush(p, c, True)),
        (LIPS_MATTE, "13_lip/01_matte/lipMatte", LIP_BOX, paint_lips),
        (LIPS_BLINK, "13_lip/02_blink/lipBlink", LIP_BOX,
         lambda p, c: paint_lips(p, c, gloss=True)),
        (STICKERS, "14_paste/01_facial/paste", PASTE_BOX, paint_sticker),
    ]
    for variants, stem, box, paint in families:
        for i, variant in enumerate(variants):
            picture = Picture(MK + stem + "%03d.png" % (i + 1), box)
            paint(picture, variant)
            pictures.append(picture)
    for look in range(len(MASCARA_LOOKS)):
        for c, colour in enumerate(MASCARA_COLOURS):
            path = MK + "08_mascara/01_facial/mascara%02dfacail_%03d.png" % (look + 1, c + 1)
            mascara = Picture(path, EYE_BOX)
            paint_mascara(mascara, MASCARA_LOOKS[look], colour)
            pictures.append(mascara)
    return pictures


HAIR_STYLES = {"1": "waves", "2": "bob", "3": "buns"}


def hair_pictures():
    model = Picture(MK + "15_hair/01_model/modelHair001.png", (0, 0, DOC_W, DOC_H))
    paint_hair(model, "long", HAIR_COLOURS["model"])
    pictures = [model]
    for number, style in HAIR_STYLES.items():
        hair = Picture(MK + "15_hair/03_hair/00%s.png" % number, (0, 0, DOC_W, DOC_H))
        paint_hair(hair, style, HAIR_COLOURS[number])
        pictures.append(hair)
        for dye, colour in DYES.items():
            path = MK + "15_hair/06_hairStyle/hairStyle00%s_00%s.png" % (number, dye)
            dyed = Picture(path, (0, 0, DOC_W, DOC_H))
            paint_hair(dyed, style, HAIR_COLOURS[number], colour)
            pictures.append(dyed)
    return pictures


SPA_RECT = (20, 130, 720, 1010)


def spa_pictures():
    pictures = []
    soot = Picture(SPA + "soot001.png", SPA_RECT)
    rnd = random.Random(11)
    for _ in range(26):
        x = rnd.uniform(240, 520)
        y = rnd.uniform(420, 800)
        soot.glow(x, y, rnd.uniform(24, 44), "8d7a80", 0.55)
    pouch = Picture(SPA + "eyePouch001.png", SPA_RECT)
    for x, y in EYES:
        pouch.ellipse(x, y - 58, 44, 14, "b88a9a", 0.45)
        pouch.glow(x, y - 60, 40, "a07888", 0.6)
    mask = []
    for i, colour in enumerate(["9ee6c9", "ff9ec7", "fff4e0"]):
        m = Picture(SPA + "faceMask%03d.png" % (i + 1), SPA_RECT)
        for cx, cy, rx, ry in face_ellipses(-6):
            m.ellipse(cx, cy, rx, ry, colour, 0.92)
        m.glow(320, 760, 100, WHITE, 0.4)
        mask.append(m)
    mouth = Picture(SPA + "mouth001.png", LIP_BOX)
    paint_bare_mouth(mouth)
    cream = Picture(SPA + "facial001.png", SPA_RECT)
    for x, y in CHEEKS + [(380, 800), (380, 500)]:
        cream.glow(x, y, 70, "fff8f0", 0.95)
        cream.glow(x - 10, y + 10, 30, WHITE, 0.9)
    water = Picture(SPA + "conditionerWater001.png", SPA_RECT)
    for i in range(12):
        x = 150 + i * 42
        water.stroke([(x, 1100), (x - 20, 1000), (x + 30, 900), (x, 760)], 14, 4, "fff4e0", 0.75)
    hairs = []
    for name, style, base in (("hair01", "long", darker(HAIR_COLOURS["model"], 0.25)),
                              ("hair02", "waves", lighter(HAIR_COLOURS["model"], 0.15)),
                              ("hair03", "long", HAIR_COLOURS["model"])):
        h = Picture(SPA + "%s.png" % name, SPA_RECT)
        paint_hair(h, style, base)
        if name == "hair02":
            rnd = random.Random(3)
            for _ in range(30):
                h.disc(rnd.uniform(140, 620), rnd.uniform(820, 1090), rnd.uniform(3, 7), "bfa98f",
                       0.8)
        hairs.append(h)
    cukes = []
    for name in ("cuke01", "cukeTake01"):
        c = Picture(SPA + "%s.png" % name, (0, 0, 120, 120))
        c.lines.append("disc at=60,60 r=54 fill=#5cc9a0 outline=4")
        c.lines.append("disc at=60,60 r=44 fill=#c8f0b0 plain")
        for k in range(8):
            a = k * math.tau / 8
            c.lines.append("ellipse at=%.1f,%.1f radii=5,8 fill=#f4fbe0 plain" %
                           (60 + math.cos(a) * 24, 60 + math.sin(a) * 24))
        cukes.append(c)
    brow_hair = Picture(SPA + "browHair001.png", (0, 0, 12, 26))
    brow_hair.lines.append("ellipse at=6,13 radii=3.5,11 fill=#6b4535 plain")
    none = Picture(SPA + "area001.png", (0, 0, AREA_SIZE, AREA_SIZE))
    none.lines.append("roundrect at=%g,%g size=%g,%g r=0 fill=#ffffff plain alpha=0.01" %
                      (AREA_SIZE / 2, AREA_SIZE / 2, AREA_SIZE - 4, AREA_SIZE - 4))
    bg = Picture(SPA + "bg001.png", SPA_BG_BOX)
    bg.lines.append("gradient top=sky bottom=cream")
    bg.glow(380, 650, 420, WHITE, 0.6)
    return [soot, pouch, mouth, cream, water] + mask + hairs + cukes + [brow_hair, none, bg]


# --- documents --------------------------------------------------------------------------------


def centre(box):
    return "%.1f,%.1f" % (box[0] + box[2] / 2, box[1] + box[3] / 2)


FULL = (0, 0, DOC_W, DOC_H)
# The bust goes on below the document's bottom edge, so the face picture reaches further down
# than the document and ends in the rounded hem of the top.
FACE_BOX = (0, -194, DOC_W, DOC_H + 194)
# The spa backdrop covers the whole screen around the face, centred on the document.
SPA_BG_BOX = (-4, -106, 768, 1363)
# The foam areas are invisible rectangles; their picture keeps the transparent margin.
AREA_SIZE = 12


def layout(what, path):
    """The lines of a face layout and a writer of its sprite lines."""
    lines = ["# Written by paint_face.py: the %s." % what,
             "document %s size=%d,%d" % (path, DOC_W, DOC_H)]

    def sprite(name, picture, box, extra=""):
        lines.append("  sprite %s file=%s pos=%s %s" % (name, picture, centre(box), extra))

    return lines, sprite


def makeup_layout():
    s = "  "
    L, sprite = layout("makeup face (the \"girl\" of the makeup scene)",
                       "game/json/face/makeupGirl.json")

    sprite("face", MK + "01_face/face001.png", FACE_BOX)
    sprite("facial", MK + "02_facial/facial001.png", RECT)
    sprite("blusherMatte", MK + "12_blusher/01_matte/blusherMatte001.png", CHEEK_BOX)
    sprite("blusherBlink", MK + "12_blusher/02_blink/blusherBlink001.png", CHEEK_BOX)
    sprite("eyeBrow_01", MK + "05_eyeBrow/01_facial/eyeBrow001.png", BROW_BOX)
    sprite("eyeBrow", MK + "05_eyeBrow/01_facial/eyeBrow001.png", BROW_BOX)
    sprite("eyeShadow", MK + "07_eyeShadow/01_facial/eyeShadow001.png", EYE_BOX)
    sprite("eye_01", MK + "04_eye/01_eye/eye001.png", EYE_BOX)
    sprite("eye", MK + "04_eye/01_eye/eye001.png", EYE_BOX, "visible=false")
    sprite("eyeClose", MK + "04_eye/02_close/eyeClose001.png", EYE_BOX, "visible=false")
    sprite("eyeLiner", MK + "06_eyeLiner/01_facial/eyeLiner001.png", EYE_BOX)
    sprite("mascara", MK + "08_mascara/01_facial/mascara01facail_001.png", EYE_BOX)
    sprite("eyeStyle", MK + "08_mascara/02_style/eyeStyle001.png", EYE_BOX, "visible=false")
    sprite("lipMatte", MK + "13_lip/01_matte/lipMatte001.png", LIP_BOX)
    sprite("lipBlik", MK + "13_lip/02_blink/lipBlink001.png", LIP_BOX)
    sprite("paste", MK + "14_paste/01_facial/paste001.png", PASTE_BOX)
    sprite("modelHair", MK + "15_hair/01_model/modelHair001.png", FULL)
    sprite("hair", MK + "15_hair/03_hair/001.png", FULL, "visible=false")
    sprite("paste01", MK + "14_paste/01_facial/paste001.png", PASTE_BOX, "visible=false alpha=0")
    L.append(s + "layer faceRect pos=%d,%d size=%d,%d" % RECT)
    for name, (x, y) in zip(("r1", "r2"), EYES):
        L.append(s + "layer %s pos=%d,%d size=%d,%d" % (name, x - 95, y - 70, 190, 160))
    return "\n".join(L) + "\n"


def spa_layout():
    s = "  "
    L, sprite = layout("spa face (the \"girl\" of the spa scene)", "game/json/face/spaGirl.json")

    sprite("bg", SPA + "bg001.png", SPA_BG_BOX)
    sprite("face", MK + "01_face/face001.png", FACE_BOX)
    sprite("Soot", SPA + "soot001.png", SPA_RECT)
    sprite("eyePouch", SPA + "eyePouch001.png", SPA_RECT)
    # Mask and cream lie on the skin; eyes, brows and mouth stay on top of them.
    sprite("faceMask", SPA + "faceMask001.png", SPA_RECT)
    sprite("facial", SPA + "facial001.png", SPA_RECT)
    sprite("mouth", SPA + "mouth001.png", LIP_BOX)
    sprite("eye_01", MK + "04_eye/01_eye/eye001.png", EYE_BOX)
    sprite("eye", MK + "04_eye/01_eye/eye001.png", EYE_BOX, "visible=false")
    sprite("eyeStyle", MK + "08_mascara/02_style/eyeStyle001.png", EYE_BOX, "visible=false")
    L.append(s + "layer leftbrow pos=0,0 size=10,10")
    L.append(s + "layer rightbrow pos=0,0 size=10,10")
    sprite("eyeClose", MK + "04_eye/02_close/eyeClose001.png", EYE_BOX, "visible=false")
    for name, (x, y) in (("cuke01", EYES[0]), ("cuke02", EYES[1])):
        sprite(name, SPA + "cuke01.png", (x - 60, y - 60, 120, 120), "visible=false")
    sprite("hair01", SPA + "hair01.png", SPA_RECT, "visible=false")
    sprite("hair02", SPA + "hair02.png", SPA_RECT)
    sprite("hair03", SPA + "hair03.png", SPA_RECT, "visible=false")
    sprite("conditionerWater", SPA + "conditionerWater001.png", SPA_RECT)
    sprite("modelHair", MK + "15_hair/01_model/modelHair001.png", FULL, "visible=false")
    sprite("hair", MK + "15_hair/03_hair/001.png", FULL, "visible=false")
    # Eyebrow hairs, one sprite each, along the brow curves.
    out = []
    for layer, side in (("leftbrow", -1), ("rightbrow", 1)):
        idx = next(i for i, line in enumerate(L) if (" layer %s " % layer) in line)
        children = []
        for k, (x, y) in enumerate(brow_curve(side)[2:-2:3]):
            children.append(s * 2 + "sprite %s%02d file=%s pos=%.1f,%.1f rotation=%d" %
                            (layer, k + 1, SPA + "browHair001.png", x, y, side * 30))
        L[idx + 1:idx + 1] = children
    # Areas that accept foam: children whose rectangles cover the face and the hair.
    L.append(s + "layer faceWashRect pos=0,0 size=10,10 visible=false")
    for k, (cx, cy, rx, ry) in enumerate(face_ellipses(-10)):
        L.append(s * 2 + "sprite faceArea%02d file=%s pos=%d,%d scale=%.2f,%.2f" %
                 (k + 1, SPA + "area001.png", cx, cy, rx * 1.4 / AREA_SIZE, ry * 1.4 / AREA_SIZE))
    L.append(s + "layer hairWashRect pos=0,0 size=10,10 visible=false")
    for k, (cx, cy, w, h) in enumerate(((380, 990, 520, 220), (130, 600, 120, 500),
                                        (630, 600, 120, 500))):
        L.append(s * 2 + "sprite hairArea%02d file=%s pos=%d,%d scale=%.2f,%.2f" %
                 (k + 1, SPA + "area001.png", cx, cy, w / AREA_SIZE, h / AREA_SIZE))
    return "\n".join(L) + "\n"


def main():
    write("face.recipe", makeup_pictures())
    write("hair.recipe", hair_pictures())
    write("spa-face.recipe", spa_pictures())
    with open(os.path.join(HERE, "makeup-girl.layout"), "w") as out:
        out.write(makeup_layout())
    with open(os.path.join(HERE, "spa-girl.layout"), "w") as out:
        out.write(spa_layout())


if __name__ == "__main__":
    main()
