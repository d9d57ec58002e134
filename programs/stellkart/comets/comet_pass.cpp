#include "programs/stellkart/comets/comet_pass.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "astro/calendar.hpp"
#include "astro/orbit.hpp"
#include "astro/planets.hpp"
#include "astro/refraction.hpp"
#include "common/console.hpp"
#include "common/convert.hpp"
#include "common/observing.hpp"
#include "plot/plot_device.hpp"
#include "programs/stellkart/bodies/body_image.hpp"
#include "programs/stellkart/comets/comet_bodies.hpp"
#include "programs/stellkart/comets/comet_help.hpp"
#include "programs/stellkart/comets/comet_place.hpp"
#include "programs/stellkart/comets/comet_settings.hpp"
#include "programs/stellkart/comets/cometary_tail.hpp"
#include "programs/stellkart/map/map_options.hpp"
#include "programs/stellkart/map/map_projection.hpp"
#include "programs/stellkart/bodies/series_reach.hpp"
#include "programs/stellkart/bodies/solar_system_series.hpp"
#include "programs/stellkart/bodies/time_label.hpp"

namespace {

// Screen text width of one character, pixels, and device units a pixel:
// the marker's label shift counts with them on every screen.
constexpr int Char_Width = 8;
constexpr int Units_Per_Pixel = 16;
constexpr double Days_Per_Year = 365.255;

struct Body_Run {
  double T0 = 0;          // the body's moment, modified JD (UT)
  double Sidereal0 = 0;   // its local sidereal time, hours
  bool Tail = false;      // drawn with its tail
  bool Particles = false; // the tail simulation runs in the backward pass
  bool Unplaced = false;  // a moment of the track had no place (runaway orbit)
};
Body_Run Run;

bool Twilight_Moments() { return Map_Options.Twilight_Kind != ' '; }

double Tt_Minus_Ut(double jd) {
  return Observing_Setup.Tt_Given ? Observing_Setup.Tt_Minus_Ut : Delta_T_Days(jd);
}

void Set_Moment(double mjd, double sidereal) {
  Series_State.Mjd = mjd;
  Series_State.Jd = mjd + Mjd_Offset;
  Series_State.Sidereal = sidereal;
}

void Restore_Base_Moment() {
  Set_Moment(Series_State.Base_Jd - Mjd_Offset, Series_State.Base_Sidereal);
  Series_State.Morning = Map_Options.Twilight_Kind == 'M';
  if (Map_Projection.Surface == Cylinder && Twilight_Moments())
    Map_Projection.Pole_Sidereal = Series_State.Base_Pole_Sidereal;
}

void Fail(const char* message) { Comet_Help(message, Exit_Usage); }

bool Missing(double element) { return element == Element_Missing; }
bool Given(double element) { return element > Element_Given_Above; }

}  // namespace

void Complete_Elements() {
  Orbital_Elements_Record& e = Orbital_Elements;
  if (!Missing(e.PL)) e.PN = e.PL - e.AN;
  if (Missing(e.AN)) Fail(Node_Missing);
  if (Missing(e.PN)) Fail(Perihelion_Missing);
  if (Missing(e.I)) Fail(Inclination_Missing);
  if (Missing(e.A) && Missing(e.Q)) Fail(Size_Missing);
  const bool q_given = !Missing(e.Q);
  if (Missing(e.A)) e.A = 0;
  if (Missing(e.Q)) e.Q = 0;
  if (!(e.E >= 0)) Fail(Eccentricity_Negative);
  if (q_given && !(e.Q > 0)) Fail(Perihelion_Not_Positive);
  if (std::fabs(1 - e.E) <= Parabolic_Limit && !q_given) Fail(Parabola_Semiaxis);
  if (Missing(e.PM)) {
    if (!Given(e.AD) || !Given(e.MA)) Fail(Passage_Missing);
    if (Given(e.DM) && e.DM != 0) {
      e.PM = e.AD - e.MA / e.DM;
    } else {
      const double a = e.A > 0 ? e.A : e.Q / (1 - e.E);
      // A hyperbola's mean motion goes with the size of its (negative) axis.
      e.PM = e.AD - e.MA * std::pow(std::fabs(a), 1.5) * Days_Per_Year / 360;
    }
    if (!std::isfinite(e.PM)) Fail(Passage_Missing);
  }
  Orbit_Position probe;
  if (!Kepler_Position(e.A, e.Q, e.E, e.I, e.AN, e.PN, e.PM, e.PM, probe)) Fail(No_Orbit);
}

