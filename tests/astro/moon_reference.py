#!/usr/bin/python3
"""Writes moon_reference.txt: geocentric places of the Moon from two
independent ephemerides, for the lunar series tests to compare with.

- PyEphem (Debian python3-ephem): S. L. Moshier's analytical lunar theory,
  fitted to JPL DE404 within 0.5 arcsecond; geometric places on the mean
  ecliptic and equinox of date (its Moon's hlon, hlat and earth_distance).
  PyEphem takes Universal Time: TT - Delta T (its own delta_t) is passed.
- ERFA's moon98 (as shipped with astropy): Meeus' truncation of ELP2000-82,
  a few arcseconds, geocentric in the GCRS, turned to the mean ecliptic and
  equinox of date by eraEcm06. It checks the first column's time scale and
  frame.

Run with Debian's python: /usr/bin/python3 moon_reference.py > data/moon_reference.txt
Columns: JD (TT); longitude, latitude (degrees) and distance (Earth radii of
6378.14 km) by PyEphem; longitude, latitude and distance by ERFA moon98.
"""
import math

import ephem
import erfa

AU_KM = 149597870.7
EARTH_RADIUS_KM = 6378.14
PYEPHEM_EPOCH = 2415020.0  # JD of PyEphem's date 0 (1899 December 31, 12h)

# 200 dates from 1800 January 1 to 2100 December 31, spread by the golden
# ratio so that they fall at every phase of the Moon's arguments (an even
# step would keep near one phase of some argument), and J2000.0 itself.
FIRST, LAST, COUNT = 2378496.5, 2488433.5, 200
GOLDEN = (math.sqrt(5) - 1) / 2
DATES = sorted(round(FIRST + (k * GOLDEN % 1.0) * (LAST - FIRST), 5) for k in range(COUNT))
DATES.append(2451545.0)


def pyephem_place(jd_tt):
    tt = jd_tt - PYEPHEM_EPOCH
    ut = tt
    for _ in range(3):
        ut = tt - ephem.delta_t(ephem.Date(ut)) / 86400.0
    moon = ephem.Moon(ephem.Date(ut))
    return (math.degrees(moon.hlon) % 360.0, math.degrees(moon.hlat),
            moon.earth_distance * AU_KM / EARTH_RADIUS_KM)


def erfa_place(jd_tt):
    position = erfa.moon98(jd_tt, 0.0)[0]
    ecliptic = erfa.ecm06(jd_tt, 0.0) @ position
    lon, lat = erfa.c2s(ecliptic)
    return (math.degrees(erfa.anp(lon)), math.degrees(lat),
            math.sqrt(sum(x * x for x in ecliptic)) * AU_KM / EARTH_RADIUS_KM)


print("# Geocentric places of the Moon, mean ecliptic and equinox of date, geometric;")
print("# written by tests/astro/moon_reference.py (PyEphem %s, ERFA moon98)." % ephem.__version__)
print("# jd_tt pyephem_lon pyephem_lat pyephem_dist erfa_lon erfa_lat erfa_dist")
for jd in DATES:
    p = pyephem_place(jd)
    e = erfa_place(jd)
    print(f"{jd:.5f} {p[0]:12.7f} {p[1]:10.7f} {p[2]:10.6f} {e[0]:12.7f} {e[1]:10.7f} {e[2]:10.6f}")
