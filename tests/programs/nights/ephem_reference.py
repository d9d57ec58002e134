#!/usr/bin/python3
"""Reference moments for the nights cross-check, from PyEphem (Debian's
python3-ephem): the Sun's centre at a given geometric height (no refraction)
in the morning and evening of a date, seen from a place.

Run with Debian's Python:  /usr/bin/python3 ephem_reference.py > ephem_reference.txt

Each line: latitude longitude zone year month day height morning evening,
the moments in hours of zone time of that date (zone = longitude / 15
rounded, as given to nights with UT), or "never" when the Sun does not reach
the height that day. The morning is the last rising through the height
before local mean noon, the evening the first setting after it.
"""
import math

import ephem

PLACES = [  # latitude, longitude (east positive)
    (-50.0, -68.0),
    (-33.9, 151.2),
    (0.0, -78.5),
    (23.5, 90.4),
    (40.0, -105.0),
    (49.2, 16.6),
    (60.0, 25.0),
    (65.0, -18.0),
]
DATES = [(2024, 1, 15), (2024, 3, 20), (2024, 5, 5), (2024, 6, 21),
         (2024, 8, 1), (2024, 9, 22), (2024, 11, 7), (2024, 12, 21),
         (1990, 2, 28), (2030, 10, 15)]
HEIGHTS = [-0.8, -6.0, -12.0, -18.0]


def zone_hours(when, date_start, zone):
    """Hours of zone time since 0 h zone time of the date."""
    return (float(when) - float(date_start)) * 24.0 + zone


def main():
    print("# latitude longitude zone year month day height morning evening")
    print("# PyEphem", ephem.__version__, "- Sun centre, geometric height, pressure 0")
    sun = ephem.Sun()
    for lat, lon in PLACES:
        zone = round(lon / 15.0)
        for (y, m, d) in DATES:
            for h in HEIGHTS:
                obs = ephem.Observer()
                obs.lat = math.radians(lat)
                obs.lon = math.radians(lon)
                obs.elevation = 0
                obs.pressure = 0  # no refraction
                obs.horizon = math.radians(h)
                date_start = ephem.Date((y, m, d, 0, 0, 0))  # 0 h UT
                noon = ephem.Date(date_start + (12.0 - lon / 15.0) / 24.0)
                obs.date = noon
                try:
                    morning = obs.previous_rising(sun, use_center=True)
                    obs.date = noon
                    evening = obs.next_setting(sun, use_center=True)
                except (ephem.AlwaysUpError, ephem.NeverUpError):
                    print(f"{lat:6.1f} {lon:7.1f} {zone:3d} {y:5d} {m:2d} {d:2d} {h:6.1f} never")
                    continue
                mo = zone_hours(morning, date_start, zone)
                ev = zone_hours(evening, date_start, zone)
                print(f"{lat:6.1f} {lon:7.1f} {zone:3d} {y:5d} {m:2d} {d:2d} {h:6.1f}"
                      f" {mo:9.5f} {ev:9.5f}")


if __name__ == "__main__":
    main()
