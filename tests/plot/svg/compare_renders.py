#!/usr/bin/env python3
"""SVG and EPS of the same runs, rendered at one pixel size (rsvg-convert and
Ghostscript), must draw the same picture: at least 95 % of the dark pixels
of each render lie within 2 pixels of a dark pixel of the other. A pixel is
dark when any ink lies on it (gray below 230): a line of 0.24 points is
about half a pixel wide at this size, and the two renderers shade it
differently. Texts take part too (both renderers find a Times face);
nothing is masked.

  compare_renders.py --stellkart PROGRAM --horalis PROGRAM
                     --elements halley.elm --stars b5_cd.dbf [--keep DIR]

Each case runs in a scratch folder holding the small star table and the
element file, so that both files of a case come from the same moment and
stars. Every SVG written is also checked for well-formedness (xmllint)."""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

import numpy as np
from PIL import Image

WIDTH = 1600      # pixels across both renders
DARK = 230       # gray level below which a pixel counts as inked (thin lines are light gray)
REACH = 2         # pixels a dark pixel may lie from its partner
NEEDED = 0.95     # share of dark pixels that must find a partner

MAP = ["Q", "NR"]
CASES = [
    # name, program, its arguments, the EPS option and the SVG option (the
    # file name, the case's name, follows the option)
    ("zenith", "stellkart", MAP + ["D13.12.2026", "T21", "UT1", "M900"], "wP", "wS"),
    ("pole", "stellkart", MAP + ["D21.3.2024", "T21", "UT1", "P", "C10", "Mo"], "wP", "wS"),
    ("cone", "stellkart", MAP + ["D15.8.2024", "T23", "UT-4", "L-70.4", "F-24.6", "Kcone45", "C10"], "wP", "wS"),
    ("mask", "stellkart", MAP + ["D1.1.2025", "T0", "UT1", "GR", "Mo", "BF5"], "wP", "wS"),
    ("tail", "stellkart", MAP + ["D10.3.1986", "T4", "UT1", "PS", "R70", "$@halley", "$CE", "$FA400", "$TB10", "$S0.5"], "wP", "wS"),
    ("stars", "stellkart", MAP + ["D13.12.2026", "T21", "UT1", "DE20", "TS6", "R5", "LS5", "S:D"], "wP", "wS"),
    ("stereo", "stellkart", MAP + ["D13.12.2026", "T21", "UT1", "DE20", "TS6", "R5", "LS5", "SC"], "wP", "wS"),
    ("dial", "horalis", ["Q", "W"], "PP", "PS"),
]


def run(command, folder):
    result = subprocess.run(command, cwd=folder, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                            env=dict(os.environ, TZ="UTC"))
    if result.returncode != 0:
        raise RuntimeError(f"{command} ended with {result.returncode}: {result.stderr.decode()}")


def bounding_width(eps):
    with open(eps, "rb") as f:
        for line in f:
            m = re.match(rb"%%BoundingBox:\s*(\S+)\s+(\S+)\s+(\S+)\s+(\S+)", line)
            if m:
                return float(m.group(3)) - float(m.group(1))
    raise RuntimeError(f"{eps}: no bounding box")


def render_eps(eps, png):
    resolution = WIDTH * 72.0 / bounding_width(eps)
    subprocess.run(["gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dEPSCrop", f"-r{resolution:.4f}",
                    "-dGraphicsAlphaBits=4", "-dTextAlphaBits=4", "-sDEVICE=png16m",
                    f"-sOutputFile={png}", eps], check=True)


def render_svg(svg, png):
    subprocess.run(["xmllint", "--noout", svg], check=True)
    subprocess.run(["rsvg-convert", "-b", "white", "-w", str(WIDTH), "-o", png, svg], check=True)


def dark_mask(png):
    return np.asarray(Image.open(png).convert("L")) < DARK


def widen(mask):
    """The mask grown by REACH pixels in every direction (a disc)."""
    grown = mask.copy()
    h, w = mask.shape
    for dy in range(-REACH, REACH + 1):
        for dx in range(-REACH, REACH + 1):
            if dx * dx + dy * dy > REACH * REACH:
                continue
            src = mask[max(0, -dy):h - max(0, dy), max(0, -dx):w - max(0, dx)]
            grown[max(0, dy):h - max(0, -dy), max(0, dx):w - max(0, -dx)] |= src
    return grown


def share_near(a, b):
    """The share of a's dark pixels within REACH of one of b's."""
    count = a.sum()
    return 1.0 if count == 0 else float((a & widen(b)).sum()) / count


def compare(name, folder):
    eps_png, svg_png = os.path.join(folder, name + "_eps.png"), os.path.join(folder, name + "_svg.png")
    render_eps(os.path.join(folder, name + ".eps"), eps_png)
    render_svg(os.path.join(folder, name + ".svg"), svg_png)
    a, b = dark_mask(eps_png), dark_mask(svg_png)
    h, w = min(a.shape[0], b.shape[0]), min(a.shape[1], b.shape[1])
    a, b = a[:h, :w], b[:h, :w]
    return share_near(a, b), share_near(b, a), int(a.sum()), int(b.sum())


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--stellkart", required=True)
    parser.add_argument("--horalis", required=True)
    parser.add_argument("--elements", required=True)
    parser.add_argument("--stars", required=True)
    parser.add_argument("--keep", help="keep the files and renders in this folder")
    args = parser.parse_args()
    programs = {"stellkart": os.path.abspath(args.stellkart), "horalis": os.path.abspath(args.horalis)}
    folder = args.keep or tempfile.mkdtemp()
    os.makedirs(folder, exist_ok=True)
    failed = False
    try:
        for name, program, arguments, eps_option, svg_option in CASES:
            case = os.path.join(folder, name)
            os.makedirs(case, exist_ok=True)
            shutil.copy(args.elements, case)
            shutil.copy(args.stars, case)
            for option, suffix in ((eps_option, ".eps"), (svg_option, ".svg")):
                run([programs[program]] + arguments + [option + name + suffix], case)
            eps_share, svg_share, eps_dark, svg_dark = compare(name, case)
            ok = eps_share >= NEEDED and svg_share >= NEEDED and eps_dark > 0
            failed |= not ok
            print(f"{name:8s} EPS dark {eps_dark:8d} near SVG {eps_share:6.1%}   "
                  f"SVG dark {svg_dark:8d} near EPS {svg_share:6.1%}   {'ok' if ok else 'DIFFERENT'}")
    finally:
        if not args.keep:
            shutil.rmtree(folder, ignore_errors=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
