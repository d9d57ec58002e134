#pragma once
// The Sun: ecliptic longitude from a short series (about a hundredth of a
// degree), right ascension and declination, the hour angle at which a body
// reaches a given height, and a one-step estimate of the evening or morning
// moment at which the Sun's centre does. Heights are geometric: no
// refraction, nutation, aberration or parallax.
#include <string>

// Ecliptic longitude of the Sun in degrees, [0, 360).
double Sun_Longitude(double jd);

// Right ascension [0, 360) and declination of ecliptic longitude lambda
// (latitude 0), degrees, with the obliquity in force.
void Sun_Equatorial(double lambda, double& alpha, double& delta);

// Right ascension and declination of an ecliptic place, degrees.
void Ecliptic_To_Equatorial(double longitude, double latitude, double& alpha, double& delta);

// Hour angle t (hours, 0 to 12) at which a body of declination delta
// reaches height h0 (degrees) at the latitude of the observing setup, and
// its azimuth at +t (degrees from south through west). False with the
// refusal "always higher" or "always lower" when it never does; the
// refusal text is empty on success.
bool Semi_Arc(double h0, double delta, double& t_hours, double& azimuth, std::string& refusal);
// The same at a given latitude (radians).
bool Semi_Arc_At(double latitude, double h0, double delta, double& t_hours, double& azimuth,
                 std::string& refusal);

// The moment (MJD, in and out) at which the Sun's centre reaches h0
// (degrees) in the evening ('E') or morning ('M') of the UT date of the
// given MJD, at the place of the observing setup; false when it does not
// that day.
bool Sun_Crossing(char kind, double h0, double& mjd);
// The same at a given longitude and latitude (radians).
bool Sun_Crossing_At(double longitude, double latitude, char kind, double h0, double& mjd);