namespace {

int Extinction_At(double ra, double dec) {
  return Map_Extinction_Cmag(Map_Options.Zenith_Extinction, ra, dec, Series_State.Sidereal);
}

std::string Distance_Text(double r, double d) {
  if (!Map_Options.Show_Distances) return {};
  return std::string(Body_Settings.Times_Shown ? ";" : "") + Sig_Text(r, 1) + "AU;" + Sig_Text(d, 1) + "AU";
}

// Step 3 of a position: the marker or star image and the labels.
void Draw_Position(const Body_Place_Record& place, int k, bool draw, bool label_due) {
  Body_Settings_Record& b = Body_Settings;
  double azimuth;
  const Projected_Point p = Project_Equatorial(place.Ra, place.Dec, azimuth);
  if (!p.Visible) return;
  const std::int16_t angle = Label_Angle(azimuth);
  const double jd = Series_State.Jd;
  const std::string distance = Distance_Text(place.R, place.Delta);
  std::int32_t shift = 0;
  if (draw && !b.Marker.empty()) {
    Draw_Text(p.X, p.Y, b.Marker, 'c', angle);
    shift = Units_Per_Pixel * Char_Width * static_cast<std::int32_t>(b.Marker.size());
  } else if (draw) {
    Current_Body.Point = p;
    Current_Body.Jd = jd;
    Current_Body.Cmag = static_cast<int>(std::clamp<long long>(
        static_cast<long long>(Body_Cmag(place.R, place.Delta, place.Phase)) + Extinction_At(place.Ra, place.Dec),
        -1000000, 1000000));
    std::int16_t size = 0;
    draw = Body_Image("", place.Delta, true, angle, size);
    shift = size;
  }
  if (draw && label_due)
    Time_Label(p.X, p.Y, angle, shift, jd, b.Times_Shown, k == 0, distance);
  if (!draw && Run.Tail && label_due)
    Time_Label(p.X, p.Y, angle, Tail_Settings.Tail_Only_Shift, jd, b.Times_Shown, k == 0, distance);
  Current_Body.Jd = jd;
  Note_Moment(Series_State.Sidereal);
}

void Show_Body() {
  Body_Settings_Record& b = Body_Settings;
  Tail_Settings_Record& t = Tail_Settings;
  Set_Moment(Run.T0, Run.Sidereal0);
  Write_Comment("Position(s) of a body according to file " + b.Name);
  if (!Run.Tail) {
    if (b.Next_Count > 0) Comet_Track(+1, b.Next_Count);
  } else {
    if (b.Next_Count > 0) {
      b.Before_Count = std::min(b.Before_Count + b.Next_Count, 32767);
      t.Tail_Positions = (t.Tail_Positions + b.Next_Count) & 0xFF;
      // The tail is drawn from the last of the further positions backward.
      Series_State.Direction = 1;
      if (Twilight_Moments()) {
        for (int i = 0; i < b.Next_Count; ++i) Advance_Moment();
      } else {
        Set_Moment(Run.T0 + b.Next_Count * b.Step,
                   Sidereal_Time_Jd(Run.T0 + b.Next_Count * b.Step + Mjd_Offset, Observing_Setup.Longitude));
      }
      b.Next_Count = 0;
    }
    Write_Comment("and its tail:");
  }
  const int count = std::max(b.Before_Count, t.Tail_Positions);
  if (Run.Particles) {
    Start_Tail_Pass(b.Step);
    Start_Tail_Progress(count);
  }
  Comet_Track(-1, count);
  if (Run.Particles) {
    End_Tail_Progress();
    End_Tail_Pass();
  }
}

}  // namespace

int Body_Cmag(double r, double d, double phase) {
  const Orbital_Elements_Record& e = Orbital_Elements;
  const double magnitude = e.CE_Given ? 5 * ((e.CE / 2) * std::log(r) + std::log(d)) / Ln_Ten
                                      : Planet_Magnitude(Magnitude_Row_Minor, phase, r, d);
  const double cmag = Body_Settings.Absolute_Faintness + std::clamp(100 * magnitude, -1e6, 1e6);
  return Round_Nearest(cmag);
}

