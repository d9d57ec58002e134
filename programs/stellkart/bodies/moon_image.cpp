#include "programs/stellkart/bodies/moon_image.hpp"

#include <algorithm>
#include <cmath>

#include "astro/angles.hpp"
#include "astro/calendar.hpp"
#include "astro/moon.hpp"
#include "astro/sun.hpp"
#include "common/convert.hpp"
#include "common/observing.hpp"
#include "plot/graph/graph.hpp"
#include "plot/plot_device.hpp"
#include "programs/stellkart/bodies/body_image.hpp"
#include "programs/stellkart/map/map_options.hpp"
#include "programs/stellkart/bodies/time_label.hpp"

namespace {

constexpr double Moon_Radius = 0.27248;       // Earth radii
constexpr double Below_Horizon = -0.04;       // radians: parallax not applied
constexpr std::int32_t Least_Disc = 100;      // device units
constexpr double Moon_Parallax_Distance = 30;  // Earth radii of the parallax setting
constexpr char Crlf[] = "\r\n";

// The disc radius of the Moon at a distance (Earth radii), at least 100.
std::int32_t Disc_Radius(double distance) {
  const double degrees = Rad_To_Deg(Moon_Radius / distance);
  const double r = std::min(Map_Projection.Units_Per_Degree * degrees, 30000.0);
  return std::max(Least_Disc, Round_Nearest(r));
}

std::int32_t Moon_Shift(double distance) {
  if (!Map_Options.Stereo || !(distance > 0)) return 0;
  return Round_Nearest(std::clamp(Map_Options.Moon_Parallax * Moon_Parallax_Distance / distance, -1e6, 1e6));
}

// Hour angle and declination (radians) turned into azimuth and height.
void Horizontal(Moon_View& v, double sidereal, double latitude) {
  double a = Deg_To_Rad(15 * sidereal - v.Right_Ascension), h = Deg_To_Rad(v.Declination);
  Horizontal_Of(Half_Pi - latitude, a, h);
  v.Azimuth = a;
  v.Height = h;
}

// The label beside the geocentric circle: in full through the time label,
// or, when a body was labelled at this moment already, its date and time
// parts with the distance.
void Moon_Label(const Projected_Point& p, std::int16_t angle, std::int32_t radius, double jd,
                double distance, bool& moment_labelled) {
  const bool times_on = Map_Options.Moon_Time_Module > 0;
  const std::string distance_text =
      Map_Options.Show_Distances ? ";" + Sig_Text(distance, 1) + "r.E." : std::string();
  bool& first = Label_State.First[Label_Moon];
  if (first || !moment_labelled) {
    Time_Label(p.X, p.Y, angle, radius, jd, times_on, first, distance_text);
    first = false;
    moment_labelled = true;
    Label_State.Time_Part.clear();
    return;
  }
  const std::int32_t dx = std::clamp<std::int32_t>(radius + Label_Gap, INT16_MIN, INT16_MAX);
  Draw_Label(p.X, p.Y, "", Label_State.Date_Part + Label_State.Time_Part + distance_text, "", 'l', angle,
             static_cast<std::int16_t>(dx), 0);
}

// The screen angle (degrees, turned as the PostScript frame counts it) of
// the direction from the Moon toward the Sun on the map.
double Sun_Direction(const Projected_Point& moon, double ra, double dec, double sun_ra, double sun_dec,
                     int e) {
  const double d_ra = Deg_To_Rad(sun_ra - ra);
  const double m = Deg_To_Rad(dec), s = Deg_To_Rad(sun_dec);
  const double angle = std::atan2(std::sin(d_ra) * std::cos(s),
                                  std::cos(m) * std::sin(s) - std::sin(m) * std::cos(s) * std::cos(d_ra));
  const double cos_dec = std::max(std::cos(m), 1e-6);
  double azimuth;
  const Projected_Point toward =
      Project_Equatorial(ra + std::sin(angle) / cos_dec, dec + std::cos(angle), azimuth);
  double theta = Angle_Of_Deg(static_cast<double>(toward.X) - moon.X, static_cast<double>(toward.Y) - moon.Y);
  if (e > 180) theta += 180;
  return Bas_Int(-theta, 360);
}

// The straight terminator: the diameter at right angles to theta.
void Straight_Terminator(const Projected_Point& p, double theta, std::int32_t r, std::int32_t shift) {
  const double across = Deg_To_Rad(theta + 90);
  const std::int32_t dx = Round_Nearest(r * std::cos(across));
  const std::int32_t dy = Round_Nearest(r * std::sin(across));
  Stereo_Line(p.X - dx, p.Y + dy, p.X + dx, p.Y - dy, shift);
}

void Draw_Phase(const Projected_Point& p, std::int32_t r, double ra, double dec, double moon_longitude,
                double sun_longitude, double sun_ra, double sun_dec, std::int32_t shift) {
  const Output_File_Kind kind = Plot_Settings.Output_Kind;
  const bool postscript = Takes_Postscript_Fragments();
  const auto radius = static_cast<std::uint16_t>(r);
  // The unlit disc.
  Graph_Set_Colour(0);
  if (kind == Output_File_Kind::Hpgl || kind == Output_File_Kind::Latex) {
    Stereo_Circle(p.X, p.Y, radius, shift, "", 0);
  } else if (postscript) {
    Write_Raw(std::string("gsave 0.5 setgray") + Crlf);
    Stereo_Disc(p.X, p.Y, radius, shift);
    Write_Raw(std::string("grestore") + Crlf);
  }
  Graph_Set_Colour(Plot_Picture.Max_Colour);
  const Phase_Shape shape = Phase_Of(r, sun_longitude, moon_longitude);
  const double theta = Sun_Direction(p, ra, dec, sun_ra, sun_dec, shape.E);
  // On PostScript the device's arcs stay as comments: the shape below
  // draws them as one filled path.
  if (postscript) Write_Raw("%");
  Stereo_Ellipse(p.X, p.Y, theta, shape.Limb_From, shape.Limb_To, radius, radius, shift);
  if (postscript) Write_Raw("%");
  if (shape.Form == Terminator_Form::Straight)
    Straight_Terminator(p, theta, r, shift);
  else
    Stereo_Ellipse(p.X, p.Y, theta, shape.Term_From, shape.Term_To, static_cast<std::uint16_t>(shape.B),
                   radius, shift);
  if (postscript)
    Write_Raw(Phase_Postscript(p.X, Plot_Picture.Picture_Height - p.Y, theta, r, shape));
  Graph_Set_Colour(Map_Options.Line_Colour);
}

}  // namespace

