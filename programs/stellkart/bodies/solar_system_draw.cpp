#include "programs/stellkart/bodies/solar_system_draw.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "astro/angles.hpp"
#include "astro/calendar.hpp"
#include "astro/planets.hpp"
#include "astro/refraction.hpp"
#include "astro/sun.hpp"
#include "common/console.hpp"
#include "common/convert.hpp"
#include "common/observing.hpp"
#include "plot/graph/graph.hpp"
#include "plot/plot_device.hpp"
#include "programs/stellkart/bodies/body_image.hpp"
#include "programs/stellkart/map/map_options.hpp"
#include "programs/stellkart/bodies/moon_image.hpp"
#include "programs/stellkart/bodies/series_reach.hpp"
#include "programs/stellkart/bodies/time_label.hpp"

namespace {

constexpr double Sun_Radius_Au = 0.004652383882707056;
constexpr std::int32_t Least_Disc = 100;  // device units
// Text width of one character of the screen's default font, pixels: the
// label width counts with it on every screen, so that both builds write
// the same files.
constexpr int Char_Width = 8;
constexpr int Label_Width_Factor = 8;

struct Planet_Entry {
  int Number;
  Labelled_Body Flag;
};
constexpr Planet_Entry Planets_Drawn[] = {
    {Planet_Mercury, Label_Mercury}, {Planet_Venus, Label_Venus},     {Planet_Mars, Label_Mars},
    {Planet_Jupiter, Label_Jupiter}, {Planet_Saturn, Label_Saturn}, {Planet_Uranus, Label_Uranus}};

struct Sun_Place {
  double Longitude = 0, Distance = 1;  // degrees, AU
  double Ra = 0, Dec = 0;              // degrees
};

double Tt_Of(double jd) {
  return jd + (Observing_Setup.Tt_Given ? Observing_Setup.Tt_Minus_Ut : Delta_T_Days(jd));
}

bool Label_Due(int index) {
  const int module = Map_Options.Time_Module;
  return module > 0 && index % module == 0;
}

std::int16_t Shift_16(std::int32_t shift) {
  return static_cast<std::int16_t>(std::clamp<std::int32_t>(shift + Label_Gap, INT16_MIN, INT16_MAX));
}

Sun_Place Sun_At(double tt) {
  Sun_Place s;
  Planet_Place earth;
  Planet_Position(Planet_Earth, tt, earth);
  s.Longitude = Bas_Int(earth.longitude + 180, 360);
  s.Distance = earth.radius;
  Ecliptic_To_Equatorial(s.Longitude, 0, s.Ra, s.Dec);
  return s;
}

void Draw_Sun(const Sun_Place& sun, double jd, double sidereal, int index) {
  double azimuth;
  const Projected_Point p = Project_Equatorial(sun.Ra, sun.Dec, azimuth);
  if (!p.Visible) return;
  Write_Comment("circle at the Sun position:");
  const double degrees = Rad_To_Deg(Sun_Radius_Au / sun.Distance);
  const std::int32_t r =
      std::max(Least_Disc, Round_Nearest(std::min(Map_Projection.Units_Per_Degree * degrees, 30000.0)));
  const std::int16_t angle = Label_Angle(azimuth);
  Graph_Set_Colour(Plot_Picture.Max_Colour);
  Stereo_Circle(p.X, p.Y, static_cast<std::uint16_t>(r),
                Stereo_Shift(Map_Options.Planet_Parallax, sun.Distance, Map_Options.Near_Viewpoint), "S", angle);
  Graph_Set_Colour(Map_Options.Line_Colour);
  if (Label_Due(index)) {
    const std::string distance = Map_Options.Show_Distances ? ";" + Sig_Text(sun.Distance, 1) + "AU" : "";
    bool& first = Label_State.First[Label_Sun];
    Time_Label(p.X, p.Y, angle, r, jd, true, first, distance);
    first = false;
  }
  Current_Body.Jd = jd;
  Note_Moment(sidereal);
}

// The phase angle (degrees) of a body at heliocentric distance r and
// geocentric distance d, the Sun being at distance sun from the Earth.
double Phase_Angle(double r, double d, double sun) {
  const double c = (r * r + d * d - sun * sun) / (2 * r * d);
  return Rad_To_Deg(std::acos(std::clamp(c, -1.0, 1.0)));
}

int Planet_Cmag(int number, double r, double d, double sun, double ra, double dec, double sidereal) {
  const double magnitude = Planet_Magnitude(number, Phase_Angle(r, d, sun), r, d);
  int cmag = Round_Nearest(std::clamp(100 * magnitude, -1e6, 1e6));
  return cmag + Map_Extinction_Cmag(Map_Options.Zenith_Extinction, ra, dec, sidereal);
}

void Planet_Label(const Projected_Point& p, std::int16_t angle, Labelled_Body flag, double jd, double r,
                  double d) {
  const std::string distance =
      Map_Options.Show_Distances ? ";" + Sig_Text(r, 1) + "AU;" + Sig_Text(d, 1) + "AU" : "";
  bool& first = Label_State.First[flag];
  if (first || !Label_State.Moment_Labelled) {
    Time_Label(p.X, p.Y, angle, Label_State.Label_Width, jd, true, first, distance);
    first = false;
    Label_State.Moment_Labelled = true;
    Label_State.Time_Part.clear();
    return;
  }
  Draw_Label(p.X, p.Y, "", Label_State.Date_Part + Label_State.Time_Part, "", 'l', angle,
             Shift_16(Label_State.Label_Width), 0);
}

void Draw_Planet(const Planet_Entry& planet, const Sun_Place& sun, double jd, double tt, double sidereal,
                 int index) {
  Planet_Place helio;
  if (!Planet_Position(planet.Number, tt, helio)) return;
  const Geocentric_Place geo = Geocentric_Of(helio.longitude, helio.latitude, helio.radius, tt);
  double ra, dec, azimuth;
  Ecliptic_To_Equatorial(geo.longitude, geo.latitude, ra, dec);
  const Projected_Point p = Project_Equatorial(ra, dec, azimuth);
  if (!p.Visible) return;
  Current_Body.Point = p;
  Current_Body.Jd = jd;
  Current_Body.Cmag = Planet_Cmag(planet.Number, helio.radius, geo.distance, sun.Distance, ra, dec, sidereal);
  const std::string label(Planet_Name(planet.Number).substr(0, 2));
  Label_State.Label_Width =
      std::max<std::int32_t>(Label_State.Label_Width, Label_Width_Factor * Char_Width * 2);
  const std::int16_t angle = Label_Angle(azimuth);
  std::int16_t size = 0;
  if (!Body_Image(label, geo.distance, true, angle, size)) return;
  Label_State.Label_Width = std::max<std::int32_t>(Label_State.Label_Width, size);
  if (Label_Due(index)) Planet_Label(p, angle, planet.Flag, jd, helio.radius, geo.distance);
  Note_Moment(sidereal);
}

}  // namespace

void Draw_Solar_System(double jd, double sidereal, int index, bool moon_only) {
  const double tt = Tt_Of(jd);
  if (!Within_Series_Reach(tt)) return;
  Label_State.Moment_Labelled = false;
  const Sun_Place sun = Sun_At(tt);
  if (!moon_only) {
    Draw_Sun(sun, jd, sidereal, index);
    Write_Comment("Six planets:");
    for (const Planet_Entry& planet : Planets_Drawn) Draw_Planet(planet, sun, jd, tt, sidereal, index);
  }
  Draw_Moon(jd, tt, sidereal, index, sun.Longitude, sun.Ra, sun.Dec);
}
