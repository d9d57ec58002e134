#!/usr/bin/python3
"""Writes orbit_reference.txt: heliocentric places of three real comets from
PyEphem (Debian python3-ephem), for the orbit tests to compare with.

The elements are the lines of data/comet_elements.edb (XEphem format): an
elliptic, a hyperbolic and a parabolic orbit. Each body gets one line of its
elements in the orbit routine's terms, read from the .edb fields by this
script (not by PyEphem), then its places at several moments.

PyEphem's heliocentric longitude and latitude refer to the equinox of date
and to the moment light left the body: the elements' equinox is set to the
moment itself (so that no precession enters), and each place is written
with the moment it holds for, t minus the light time PyEphem allowed
(its Earth distance times 0.005775518 days per AU). PyEphem takes Universal
Time: TT - Delta T (its own delta_t) is passed. PyEphem keeps the places in
single precision, about 0.1 arcsecond.

Run with Debian's python: /usr/bin/python3 orbit_reference.py > data/orbit_reference.txt
Lines: "elements key a q e i node peri T" (AU, degrees, T as MJD in TT) and
"place key mjd x y z r" (MJD in TT; ecliptic rectangular coordinates in the
frame of the elements, AU).
"""
import math
import os

import ephem

HERE = os.path.dirname(os.path.abspath(__file__))
ELEMENTS = os.path.join(HERE, "data", "comet_elements.edb")
LIGHT_DAYS_PER_AU = 5.775518e-3
GAUSS_DEGREES = 0.9856076686  # mean motion at 1 AU, degrees per day
PYEPHEM_EPOCH = 2415020.0     # JD of PyEphem's date 0

# Short keys and the moments, in days from perihelion: near and far.
BODIES = {
    "C/1995 O1 (Hale-Bopp)": ("HaleBopp", [-420, -150, -30, -1, 0.5, 60, 300]),
    "C/2006 W3 (Christensen)": ("Christensen", [-4500, -400, -20, 10, 200, 2000]),
    "C/2011 L2 (McNaught)": ("McNaught", [-1000, -100, 0.25, 5, 365, 3000]),
}


def gregorian_mjd(year, month, day):
    """MJD of a Gregorian date with a fractional day."""
    if month <= 2:
        year, month = year - 1, month + 12
    century = year // 100
    leap = 2 - century + century // 4
    jd = math.floor(365.25 * (year + 4716)) + math.floor(30.6001 * (month + 1)) + day + leap - 1524.5
    return jd - 2400000.5


def edb_date(text):
    month, day, year = text.split("/")
    return gregorian_mjd(int(year), int(month), float(day))


def our_elements(fields):
    """(a, q, e, i, node, peri, T) from the fields of an .edb line."""
    kind = fields[1]
    if kind == "e":
        i, node, peri, a, _n, e, m = (float(x) for x in fields[2:9])
        perihelion = edb_date(fields[9]) - m / (GAUSS_DEGREES / a ** 1.5)
        return a, 0.0, e, i, node, peri, perihelion
    if kind == "h":
        perihelion = edb_date(fields[2])
        i, node, peri, e, q = (float(x) for x in fields[3:8])
        return 0.0, q, e, i, node, peri, perihelion
    perihelion = edb_date(fields[2])
    i, peri, q, node = (float(x) for x in fields[3:7])
    return 0.0, q, 1.0, i, node, peri, perihelion


def pyephem_place(line, mjd_tt):
    body = ephem.readdb(line)
    tt = mjd_tt + 2400000.5 - PYEPHEM_EPOCH
    ut = tt
    for _ in range(3):
        ut = tt - ephem.delta_t(ephem.Date(ut)) / 86400.0
    body._epoch = ephem.Date(ut)
    body.compute(ephem.Date(ut), epoch=ephem.Date(ut))
    lon, lat, r = body.hlon, body.hlat, body.sun_distance
    held = mjd_tt - body.earth_distance * LIGHT_DAYS_PER_AU
    return held, (r * math.cos(lat) * math.cos(lon), r * math.cos(lat) * math.sin(lon),
                  r * math.sin(lat), r)


print("# Heliocentric places of three comets by PyEphem %s, written by" % ephem.__version__)
print("# tests/astro/orbit_reference.py from data/comet_elements.edb.")
print("# elements key a q e i node peri T   (AU, degrees, MJD TT)")
print("# place key mjd x y z r              (MJD TT, AU; frame of the elements)")
with open(ELEMENTS, encoding="ascii") as f:
    lines = [line.rstrip("\n") for line in f if line.strip() and not line.startswith("#")]
for line in lines:
    fields = line.split(",")
    key, days = BODIES[fields[0]]
    a, q, e, i, node, peri, perihelion = our_elements(fields)
    print(f"elements {key} {a:.7f} {q:.7f} {e:.8f} {i:.4f} {node:.4f} {peri:.4f} {perihelion:.6f}")
    for d in days:
        held, (x, y, z, r) = pyephem_place(line, perihelion + d)
        print(f"place {key} {held:.8f} {x:.9f} {y:.9f} {z:.9f} {r:.9f}")