Moon_View Geocentric_Moon(double tt, double sidereal, double latitude) {
  const Moon_Place place = Moon_Position(tt);
  Moon_View v;
  v.Longitude = place.longitude;
  v.Latitude = place.latitude;
  v.Distance = place.distance;
  Ecliptic_To_Equatorial(v.Longitude, v.Latitude, v.Right_Ascension, v.Declination);
  Horizontal(v, sidereal, latitude);
  return v;
}

Moon_View Topocentric_Moon(const Moon_View& geocentric, double sidereal, double latitude) {
  if (!(geocentric.Height > Below_Horizon)) return geocentric;
  Moon_View v = geocentric;
  const double h = geocentric.Height;
  v.Distance = geocentric.Distance - std::sin(h);
  v.Height = h - std::atan(std::cos(h) / v.Distance);
  double hour_angle = v.Azimuth, dec = v.Height;
  Horizontal_Of(-(Half_Pi - latitude), hour_angle, dec);
  v.Right_Ascension = Bas_Int(15 * sidereal - Rad_To_Deg(hour_angle), 360);
  v.Declination = Rad_To_Deg(dec);
  double lon = Deg_To_Rad(v.Right_Ascension), lat = dec;
  Turn_About_X(Ecliptic_Obliquity.radians, lon, lat);
  v.Longitude = Rad_To_Deg(lon);
  v.Latitude = Rad_To_Deg(lat);
  return v;
}

