#!/usr/bin/python3
"""Writes the reference table the Signwend cross-check reads.

For each listed year and each multiple of 30 degrees, the moment (UT) at
which the Sun's geometric geocentric longitude, referred to the mean
ecliptic and equinox of date (no nutation, no aberration: what Signwend
reports), reaches that multiple. Computed with ERFA (pyerfa, Debian
python3-erfa): the Earth's heliocentric place from eraEpv00, turned into the
ecliptic of date by eraEcm06 (IAU 2006 precession). TT - UT from the IERS
values of those years.

For the equinoxes and solstices it also gives the published (apparent)
moments from PyEphem (Debian python3-ephem, ephem.next_equinox and
next_solstice), which include nutation and aberration and so lie 1 to 16
minutes later than the mean moments.

Before the calendar reform of 1582 (Julian calendar, ingresses before the
17th of the month) only the published equinoxes and solstices of PyEphem
are given, in the file reference_early.txt.

Run: /usr/bin/python3 reference.py
"""
import math

import ephem
import erfa
import numpy as np

YEARS = [1990, 2000, 2001, 2010, 2015, 2020, 2024, 2025, 2030]
# TT - UT in seconds at the middle of the year (IERS; 2030 extrapolated).
DELTA_T = {1990: 56.9, 2000: 63.9, 2001: 64.1, 2010: 66.2, 2015: 67.8,
           2020: 69.4, 2024: 69.2, 2025: 69.1, 2030: 70.0}


def mean_longitude(jd_tt):
    """Geometric geocentric longitude of the Sun, mean ecliptic of date, deg."""
    pvh, _pvb = erfa.epv00(jd_tt, 0.0)
    sun = -np.array(pvh[0])  # the Sun seen from the Earth (AU, ICRS axes)
    ecl = erfa.ecm06(jd_tt, 0.0) @ sun
    return math.degrees(math.atan2(ecl[1], ecl[0])) % 360.0


def crossing(target, jd_guess):
    jd = jd_guess
    for _ in range(50):
        diff = (mean_longitude(jd) - target + 180.0) % 360.0 - 180.0
        rate = (mean_longitude(jd + 0.01) - mean_longitude(jd - 0.01)) / 0.02
        step = diff / rate
        jd -= step
        if abs(step) < 1e-8:
            break
    return jd


EARLY_YEARS = [1000, 1200, 1400, 1500]


def early(out):
    print("# year sign(0, 3, 6, 9) jd_ut_apparent (PyEphem, Julian calendar)", file=out)
    for year in EARLY_YEARS:
        moment = ephem.Date(f"{year}/1/1")
        for k in range(4):
            find = ephem.next_equinox if k % 2 == 0 else ephem.next_solstice
            moment = find(moment)
            print(f"{year} {3 * k} {moment + 2415020.0:.6f}", file=out)


def main():
    with open("reference_early.txt", "w") as out:
        early(out)
    with open("reference.txt", "w") as out:
        modern(out)


def modern(out):
    print("# year sign(0..11) jd_ut_mean jd_ut_apparent(0 when not given)", file=out)
    for year in YEARS:
        dt = DELTA_T[year] / 86400.0
        start = erfa.cal2jd(year, 1, 1)
        jd0 = start[0] + start[1]
        lon0 = mean_longitude(jd0)
        for k in range(12):
            # Signs in the order the year meets them, from Capricorn on.
            target = (math.floor(lon0 / 30.0) + 1 + k) * 30.0 % 360.0
            ahead = (target - lon0) % 360.0
            jd_tt = crossing(target, jd0 + ahead / 0.9856)
            apparent = 0.0
            if int(round(target)) % 90 == 0:
                after = ephem.Date(jd_tt - 2415020.0 - 2.0)  # Dublin JD
                if target in (0.0, 180.0):
                    apparent = ephem.next_equinox(after) + 2415020.0
                else:
                    apparent = ephem.next_solstice(after) + 2415020.0
            print(f"{year} {int(target) // 30} {jd_tt - dt:.6f} {apparent:.6f}", file=out)


if __name__ == "__main__":
    main()
