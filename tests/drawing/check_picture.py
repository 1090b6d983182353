#!/usr/bin/python3
"""Reads a picture back as other programs would: the SVG parsed as XML and rendered by
rsvg-convert, the DXF read and audited by ezdxf. Exits 1 with a line per fault.

check_picture.py [--svg F] [--dxf F] [--layers A,B] [--texts T1|T2] [--tick-angles a,b]
  --layers       layers the DXF must have, and the only ones its entities may be on (with 0)
  --texts        texts both pictures must hold (the degree sign as written)
  --tick-angles  directions of the lines on layer TICKS, in degrees, in drawing order
"""
import argparse
import math
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

SVG = "{http://www.w3.org/2000/svg}"
faults = []


def check_svg(path, texts):
    root = ET.parse(path).getroot()
    if root.tag != SVG + "svg" or root.get("version") != "1.1":
        faults.append(f"{path}: not an SVG 1.1 root: {root.tag} {root.get('version')}")
    for element in root.iter():
        if element.tag.endswith("script") or element.tag.endswith("image") or element.tag.endswith("use"):
            faults.append(f"{path}: has a <{element.tag}>")
        for name in element.attrib:
            if name.endswith("href") or name == "style":
                faults.append(f"{path}: attribute {name} on <{element.tag}>")
    found = ["".join(t.itertext()) for t in root.iter(SVG + "text")]
    for text in texts:
        if not any(text in f for f in found):
            faults.append(f"{path}: no text holds {text!r}; texts: {found[:20]}")
    with tempfile.NamedTemporaryFile(suffix=".png") as png:
        run = subprocess.run(["rsvg-convert", "-o", png.name, path], capture_output=True, text=True)
        if run.returncode != 0 or run.stderr.strip():
            faults.append(f"{path}: rsvg-convert: {run.returncode} {run.stderr.strip()}")
        elif open(png.name, "rb").read(8) != b"\x89PNG\r\n\x1a\n":
            faults.append(f"{path}: rsvg-convert wrote no PNG")


def check_dxf(path, layers, texts, angles):
    import ezdxf
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    if auditor.has_errors:
        faults.append(f"{path}: audit: {[str(e.message) for e in auditor.errors]}")
    if doc.dxfversion != "AC1009":
        faults.append(f"{path}: version {doc.dxfversion}, not R12")
    if doc.header.get("$DWGCODEPAGE") != "ANSI_936":
        faults.append(f"{path}: code page {doc.header.get('$DWGCODEPAGE')}")
    names = {layer.dxf.name for layer in doc.layers}
    for layer in layers:
        if layer not in names:
            faults.append(f"{path}: no layer {layer}; layers: {sorted(names)}")
    msp = doc.modelspace()
    allowed = set(layers) | {"0"}
    for e in msp:
        if layers and e.dxf.layer not in allowed:
            faults.append(f"{path}: a {e.dxftype()} on layer {e.dxf.layer}")
    found = [e.dxf.text.replace("%%d", "°") for e in msp.query("TEXT")]
    for text in texts:
        if not any(text in f for f in found):
            faults.append(f"{path}: no TEXT holds {text!r}; texts: {found[:20]}")
    if angles is not None:
        ticks = [e for e in msp.query("LINE") if e.dxf.layer == "TICKS"]
        got = [math.degrees(math.atan2(e.dxf.end.y - e.dxf.start.y, e.dxf.end.x - e.dxf.start.x)) for e in ticks]
        if len(got) != len(angles) or any(abs(g - a) > 1e-4 for g, a in zip(got, angles)):
            faults.append(f"{path}: tick angles {got}, expected {angles}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--svg")
    parser.add_argument("--dxf")
    parser.add_argument("--layers", default="")
    parser.add_argument("--texts", default="")
    parser.add_argument("--tick-angles")
    args = parser.parse_args()
    layers = [x for x in args.layers.split(",") if x]
    texts = [x for x in args.texts.split("|") if x]
    angles = None if args.tick_angles is None else [float(x) for x in args.tick_angles.split(",") if x]
    if args.svg:
        check_svg(args.svg, texts)
    if args.dxf:
        check_dxf(args.dxf, layers, texts, angles)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
