#!/usr/bin/python3
"""Writes pointsky_reference.txt: geometric (unrefracted) heights and
astronomical azimuths of a few bright stars for fixed moments and places,
computed by astropy (AltAz with pressure 0) and by PyEphem (pressure 0).

Both apply nutation and aberration, which Pointsky (mean places of date by
IAU 1976 precession, mean sidereal time) leaves out; the two differ by a few
thousandths of a degree.

Run with Debian's python: /usr/bin/python3 pointsky_reference.py > pointsky_reference.txt
Columns: case, star, RA2000, Dec2000 (degrees), UTC moment, longitude,
latitude, height and azimuth by astropy, height and azimuth by PyEphem.
Azimuths are counted from the south through west (0 south, 90 west).
"""
import math
import warnings

import ephem
import astropy.units as u
from astropy.coordinates import AltAz, EarthLocation, SkyCoord, FK5
from astropy.time import Time
from astropy.utils import iers

iers.conf.auto_download = False
iers.conf.iers_degraded_accuracy = "ignore"
warnings.simplefilter("ignore")

# J2000 places of the Bright Star Catalogue (hours, minutes, seconds; degrees, minutes, seconds).
STARS = {
    "Sirius": ((6, 45, 8.9), (-1, 16, 42, 58)),
    "Betelgeuse": ((5, 55, 10.3), (1, 7, 24, 25)),
    "Polaris": ((2, 31, 48.7), (1, 89, 15, 51)),
    "Vega": ((18, 36, 56.3), (1, 38, 47, 1)),
    "Schedar": ((0, 40, 30.5), (1, 56, 32, 14)),
}
# (case, UTC, east longitude, latitude)
MOMENTS = [
    ("velmora", "2026-12-13 19:00:00", 16.6, 49.2),
    ("south", "2000-06-21 03:30:00", -70.4, -24.6),
]


def degrees(ra, de):
    h, m, s = ra
    sign, d, dm, ds = de
    return (h + m / 60 + s / 3600) * 15, sign * (d + dm / 60 + ds / 3600)


print("# case star ra2000 dec2000 utc lon lat h_astropy az_astropy h_ephem az_ephem")
for case, utc, lon, lat in MOMENTS:
    loc = EarthLocation(lon=lon * u.deg, lat=lat * u.deg, height=0 * u.m)
    t = Time(utc, scale="utc")
    obs = ephem.Observer()
    obs.lon, obs.lat, obs.elevation = str(lon), str(lat), 0
    obs.date = utc.replace("-", "/")
    obs.pressure = 0
    obs.epoch = ephem.J2000
    for name, (ra, de) in STARS.items():
        a, d = degrees(ra, de)
        altaz = SkyCoord(ra=a * u.deg, dec=d * u.deg, frame=FK5(equinox="J2000")).transform_to(
            AltAz(obstime=t, location=loc, pressure=0 * u.hPa))
        az_astropy = (altaz.az.deg + 180) % 360
        star = ephem.FixedBody()
        star._ra, star._dec, star._epoch = math.radians(a), math.radians(d), ephem.J2000
        star.compute(obs)
        az_ephem = (math.degrees(star.az) + 180) % 360
        print(f"{case} {name} {a:.6f} {d:.6f} {utc.replace(' ', 'T')} {lon} {lat} "
              f"{altaz.alt.deg:.5f} {az_astropy:.5f} {math.degrees(star.alt):.5f} {az_ephem:.5f}")
