#!/usr/bin/python3
"""Draw the program's artwork into app/assets/.

Everything is drawn from fixed shapes with PIL, so running this again rewrites
byte-identical files (on the same PIL/libjpeg build).
Run from the repository root:  /usr/bin/python3 tools/make_assets.py
"""

import math
import os
import struct

from PIL import Image, ImageDraw, ImageFont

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

# The pictures are shown at 50 x 33, one sixteenth of their size: a stroke needs
# to be 16 px or more here to survive, and the colours few and far apart.
PAPER = (255, 255, 255)
INK = (0, 0, 0)
RED = (214, 0, 0)


# --------------------------------------------------------------- helpers

def canvas():
    """A blank picture at SS x size and its ImageDraw; px() turns final pixels into its own."""
    img = Image.new("RGB", (W * SS, H * SS), PAPER)
    return img, ImageDraw.Draw(img)


def px(points):
    return [(x * SS, y * SS) for x, y in points]


def thick_line(d, points, width, fill):
    d.line(px(points), fill=fill, width=width * SS, joint="curve")
    for x, y in (points[0], points[-1]):  # round the ends as a pen would
        r = width / 2
        d.ellipse(px(((x - r, y - r), (x + r, y + r))), fill=fill)


def double_arrow(d, x, y0, y1, shaft, head, fill):
    """An upright arrow with a head at each end, points at y0 and y1."""
    d.rectangle(px(((x - shaft / 2, y0 + head), (x + shaft / 2, y1 - head))), fill=fill)
    for tip, base in ((y0, y0 + head), (y1, y1 - head)):
        d.polygon(px(((x, tip), (x - head / 2, base), (x + head / 2, base))), fill=fill)


def font(size):
    try:
        return ImageFont.truetype("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                  size * SS)
    except OSError:  # fall back rather than fail on a machine without DejaVu
        return ImageFont.load_default()


def save_jpeg(img, name):
    img = img.resize((W, H), Image.LANCZOS)
    img.save(os.path.join(OUT, name), "JPEG", quality=85, optimize=True,
             progressive=False, subsampling=2)


# ---------------------------------------- picture 1: a vertically stretched section

def picture_section():
    img, d = canvas()
    left, right, top, bottom = 40, 600, 40, 560

    # Fold limbs steeper than any real fold: the section is drawn stretched upward.
    def surface(x, depth):
        return top + 170 + depth - 140 * math.exp(-((x - 320) / 120) ** 2)

    xs = [left + (right - left) * i / 80 for i in range(81)]
    layers = ((0, (242, 196, 60)), (100, (196, 84, 40)), (200, (120, 160, 70)),
              (300, (90, 110, 160)))
    for depth, colour in layers:
        d.polygon(px([(x, surface(x, depth)) for x in xs] + [(right, bottom), (left, bottom)]),
                  fill=colour)
    for depth, _ in layers:
        thick_line(d, [(x, surface(x, depth)) for x in xs], 18, INK)
    f = 10  # half the frame; centred on the box edge, it hides the ends of the lines
    d.rectangle(px(((left - f, top - f), (right + f, bottom + f))), outline=INK, width=2 * f * SS)

    # the stretch, as a double arrow beside the section
    double_arrow(d, 705, top, bottom, 36, 130, RED)
    return img


# -------------------------------------------------- picture 2: a strike-and-dip sign

def picture_strike_dip():
    img, d = canvas()
    # strike runs north-east; the tick points down-dip, square to it, from the middle
    a = math.radians(-35)
    cx, cy, half, tick = 270, 250, 250, 130
    ux, uy = math.cos(a), math.sin(a)
    thick_line(d, [(cx - half * ux, cy - half * uy), (cx + half * ux, cy + half * uy)], 48, INK)
    thick_line(d, [(cx, cy), (cx - uy * tick, cy + ux * tick)], 48, INK)
    d.text(px([(cx + 100, cy + 90)])[0], "30°", font=font(220), fill=RED)
    return img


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




def write(name, data):
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)


def main():
    os.makedirs(OUT, exist_ok=True)
    save_jpeg(picture_section(), "image1.jpg")
    save_jpeg(picture_strike_dip(), "image2.jpg")
    write_icons()


if __name__ == "__main__":
    main()
