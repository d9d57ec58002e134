/*
 * Computes the rotation poles of the Sun, the planets and Pluto from formulas in time, joins them
 * with fixed orbit elements, and lays the result out as a dBase table. Planet_Poles builds the
 * list through Body, and Planet_Pole_Table turns it into text records at time 0. Angles stay in
 * degrees throughout; only the sine and cosine helpers convert to radians.
 */
#include "tools/map_data/planet_poles.hpp"

#include <cmath>
#include <cstdio>

namespace {

constexpr double Rad = 3.14159265358979323846 / 180.0;

double Sin_Deg(double x) { return std::sin(x * Rad); }
double Cos_Deg(double x) { return std::cos(x * Rad); }

std::string Fixed(double value, int decimals) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return buffer;
}

// Standish, Table 1: inclination and node at J2000.0, degrees.
struct Orbit {
  double I, Node;
};
constexpr Orbit Mercury_Orbit = {7.00497902, 48.33076593};
constexpr Orbit Venus_Orbit = {3.39467605, 76.67984255};
constexpr Orbit Earth_Orbit = {-0.00001531, 0.0};  // the Earth-Moon barycentre
constexpr Orbit Mars_Orbit = {1.84969142, 49.55953891};
constexpr Orbit Jupiter_Orbit = {1.30439695, 100.47390909};
constexpr Orbit Saturn_Orbit = {2.48599187, 113.66242448};
constexpr Orbit Uranus_Orbit = {0.77263783, 74.01692503};
constexpr Orbit Neptune_Orbit = {1.77004347, 131.78422574};
constexpr Orbit Pluto_Orbit = {17.14001206, 110.30393684};

// A null orbit leaves Has_Orbit false, and the table then leaves the three orbit columns blank.
Planet_Pole Body(const char* name, double ra, double de, const Orbit* orbit) {
  Planet_Pole p;
  p.Name = name;
  p.Pole_Ra = ra;
  p.Pole_De = de;
  if (orbit) {
    p.Has_Orbit = true;
    p.Inclination = orbit->I;
    p.Node = orbit->Node;
  }
  return p;
}

}  // namespace

