#!/usr/bin/python3
"""Draw the program's artwork into app/assets/.

Everything is drawn procedurally with PIL and fixed random seeds, so running
this again rewrites byte-identical files (on the same PIL/libjpeg build).
Run from the repository root:  /usr/bin/python3 tools/make_assets.py
"""

import math
import os
import random
import struct

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont, ImageOps

OUT = os.path.join("app", "assets")
W, H = 800, 600
SS = 2  # pictures are drawn at SS x size and shrunk, which antialiases edges

# The classic 16-colour Windows VGA palette, in its usual index order.
VGA = [
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]


# ---------------------------------------------------------------- helpers

def _scale(v, s):
    if isinstance(v, (list, tuple)):
        return type(v)(_scale(x, s) for x in v)
    return v * s


class Pen:
    """ImageDraw that takes coordinates in final-picture pixels."""

    def __init__(self, img, s=SS, mode=None):
        self.d = ImageDraw.Draw(img, mode)
        self.s = s

    def __getattr__(self, name):
        f = getattr(self.d, name)

        def call(xy, *a, **kw):
            for k in ("width", "radius"):
                if k in kw:
                    kw[k] = max(1, round(kw[k] * self.s))
            return f(_scale(xy, self.s), *a, **kw)
        return call


def font(size, bold=True):
    name = "DejaVuSansMono-Bold.ttf" if bold else "DejaVuSans.ttf"
    try:
        return ImageFont.truetype(os.path.join("/usr/share/fonts/truetype/dejavu", name), size)
    except OSError:  # fall back rather than fail on a machine without DejaVu
        return ImageFont.load_default()


