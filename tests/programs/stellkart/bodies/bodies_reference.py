#!/usr/bin/python3
"""Writes bodies_reference.txt: independent figures for the Sun, planets and
Moon of the star map, computed with PyEphem.

Three tables, each row one case:

  moon  <name> <jd_ut> <longitude> <latitude> <height> <azimuth>
        The topocentric Moon (geometric: no refraction, pressure 0) at a
        place; longitude east and latitude north in degrees; height in
        degrees; azimuth astronomical (from south through west), degrees.
  phase <name> <jd_ut> <fraction>
        The Moon's illuminated fraction (ephem moon_phase, geocentric).
  image <case> <label> <x> <y> <items...>
        Where the image of a body lies on a zenith map without refraction
        (NR; default equidistant plane, R 95: 40 device units a degree
        around the centre (5120, 3840), south down, west right), y given as
        PostScript counts it (upward from the bottom of the 7680-unit
        picture). The place is PyEphem's astrometric place for the equinox
        of date, turned to the horizon with the local mean sidereal time.
        Only bodies higher than 3 degrees are listed.

Run with Debian's python (PyEphem): /usr/bin/python3 bodies_reference.py > bodies_reference.txt
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from sky_turn import horizontal  # noqa: E402

import ephem

MJD_DUBLIN = 2415020.0  # ephem's day 0 as a Julian Date


def jd_of(date):
    return float(date) + MJD_DUBLIN


def lmst_degrees(jd_ut, longitude):
    """Local mean sidereal time (IAU 1982 GMST), degrees."""
    t = (jd_ut - 2451545.0) / 36525
    gmst = 280.46061837 + 360.98564736629 * (jd_ut - 2451545.0) + t * t * (0.000387933 - t / 38710000)
    return (gmst + longitude) % 360




def observer(date, longitude, latitude):
    o = ephem.Observer()
    o.lon = str(longitude)
    o.lat = str(latitude)
    o.elevation = 0
    o.pressure = 0
    o.date = date
    o.epoch = date
    return o


def moon_row(name, date, longitude, latitude):
    moon = ephem.Moon(observer(date, longitude, latitude))
    height = math.degrees(moon.alt)
    azimuth = (math.degrees(moon.az) - 180) % 360
    print(f"moon {name} {jd_of(ephem.Date(date)):.6f} {longitude} {latitude} {height:.4f} {azimuth:.4f}")


def phase_row(name, date):
    moon = ephem.Moon(ephem.Date(date))
    print(f"phase {name} {jd_of(ephem.Date(date)):.6f} {moon.moon_phase:.5f}")


BODIES = [("S", ephem.Sun), ("Me", ephem.Mercury), ("Ve", ephem.Venus), ("Ma", ephem.Mars),
          ("Ju", ephem.Jupiter), ("Sa", ephem.Saturn), ("Ur", ephem.Uranus)]


def image_rows(case, date_ut, zone, longitude, latitude, items):
    date = ephem.Date(date_ut)
    jd = jd_of(date)
    lst = lmst_degrees(jd, longitude)
    for label, body_class in BODIES:
        body = body_class()
        body.compute(date, epoch=date)  # astrometric place, equinox of date
        alt, az = horizontal(math.degrees(body.a_ra), math.degrees(body.a_dec), lst, latitude)
        if alt < 3:
            continue
        r = (90 - alt) * 40
        x = 5120 + r * math.sin(math.radians(az))
        y = 3840 + r * math.cos(math.radians(az))
        print(f"image {case} {label} {x:.1f} {7680 - y:.1f} {' '.join(items)}")


print("# moon name jd_ut longitude latitude height azimuth")
moon_row("velmora_evening", "2024/8/15 19:00", 16.6, 49.2)
moon_row("velmora_low", "2024/8/15 22:30", 16.6, 49.2)
moon_row("quito_noon", "2023/3/28 17:00", -78.5, -0.2)
moon_row("tromso_winter", "2025/1/10 12:00", 18.95, 69.65)
moon_row("sydney_night", "2022/11/5 11:00", 151.2, -33.9)
print("# phase name jd_ut fraction")
phase_row("new_2000", "2000/12/25 17:22")
phase_row("crescent", "2024/8/8 12:00")
phase_row("first_quarter", "2024/8/12 15:19")
phase_row("gibbous", "2024/8/15 19:00")
phase_row("full", "2024/8/19 18:26")
phase_row("waning", "2024/8/23 12:00")
phase_row("last_quarter", "2024/8/26 09:26")
phase_row("old", "2024/8/31 00:00")
print("# image case label x y items")
image_rows("day", "2024/8/15 10:00", 2, 16.6, 49.2, ["D15.8.2024", "T12", "UT2", "NR"])
image_rows("morning", "2024/8/15 02:00", 2, 16.6, 49.2, ["D15.8.2024", "T4", "UT2", "NR"])
image_rows("evening", "2023/3/1 18:00", 1, 16.6, 49.2, ["D1.3.2023", "T19", "UT1", "NR"])
image_rows("south", "2022/6/20 18:00", -4, -70.4, -24.6,
           ["D20.6.2022", "T14", "UT-4", "L-70.4", "F-24.6", "NR"])
