#!/usr/bin/env python3
"""Writes the fuzz targets' seed corpora (fuzz/corpus/<target>/) from the cases of the
unit tests. Texts are little-endian UTF-16; long runs use the 0xFF form that
fuzz_input.h decodes; angles are 8-byte little-endian doubles. Run from anywhere."""
import pathlib
import re
import shutil
import struct
import sys

HERE = pathlib.Path(__file__).resolve().parent

NUMBER_TEXTS = [
    "0", "30.5", "  -12.25\t", "+7", "5.", ".5", "1E3", "1e-3", "2.5E+2", "00015",
    "\u3000\uff13\uff10\uff0e\uff15\u3000", "\uff0d\uff11\uff12", "\uff0b1e2",
    "9.26131855109E-14", "1.7976931348623157E+308", "1.79769313486232E+308", "1e-400",
    "4.9406564584124654E-324", "", " ", "abc", "1a", "1,5", "1.2.3", "--1", "+", ".", "1e",
    "1e+", "e5", "inf", "nan", "0x10", "&H10", "1 2", "30\u00b0", "\uff11\uff45\uff12",
    "1\0", "1E+400", "-1.8e308", "1e99999999999999999999", "1E+39", "-3.5e38", "3.4e38",
    "1e-50", "0.2", "5000", "1.6666666", "1.#INF", "-0", "3.4028235677973366E+38",
]

ANGLE_TEXTS = [
    "", "0d00'00\"", "d", "30.5", "120d", "30d15'20\"", "12d30'15\"", "30d15'", "30D15'",
    "30d15", "30d5", "30d125", "30d15xyz", "30d15\"", "30d15'20", "30d15'20.5",
    "30d15'20.5\"", "30d15'20\"xyz", "30d15.5'", "30d'20\"", "d15'", " 30 d 15 ' 20 \"",
    "30\uff4415\u201920\u201d", "30\uff2415\u201820\u201c", "30d15\u203220\u2033",
    "\uff13\uff10\uff4415\uff0720\uff02", "-30d15'", "-0d30'", "\uff0d12d30'", "30d5\"",
    "30dd", "30'15", "30\u00b015'20\"", "abc", "   ", "15'30d", "30d15\"20'", "'d",
    "1e400", "1.797e308d1e308'", "-1.797e308d-1e308'", "30d\ud800'", "\udc00d",
]

ATTITUDE_TEXTS = [
    "120/45", "120\u222045", "120\uff0f45", " 120 / 45 ", "30/45", "-60/45", "N30E/45SE",
    "S30W/45NW", "N30\u00b0E/45\u00b0SE", "n30e/45se", "N30d15'E/45d30'SE", "N0E/30NE",
    "N90W/30N", "N30E/45S", "030/45SE", "N30E/45", "N30E/45NE", "N95E/45SE", "N30E/45NSE",
    "N30E/45EN", "12045", "/45", "120/", "120/45/60", "30\u00b015'20\"", "30\u00b015\u00b0",
    "30d15.5", "30d15'20.5", "30d15'20\"xyz", "-0\u00b030'", "\uff2e\uff13\uff10\uff25/45SE",
    "\u00a0\uff0dd30'", "\uff0dd",
]

COORDINATE_TEXTS = [
    "3512345.25", " -12.5 ", "\u3000\uff13\uff15\uff11\uff12\uff0e\uff15", "3,512,345.25", "-1,234",
    "512\uff0c345", "1E3", "", "12a", "3512345,25", "1,5", "1234,567", ",123", "123,", "1,234.5,6",
    "1e400", "2e15", "nan", "3512345.2,512345.8", " 10 , -20 ", "10\uff0c20", "10", "x,20", "10,",
    "0,0", "1e15,-1e15", "1.4e-299,0",
]

# Command lines: a first byte whose low bit asks for Chinese, then the arguments, each
# ended by a NUL.
COMMAND_LINES = [
    ["calc", "120", "45", "60"], ["calc", "120/45", "60", "--ratio", "5"],
    ["calc", "N30E/45SE", "60", "--scales", "1000", "5000"], ["calc", "--strike", "30", "45", "60"],
    ["calc", "-.5", "45", "60"], ["calc", "--", "-0d30'", "45", "60"], ["calc", "30d15.5", "45", "60"],
    ["calc", "120", "90", "30"], ["calc", "120", "45"], ["calc", "--ratio"], ["calc", "-h"],
    ["true-dip", "26.565051177078", "60", "40.8933946491309", "150"], ["true-dip", "10", "30", "20", "210"],
    ["--version"], ["--help"], ["frob"], ["--frob"], ["calc", "\udcff\udcfe", "45", "60"],
]

