#!/usr/bin/python3
"""Writes fixture/b5_cd.dbf: a small star table in the layout of the Bright
Star Catalogue table the star map reads (docs/bsc_tables.md), whose stars
show the cases of the star pass on a 5-degree field around right
ascension 90, declination 20 (the map pole of "DE20 TS6 R5"):

 1  a single bright star at the centre
 2  3  two equal stars 0.01 degree apart (merged, 75 cmag brighter)
 4  a variable of 60 cmag amplitude (drawn twice)
 5  a variable of 40 cmag amplitude (drawn once, at the mean)
 6  a star of exactly M800 (never drawn)
 7  a damaged record: letters in the right ascension (skipped)
 8  a star far outside the field
 9  a star carrying "D" in field A (marked by S:D)
10 11  stars of 3.00 and 4.00 mag 0.03 degree apart (flux-weighted compound)
12  a record without V (skipped)

Only Python's standard library: run /usr/bin/python3 make_fixture.py.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))
from dbase_fixture import dbase_table  # noqa: E402

FIELDS = [("HR", "N", 4), ("RA2CD", "N", 5), ("DE2CD", "N", 5), ("V", "N", 4), ("NAME", "C", 10),
          ("VMX", "N", 4), ("VMIN", "N", 4), ("PARMS", "N", 4), ("A", "C", 1)]

STARS = [
    (1, "9000", "2000", "100", "  1Alp Tst", "", "", "40", ""),
    (2, "9100", "2100", "500", "  2Bet Tst", "", "", "", ""),
    (3, "9100", "2101", "500", "  3Gam Tst", "", "", "", ""),
    (4, "8900", "2100", "500", "  4Del Tst", "500", "560", "", ""),
    (5, "8900", "1900", "500", "  5Eps Tst", "500", "540", "", ""),
    (6, "9100", "1900", "800", "  6Zet Tst", "", "", "", ""),
    (7, "ab12x", "2000", "300", "  7Eta Tst", "", "", "", ""),
    (8, "2000", "2000", "100", "  8The Tst", "", "", "", ""),
    (9, "9050", "1950", "450", "  9Iot Tst", "", "", "", "D"),
    (10, "9200", "2000", "300", " 10Kap Tst", "", "", "", ""),
    (11, "9200", "2003", "400", " 11Lam Tst", "", "", "", ""),
    (12, "9150", "2050", "", " 12Mu  Tst", "", "", "", ""),
]


def field_text(value, kind, width):
    value = str(value)
    return value.rjust(width) if kind == "N" else value.ljust(width)


def main():
    out = dbase_table(FIELDS, [[field_text(v, k, w) for v, (_, k, w) in zip(star, FIELDS)] for star in STARS])
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "fixture", "b5_cd.dbf"), "wb") as f:
        f.write(out)


main()
