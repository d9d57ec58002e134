#pragma once
// The planet-pole table planets.dbf: for the Sun, the planets and Pluto the
// direction of the north pole of rotation at J2000.0 (right ascension and
// declination in the ICRF), and for the planets the pole of the orbit as its
// ecliptic longitude and the inclination of the orbit.
//
// Sources:
// - Poles of rotation: B. A. Archinal et al., "Report of the IAU Working
//   Group on Cartographic Coordinates and Rotational Elements: 2015",
//   Celestial Mechanics and Dynamical Astronomy 130:22 (2018), Tables 1
//   and 2, evaluated at J2000.0 (T = 0, d = 0) with their periodic terms. The
//   report's north pole of a planet is the pole on the north side of the
//   invariable plane (Venus and Uranus turn the other way about it); for
//   Pluto, a dwarf planet, it gives the positive pole (right-hand rule).
// - Orbits: E. M. Standish, "Keplerian Elements for Approximate Positions of
//   the Major Planets" (JPL Solar System Dynamics), Table 1 (1800-2050 AD):
//   inclination i and longitude of the ascending node at J2000.0, referred
//   to the mean ecliptic and equinox of J2000.0. The orbit's north pole lies
//   at ecliptic longitude node - 90 degrees and latitude 90 - i.
#include <string>
#include <vector>

#include "tools/dbf_writer/dbf_writer.hpp"

struct Planet_Pole {
  std::string Name;
  double Pole_Ra = 0, Pole_De = 0;  // degrees, J2000.0
  bool Has_Orbit = false;           // false for the Sun
  double Inclination = 0;           // degrees, to the J2000.0 ecliptic
  double Node = 0;                  // longitude of the ascending node, degrees
};

// The bodies in table order, poles evaluated at T Julian centuries from
// J2000.0 (TDB); the table is made with T = 0.
std::vector<Planet_Pole> Planet_Poles(double t_centuries);

// The ecliptic longitude of an orbit's north pole (node - 90), 0 to 360.
double Orbit_Pole_Longitude(double node);

// The table of the poles at J2000.0.
Dbf_Table Planet_Pole_Table();
