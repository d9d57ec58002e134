#pragma once
// Coefficient table of the lunar series of Van Flandern and Pulkkinen
// (1979, ApJS 41, 391): the terms of the Moon's geocentric ecliptic
// longitude, latitude and distance.
//
// moon_tables.cpp is generated from the published tables
// (data/vfp79/series.txt and args.txt) by tools/make_planet_tables.py;
// tests/astro/planet_tables_test.cpp compares it with those files term by
// term.
#include "astro/planet_tables.hpp"

// The Moon's series in the layout of a planet's: longitude and latitude
// in arcseconds; the radius terms are the distance in Earth radii, whole
// numbers of Radius_Unit (0.00001 Earth radii). The own arguments are the
// Moon's mean anomaly, argument of latitude, elongation and node.
extern const Planet_Series Moon_Series;
