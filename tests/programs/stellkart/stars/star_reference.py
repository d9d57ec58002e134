#!/usr/bin/python3
"""Writes star_reference.txt: the places of bright stars of the Bright Star
Catalogue table (b5_cd.dbf, as built at set-up) on two maps of the star
map, computed with astropy and ERFA, for the star-pass test to project with
the closed formulas of the maps:

- "zenith": the default zenith map (equidistant plane, 40 device units a
  degree) at Velmora (16.6 E, 49.2 N), 13 December 2026 20:00 UT (T21 UT1), NR: the
  columns are the geometric height and the astronomical azimuth (from
  south through west) in degrees;
- "pole": the north pole map (P) of 21 March 2024 20:00 UT: the columns
  are the right ascension and declination of date in degrees.

The table's J2000 places (hundredths of a degree) are precessed to the
mean equinox of the date with astropy's FK5 frame (IAU 1976 precession,
no nutation or aberration: the map draws mean places) and turned to the
horizon with the local mean sidereal time (astropy). The stars are the
brightest non-variable ones (V < 3.5) with no other table star within half
a degree (so that none is merged with a neighbour), above 5 degrees on the
zenith map and north of declination 10 on the pole map.

Run with Debian's python: /usr/bin/python3 star_reference.py [b5_cd.dbf] > star_reference.txt
"""
import math
import os
import sys
import warnings

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from sky_turn import horizontal  # noqa: E402

import astropy.units as u
from astropy.coordinates import FK5, SkyCoord
from astropy.time import Time
from astropy.utils import iers
from dbfread import DBF

iers.conf.auto_download = False
iers.conf.iers_degraded_accuracy = "ignore"
warnings.simplefilter("ignore")

table = sys.argv[1] if len(sys.argv) > 1 else os.path.expanduser("~/.local/share/skysuite/b5_cd.dbf")
stars = [r for r in DBF(table) if r["RA2CD"] is not None and r["DE2CD"] is not None and r["V"] is not None]


def separated(star):
    ra, de = math.radians(star["RA2CD"] / 100), math.radians(star["DE2CD"] / 100)
    for other in stars:
        if other is star:
            continue
        ra2, de2 = math.radians(other["RA2CD"] / 100), math.radians(other["DE2CD"] / 100)
        c = math.sin(de) * math.sin(de2) + math.cos(de) * math.cos(de2) * math.cos(ra - ra2)
        if c > math.cos(math.radians(0.5)):
            return False
    return True


bright = [s for s in stars if s["V"] < 350 and s["VMX"] is None and separated(s)]


def of_date(star, moment):
    c = SkyCoord(ra=star["RA2CD"] / 100 * u.deg, dec=star["DE2CD"] / 100 * u.deg, frame=FK5(equinox="J2000"))
    d = c.transform_to(FK5(equinox=moment))
    return d.ra.deg, d.dec.deg




print("# case record a b  (zenith: height azimuth; pole: right ascension, declination of date)")
moment = Time("2026-12-13T20:00:00", scale="utc")
lst = moment.sidereal_time("mean", longitude=16.6 * u.deg).deg
rows = []
for s in bright:
    ra, dec = of_date(s, moment)
    alt, az = horizontal(ra, dec, lst, 49.2)
    if alt > 5:
        rows.append((s["V"], s["HR"], alt, az))
for _, hr, alt, az in sorted(rows)[:30]:
    print(f"zenith {hr} {alt:.5f} {az:.5f}")
moment = Time("2024-03-21T20:00:00", scale="utc")
rows = []
for s in bright:
    ra, dec = of_date(s, moment)
    if dec > 10:
        rows.append((s["V"], s["HR"], ra, dec))
for _, hr, ra, dec in sorted(rows)[:30]:
    print(f"pole {hr} {ra:.5f} {dec:.5f}")
