#pragma once
// The geometry of the dial plane: the frames that carry a Sun direction
// from the equatorial hour-angle frame to the horizon and to the plane,
// the shadow point of the gnomon's tip, and the azimuth of a plane found
// from a measured shadow.
//
// Dial frame: X to the right and Y upward in the plane as one faces it,
// Z along its normal. (X, Y) below is the projected direction; the shadow
// of the tip lies at (-X, -Y) from the sub-gnomon point, in units of R.
#include "astro/angles.hpp"

struct Dial_Frame_Record {
  Matrix3 Horizon_Matrix;  // equatorial hour-angle frame to horizon (x south, z zenith)
  Matrix3 Dial_Matrix;     // equatorial hour-angle frame to dial frame
};

extern Dial_Frame_Record Dial_Frame;

// Builds both matrices from latitude, plane azimuth (A - 180) and height,
// all degrees.
void Set_Dial_Frames(double latitude, double azimuth_from_south, double height);

// Sun direction of hour angle t (degrees, westward) and declination.
Vector3 Sun_Direction(double hour_angle, double declination);

// The projection of a direction given in the dial frame: false when it
// runs along the plane (|z| < 0.0003), lies behind it (when in_front is
// asked for) or falls 2000000 R or more away.
bool Project_Dial_Vector(const Vector3& p, double r, bool in_front, double& x, double& y);

// True with (X, Y) when the Sun of equatorial direction s is above the
// horizon and in front of the plane.
bool Dial_Point(const Vector3& s, double r, double& x, double& y);

// The point of a celestial pole (+1 north, -1 south): it is shown when the
// pole is above the horizon and its direction meets the plane, in front of
// it or behind (the hour lines meet there either way).
bool Pole_Point(int pole, double r, double& x, double& y);

// Height component of the direction s in the horizon frame.
double Horizon_Height(const Vector3& s);

// The style: the line through the tip parallel to the Earth's axis.
struct Dial_Style_Record {
  double Height = 0;         // angle between the style and the plane, 0 ... 90 degrees
  bool Has_Substyle = false; // false when the style stands square to the plane
  // The substyle (the style's projection on the plane) as an angle from the
  // plane's Y axis towards +X, in (-90, 90] degrees.
  double Substyle = 0;
};

// The style of the plane set by Set_Dial_Frames.
Dial_Style_Record Dial_Style();

enum class Azimuth_Result { Found, Along_Sun, Opposite_Sun, Impossible };

// The azimuth (degrees from south through west) of a plane of the given
// height whose normal makes with the Sun (azimuth and height in degrees,
// astronomical azimuth) the angle of cosine c. sun_right chooses the side.
// Impossible also when the Sun was below the horizon.
Azimuth_Result Find_Plane_Azimuth(double sun_azimuth, double sun_height, double plane_height,
                                  double c, bool sun_right, double& azimuth);
