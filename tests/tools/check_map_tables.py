#!/usr/bin/python3
"""Reads the tables of map_tables with dbfread (an independent dBase reader)
and checks them against their sources:
  planets.dbf  the poles against the IAU WGCCRE 2015 report's expressions at
               J2000.0, the orbits' poles against the heliocentric orbit
               normals of astropy's built-in ephemeris (erfa's epv00 and
               plan94) in the J2000 mean ecliptic;
  maps.dbf     the layout and the tiling of the sky;
  obj.dbf      a table built from deep-sky lists written here, and the
               installed table (when set-up could build it) against published
               places of a few objects.
Prints the differences it measured.
  check_map_tables.py MAP_TABLES_PROGRAM WORK_DIR SKY_DATA_DIR"""
import json
import math
import os
import subprocess
import sys

import numpy as np
from dbfread import DBF

tool, work, data_dir = sys.argv[1:4]
failures = []


def check(what, got, want):
    if got != want:
        failures.append(f"{what}: {got!r}, expected {want!r}")


def near(what, got, want, tolerance):
    if got is None or abs(got - want) > tolerance:
        failures.append(f"{what}: {got!r}, expected {want!r} within {tolerance}")


def run(*args):
    subprocess.run([tool, *args], check=True, stdout=subprocess.DEVNULL)


def fields(table):
    return [(f.name, f.type, f.length, f.decimal_count) for f in table.fields]


# planets.dbf ---------------------------------------------------------------
run("planets", f"{work}/planets.dbf")
planets = DBF(f"{work}/planets.dbf")
check("planets.dbf version byte", planets.header.dbversion, 3)
check("planets.dbf fields", fields(planets),
      [("NAME", "C", 10, 0), ("N_POL_RA", "N", 9, 4), ("N_POL_DECL", "N", 8, 4), ("I", "N", 8, 4),
       ("L_TR_POLE", "N", 9, 4), ("NODE", "N", 9, 4)])
