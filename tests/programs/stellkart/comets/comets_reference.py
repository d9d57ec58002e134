#!/usr/bin/python3
"""Writes comets_reference.txt (and data/asteroids.edb): independent places of
comets and minor planets computed by PyEphem from the same catalogue lines
the star map reads.

data/asteroids.edb: the first asteroids of data/mpcorb_sample.txt (MPCORB
columns) as XEphem elliptic "e" records, so that both sides read the same
line.

comets_reference.txt, one row per case, fields separated by tabs:

  <file> <search text> <jd_ut> <r> <delta> <ra> <dec> <tolerance>

r and delta are the distances from the Sun and the Earth (AU); ra and dec
the astrometric place (degrees) for the equinox of date (ephem's a_ra and
a_dec with epoch = the date): the star map places bodies among the stars of
its date. ephem corrects for light time, the map does not; the map's Earth
comes from a series good to about an arcminute. The tolerance (arcminutes)
allows for both: one arcminute, grown by 1/delta for bodies nearer than 1
AU, plus the body's geocentric motion during the light time.

Run with Debian's python (PyEphem): /usr/bin/python3 comets_reference.py
"""
import math
import os

import ephem

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, 'data')
MJD_DUBLIN = 2415020.0  # ephem's day 0 as a Julian Date


def unpack_epoch(packed):
    """MPC packed date (K1972) as year, month, day."""
    century = {'I': 1800, 'J': 1900, 'K': 2000}[packed[0]]
    digits = '0123456789ABCDEFGHIJKLMNOPQRSTUV'
    return century + int(packed[1:3]), digits.index(packed[3]), digits.index(packed[4])


def mpcorb_to_edb(line):
    """One MPCORB line as an XEphem e record (columns of the MPC's format)."""
    name = line[166:194].strip()
    h, g = float(line[8:13]), float(line[14:19])
    year, month, day = unpack_epoch(line[20:25])
    m, peri, node, incl = (float(line[a:b]) for a, b in ((26, 35), (37, 46), (48, 57), (59, 68)))
    e, n, a = float(line[70:79]), float(line[80:91]), float(line[92:103])
    return '%s,e,%.5f,%.5f,%.5f,%.7f,%.8f,%.8f,%.5f,%d/%d/%d,2000,H%.2f,%.2f' % (
        name, incl, node, peri, a, n, e, m, month, day, year, h, g)


def write_asteroids():
    rows = []
    with open(os.path.join(DATA, 'mpcorb_sample.txt')) as f:
        for line in f:
            if len(line) > 194 and line[8:13].strip():
                rows.append(mpcorb_to_edb(line))
            if len(rows) == 6:
                break
    with open(os.path.join(DATA, 'asteroids.edb'), 'w') as f:
        f.write('# Asteroids from MPCORB lines, as XEphem records\n')
        for r in rows:
            f.write(r + '\n')
    return rows


def find_line(file, search):
    with open(os.path.join(DATA, file)) as f:
        for line in f:
            if line.startswith('#'):
                continue
            if file.endswith('.edb') and search in line.split(',')[0]:
                return line.rstrip('\n')
            if not file.endswith('.edb') and search in line[102:]:
                return line.rstrip('\n')
    raise KeyError(search)


def mpc_to_edb(line):
    """An MPC one-line comet record as the XEphem record of its kind."""
    year, month, day = int(line[14:18]), int(line[19:21]), float(line[22:29])
    q, e = float(line[30:39]), float(line[41:49])
    peri, node, incl = float(line[51:59]), float(line[61:69]), float(line[71:79])
    date = '%d/%.6f/%d' % (month, day, year)
    if e < 1:
        a = q / (1 - e)
        n = 0.9856076686 / a ** 1.5
        # e record at the perihelion: mean anomaly 0 at the epoch T.
        return 'x,e,%f,%f,%f,%.9f,%.10f,%.8f,0,%s,2000,g 0,4' % (incl, node, peri, a, n, e, date)
    if e > 1:
        return 'x,h,%s,%f,%f,%f,%.8f,%f,2000,0,4' % (date, incl, node, peri, e, q)
    return 'x,p,%s,%f,%f,%f,%f,2000,0,4' % (date, incl, peri, q, node)


CASES = [
    # (file, search, dates)
    ('xephem_comets_sample.edb', 'Hale-Bopp', ['1997/3/1', '1997/4/15 6:00', '1996/8/1']),
    ('xephem_comets_sample.edb', 'Lagerkvist)', ['2011/8/27', '2011/11/1']),
    ('xephem_comets_sample.edb', 'Jedicke', ['2011/9/15']),
    ('xephem_comets_sample.edb', 'C/2005 L3', ['2008/1/16', '2008/6/1 12:00']),
    ('xephem_comets_sample.edb', 'Christensen', ['2009/7/6', '2009/10/1']),
    ('xephem_comets_sample.edb', 'C/2011 L2', ['2011/11/1', '2012/2/1']),
    ('xephem_comets_sample.edb', 'Gibbs', ['2012/2/7 18:00']),
    ('mpc_comets_sample.txt', 'Hale-Bopp', ['1997/3/29', '1997/1/1']),
    ('mpc_comets_sample.txt', 'P/2001 Q6', ['2024/2/28', '2024/5/1']),
    ('mpc_comets_sample.txt', 'C/2002 VQ94', ['2006/1/27']),
    ('mpc_comets_sample.txt', 'C/2015 V2', ['2017/6/11', '2017/9/1']),
    ('mpc_comets_sample.txt', 'C/2018 F3', ['2017/8/15', '2018/3/1']),
    ('mpc_comets_sample.txt', '2I/Borisov', ['2019/12/8', '2020/2/1']),
]
ASTEROID_DATES = ['2019/3/1', '2019/7/2', '2019/12/15 3:00']


def place(body, date):
    body.compute(date, epoch=date)
    ra, dec = math.degrees(body.a_ra), math.degrees(body.a_dec)
    # The geocentric motion during the light time, arcminutes.
    later = ephem.Date(ephem.Date(date) + 1 / 24.0)
    body.compute(later, epoch=date)
    motion = math.degrees(ephem.separation((body.a_ra, body.a_dec), (math.radians(ra), math.radians(dec)))) * 60 * 24
    body.compute(date, epoch=date)
    light_days = body.earth_distance * 0.0057755183
    tolerance = max(1.0, 1.0 / body.earth_distance) + motion * light_days + 0.05
    return body.sun_distance, body.earth_distance, ra, dec, tolerance


def main():
    asteroids = write_asteroids()
    rows = []
    for file, search, dates in CASES:
        line = find_line(file, search)
        body = ephem.readdb(line if file.endswith('.edb') else mpc_to_edb(line))
        for date in dates:
            rows.append((file, search, ephem.Date(date)) + place(body, date))
    for record in asteroids:
        name = record.split(',')[0]
        body = ephem.readdb(record)
        for date in ASTEROID_DATES:
            r, d, ra, dec, tolerance = place(body, date)
            rows.append(('asteroids.edb', name, ephem.Date(date), r, d, ra, dec, 1.0))
    with open(os.path.join(HERE, 'comets_reference.txt'), 'w') as f:
        f.write('# Written by comets_reference.py (PyEphem %s); see there.\n' % ephem.__version__)
        for file, search, date, r, d, ra, dec, tolerance in rows:
            f.write('%s\t%s\t%.6f\t%.7f\t%.7f\t%.6f\t%.6f\t%.2f\n' % (
                file, search, float(date) + MJD_DUBLIN, r, d, ra, dec, tolerance))


main()