# (run length near, delta, where, unit, text around): see fuzz_input.h.
LONG_TEXTS = {
    "number": [(70000, 0, 0, "0", "7"), (32767, 0, 0, "9", "")],
    "angle": [
        (32767, -2, 0, "0", "d"),   # degrees mark at 32,766
        (32767, -1, 0, "0", "d"),   # degrees mark at 32,767: the position after it overflows
        (32767, 1, 0, "0", "d"),    # beyond the 16-bit range
        (70000, 0, 3, "x", "1d2'"),
        (70000, 0, 3, "x", "1d2\""),
        (65535, 0, 0, "0", "1"),
        (70000, 0, 0, "d", ""),
    ],
}

ANGLES = [
    0.0, 45.0, 0.5, 30.25, 30.1, 30.255555555555556, 12.504166666666666, 12.345678, 7.123,
    0.0002777777777777778, -12.5, -12.504166666666666, -30.255555555555556, -7.123, 1e20,
    30.2, 89.99999, -30.2, -89.99999, 0.9999999, -0.9999999, 29.999999999999996, -0.5,
    -1e-9, -0.0, 26.565051177077986, 9.261318551090001e-14, 1.7976931348623157e308,
    -1.7976931348623157e308, 5e-324, 4503599627370495.5, 60.0, -30.0,
]

# Tables for the table reader: its first byte picks the delimiter (0 finds it, 1 comma,
# 2 tab, 3 semicolon) and, in bits 2-4, the chunks the source hands over.
TABLES = [
    (0, b"dip direction,dip,note\n120,45,x\n"),
    (0, "\ufeff\u503e\u5411,\u503e\u89d2\r\n120,45\r\n".encode("utf-8")),
    (0, "\u503e\u5411,\u503e\u89d2\r\n120,45\r\n".encode("gb18030")),
    (0, b"a\tb\tc\n1\t2\t3\n"),
    (4, b'a,b\n"x,y",2\n"say ""hi""",3\n"1\n2\r\n3",4\n'),
    (9, b'a;b\r1;2\r\r\n'),
    (1, b'a,b\n1,"2\n3'),
    (30, b'"ab"cd,e\r\n,"",\n\n'),
]

NEAR = {0: 0, 32767: 1, 65535: 2, 70000: 3}

# Texts a user may paste into a field, as the error message quotes them.
MESSAGE_TEXTS = [
    "30dd", "", "7" * 41, "a" * 39 + "\U0001F600b", "e\u0301" * 41,
    "\U0001F468\u200D\U0001F469\u200D\U0001F467", "\U0001F3F4\U000E0067\U000E0062\U000E007F",
    "\u4e09\u5341\u3000\u5ea6", "\u202E03d", "3\u00A00", "30\r\n45", "1\t2\x1b\x7f",
    "\ud83d30\ude00", "30\u3164", "\u1100\u1161\u11a8", "\U0001F1E8\U0001F1F3\U0001F1FA",
    "a" + "\u0301" * 400, "30 \u05d0\u05d1", "<b>30</b>",
]


def utf16(text):
    return text.encode("utf-16-le", "surrogatepass")


def fnv1a(data):
    h = 2166136261
    for b in data:
        h = ((h ^ b) * 16777619) & 0xFFFFFFFF
    return h


def long_input(near, delta, where, unit, around):
    head = bytes([0xFF, NEAR[near], delta + 128, where]) + utf16(unit)
    for salt in range(65536):
        data = head + struct.pack("<H", salt) + utf16(around)
        if fnv1a(data) & 0xFF == 0:
            return data
    sys.exit("no salt opens the long-text gate")


def slug(label):
    return re.sub(r"[^A-Za-z0-9.+-]+", "_", label)[:40].strip("_") or "empty"


def write(target, seeds):
    folder = HERE / "corpus" / target
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    for i, (label, data) in enumerate(seeds):
        (folder / f"{i:02d}-{slug(label)}").write_bytes(data)


def main():
    write("text_to_number",
          [(t, utf16(t)) for t in NUMBER_TEXTS] +
          [(f"long-{n}-{u}", long_input(n, d, w, u, a)) for n, d, w, u, a in LONG_TEXTS["number"]])
    write("dms_to_degrees",
          [(t, utf16(t)) for t in ANGLE_TEXTS] +
          [(f"long-{n}{d:+d}-{u}-{a}", long_input(n, d, w, u, a)) for n, d, w, u, a in LONG_TEXTS["angle"]])
    write("degrees_to_dms", [(repr(x), struct.pack("<d", x)) for x in ANGLES])
    write("attitude", [(t, utf16(t)) for t in ATTITUDE_TEXTS])
    write("command_line",
          [(" ".join(args) + f"-{language}",
            bytes([language]) + b"".join(a.encode("utf-8", "surrogateescape") + b"\0" for a in args))
           for args in COMMAND_LINES for language in (0, 1)])
    write("error_message", [(t, utf16(t)) for t in MESSAGE_TEXTS])
    write("coordinate", [(t, utf16(t)) for t in COORDINATE_TEXTS])
    write("table_reader", [(t[:20].decode("utf-8", "replace"), bytes([c]) + t) for c, t in TABLES])


if __name__ == "__main__":
    main()
