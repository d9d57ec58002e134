#pragma once
// Refraction, air mass and extinction.
//
// Heights are computed geometrically elsewhere; this module turns a place on
// the sky into what the observer sees: azimuth, height raised by the
// atmosphere, parallactic angle and air mass. The refraction is a standard
// atmosphere scaled by the observer's pressure, temperature and humidity
// (Observing_Setup), through a factor computed once after the parameters.

// Module-wide state of the refraction model.
struct Refraction_State {
  double Atmosphere_Factor = 0.0;  // scale of the standard refraction
  bool Factor_Stale = true;        // recompute the factor at the next Refract
  bool Refraction_On = false;      // Apparent_Horizontal returns refracted heights
};
extern Refraction_State Refraction;

// The standard refraction in degrees for a geometric height h in degrees
// (0 at and below -2 degrees), before the atmosphere factor.
double Standard_Refraction(double h);

// The atmosphere factor of the given air: pressure / 1013.25 hPa,
// temperature in degrees Celsius, relative humidity in per cent.
double Atmosphere_Factor_Of(double pressure, double temperature, double humidity);

// Apparent height in degrees for a geometric height h in degrees. While the
// factor is stale it is computed from Observing_Setup (the program clears
// Factor_Stale after its first call, once its parameters are read).
double Refract(double h);

// Azimuth (degrees from south through west, 0 <= A < 360) and height of a
// place given by local sidereal time (hours), right ascension and
// declination (degrees). The height is refracted when Refraction_On.
void Apparent_Horizontal(double sidereal_time, double right_ascension, double declination,
                         double& azimuth, double& height);
// The same with the air mass (0 below a geometric height of sin h = -0.02).
void Apparent_Horizontal(double sidereal_time, double right_ascension, double declination,
                         double& azimuth, double& height, double& air_mass);
// The same with the parallactic angle (degrees, 0 to 360) as well.
void Apparent_Horizontal(double sidereal_time, double right_ascension, double declination,
                         double& azimuth, double& height, double& parallactic, double& air_mass);
// The air mass alone, as those give it (no azimuth is worked out).
double Air_Mass_Of(double sidereal_time, double right_ascension, double declination);

// Extinction on a zenith-centred map: the faintness increase in cmag for a
// zenith extinction z (cmag) and an air mass, rounded to a whole number; 0
// without refraction.
int Extinction_Cmag(double zenith_extinction, double air_mass);
// The extinction of a place, Extinction_Cmag (z, Air_Mass_Of (...)), the
// same whole number: most places are settled by a rough air mass (rough
// sines, no arc tangent or tangent) that lies far from a rounding edge, the
// rest as Air_Mass_Of gives it.
int Extinction_Cmag_At(double zenith_extinction, double sidereal_time, double right_ascension, double declination);
