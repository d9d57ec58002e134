#!/usr/bin/python3
"""The constellation layers end to end: the tables built from the trimmed
d3-celestial data of data/ into a scratch folder, a small Bright Star
Catalogue table of the stars the figures join (SIMBAD places), and maps
drawn by the batch star map.

- The segments of Betelgeuse-Bellatrix, Orion's belt and the Big Dipper end
  within 1 device unit of the star images on a zenith map, a pole map and a
  cylinder, at the epoch of the tables and 26 years later (precessed alike).
- Every layer comes out in every output kind and its real reader takes it
  (Ghostscript, pdflatex with the stand-ins of tests/plot/device, hp2xx when
  present).

  constellations_test.py MAP_TABLES STELLKART_BATCH SOURCE_DIR"""
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))
from dbase_fixture import dbase_table  # noqa: E402

MAP_TABLES, STELLKART, SOURCE = sys.argv[1:4]
HERE = os.path.join(SOURCE, "tests/programs/stellkart/constellations")

# HR, J2000 right ascension and declination (degrees, SIMBAD), V (cmag), name.
STARS = [
    (2061, 88.79294, 7.40706, 50, "Betelgeuse"),
    (1790, 81.28276, 6.34970, 164, "Bellatrix"),
    (1948, 85.18969, -1.94257, 177, "Alnitak"),
    (1903, 84.05339, -1.20192, 169, "Alnilam"),
    (1852, 83.00167, -0.29909, 223, "Mintaka"),
    (4301, 165.93196, 61.75103, 179, "Dubhe"),
    (4295, 165.46032, 56.38243, 237, "Merak"),
    (4554, 178.45770, 53.69476, 244, "Phecda"),
    (4660, 183.85650, 57.03262, 331, "Megrez"),
    (4905, 193.50729, 55.95982, 177, "Alioth"),
    (5054, 200.98142, 54.92536, 227, "Mizar"),
    (5191, 206.88516, 49.31327, 186, "Alkaid"),
]
PAIRS = [("Betelgeuse", "Bellatrix"), ("Alnitak", "Alnilam"), ("Alnilam", "Mintaka"),
         ("Dubhe", "Merak"), ("Merak", "Phecda"), ("Phecda", "Megrez"), ("Megrez", "Dubhe"),
         ("Megrez", "Alioth"), ("Alioth", "Mizar"), ("Mizar", "Alkaid")]
MOMENTS = {"2000": ["D24.12.2000", "T22", "UT1"], "2026": ["D13.12.2026", "T21", "UT1"]}
MAPS = {"zenith": [], "pole": ["P", "R110"], "cylinder": ["E90"]}

failures = []


def check(what, ok):
    if not ok:
        failures.append(what)
        print("FAILED:", what)


def bsc_table(path):
    """A table in the layout of b5_cd.dbf: places in hundredths of a degree."""
    fields = [("HR", "N", 4), ("RA2CD", "N", 5), ("DE2CD", "N", 5), ("V", "N", 4), ("NAME", "C", 10)]
    out = dbase_table(fields, [[str(hr).rjust(4), str(round(ra * 100)).rjust(5), str(round(de * 100)).rjust(5),
                                str(v).rjust(4), name.ljust(10)] for hr, ra, de, v, name in STARS])
    with open(path, "wb") as f:
        f.write(out)


def run_map(work, args):
    env = dict(os.environ, SKY_DATA_DIR=os.path.join(work, "tables"), TZ="UTC")
    done = subprocess.run([STELLKART, "Q", "PL-", "LB" + os.path.join(work, "bsc")] + args, cwd=work, env=env,
                          capture_output=True, text=True)
    check("map %s ends well (%s)" % (" ".join(args), done.stdout[-300:]), done.returncode == 0)
    return done


def block(text, title):
    """The lines of the comment block that starts with "% title", up to the
    title of the next block ("% Words:")."""
    start = text.find("% " + title)
    if start < 0:
        return []
    out = []
    for line in text[start:].split("\n")[1:]:
        line = line.rstrip("\r")
        if re.match(r"% [A-Z][^\[]*:\s*$", line):
            break
        out.append(line)
    return out


def star_images(text):
    images = {}
    for line in block(text, "Fixed stars:"):
        m = re.match(r"\s*(-?\d+)\s+(-?\d+)\s+.*star\s+%\s+\d+\s+(\S+)", line)
        if m:
            images[m.group(3)] = (int(m.group(1)), int(m.group(2)))
    return images