void Comet_Track(int direction, int count) {
  const Body_Settings_Record& b = Body_Settings;
  Series_State.Direction = direction;
  if (direction < 0 && b.Next_Count > 0) {
    Set_Moment(Run.T0, Run.Sidereal0);
    if (Map_Projection.Surface == Cylinder && Twilight_Moments())
      Map_Projection.Pole_Sidereal = Series_State.Base_Pole_Sidereal;
  }
  const int module = b.Time_Module;
  const bool labels = b.Times_Shown || Map_Options.Show_Distances;
  for (int k = 0; k <= count; ++k) {
    // The planet series that place the Earth reach only so far.
    if (!Within_Series_Reach(Series_State.Jd)) break;
    const double tt_mjd = Series_State.Mjd + Tt_Minus_Ut(Series_State.Jd);
    Body_Place_Record place;
    const bool placed = Body_Place_At(Orbital_Elements, Elements_Equinox, tt_mjd, place);
    const bool draw = !Tail_Settings.Tail_Only &&
                      (direction > 0 || (k <= b.Before_Count && !(k == 0 && b.Next_Count > 0)));
    const bool label_due = labels && module > 0 && k % module == 0;
    if (!placed) Run.Unplaced = true;
    if (placed && (draw || label_due)) Draw_Position(place, k, draw, label_due);
    if (placed && Run.Particles && direction < 0)
      Particle_Step(Tail_Step_Input{k, place.Helio, place.R, Series_State.Mjd, Map_Projection.Pole_Sidereal});
    Advance_Moment();
  }
}

void Prepare_Body() {
  Body_Settings_Record& b = Body_Settings;
  Tail_Settings_Record& t = Tail_Settings;
  if (b.Moment_Given) {
    Ut_Moment();
    Run.T0 = Observing_Setup.Mjd_Moment;
    Run.Sidereal0 = Observing_Setup.Local_Sidereal;
  } else {
    Run.T0 = Series_State.Base_Jd - Mjd_Offset;
    Run.Sidereal0 = Series_State.Base_Sidereal;
  }
  if (Twilight_Moments()) {
    b.Step = std::trunc(b.Step);
    if (b.Step == 0) b.Step = 1;
  }
  Complete_Elements();
  if (t.Tail_Positions > 0 && t.Tail_Module == 0) t.Tail_Module = t.Tail_Positions;
  Run.Particles = Orbital_Elements.CE_Given && t.Tail_Module > 0;
  Run.Tail = Run.Particles && (b.Next_Count > 1 || b.Before_Count > 1 || t.Tail_Positions > 1);
  Label_State.Times_Of_Day = !(std::isfinite(b.Step) && std::fmod(std::nearbyint(b.Step * 10), 10) == 0 &&
                               !Twilight_Moments() && b.Step >= 1);
  // The body's step is the one the series of moments advances by.
  const double planets_step = Map_Options.Time_Step;
  Map_Options.Time_Step = b.Step;
  Run.Unplaced = false;
  Show_Body();
  // Moments the orbit gave no place for are left out of the map, and said so.
  if (Run.Unplaced) Console_Line(No_Orbit);
  Map_Options.Time_Step = planets_step;
  b.Marker = "+";
  b.Moment_Given = false;
  Restore_Base_Moment();
}

void Comet_Pass() {
  if (!Map_Options.Command_Line_Given) return;
  for (const Comet_Item& item : Map_Options.Comet_Items) {
    if (!item.From_Command_Line || item.Text.size() < 2) continue;
    if (item.Text[1] == '?') Comet_Help("", Exit_Ok);
    if (item.Text[1] == 'H' || item.Text[1] == 'h') Append_Comet_Help();
  }
  Body_Defaults();
  Series_State.Base_Jd = Observing_Setup.Jd_Moment;
  Series_State.Base_Sidereal = Observing_Setup.Local_Sidereal;
  Series_State.Base_Pole_Sidereal = Map_Projection.Pole_Sidereal;
  // A body's own date and time (D, T, UT) hold for that body only: the map
  // and the bodies after it keep the map's moment.
  const Observing_Record map_moment = Observing_Setup;
  for (int drawn = 0; Find_Next_Body(drawn); ++drawn) {
    Apply_Body_Params(drawn);
    Prepare_Body();
    Observing_Setup = map_moment;
  }
  Restore_Base_Moment();
}