Phase_Shape Phase_Of(std::int32_t r, double sun_longitude, double moon_longitude) {
  Phase_Shape s;
  s.B = Round_Nearest(r * std::abs(std::cos(Deg_To_Rad(sun_longitude - moon_longitude))));
  s.E = Round_Nearest(Bas_Int(moon_longitude - sun_longitude, 360));
  if (s.E >= 181) std::swap(s.Limb_From, s.Limb_To);
  const int e = s.E;
  if ((e >= 89 && e <= 91) || (e >= 269 && e <= 271)) {
    s.Form = Terminator_Form::Straight;
  } else if (e <= 88 || (e >= 181 && e <= 268)) {
    s.Form = e <= 88 ? Terminator_Form::Same_Side : Terminator_Form::Far_Side;
    s.Term_From = 270;
    s.Term_To = 90;
  } else {
    s.Form = e <= 180 ? Terminator_Form::Far_Side : Terminator_Form::Same_Side;
    s.Term_From = 90;
    s.Term_To = 270;
  }
  return s;
}

std::string Phase_Postscript(std::int32_t x, std::int32_t y_up, double theta, std::int32_t r,
                             const Phase_Shape& shape) {
  const int e = shape.E;
  std::string t = std::string("gsave") + Crlf + Int_Text(x, 5) + Int_Text(y_up, 5) + " translate" +
                  Real_Text(theta, 6, 1) + " rotate" + Crlf + "0 0 " + Int_Text(r, 5) +
                  (e < 181 ? " 270 90 arc" : " 90 270 arc") + Crlf;
  if (shape.Form == Terminator_Form::Straight) {
    // Back along the diameter to where the limb began.
    t += "0" + Int_Text(e <= 91 ? -2 * r : 2 * r, 7) + " rlineto" + Crlf;
  } else {
    const char* scale = (e <= 88 || e >= 272) ? " div -1 scale" : " div 1 scale";
    const char* angles = (e <= 88 || (e >= 181 && e <= 268)) ? " 270 90" : " 90 270";
    t += Int_Text(shape.B, 5) + Int_Text(r, 5) + scale + Crlf + "0 0 " + Int_Text(r, 5) + angles + " arc" +
         Crlf;
  }
  t += std::string(" gsave 0.85 setgray fill grestore") + Crlf + " stroke" + Crlf + "grestore" + Crlf;
  return t;
}

double Lit_Fraction(const Phase_Shape& shape, std::int32_t r) {
  if (r <= 0) return 0;
  const double k = shape.Form == Terminator_Form::Straight ? 0.0 : static_cast<double>(shape.B) / r;
  // Crescents: the half disc less the terminator's half ellipse; gibbous
  // phases: the half disc and the ellipse's other half.
  return shape.Form == Terminator_Form::Same_Side ? (1 - k) / 2 : (1 + k) / 2;
}

void Draw_Moon(double jd, double tt, double sidereal, int index, double sun_longitude, double sun_ra,
               double sun_dec) {
  const double latitude = Observing_Setup.Latitude;
  const Moon_View geo = Geocentric_Moon(tt, sidereal, latitude);
  double azimuth;
  Projected_Point p = Project_Equatorial(geo.Right_Ascension, geo.Declination, azimuth);
  Current_Body.Point = p;
  Current_Body.Jd = jd;
  bool noted = false;
  if (p.Visible && (geo.Height <= Below_Horizon || Map_Options.Geocentric_Moon)) {
    Write_Comment("Moon:");
    const std::int32_t r = Disc_Radius(geo.Distance);
    const std::int16_t angle = Label_Angle(azimuth);
    Stereo_Circle(p.X, p.Y, static_cast<std::uint16_t>(r), Moon_Shift(geo.Distance), "M", angle);
    const int module = Map_Options.Moon_Time_Module;
    if (!Map_Options.Stereo && module > 0 && index % module == 0)
      Moon_Label(p, angle, r, jd, geo.Distance, Label_State.Moment_Labelled);
    Note_Moment(sidereal);
    noted = true;
  }
  Moon_View shown = geo;
  if (geo.Height > Below_Horizon) {
    shown = Topocentric_Moon(geo, sidereal, latitude);
    p = Project_Equatorial(shown.Right_Ascension, shown.Declination, azimuth);
  }
  if (!p.Visible) return;
  Draw_Phase(p, Disc_Radius(shown.Distance), shown.Right_Ascension, shown.Declination, shown.Longitude,
             sun_longitude, sun_ra, sun_dec, Moon_Shift(shown.Distance));
  if (!noted) Note_Moment(sidereal);
}
