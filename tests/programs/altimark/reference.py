#!/usr/bin/python3
"""Writes the reference table the Altimark cross-check reads.

For a set of moments (JD, UT) and places, the Sun's azimuth (from south
through west) and geometric height of its centre from PyEphem (Debian
python3-ephem) with the pressure set to 0 (no refraction). PyEphem's places
are apparent (nutation, aberration, parallax), which differ from Altimark's
mean geometric Sun by a few arcseconds.

Run: /usr/bin/python3 reference.py > reference.txt
"""
import math

import ephem

# JD (UT), east longitude, latitude (degrees).
CASES = [
    (2451545.0, 0.0, 0.0),
    (2451545.25, 16.6, 49.2),
    (2451623.8, -75.0, 40.0),
    (2451716.6, 151.2, -33.9),
    (2455000.123, 30.0, 60.0),
    (2458849.9, -120.0, 35.0),
    (2460000.5, 10.0, 78.0),
    (2462000.3, 100.0, -10.0),
    (2433282.7, 2.35, 48.85),
    (2469807.5, -60.0, -60.0),
    (2415020.45, 139.7, 35.7),
    (2488070.1, 0.0, 89.0),
]


def main():
    print("# jd_ut longitude latitude azimuth_from_south height")
    for jd, lon, lat in CASES:
        obs = ephem.Observer()
        obs.lon = math.radians(lon)
        obs.lat = math.radians(lat)
        obs.elevation = 0
        obs.pressure = 0
        obs.date = ephem.Date(jd - 2415020.0)
        sun = ephem.Sun(obs)
        az_south = (math.degrees(sun.az) - 180.0) % 360.0
        print(f"{jd:.6f} {lon:.4f} {lat:.4f} {az_south:.4f} {math.degrees(sun.alt):.4f}")


if __name__ == "__main__":
    main()
