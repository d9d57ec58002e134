#!/usr/bin/python3
"""Writes precession_reference.txt: J2000 places of a few stars brought to
other equinoxes by ERFA's IAU 1976 precession matrix (eraPmat76, as shipped
with astropy) and, for comparison, by astropy's FK5 frame (which precesses
with a newer model and may differ by a fraction of an arcsecond).

Run with Debian's python: /usr/bin/python3 precession_reference.py > data/precession_reference.txt
Columns: name, RA2000, Dec2000, epoch, RA and Dec by ERFA (IAU 1976), RA and
Dec by astropy FK5; degrees.
"""
import numpy as np
import erfa
import astropy.units as u
from astropy.coordinates import SkyCoord, FK5
from astropy.time import Time

STARS = [
    ("Sirius", 101.287155, -16.716116),
    ("Polaris", 37.954561, 89.264109),
    ("Vega", 279.234735, 38.783689),
    ("Betelgeuse", 88.792939, 7.407064),
    ("Canopus", 95.987958, -52.695661),
    ("SigmaOct", 317.195164, -88.956499),
    ("Origin", 0.0, 0.0),
]
EPOCHS = [1900.0, 2100.0, 1950.0, 2050.0]


def erfa_place(ra, dec, epoch):
    jd = 2451545.0 + (epoch - 2000.0) * 365.25
    p = erfa.pmat76(jd, 0.0)
    v = erfa.s2c(np.radians(ra), np.radians(dec))
    w = p @ v
    a, d = erfa.c2s(w)
    return np.degrees(erfa.anp(a)), np.degrees(d)


def fk5_place(ra, dec, epoch):
    c = SkyCoord(ra=ra * u.deg, dec=dec * u.deg, frame=FK5(equinox=Time("J2000")))
    t = c.transform_to(FK5(equinox=Time(epoch, format="jyear")))
    return t.ra.deg, t.dec.deg


print("# name ra2000 dec2000 epoch ra_iau1976 dec_iau1976 ra_fk5 dec_fk5")
for name, ra, dec in STARS:
    for epoch in EPOCHS:
        ea, ed = erfa_place(ra, dec, epoch)
        fa, fd = fk5_place(ra, dec, epoch)
        print(f"{name} {ra:.6f} {dec:.6f} {epoch:.1f} {ea:.9f} {ed:.9f} {fa:.9f} {fd:.9f}")