rows = {r["NAME"]: r for r in planets}
check("planets.dbf bodies", list(rows),
      ["Sun", "Mercury", "Venus", "Earth", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto"])
check("pole labels differ", len({name[:2] for name in rows}), len(rows))


def sind(x):
    return math.sin(math.radians(x))


def cosd(x):
    return math.cos(math.radians(x))


# Archinal et al. 2018 (WGCCRE 2015), Tables 1 and 2, at T = 0.
ja, jb, jc, jd, je = 99.360714, 175.895369, 300.323162, 114.012305, 49.511251
iau = {
    "Sun": (286.13, 63.87),
    "Mercury": (281.0103, 61.4155),
    "Venus": (272.76, 67.16),
    "Earth": (0.0, 90.0),
    "Mars": (317.269202 + 0.000068 * sind(198.991226) + 0.000238 * sind(226.292679) + 0.000052 * sind(249.663391)
             + 0.000009 * sind(266.183510) + 0.419057 * sind(79.398797),
             54.432516 + 0.000051 * cosd(122.433576) + 0.000141 * cosd(43.058401) + 0.000031 * cosd(57.663379)
             + 0.000005 * cosd(79.476401) + 1.591274 * cosd(166.325722)),
    "Jupiter": (268.056595 + 0.000117 * sind(ja) + 0.000938 * sind(jb) + 0.001432 * sind(jc) + 0.000030 * sind(jd)
                + 0.002150 * sind(je),
                64.495303 + 0.000050 * cosd(ja) + 0.000404 * cosd(jb) + 0.000617 * cosd(jc) - 0.000013 * cosd(jd)
                + 0.000926 * cosd(je)),
    "Saturn": (40.589, 83.537),
    "Uranus": (257.311, -15.175),
    "Neptune": (299.36 + 0.70 * sind(357.85), 43.46 - 0.51 * cosd(357.85)),
    "Pluto": (132.993, -6.163),
}
report = []
for name, (ra, de) in iau.items():
    r = rows[name]
    near(f"{name} pole RA", r["N_POL_RA"], ra, 0.00006)
    near(f"{name} pole Dec", r["N_POL_DECL"], de, 0.00006)
    report.append(f"{name} {(r['N_POL_RA'] - ra) * 3600:+.2f}\" {(r['N_POL_DECL'] - de) * 3600:+.2f}\"")
print("poles minus the IAU 2015 report at J2000.0 (RA, Dec): " + "; ".join(report))
check("Sun has no orbit", (rows["Sun"]["I"], rows["Sun"]["L_TR_POLE"]), (None, None))
check("Earth's orbit is the ecliptic", (rows["Earth"]["I"], rows["Earth"]["L_TR_POLE"]), (0.0, None))

from astropy.coordinates import (BarycentricMeanEcliptic, CartesianRepresentation, SkyCoord,
                                 get_body_barycentric_posvel)
from astropy.time import Time
import astropy.units as u

t = Time(2451545.0, format="jd", scale="tdb")
sun_p, sun_v = get_body_barycentric_posvel("sun", t, ephemeris="builtin")


def unit(lon, lat):
    lon, lat = math.radians(lon), math.radians(lat)
    return np.array([math.cos(lat) * math.cos(lon), math.cos(lat) * math.sin(lon), math.sin(lat)])


report = []
for name in ("Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune"):
    p, v = get_body_barycentric_posvel(name.lower(), t, ephemeris="builtin")
    normal = np.cross((p - sun_p).xyz.to(u.au).value, (v - sun_v).xyz.to(u.au / u.d).value)
    c = SkyCoord(CartesianRepresentation(*normal), frame="icrs", representation_type="cartesian")
    e = c.transform_to(BarycentricMeanEcliptic(equinox=Time("J2000")))
    e.representation_type = "unitspherical"
    r = rows[name]
    table_pole = unit(r["L_TR_POLE"], 90.0 - r["I"])
    apart = math.degrees(math.acos(min(1.0, float(table_pole @ unit(e.lon.deg, e.lat.deg))))) * 60
    near(f"{name} orbit pole from astropy, arcmin", apart, 0.0, 1.0)
    report.append(f"{name} {apart:.2f}'")
    near(f"{name} L_TR_POLE = NODE - 90", (r["NODE"] - 90.0) % 360.0, r["L_TR_POLE"], 0.00006)
print("orbit poles (Standish mean elements) from astropy's osculating orbits at J2000.0: " + "; ".join(report))

# maps.dbf ------------------------------------------------------------------
run("maps", f"{work}/maps.dbf")
maps = DBF(f"{work}/maps.dbf")
check("maps.dbf fields", fields(maps),
      [("PAGE", "C", 10, 0), ("RA2", "N", 9, 4), ("DE2", "N", 8, 4), ("SX", "N", 8, 4), ("SY", "N", 8, 4),
       ("AX", "N", 8, 4), ("AY", "N", 8, 4)])
pages = list(maps)
check("maps.dbf pages", [p["PAGE"] for p in pages], [str(n) for n in range(1, 169)])
uncovered = 0
for de in np.arange(-89.5, 90, 1.0):
    for ra in np.arange(0.25, 360, 2.5):
        inside = 0
        for p in pages:
            h = p["SX"] / 2 / math.cos(math.radians(p["DE2"]))
            if abs(de - p["DE2"]) <= p["SY"] / 2 and abs((ra - p["RA2"] + 180) % 360 - 180) <= h:
                inside += 1
        uncovered += inside != 1
check("sky places not in exactly one minor map", uncovered, 0)

# obj.dbf from lists written here --------------------------------------------
lists = f"{work}/d3"
os.makedirs(lists, exist_ok=True)


def feature(fid, props, lon, lat):
    return {"type": "Feature", "id": fid, "properties": props, "geometry": {"type": "Point", "coordinates": [lon, lat]}}


def write(name, features):
    with open(f"{lists}/{name}", "w", encoding="utf-8") as f:
        json.dump({"type": "FeatureCollection", "features": features}, f, ensure_ascii=False)


write("messier.json", [feature("M31", {"name": "M31", "desig": "NGC 224", "alt": "Andromeda", "type": "s", "mag": 3.4,
                                       "dim": "190x60"}, 10.6751, 41.2667),
                       feature("M1", {"name": "M1", "desig": "NGC 1952", "alt": "Crab Nebula", "type": "snr",
                                      "mag": 8.4, "dim": "6x4"}, 83.625, 22.0167)])
write("dsos.bright.json", [feature("NGC 5139", {"desig": "ω Cen", "type": "gc", "mag": 3.9, "dim": "55"},
                                   -158.295, -47.483)])
write("dsos.6.json", [feature("NGC 224", {"desig": "M 31", "type": "s", "mag": "3.44", "dim": "189.1x61.7"},
                              10.6847, 41.26875),
                      feature("LDN 1622", {"desig": "LDN 1622", "type": "dn", "mag": "4", "dim": "10"}, 88.7, 1.8)])
run("objects", lists, f"{work}/obj.dbf")
obj = DBF(f"{work}/obj.dbf")
check("obj.dbf fields", [f[0] for f in fields(obj)],
      ["SH", "RA2", "DE2", "VMX", "MAPS", "J", "AA", "AS", "TYPE", "DIM", "ID", "NAME"])
check("obj.dbf RA2 and DE2", fields(obj)[1:3], [("RA2", "N", 9, 4), ("DE2", "N", 8, 4)])
got = [(r["SH"], r["RA2"], r["DE2"], r["VMX"], r["MAPS"], r["ID"]) for r in obj]
check("obj.dbf records", got, [("M 31", 10.6847, 41.2687, 344, "M 6", "NGC 224"),
                               ("M 1", 83.625, 22.0167, 840, "M", "NGC 1952"),
                               ("LDN 1622", 88.7, 1.8, None, "D", "LDN 1622"),
                               ("omega Cen", 201.705, -47.483, 390, "A", "NGC 5139")])

# The installed tables, when set-up could fetch their source ------------------
installed = f"{data_dir}/obj.dbf"
if os.path.exists(installed):
    rows = {r["SH"]: r for r in DBF(installed)}
    check("installed obj.dbf records", len(rows), 3393)
    # SIMBAD's J2000 places.
    for sh, ra, de in (("M 31", 10.68471, 41.26875), ("M 42", 83.82208, -5.39111), ("M 13", 250.42346, 36.46131),
                       ("M 57", 283.39625, 33.02917), ("omega Cen", 201.69683, -47.47947)):
        r = rows[sh]
        apart = math.degrees(math.acos(min(1.0, float(unit(r["RA2"], r["DE2"]) @ unit(ra, de)))))
        near(f"installed {sh} from SIMBAD, degrees", apart, 0.0, 0.02)
    check("installed M 31 sets", rows["M 31"]["MAPS"], "A M 6")
    print(f"installed obj.dbf: {len(rows)} objects")
else:
    print(f"no {installed} (set-up could not fetch d3-celestial): only the table built here was checked")

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("planets.dbf, maps.dbf and obj.dbf read by dbfread as built")
