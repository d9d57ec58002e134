#!/usr/bin/python3
"""The constellation boundaries against astropy's own boundary table
(astropy.coordinates.get_constellation, the 1875 boundaries of Roman 1987):
for each boundary segment of conbound.dbf that separates two constellations,
the points a little off the middle of the segment, as the star map draws it
(straight in right ascension and declination, the short way round), on
either side, lie in the two constellations the record names.

The table is built from the trimmed data of data/ into a scratch folder and,
when the suite's data directory holds the full table, that one is checked
too. Read with dbfread, not with the star map's reader. Exits 77 (skipped)
without astropy or dbfread (Debian: python3-astropy, python3-dbfread).

  boundaries_reference.py MAP_TABLES SOURCE_DIR"""
import math
import os
import shutil
import subprocess
import sys
import tempfile

try:
    import astropy.units as u
    from astropy.coordinates import SkyCoord, get_constellation
    from dbfread import DBF
except ImportError as missing:
    print("skipped:", missing)
    sys.exit(77)

MAP_TABLES, SOURCE = sys.argv[1:3]
DATA = os.path.join(SOURCE, "tests/programs/stellkart/constellations/data")
# Off the boundary by this much (degrees): beyond the table's rounding and
# the bend of a long 1875 parallel between its corners.
OFFSET = 0.15
# Within this many degrees of a pole the source's own corners of the
# Cepheus/Ursa Minor boundary (the 1875 parallel of +88 seen from the
# J2000 pole) are joined by chords up to 0.3 degree off the boundary: the
# map draws them as the source gives them, and they are not checked.
POLE_CAP = 2.5


def sides(record):
    """The two points off the middle of the segment, degrees."""
    ra1, de1, ra2, de2 = (float(record[k]) for k in ("RA_A", "DE_A", "RA_B", "DE_B"))
    ra2 = ra1 + math.remainder(ra2 - ra1, 360.0)
    ra, de = (ra1 + ra2) / 2, (de1 + de2) / 2
    # Along the segment on the sky, then a quarter turn.
    east, north = (ra2 - ra1) * math.cos(math.radians(de)), de2 - de1
    length = math.hypot(east, north)
    east, north = -north / length, east / length
    return [((ra + s * OFFSET * east / math.cos(math.radians(de))) % 360, de + s * OFFSET * north)
            for s in (1, -1)]


def check_table(path):
    records = [r for r in DBF(path) if r["CON1"] and r["CON2"] and
               90 - abs(float(r["DE_A"]) + float(r["DE_B"])) / 2 > POLE_CAP]
    points = [p for r in records for p in sides(r)]
    found = get_constellation(SkyCoord([p[0] for p in points] * u.deg, [p[1] for p in points] * u.deg,
                                       frame="icrs"), short_name=True)
    wrong = []
    for k, r in enumerate(records):
        if {found[2 * k], found[2 * k + 1]} != {r["CON1"], r["CON2"]}:
            wrong.append("%s/%s at %s %s: astropy %s/%s" % (r["CON1"], r["CON2"], r["RA_A"], r["DE_A"],
                                                           found[2 * k], found[2 * k + 1]))
    print("%s: %d segments between two constellations, %d disagree" % (path, len(records), len(wrong)))
    for w in wrong:
        print("  " + w)
    return not wrong and records


def main():
    work = tempfile.mkdtemp()
    try:
        subprocess.run([MAP_TABLES, "constellations", DATA, work], check=True, capture_output=True)
        ok = check_table(os.path.join(work, "conbound.dbf"))
    finally:
        shutil.rmtree(work)
    data_dir = os.environ.get("SKY_DATA_DIR") or os.path.join(
        os.environ.get("XDG_DATA_HOME") or os.path.expanduser("~/.local/share"), "skysuite")
    installed = os.path.join(data_dir, "conbound.dbf")
    if os.path.exists(installed):
        ok = check_table(installed) and ok
    sys.exit(0 if ok else 1)


main()
