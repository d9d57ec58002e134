#!/usr/bin/python3
"""Writes map_reference.txt: where the cross at an ecliptic pole lies
on zenith maps of the star map (default equidistant plane, R 95: 40 device
units a degree around the centre (5120, 3840), south down, west right), for
moments given directly and for twilight moments, computed with astropy and
ERFA.

The map takes the north pole at right ascension 270 degrees and
declination 90 - obliquity of the date (the south one at 90 degrees and
obliquity - 90) (IAU 1980 mean obliquity, erfa.obl80), turned to
the horizon with the local mean sidereal time of the moment, without
refraction or precession. Twilight moments are those at which the Sun's
centre (geometric, no refraction) is the given depth below the horizon,
found here by bisection on astropy's Sun.

Run with Debian's python: /usr/bin/python3 map_reference.py > map_reference.txt
Columns: case, tolerance in device units, x, y (PostScript: y upward from
the bottom of the 7680-unit picture), then the command-line items.
"""
import math
import warnings

import astropy.units as u
import erfa
from astropy.coordinates import AltAz, EarthLocation, get_sun
from astropy.time import Time
from astropy.utils import iers

# No network: beyond the installed tables UT1 - UTC counts as 0 (the star
# map knows no UT1 either).
iers.conf.auto_download = False
iers.conf.iers_degraded_accuracy = "ignore"
warnings.simplefilter("ignore")


def pole_point(moment, longitude, latitude):
    lst = moment.sidereal_time("mean", longitude=longitude * u.deg).deg
    eps = math.degrees(erfa.obl80(moment.tt.jd1, moment.tt.jd2))
    # The north pole of the ecliptic, or the south one for southern places
    # (the north one is below their horizon).
    ra, dec = (270.0, 90.0 - eps) if latitude >= 0 else (90.0, eps - 90.0)
    h = math.radians(lst - ra)
    d = math.radians(dec)
    phi = math.radians(latitude)
    alt = math.degrees(math.asin(math.sin(phi) * math.sin(d) + math.cos(phi) * math.cos(d) * math.cos(h)))
    az = math.degrees(math.atan2(math.sin(h), math.cos(h) * math.sin(phi) - math.tan(d) * math.cos(phi)))
    r = (90.0 - alt) * 40.0
    x = 5120.0 + r * math.sin(math.radians(az))
    y = 3840.0 + r * math.cos(math.radians(az))
    return x, 7680.0 - y


def sun_height(moment, place):
    frame = AltAz(obstime=moment, location=place, pressure=0 * u.hPa)
    return get_sun(moment).transform_to(frame).alt.deg


def twilight(day, zone, longitude, latitude, depth, evening):
    """The moment of the given Sun height on the evening (or morning) of a
    civil day at the place."""
    place = EarthLocation(lon=longitude * u.deg, lat=latitude * u.deg)
    noon = Time(day + " 12:00:00") - zone * u.hour - longitude / 15 * u.hour
    lo, hi = (noon, noon + 12 * u.hour) if evening else (noon - 12 * u.hour, noon)
    for _ in range(40):
        mid = lo + (hi - lo) / 2
        above = sun_height(mid, place) > -depth
        if above == evening:
            lo = mid
        else:
            hi = mid
    return lo + (hi - lo) / 2


def case(name, tolerance, moment, longitude, latitude, items):
    x, y = pole_point(moment, longitude, latitude)
    print(f"{name} {tolerance} {x:.1f} {y:.1f} {' '.join(items)}")


print("# case tolerance x y items")
# The golden zenith map: 24 December 2000, 22 h zone time (UT + 1), Velmora.
case("zenith", 2, Time("2000-12-24 21:00:00"), 16.6, 49.2, ["D24.12.2000", "T22", "UT1"])
case("zenith_south", 2, Time("2024-08-15 03:30:00"), -70.4, -24.6,
     ["D14.8.2024", "T23:30", "UT-4", "L-70.4", "F-24.6"])
# Twilight moments: the map moment is the Sun's depth on that day.
case("evening_12", 2, twilight("2000-12-24", 1, 16.6, 49.2, 12, True), 16.6, 49.2, ["D24.12.2000", "UT1", "TE"])
case("morning_18", 2, twilight("2024-03-21", 1, 16.6, 49.2, 18, False), 16.6, 49.2, ["D21.3.2024", "UT1", "TM18"])
case("both_6", 2, twilight("2024-08-15", -4, -70.4, -24.6, 6, True), -70.4, -24.6,
     ["D15.8.2024", "UT-4", "L-70.4", "F-24.6", "TB6"])