def lerp(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def shade(c, f):
    return tuple(max(0, min(255, round(v * f))) for v in c)


def noise(rng, size, cell=1):
    """Grey value noise; cell > 1 gives smooth blotches instead of grain."""
    w, h = max(2, size[0] // cell), max(2, size[1] // cell)
    small = Image.frombytes("L", (w, h), rng.randbytes(w * h))
    return small if cell == 1 else small.resize(size, Image.BICUBIC)


def add_signed(img, grey, amount):
    """Brighten/darken img by grey-128, scaled by amount (0..1)."""
    g = grey.point(lambda v: round(128 + (v - 128) * amount))
    return ImageChops.add(img, Image.merge("RGB", (g, g, g)), 1, -128)


def gradient(size, c0, c1):
    """Top-to-bottom blend from c0 to c1."""
    return ImageOps.colorize(Image.linear_gradient("L").resize(size, Image.BICUBIC), c0, c1)


def vignette(img, strength):
    g = Image.radial_gradient("L").resize(img.size, Image.BICUBIC)
    g = g.point(lambda v: round(255 * (1 - strength * min(1, v / 255) ** 2.2)))
    return ImageChops.multiply(img, Image.merge("RGB", (g, g, g)))


def save_jpeg(img, name):
    img.convert("RGB").save(os.path.join(OUT, name), "JPEG", quality=85,
                            optimize=True, progressive=False, subsampling=2)


# ---------------------------------------------------- picture 1: electronics

BOARD_TOP = 150


def offset_path(pts, d):
    """Polyline shifted sideways by d, keeping corners mitred (parallel buses)."""
    def seg_line(p, q):
        dx, dy = q[0] - p[0], q[1] - p[1]
        n = math.hypot(dx, dy)
        nx, ny = -dy / n * d, dx / n * d
        return (p[0] + nx, p[1] + ny), (dx, dy)
    lines = [seg_line(pts[i], pts[i + 1]) for i in range(len(pts) - 1)]
    out = [lines[0][0]]
    for (p, u), (q, v) in zip(lines, lines[1:]):
        den = u[0] * v[1] - u[1] * v[0]
        t = ((q[0] - p[0]) * v[1] - (q[1] - p[1]) * v[0]) / den
        out.append((p[0] + u[0] * t, p[1] + u[1] * t))
    p, u = lines[-1]
    out.append((p[0] + u[0], p[1] + u[1]))
    return out


def draw_traces(pen, rng):
    copper, pad = (196, 138, 62), (222, 196, 120)
    for _ in range(11):
        x, y = rng.uniform(0, W), rng.uniform(BOARD_TOP + 30, H - 20)
        pts = [(x, y)]
        horiz = rng.random() < 0.6
        for _ in range(rng.randint(2, 3)):
            L = rng.uniform(80, 300)
            if horiz:
                x += L * rng.choice((-1, 1))
            else:
                y += L * rng.choice((-1, 1))
            pts.append((x, y))
            k = rng.uniform(20, 50)  # 45-degree dog-leg between straight runs
            x += k * rng.choice((-1, 1))
            y += k * rng.choice((-1, 1))
            pts.append((x, y))
            horiz = not horiz
        n, gap = rng.randint(2, 6), rng.choice((10, 12))
        for i in range(n):
            path = offset_path(pts, (i - (n - 1) / 2) * gap)
            pen.line(path, fill=copper, width=4, joint="curve")
            for ex, ey in (path[0], path[-1]):
                pen.ellipse((ex - 5.5, ey - 5.5, ex + 5.5, ey + 5.5), fill=pad)
                pen.ellipse((ex - 1.8, ey - 1.8, ex + 1.8, ey + 1.8), fill=(30, 40, 30))
    for _ in range(40):  # scattered vias
        x, y, r = rng.uniform(0, W), rng.uniform(BOARD_TOP + 10, H), rng.uniform(3, 5)
        pen.ellipse((x - r, y - r, x + r, y + r), fill=pad)
        pen.ellipse((x - r / 2.5, y - r / 2.5, x + r / 2.5, y + r / 2.5), fill=(30, 40, 30))


def draw_chip(pen, x, y, w, h, label, quad=False):
    pin, body = (200, 200, 196), (30, 30, 33)
    step = 16 if not quad else 12
    for px in range(int(x + 10), int(x + w - 6), step):
        pen.rectangle((px, y - 9, px + 6, y + 2), fill=pin)
        pen.rectangle((px, y + h - 2, px + 6, y + h + 9), fill=pin)
    if quad:
        for py in range(int(y + 10), int(y + h - 6), step):
            pen.rectangle((x - 9, py, x + 2, py + 6), fill=pin)
            pen.rectangle((x + w - 2, py, x + w + 9, py + 6), fill=pin)
    pen.rounded_rectangle((x, y, x + w, y + h), radius=3, fill=body)
    pen.rectangle((x + 2, y + 2, x + w - 2, y + 5), fill=(62, 62, 66))  # lit top edge
    if quad:
        pen.ellipse((x + 10, y + 10, x + 20, y + 20), fill=(50, 50, 54))
    else:
        pen.pieslice((x - 9, y + h / 2 - 9, x + 9, y + h / 2 + 9), 270, 90, fill=(14, 14, 16))
    pen.d.text(((x + 18) * SS, (y + h / 2 - 9) * SS), label, font=font(13 * SS),
               fill=(190, 190, 184))


def draw_capacitor(pen, x, y, w, h, body):
    """Upright electrolytic seen from above at an angle: a cylinder."""
    e = w * 0.36  # half-height of the elliptical ends
    pen.ellipse((x, y + h - e, x + w, y + h + e), fill=shade(body, 0.6))
    for i in range(24):  # curved-surface shading as vertical strips
        t = i / 23
        f = 0.55 + 0.75 * math.sin(math.pi * (0.15 + 0.7 * t)) ** 3 - 0.25 * t
        pen.rectangle((x + w * i / 24, y, x + w * (i + 1) / 24, y + h), fill=shade(body, f))
    pen.rectangle((x + w * 0.68, y, x + w * 0.82, y + h), fill=(190, 196, 205))  # minus stripe
    for k in range(3):
        pen.rectangle((x + w * 0.72, y + 14 + k * 22, x + w * 0.78, y + 18 + k * 22), fill=body)
    pen.ellipse((x, y - e, x + w, y + e), fill=(150, 152, 158))
    pen.ellipse((x + 5, y - e + 4, x + w - 5, y + e - 4), fill=(195, 198, 204))
    cx, vent = x + w / 2, (120, 122, 128)
    pen.line(((cx, y - e + 6), (cx, y + e - 6)), fill=vent, width=2)
    pen.line(((cx, y), (cx - w * 0.3, y - e * 0.6)), fill=vent, width=2)
    pen.line(((cx, y), (cx + w * 0.3, y - e * 0.6)), fill=vent, width=2)


def draw_resistor(pen, x, y, bands, vertical=False):
    L, t = 56, 15
    body = (214, 196, 150)

    def box(x0, y0, x1, y1):
        """Laid out lying along x; upright ones swap axes about (x, y)."""
        if not vertical:
            return (x0, y0, x1, y1)
        return (x + y0 - y, y + x0 - x, x + y1 - y, y + x1 - x)

    lead = box(x - 26, y, x + L + 26, y)
    pen.line((lead[:2], lead[2:]), fill=(190, 190, 186), width=3)
    for ex in (x - 26, x + L + 26):
        pen.ellipse(box(ex - 6, y - 6, ex + 6, y + 6), fill=(214, 210, 200))
    pen.rounded_rectangle(box(x, y - t / 2, x + L, y + t / 2), radius=6, fill=body)
    for i, c in enumerate(bands):
        pen.rectangle(box(x + 10 + i * 9, y - t / 2, x + 15 + i * 9, y + t / 2), fill=c)
    pen.rectangle(box(x + 4, y - t / 2 + 2, x + L - 4, y - t / 2 + 4), fill=(236, 226, 196))


def draw_tube_inside(pen, glow, cx, base, w, h):
    """Socket, base and electrodes of a valve; glow gets its heater's light."""
    x0, x1, top = cx - w / 2, cx + w / 2, base - h
    pen.ellipse((x0 - 8, base - 12, x1 + 8, base + 14), fill=(22, 20, 18))
    pen.ellipse((x0 - 8, base - 18, x1 + 8, base + 6), fill=(52, 48, 44))
    pen.rounded_rectangle((x0 + 3, base - 46, x1 - 3, base - 4), radius=10, fill=(36, 30, 26))
    pen.rectangle((x0 + 10, base - 40, x0 + 16, base - 10), fill=(78, 68, 58))
    ay0, ay1 = top + h * 0.28, base - h * 0.28
    pen.rectangle((cx - w * 0.05, ay1, cx + w * 0.05, base - 46), fill=(110, 108, 104))
    pen.rectangle((cx - w * 0.34, ay0, cx + w * 0.34, ay1), fill=(66, 66, 70))
    for i in range(7):
        xx = cx - w * 0.34 + w * 0.68 * i / 6
        pen.line(((xx, ay0), (xx, ay1)), fill=(44, 44, 48), width=2)
    pen.rectangle((cx - w * 0.05, ay0 + 4, cx + w * 0.05, ay1 - 4), fill=(255, 130, 30))
    pen.rectangle((cx - w * 0.018, ay0 + 8, cx + w * 0.018, ay1 - 8), fill=(255, 230, 160))
    for yy in (ay0 - 9, ay1 + 3):
        pen.rectangle((cx - w * 0.43, yy, cx + w * 0.43, yy + 6), fill=(214, 196, 170))
    pen.ellipse((x0 + 3, top + 2, x1 - 3, top + w * 0.55), fill=(50, 46, 54))  # getter flash
    pen.ellipse((x0 + 12, top + 8, x0 + w * 0.45, top + w * 0.28), fill=(130, 122, 132))
    gp = Pen(glow)
    gp.ellipse((cx - w * 0.6, ay0 - 10, cx + w * 0.6, ay1 + 10), fill=(170, 74, 12))
    gp.ellipse((cx - w * 0.12, ay0, cx + w * 0.12, ay1), fill=(255, 140, 30))


def draw_tube_glass(img, cx, base, w, h):
    x0, x1, top = cx - w / 2, cx + w / 2, base - h
    g = Pen(img, mode="RGBA")
    g.rounded_rectangle((x0, top, x1, base - 36), radius=w / 2, fill=(200, 220, 235, 30),
                        outline=(255, 214, 170, 130), width=2)
    g.rounded_rectangle((x0 + 7, top + w * 0.3, x0 + 15, base - 56), radius=4,
                        fill=(255, 255, 255, 110))
    g.rounded_rectangle((x1 - 12, top + w * 0.4, x1 - 8, base - 66), radius=2,
                        fill=(255, 255, 255, 50))


TUBES = ((92, 372, 96, 300), (226, 350, 88, 268), (350, 300, 76, 232))


def picture_electronics():
    rng = random.Random(1)
    size = (W * SS, H * SS)
    img = gradient(size, (52, 54, 58), (20, 20, 22))  # chassis wall behind the board
    pen = Pen(img)
    for x in range(0, W, 26):  # brushed-metal streaks on the wall
        pen.line(((x + rng.uniform(-8, 8), 0), (x, BOARD_TOP)),
                 fill=lerp((40, 42, 46), (64, 66, 70), rng.random()), width=1)
    for bx in (40, 760):
        pen.ellipse((bx - 11, 40, bx + 11, 62), fill=(120, 122, 126))
        pen.line(((bx - 7, 51), (bx + 7, 51)), fill=(40, 40, 44), width=3)

    # the board: diagonal light falloff, faint solder-mask mottling, copper
    g = ImageChops.add(Image.linear_gradient("L").resize(size),
                       Image.linear_gradient("L").rotate(90).resize(size), 2)
    board = ImageOps.colorize(g, (44, 134, 66), (12, 66, 32))
    board = add_signed(board, noise(rng, size, 70), 0.12)
    bpen = Pen(board)
    draw_traces(bpen, rng)
    silk = (226, 230, 220)
    for box in ((438, 198, 782, 312), (560, 362, 780, 562)):
        bpen.rectangle(box, outline=silk, width=2)
    f = font(13 * SS, bold=False)
    for (tx, ty), t in (((446, 180), "U1  U2"), ((566, 344), "IC3"), ((20, 568), "C14"),
                        ((306, 404), "R7"), ((740, 576), "J2"), ((168, 382), "C15")):
        bpen.d.text((tx * SS, ty * SS), t, font=f, fill=silk)
    top = BOARD_TOP * SS
    img.paste(board.crop((0, top, size[0], size[1])), (0, top))
    pen.rectangle((0, BOARD_TOP - 6, W, BOARD_TOP), fill=(176, 168, 112))  # board edge

    # parts go on their own layer so their shadows can be cast from its alpha
    parts = Image.new("RGBA", size, (0, 0, 0, 0))
    pp = Pen(parts)
    glow = Image.new("RGB", size, (0, 0, 0))
    for t in TUBES:
        draw_tube_inside(pp, glow, *t)
    draw_chip(pp, 450, 222, 150, 60, "74LS04")
    draw_chip(pp, 620, 230, 140, 56, "NE555")
    draw_chip(pp, 590, 390, 150, 150, "Z80 CPU", quad=True)
    draw_chip(pp, 370, 470, 170, 64, "2716")
    bands = [[(140, 80, 30), (20, 20, 20), (220, 60, 30), (200, 170, 60)],
             [(240, 200, 40), (150, 60, 150), (140, 80, 30), (200, 170, 60)],
             [(220, 60, 30), (220, 60, 30), (240, 130, 30), (200, 170, 60)]]
    for i, (x, y) in enumerate(((120, 560), (240, 448), (420, 404), (250, 562))):
        draw_resistor(pp, x, y, bands[i % 3])
    draw_resistor(pp, 340, 330, bands[1], vertical=True)
    draw_resistor(pp, 380, 320, bands[2], vertical=True)
    for x, y in ((520, 420), (300, 500)):  # ceramic discs
        pp.ellipse((x, y, x + 30, y + 26), fill=(226, 140, 40))
        pp.ellipse((x + 6, y + 4, x + 16, y + 10), fill=(246, 190, 110))
    draw_capacitor(pp, 14, 420, 70, 90, (40, 70, 160))
    draw_capacitor(pp, 190, 410, 58, 72, (30, 30, 34))
    draw_capacitor(pp, 492, 318, 56, 50, (40, 70, 160))

    shadow = ImageChops.offset(parts.getchannel("A"), 12 * SS, 14 * SS)
    shadow = shadow.filter(ImageFilter.GaussianBlur(7 * SS)).point(lambda v: v * 2 // 3)
    img = Image.composite(Image.new("RGB", size, (4, 16, 8)), img, shadow)
    img.paste(parts, (0, 0), parts)
    for t in TUBES:
        draw_tube_glass(img, *t)

    # heater light spills over everything nearby
    img = ImageChops.screen(img, glow.filter(ImageFilter.GaussianBlur(34 * SS)))
    img = ImageChops.screen(img, glow.filter(ImageFilter.GaussianBlur(6 * SS)).point(
        lambda v: v // 2))

    img = img.resize((W, H), Image.LANCZOS)
    # shallow depth of field: the far wall is soft
    far = img.filter(ImageFilter.GaussianBlur(2.2))
    mask = Image.linear_gradient("L").resize((W, H)).point(
        lambda v: 255 if v < 40 else max(0, 255 - (v - 40) * 5))
    img = Image.composite(far, img, mask)
    img = vignette(img, 0.5)
    return add_signed(img, noise(rng, img.size).filter(ImageFilter.GaussianBlur(0.6)), 0.1)


# ------------------------------------------------------- picture 2: collage

PW, PH = W // 2, H // 2  # each of the four patches


def rot_poly(pts, cx, cy, a):
    ca, sa = math.cos(a), math.sin(a)
    return [(cx + x * ca - y * sa, cy + x * sa + y * ca) for x, y in pts]


def cast_shadow(base, layer, dx, dy, blur, strength):
    sh = ImageChops.offset(layer.getchannel("A"), round(dx * SS), round(dy * SS))
    sh = sh.filter(ImageFilter.GaussianBlur(blur * SS)).point(lambda v: round(v * strength))
    base = Image.composite(Image.new("RGB", base.size, (0, 0, 0)), base, sh)
    base.paste(layer, (0, 0), layer)
    return base


def ground(rng, c0, c1, blotch, grain):
    size = (PW * SS, PH * SS)
    img = ImageOps.colorize(noise(rng, size, blotch), c0, c1)
    return add_signed(img, noise(rng, size), grain)


def patch_pebbles(rng):
    img = ground(rng, (120, 104, 80), (176, 156, 120), 24, 0.12)
    layer = Image.new("RGBA", img.size, (0, 0, 0, 0))
    pen = Pen(layer)
    tones = [(128, 128, 126), (168, 164, 154), (214, 208, 196), (140, 102, 72),
             (160, 94, 72), (72, 74, 78), (190, 152, 96), (110, 116, 122)]
    placed = []
    for _ in range(400):
        if len(placed) >= 34:
            break
        rx = rng.uniform(22, 58)
        ry = rx * rng.uniform(0.6, 0.9)
        x, y = rng.uniform(-10, PW + 10), rng.uniform(-10, PH + 10)
        if any(math.hypot(x - px, y - py) < 0.85 * (rx + pr) for px, py, pr in placed):
            continue
        placed.append((x, y, rx))
        a, base = rng.uniform(0, math.pi), rng.choice(tones)
        # shading: shrinking ellipses drift up-left and lighten
        for k in range(10):
            f = 1 - k * 0.075
            ox, oy = -rx * 0.2 * k / 9, -ry * 0.25 * k / 9
            ell = [(rx * f * math.cos(t / 24 * math.tau), ry * f * math.sin(t / 24 * math.tau))
                   for t in range(24)]
            pen.polygon(rot_poly(ell, x + ox, y + oy, a), fill=shade(base, 0.72 + 0.05 * k))
        for _ in range(int(rx * 0.8)):  # flecks of other minerals
            sx, sy = rng.uniform(-0.8, 0.8) * rx, rng.uniform(-0.8, 0.8) * ry
            if (sx / rx) ** 2 + (sy / ry) ** 2 < 0.7:
                px, py = rot_poly([(sx, sy)], x, y, a)[0]
                r = rng.uniform(0.6, 1.5)
                pen.ellipse((px - r, py - r, px + r, py + r),
                            fill=shade(base, rng.choice((0.7, 0.85, 1.15))))
        if rng.random() < 0.5:  # wet sheen
            hx, hy = x - rx * 0.35, y - ry * 0.4
            pen.ellipse((hx - rx * 0.18, hy - ry * 0.1, hx + rx * 0.18, hy + ry * 0.1),
                        fill=shade(base, 1.6))
    return cast_shadow(img, layer, 5, 6, 4, 0.7)


def bezier(p0, p1, p2, t):
    return tuple((1 - t) ** 2 * a + 2 * (1 - t) * t * b + t * t * c for a, b, c in zip(p0, p1, p2))


def draw_frond(pen, rng, p0, p1, p2, length, colour, pinnae=26):
    rib = [bezier(p0, p1, p2, i / 60) for i in range(61)]
    pen.line(rib, fill=shade(colour, 0.7), width=3)
    for i in range(pinnae):
        t = 0.1 + 0.88 * i / (pinnae - 1)
        x, y = bezier(p0, p1, p2, t)
        nx, ny = bezier(p0, p1, p2, min(1, t + 0.01))
        along = math.atan2(ny - y, nx - x)
        L = length * math.sin(math.pi * (0.15 + 0.85 * t)) ** 0.8 * (1 - t) ** 0.15
        for side in (-1, 1):
            a = along + side * math.radians(68)
            ex, ey = x + L * math.cos(a), y + L * math.sin(a)
            pen.line(((x, y), (ex, ey)), fill=shade(colour, 0.75), width=1.5)
            n = max(2, int(L / 7))
            for j in range(n):
                u = (j + 0.5) / n
                qx, qy = x + (ex - x) * u, y + (ey - y) * u
                pl = L * 0.17 * (1 - u) + 3
                for s2 in (-1, 1):
                    b = a + s2 * math.radians(62)
                    leaf = [(0, 0), (pl * 0.5, -pl * 0.28), (pl, 0), (pl * 0.5, pl * 0.28)]
                    c = shade(colour, rng.uniform(0.85, 1.15) * (1.08 if s2 < 0 else 0.92))
                    pen.polygon(rot_poly(leaf, qx, qy, b), fill=c)


def patch_fern(rng):
    img = ground(rng, (18, 30, 14), (56, 70, 34), 18, 0.08)
    layer = Image.new("RGBA", img.size, (0, 0, 0, 0))
    pen = Pen(layer)
    draw_frond(pen, rng, (390, 330), (340, 120), (170, 10), 64, (46, 104, 38), 17)
    draw_frond(pen, rng, (-10, 310), (60, 110), (340, 40), 84, (96, 172, 52), 19)
    draw_frond(pen, rng, (130, 340), (210, 230), (400, 250), 50, (126, 192, 62), 14)
    return cast_shadow(img, layer, 8, 10, 6, 0.75)


def tri(u):
    """Triangle wave: 1 at whole numbers (lobe tips), 0 halfway (notches)."""
    return 1 - 2 * abs(u - math.floor(u) - 0.5)


def leaf_outline(kind, size):
    if kind == "maple":  # five pointed lobes, notch at the stalk
        pts = []
        for i in range(150):
            t = i / 150 * math.tau
            lobe = 0.5 + 0.5 * tri(t * 5 / math.tau + 0.5) ** 0.8 + 0.06 * tri(t * 30 / math.tau)
            r = size * lobe * (0.3 + 0.7 * min(1, abs(math.sin(t / 2)) * 1.6))
            pts.append((r * math.sin(t), -r * math.cos(t) * 0.95))
        return pts
    left, right = [], []
    for i in range(21):  # egg-shaped leaf with a pointed tip
        u = -1 + 2 * i / 20
        hw = size * 0.5 * (1 - u * u) * (1 + 0.35 * u)
        left.append((-hw, u * size))
        right.append((hw, u * size))
    return left + right[::-1]


def patch_leaves(rng):
    img = ground(rng, (46, 30, 18), (96, 66, 40), 20, 0.1)
    layer = Image.new("RGBA", img.size, (0, 0, 0, 0))
    pen = Pen(layer)
    tones = [(196, 44, 26), (228, 112, 22), (238, 182, 40), (150, 82, 34), (156, 28, 32),
             (214, 150, 30), (180, 60, 20)]
    for i in range(64):
        kind = "maple" if i % 3 else "oval"
        size = rng.uniform(34, 56) if kind == "maple" else rng.uniform(30, 46)
        x, y, a = rng.uniform(-20, PW + 20), rng.uniform(-20, PH + 20), rng.uniform(0, math.tau)
        c = rng.choice(tones)
        pen.line(rot_poly([(0, size * 0.2), (0, size * 1.35)], x, y, a),
                 fill=shade(c, 0.6), width=2)
        pen.polygon(rot_poly(leaf_outline(kind, size), x, y, a), fill=c)
        inner = [(px * 0.55, py * 0.55 - size * 0.1) for px, py in leaf_outline(kind, size)]
        pen.polygon(rot_poly(inner, x, y, a), fill=shade(c, 1.12))
        vein = shade(c, 0.72)
        if kind == "maple":
            for va in (0, 72, -72, 144, -144):
                vx, vy = size * 0.85 * math.sin(math.radians(va)), -size * 0.85 * math.cos(
                    math.radians(va))
                pen.line(rot_poly([(0, size * 0.1), (vx, vy)], x, y, a), fill=vein, width=1.5)
        else:
            pen.line(rot_poly([(0, size), (0, -size)], x, y, a), fill=vein, width=1.5)
            for k in range(-3, 4):
                u = k / 4
                hw = size * 0.4 * (1 - u * u)
                for sd in (-1, 1):
                    pen.line(rot_poly([(0, u * size), (sd * hw, u * size - hw * 0.6)], x, y, a),
                             fill=vein, width=1)
        if rng.random() < 0.4:  # decay spots
            for _ in range(rng.randint(2, 5)):
                sx, sy = rot_poly([(rng.uniform(-0.4, 0.4) * size, rng.uniform(-0.5, 0.3) * size)],
                                  x, y, a)[0]
                r = rng.uniform(1.5, 4)
                pen.ellipse((sx - r, sy - r, sx + r, sy + r), fill=(70, 40, 20))
    return cast_shadow(img, layer, 4, 5, 3, 0.65)


def patch_wood(rng):
    w, h = PW, PH
    streak = noise(rng, (30, h), 1).resize((w, h), Image.BICUBIC).filter(
        ImageFilter.GaussianBlur(1))
    warp = noise(rng, (w, h), 50)
    sd, wd = streak.load(), warp.load()
    light, dark = (206, 156, 98), (124, 74, 38)
    seams = (0, 104, 200, h)
    img = Image.new("RGB", (w, h))
    px = img.load()
    kx, ky, kr = 262, 150, 22
    for plank in range(3):
        p0, p1 = seams[plank], seams[plank + 1]
        phase, tint = plank * 3.7, (1.0, 0.86, 1.08)[plank]
        for y in range(p0, p1):
            for x in range(w):
                v = y + 7 * math.sin(x / 110 + phase) + 2.5 * math.sin(x / 37 + 2 * phase)
                dx, dy = x - kx, y - ky
                d2 = dx * dx + (dy * 1.7) ** 2
                if plank == 1:  # grain bends around the knot
                    v += 34 * kr * kr / (d2 + kr * kr) * (1 if dy >= 0 else -1)
                s = v / 6.5 + (wd[x, y] - 128) / 60
                r = s - math.floor(s)
                t = (1 - abs(2 * r - 1)) ** 5 * 0.7 + (sd[x, y] - 128) / 300
                if plank == 1 and d2 < (kr * 1.1) ** 2:
                    t = 0.75 + 0.25 * math.sin(math.sqrt(d2) / 2.2)
                c = lerp(light, dark, max(0.0, min(1.0, t)))
                px[x, y] = shade(c, tint)
    d = ImageDraw.Draw(img)
    for sy in seams[1:-1]:
        d.line(((0, sy), (w, sy)), fill=(50, 28, 14), width=2)
        d.line(((0, sy + 2), (w, sy + 2)), fill=(222, 180, 126), width=1)
    return img.resize((PW * SS, PH * SS), Image.BICUBIC)


def picture_collage():
    rng = random.Random(2)
    patches = [patch_pebbles(rng), patch_fern(rng), patch_leaves(rng), patch_wood(rng)]
    img = Image.new("RGB", (W, H), (232, 224, 206))
    g = 2  # half of a thin paper-coloured gutter, so the four read as a collage
    for i, p in enumerate(patches):
        p = p.resize((PW - g, PH - g), Image.LANCZOS)
        img.paste(p, ((i % 2) * (PW + g), (i // 2) * (PH + g)))
    img = vignette(img.filter(ImageFilter.GaussianBlur(0.5)), 0.3)  # lens softness
    return add_signed(img, noise(rng, img.size).filter(ImageFilter.GaussianBlur(0.6)), 0.05)


# ------------------------------------------------------------------ icons
# Icons are pixel art kept as character maps, one per size, each drawn on its
# own grid (a scaled-down 48 goes mushy at 16).  A letter is a VGA colour
# (its position in LEGEND is its palette index); "." is transparent.

LEGEND = "KMGONPTSDRLYBFAW"  # blacK Maroon Green Olive Navy Purple Teal Silver
#                              Dark-grey Red Lime Yellow Blue Fuchsia Aqua White
CLEAR = 16

ICON_MAPS = {
    48: """
................................................
................................................
................................................
................................................
................................................
...........................................NNN..
..........................................NNABN.
..........................................NABBNN
.........................................NNABBN.
.........................................NABBNN.
........................................NNABBN..
.........KKKKKKKKK............KKKKKKKKK.NABBNN..
.......KKWWWWWWWWWKK........KKWWWWWWWWWNNABBN...
.....KKWWWWWWWWWWWWWKK....KKWWWWWWWWWWWNABBNN...
....KWWWWWWWWWWWWWWWWWKKKKWWWWWWWWWWWWNNABBN....
..KSKWWWWWWWWWWWWWWWWWWKKWWWWWWWWWWWWWNABBNNSK..
.KMSKWWKKKKKKKKKKKKKKWWKKWWDDDDDDDDDDNNABBNKSMK.
.KMSKWWKSKKSSSSSSKKYKWWKKWWWWWWWWWWWWNABBNNKSMK.
.KMSKWWKKSSSSSSKKYYYKWWKKWWWWWWWWWWWNNABBNWKSMK.
.KMSKWWKSSSSSKKYYYYYKWWKKWWDDDDDDDDDNABBNNWKSMK.
.KMSKWWKSSYKKYYYYYYKKWWKKWWWWWWWWWWNNABBNWWKSMK.
.KMSKWWKYKKYYYYYYKKOKWWKKWWWWWWWWWWNABBNNWWKSMK.
.KMSKWWKKYYYYYYKKOOOKWWKKWWDDDDDDDNNABBNDWWKSMK.
.KMSKWWKYYYYYKKOOOOOKWWKKWWWWWWWWWNABBNNWWWKSMK.
.KMSKWWKYYOKKOOOOOOKKWWKKWWWWWWWWNNABBNWWWWKSMK.
.KMSKWWKOKKOOOOOOKKSKWWKKWWDDDDDDNABBNNWWWWKSMK.
.KMSKWWKKOOOOOOKKSSSKWWKKWWWWWWWNNABBNWWWWWKSMK.
.KMSKWWKOOOOOKKSSSSSKWWKKWWWWWWWKSSDKWWWWWWKSMK.
.KMSKWWKOOSKKSSSSSSKKWWKKWWDDDDDKSDKDDDDWWWKSMK.
.KMSKWWKSKKSSSSSSKKMKWWKKWWWWWWWKSKWWWWWWWWKSMK.
.KMSKWWKKSSSSSSKKMMMKWWKKWWWWWWWKKWWWWWWWWWKSMK.
.KMSKWWKSSSSSKKMMMMMKWWKKWWBBBBBKWWWWWWWWWWKSMK.
.KMSKWWKSSMKKMMMMMMKKWWKKWWWWWWWWWWWWWWWWWWKSMK.
.KMSKWWKKKKKKKKKKKKKKWWKKWWWWWWWWWWWWWWWWWWKSMK.
.KMSKWWWWWWWWWWWWWWWWWWKKWWWWWWWWWWWWWWWWWWKSMK.
.KMSKWWWWWWWWWWWWWWWWWWKKWWWWWWWWWWWWWWWWWWKSMK.
.KMSKWWWWKKKKKKKKKKWWWWKKWWWWKKKKKKKKKKWWWWKSMK.
.KMSKWWKKSSSSSSSSSSKKWWKKWWKKSSSSSSSSSSKKWWKSMK.
.KMSKKKSSSSSSSSSSSSSSKKKKKKSSSSSSSSSSSSSSKKKSMK.
.KMSKSSSMMMMMMMMMMMSSSSKKSSSSMMMMMMMMMMMSSSKSMK.
.KMSSSMMKKKKKKKKKKKMMSSSSSSMMKKKKKKKKKKKMMSSSMK.
.KMSMMKK...........KKMMSSMMKK...........KKMMSMK.
.KMKKK...............KKKKKK...............KKKMK.
.KK....................KK....................KK.
................................................
................................................
................................................
................................................
""",
    32: """
................................
................................
................................
.............................NN.
............................NABN
...........................NABNN
...........................NABN.
......KKKKKK........KKKKKKNABNN.
....KKWWWWWWKK....KKWWWWWWNABN..
..KKWWWWWWWWWWKKKKWWWWWWWNABNK..
.KSKWKKKKKKKKKWKKWWWWWWWWNABNSK.
.KSKWKKSSSYKKKWKKWDDDDDDNABNNSK.
.KSKWKSSYKKYYKWKKWWWWWWWNABNKSK.
.KSKWKYKKYYYOKWKKWWWWWWNABNNKSK.
.KSKWKKYYYOKKKWKKWDDDDDNABNWKSK.
.KSKWKYYOKKOOKWKKWWWWWNABNNWKSK.
.KSKWKOKKOOOSKWKKWWWWWNABNWWKSK.
.KSKWKKOOOSKKKWKKWDDDDKSDKDWKSK.
.KSKWKOOSKKSSKWKKWWWWWKSKWWWKSK.
.KSKWKSKKSSSMKWKKWWWWWKKWWWWKSK.
.KSKWKKSSSMKKKWKKWBBBBKWWWWWKSK.
.KSKWKKKKKKKKKWKKWWWWWWWWWWWKSK.
.KSKWWWWWWWWWWWKKWWWWWWWWWWWKSK.
.KSKWWWWWWWWWWWKKWWWWWWWWWWWKSK.
.KSKWWKKKKKKKWWKKWWKKKKKKKWWKSK.
.KSKKKSSSSSSSKKKKKKSSSSSSSKKKSK.
.KSKSMMMMMMMMSSKKSSMMMMMMMMSKSK.
.KSMMKKKKKKKKMMSSMMKKKKKKKKMMSK.
.KMKK........KKKKKK........KKMK.
.KK............KK............KK.
................................
................................
""",
    16: """
...............N
..............NN
.............NBN
.............NBN
..KKKKK..KKKNBN.
.KWWWWWKKWWWNBN.
MKOYYYYKKDDNBNKM
MKOOOYYKKWWNBNKM
MKMOOOOKKDDSKWKM
MKMMMOOKKBKWWWKM
MKSMMMMKKWWWWWKM
MKSSSMMKKDDDDWKM
MKWWWWWKKWWWWWKM
MKKKKKKKKKKKKKKM
MSSSSSSKKSSSSSSM
KMMMMMMKKMMMMMMK
""",
}
ICON_ORDER = (48, 16, 32)  # the order Windows resource ids 30001..30003 use


def icon_pixels(n):
    """Palette indexes of one icon, row by row from the top; CLEAR = see-through."""
    rows = ICON_MAPS[n].strip("\n").split("\n")
    assert len(rows) == n and all(len(r) == n for r in rows), n
    return [[CLEAR if c == "." else LEGEND.index(c) for c in r] for r in rows]


def icon_png(n):
    px = icon_pixels(n)
    img = Image.new("RGBA", (n, n), (0, 0, 0, 0))
    for y, row in enumerate(px):
        for x, v in enumerate(row):
            if v != CLEAR:
                img.putpixel((x, y), VGA[v] + (255,))
    return img


def icon_dib(n):
    """What an RT_ICON resource holds: BITMAPINFOHEADER (height doubled for the
    mask), 16-entry palette, 4-bit XOR image, 1-bit AND mask; rows bottom-up,
    each padded to 4 bytes."""
    px = icon_pixels(n)
    xor_row, and_row = (n * 4 + 31) // 32 * 4, (n + 31) // 32 * 4
    xor, mask = bytearray(), bytearray()
    for row in reversed(px):
        line = bytearray(xor_row)
        bits = bytearray(and_row)
        for x, v in enumerate(row):
            if v == CLEAR:
                bits[x // 8] |= 0x80 >> (x % 8)  # screen shows through; XOR stays 0
            else:
                line[x // 2] |= v << (4 if x % 2 == 0 else 0)
        xor += line
        mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, n, 2 * n, 1, 4, 0, len(xor) + len(mask),
                         0, 0, 0, 0)
    palette = b"".join(bytes((b, g, r, 0)) for r, g, b in VGA)
    return header + palette + bytes(xor) + bytes(mask)


def dir_entry(n, size):
    # width, height, colour count, reserved, planes, bits per pixel, byte count
    return struct.pack("<BBBBHHI", n, n, 16, 0, 1, 4, size)


def write_icons():
    dibs = [icon_dib(n) for n in ICON_ORDER]
    ico = struct.pack("<HHH", 0, 1, len(dibs))
    offset = len(ico) + 16 * len(dibs)
    for n, d in zip(ICON_ORDER, dibs):
        ico += dir_entry(n, len(d)) + struct.pack("<I", offset)
        offset += len(d)
    write("apparent-dip.ico", ico + b"".join(dibs))

    # windres cannot give an .ico's images chosen ids, so the group and its
    # images are written as raw resources for the .rc to include one by one
    group = struct.pack("<HHH", 0, 1, len(dibs))
    rc = ["1 14 \"icon-group.bin\""]
    for i, (n, d) in enumerate(zip(ICON_ORDER, dibs)):
        rid = 30001 + i
        group += dir_entry(n, len(d)) + struct.pack("<H", rid)
        write("icon-%d.bin" % rid, d)
        rc.append("%d 3 \"icon-%d.bin\"" % (rid, rid))
    write("icon-group.bin", group)
    write("apparent-dip.rc", ("\n".join(rc) + "\n").encode())
    for n in ICON_ORDER:
        icon_png(n).save(os.path.join(OUT, "icon-%d.png" % n), optimize=True)


QRC = """<!DOCTYPE RCC>
<RCC version="1.0">
    <qresource prefix="/assets">
        <file>image1.jpg</file>
        <file>image2.jpg</file>
        <file>icon-16.png</file>
        <file>icon-32.png</file>
        <file>icon-48.png</file>
    </qresource>
</RCC>
"""


def write(name, data):
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)


def main():
    os.makedirs(OUT, exist_ok=True)
    save_jpeg(picture_electronics(), "image1.jpg")
    save_jpeg(picture_collage(), "image2.jpg")
    write_icons()
    write("assets.qrc", QRC.encode())


if __name__ == "__main__":
    main()