def figure_lines(text):
    lines = []
    for line in block(text, "Constellation figures:"):
        m = re.match(r"(-?\d+) (-?\d+) moveto (-?\d+) (-?\d+) lineto stroke", line)
        if m:
            x1, y1, x2, y2 = map(int, m.groups())
            lines.append(((x1, y1), (x2, y2)))
    return lines


def near(p, q):
    return abs(p[0] - q[0]) <= 1 and abs(p[1] - q[1]) <= 1


def figures_meet_stars(work):
    for moment, when in MOMENTS.items():
        for kind, how in MAPS.items():
            case = "%s map of %s" % (kind, moment)
            run_map(work, when + how + ["CL", "wPmap.eps"])
            text = open(os.path.join(work, "map.eps"), encoding="latin-1").read()
            images = star_images(text)
            lines = figure_lines(text)
            check(case + ": all twelve stars drawn", len(images) == len(STARS))
            for a, b in PAIRS:
                if a not in images or b not in images:
                    continue
                joined = any((near(p, images[a]) and near(q, images[b])) or (near(p, images[b]) and near(q, images[a]))
                             for p, q in lines)
                check("%s: a figure line joins %s and %s within 1 unit" % (case, a, b), joined)


def readers_take_every_layer(work):
    layers = ["CL", "CB", "CN", "MW5"]
    when = MOMENTS["2026"]
    run_map(work, when + layers + ["wPall.eps"])
    done = subprocess.run(["gs", "-q", "-dBATCH", "-dNOPAUSE", "-dSAFER", "-sDEVICE=png16m", "-dEPSCrop", "-r72",
                           "-sOutputFile=all.png", "all.eps"], cwd=work, capture_output=True, text=True)
    check("Ghostscript takes the map (%s)" % done.stdout[-300:], done.returncode == 0 and done.stdout == "")
    text = open(os.path.join(work, "all.eps"), encoding="latin-1").read()
    for title in ["Milky Way outlines:", "Constellation boundaries:", "Constellation figures:", "Constellation names:"]:
        check("PostScript block " + title, any("lineto" in r or "(" in r for r in block(text, title)))
    check("the names are the abbreviations", "(Ori)" in text and "(UMa)" in text)
    run_map(work, when + ["CNL", "wPlatin.eps"])
    check("CNL gives the Latin names", "(Orion)" in open(os.path.join(work, "latin.eps"), encoding="latin-1").read())

    stand_ins = os.path.join(SOURCE, "tests/plot/device/stand_ins")
    subprocess.run(["bash", os.path.join(stand_ins, "make_stars_font.sh"), "."], cwd=work, check=True,
                   capture_output=True)
    shutil.copy(os.path.join(stand_ins, "rotate_m.sty"), work)
    open(os.path.join(work, "gree3tm.sty"), "w").close()
    run_map(work, when + layers + ["wTall.ltx"])
    done = subprocess.run(["pdflatex", "-interaction=nonstopmode", "-halt-on-error", "all.ltx"], cwd=work,
                          capture_output=True, text=True)
    check("pdflatex sets the map (%s)" % done.stdout[-500:], done.returncode == 0)

    run_map(work, when + layers + ["wHall.hpg"])
    if shutil.which("hp2xx"):
        done = subprocess.run(["hp2xx", "-q", "-m", "png", "-f", "all_hpgl.png", "all.hpg"], cwd=work,
                              capture_output=True, text=True)
        check("hp2xx takes the map (%s)" % done.stderr[-300:], done.returncode == 0)
    else:
        print("hp2xx not installed: the HPGL map is not rendered")


def main():
    work = os.environ.get("KEEP_WORK") or tempfile.mkdtemp()
    try:
        os.makedirs(os.path.join(work, "tables"), exist_ok=True)
        os.makedirs(os.path.join(work, "bsc"), exist_ok=True)
        subprocess.run([MAP_TABLES, "constellations", os.path.join(HERE, "data"), os.path.join(work, "tables")],
                       check=True, capture_output=True)
        bsc_table(os.path.join(work, "bsc", "b5_cd.dbf"))
        figures_meet_stars(work)
        readers_take_every_layer(work)
    finally:
        if not os.environ.get("KEEP_WORK"):
            shutil.rmtree(work)
    if failures:
        sys.exit(1)
    print("all checks passed")


main()
