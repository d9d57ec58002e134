#pragma once
// The Moon's geocentric place from the lunar series of Van Flandern and
// Pulkkinen (1979), and the fraction of the lunation.
//
// Julian Dates are Terrestrial Time. The place refers to the mean ecliptic
// and equinox of date and is geometric (no light time, aberration or
// nutation). Over 1800-2100 the series hold the longitude within about 46
// arcseconds, the latitude within 18 and the distance within 0.01 Earth
// radii.

struct Moon_Place {
  double longitude = 0;  // geocentric ecliptic longitude, degrees in [0, 360)
  double latitude = 0;   // degrees
  double distance = 0;   // Earth radii
  double lunation = 0;   // fraction of the lunation, [0, 1)
};

// The Moon at jd. The mean arguments shared with the planet series are
// computed once per JD (Compute_Fundamental_Arguments). The lunation
// fraction is frac(frac((jd - 1721088.5) / 29.53059) + 0.25): it grows by
// 1 / 29.53059 a day and wraps from just below 1 to 0, also before
// JD 1721088.5. A JD so far from the present that a mean longitude runs
// away stops the program (Bas_Int).
Moon_Place Moon_Position(double jd);