std::vector<Planet_Pole> Planet_Poles(double t) {
  std::vector<Planet_Pole> poles;
  poles.push_back(Body("Sun", 286.13, 63.87, nullptr));
  poles.push_back(Body("Mercury", 281.0103 - 0.0328 * t, 61.4155 - 0.0049 * t, &Mercury_Orbit));
  poles.push_back(Body("Venus", 272.76, 67.16, &Venus_Orbit));
  // The Earth's orbit is the ecliptic itself: inclination 0, no node.
  Planet_Pole earth = Body("Earth", 0.00 - 0.641 * t, 90.00 - 0.557 * t, &Earth_Orbit);
  // Exactly 0 is what Planet_Pole_Table tests for. With the -0.00001531 of Earth_Orbit the test
  // would pass, and node 0 would give a pole longitude of 270.
  earth.Inclination = 0;
  earth.Node = 0;
  poles.push_back(earth);
  // A linear drift plus periodic terms. At t = 0 the last sine adds about 0.412 and the others
  // less than 0.001, giving about 317.681.
  double mars_ra = 317.269202 - 0.10927547 * t + 0.000068 * Sin_Deg(198.991226 + 19139.4819985 * t) +
                   0.000238 * Sin_Deg(226.292679 + 38280.8511281 * t) +
                   0.000052 * Sin_Deg(249.663391 + 57420.7251593 * t) +
                   0.000009 * Sin_Deg(266.183510 + 76560.6367950 * t) +
                   0.419057 * Sin_Deg(79.398797 + 0.5042615 * t);
  // Here the last cosine is negative at t = 0 and takes about 1.546 off, giving about 52.886.
  double mars_de = 54.432516 - 0.05827105 * t + 0.000051 * Cos_Deg(122.433576 + 19139.9407476 * t) +
                   0.000141 * Cos_Deg(43.058401 + 38280.8753272 * t) +
                   0.000031 * Cos_Deg(57.663379 + 57420.7517205 * t) +
                   0.000005 * Cos_Deg(79.476401 + 76560.6495004 * t) +
                   1.591274 * Cos_Deg(166.325722 + 0.5042615 * t);
  poles.push_back(Body("Mars", mars_ra, mars_de, &Mars_Orbit));
  // Angles shared by both sums below, which take their sines for right ascension and their cosines
  // for declination.
  double ja = 99.360714 + 4850.4046 * t, jb = 175.895369 + 1191.9605 * t, jc = 300.323162 + 262.5475 * t,
         jd = 114.012305 + 6070.2476 * t, je = 49.511251 + 64.3000 * t;
  double jupiter_ra = 268.056595 - 0.006499 * t + 0.000117 * Sin_Deg(ja) + 0.000938 * Sin_Deg(jb) +
                      0.001432 * Sin_Deg(jc) + 0.000030 * Sin_Deg(jd) + 0.002150 * Sin_Deg(je);
  double jupiter_de = 64.495303 + 0.002413 * t + 0.000050 * Cos_Deg(ja) + 0.000404 * Cos_Deg(jb) +
                      0.000617 * Cos_Deg(jc) - 0.000013 * Cos_Deg(jd) + 0.000926 * Cos_Deg(je);
  poles.push_back(Body("Jupiter", jupiter_ra, jupiter_de, &Jupiter_Orbit));
  poles.push_back(Body("Saturn", 40.589 - 0.036 * t, 83.537 - 0.004 * t, &Saturn_Orbit));
  poles.push_back(Body("Uranus", 257.311, -15.175, &Uranus_Orbit));
  // At t = 0 the angle is 357.85, which gives a pole at about 299.3337, 42.9504.
  double n = 357.85 + 52.316 * t;
  poles.push_back(Body("Neptune", 299.36 + 0.70 * Sin_Deg(n), 43.46 - 0.51 * Cos_Deg(n), &Neptune_Orbit));
  poles.push_back(Body("Pluto", 132.993, -6.163, &Pluto_Orbit));
  return poles;
}

double Orbit_Pole_Longitude(double node) {
  // fmod keeps the sign of its first argument, so a node below 90 needs the turn added. Mercury:
  // 48.3308 - 90 = -41.6692, stored as 318.3308; Jupiter: 100.4739 gives 10.4739 directly.
  double l = std::fmod(node - 90.0, 360.0);
  return l < 0 ? l + 360.0 : l;
}

Dbf_Table Planet_Pole_Table() {
  Dbf_Table t;
  // Records are filled by position, so this order must match the indexes of r below. Eight places
  // just hold a declination of -90.0000.
  t.Fields = {{"NAME", 'C', 10},        {"N_POL_RA", 'N', 9, 4}, {"N_POL_DECL", 'N', 8, 4},
              {"I", 'N', 8, 4},         {"L_TR_POLE", 'N', 9, 4}, {"NODE", 'N', 9, 4}};
  for (const Planet_Pole& p : Planet_Poles(0.0)) {
    double ra = std::fmod(p.Pole_Ra, 360.0);
    if (ra < 0) ra += 360.0;
    // The last three texts stay empty unless the body has an orbit, so a blank means no value
    // rather than zero.
    std::vector<std::string> r = {p.Name, Fixed(ra, 4), Fixed(p.Pole_De, 4), "", "", ""};
    if (p.Has_Orbit) {
      r[3] = Fixed(p.Inclination, 4);
      // The Earth's orbit has no node; its pole is the ecliptic pole, which
      // inclination 0 keeps off the map.
      if (p.Inclination != 0) {
        r[4] = Fixed(Orbit_Pole_Longitude(p.Node), 4);
        r[5] = Fixed(p.Node, 4);
      }
    }
    t.Records.push_back(r);
  }
  return t;
}
