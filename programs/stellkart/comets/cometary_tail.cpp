#include "programs/stellkart/comets/cometary_tail.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "astro/calendar.hpp"
#include "astro/planets.hpp"
#include "astro/refraction.hpp"
#include "astro/sun.hpp"
#include "common/console.hpp"
#include "common/convert.hpp"
#include "common/datetext.hpp"
#include "common/keyboard.hpp"
#include "common/observing.hpp"
#include "plot/graph/graph.hpp"
#include "plot/plot_device.hpp"
#include "programs/stellkart/bodies/body_image.hpp"
#include "programs/stellkart/map/map_options.hpp"
#include "programs/stellkart/map/map_projection.hpp"
#include "programs/stellkart/map/map_status.hpp"
#include "programs/stellkart/bodies/series_reach.hpp"
#include "programs/stellkart/comets/tail_particles.hpp"

Tail_Statistics_Record Tail_Statistics;

static_assert(Max_Cone_Entries * Max_Sections * (Max_Species + 3) <= static_cast<long long>(Max_Ejection_Particles));

namespace {

constexpr int Escape_Key = 27;
constexpr int Status_X = 5;
constexpr double Mjd_Offset = 2400000.5;
constexpr int Max_Pass_Steps = 2 * 65535;

// The moment of one step of the pass: its modified JD (UT) and the map
// pole's sidereal time (hours) then.
struct Moment_Record {
  double Mjd = 0;
  double Pole_Sidereal = 0;
};

struct Tail_Pass_Record {
  bool Active = false;
  Tail_Motion Motion;
  Vector3 Ring[3];        // the last three comet positions, at k mod 3
  double Ring_R[3] = {};
  std::vector<Moment_Record> Moments;  // by step
  std::vector<Particle> Particles;     // one ejection and its fragments
  bool Steps_Noted = false;
};
Tail_Pass_Record Pass;

struct Tail_Progress_Record {
  bool On = false;
  int Done = 0, Total = 0;
  std::string Shown;
};
Tail_Progress_Record Progress;

double Tt_Of(double jd) {
  return jd + (Observing_Setup.Tt_Given ? Observing_Setup.Tt_Minus_Ut : Delta_T_Days(jd));
}

bool Ends_Run(int key) {
  const int upper = std::toupper(key);
  return key == 0 || key == Escape_Key || upper == 'Q' || upper == 'X';
}

// Waiting every TI steps (R: no more waiting) or reading a key pressed
// meanwhile; Q, X, Escape and extended keys end the run with the picture
// closed.
void Check_Keys(int k) {
  int& every = Tail_Settings.Interrupt_Module;
  if (every > 0) {
    if (k % every != 0) return;
    const int key = Read_Key();
    if (key == Key_End) return;
    if (Ends_Run(key)) Stop_On_Key(key);
    if (std::toupper(key) == 'R') every = 0;
    return;
  }
  if (!Key_Pressed()) return;
  const int key = Read_Key();
  if (key != Key_End && Ends_Run(key)) Stop_On_Key(key);
}

bool Draw_Due(int step) {
  const int module = Tail_Settings.Tail_Module;
  return step == 0 || (module > 0 && step % module == 0);
}

bool Label_Due(const Particle& p, int count) {
  const Body_Settings_Record& b = Body_Settings;
  if (!b.Age_Labels || !p.First_Direction || p.Age <= 0) return false;
  const bool plasma = p.Species == count || p.Species == 0;
  const int module = plasma ? b.Plasma_Age_Module : b.Dust_Age_Module;
  return module > 0 && p.Age % module == 0 && p.Age > module;
}

// The particle as seen at the moment of the given step: its place on the
// map, brightness, image and age label.
void Draw_Particle(const Particle& p, int step) {
  const Moment_Record& moment = Pass.Moments[step];
  ++Tail_Statistics.Draws;
  if (static_cast<std::size_t>(step) < Tail_Statistics.Draws_At_Step.size())
    ++Tail_Statistics.Draws_At_Step[step];
  if (p.Lost) return;
  const double jd = moment.Mjd + Mjd_Offset;
  const double tt = Tt_Of(jd);
  if (!std::isfinite(tt) || !(std::abs(tt - J2000) <= Series_Reach_Days)) return;
  double longitude, latitude, r;
  To_Spherical_Deg(p.Position, longitude, latitude, r);
  // A particle driven off to no finite place (runaway ejection speeds or
  // accelerations) has nothing to show.
  if (!std::isfinite(r) || !std::isfinite(longitude) || !std::isfinite(latitude)) return;
  const Geocentric_Place geo = Geocentric_Of(longitude, latitude, r, tt);
  const double d = geo.distance;
  if (!(r * d > 0) || !std::isfinite(r * d)) return;
  double ra, dec, azimuth;
  Ecliptic_To_Equatorial(geo.longitude, geo.latitude, ra, dec);
  const double base_sidereal = Map_Projection.Pole_Sidereal;
  Map_Projection.Pole_Sidereal = moment.Pole_Sidereal;
  const Projected_Point point = Project_Equatorial(ra, dec, azimuth);
  Map_Projection.Pole_Sidereal = base_sidereal;
  if (!point.Visible) return;
  long long cmag = p.Cmag + Round_Nearest(500 * std::log(r * d) / Ln_Ten);
  cmag += Map_Extinction_Cmag(Map_Options.Zenith_Extinction, ra, dec, moment.Pole_Sidereal);
  Current_Body.Point = point;
  Current_Body.Cmag = static_cast<int>(std::clamp<long long>(cmag, -32768, 32767));
  Current_Body.Jd = jd;
  std::int16_t size = 0;
  if (!Body_Image("", d, false, 0, size)) return;
  ++Tail_Statistics.Images;
  if (!Label_Due(p, Pass.Motion.Species_Count)) return;
  Draw_Label(point.X, point.Y, "", Age_Label_Text(p.Age, Pass.Motion.Step, r, d, Map_Options.Show_Distances),
             "", 'c', Label_Angle(azimuth), 0, 0);
  ++Tail_Statistics.Labels;
}

// One step for every particle of the ejection, drawn at the moment of
// `step` when due; fragments of a split join right after their particle
// and move from the next step on.
void Advance_Particles(int step) {
  const bool draw = Draw_Due(step);
  std::vector<Particle>& list = Pass.Particles;
  if (Pass.Motion.Split_Period <= 0) {
    for (Particle& p : list) {
      Move_Particle(p, Pass.Motion);
      if (draw) Draw_Particle(p, step);
    }
    Tail_Statistics.Particle_Steps += static_cast<long long>(list.size());
    return;
  }
  // Splitting: the list is built anew, so that a fragment costs no shift
  // of the particles behind it.
  std::vector<Particle> next;
  next.reserve(2 * list.size());
  for (Particle& p : list) {
    Move_Particle(p, Pass.Motion);
    ++Tail_Statistics.Particle_Steps;
    if (draw) Draw_Particle(p, step);
    Particle fragment;
    const bool split = Split_Particle(p, Pass.Motion, fragment);
    next.push_back(p);
    if (split) {
      next.push_back(fragment);
      ++Tail_Statistics.Fragments;
    }
  }
  list.swap(next);
}

// Whether the ejection of step k still fits the pass's particle steps and
// drawings (split fragments reckoned at their most); states the first cut.
bool Work_Left(int k) {
  const long long particles = Pass.Motion.Split_Period > 0 ? Particles_With_Fragments(Pass.Motion)
                                                           : Particles_Per_Ejection(Pass.Motion);
  const int module = Tail_Settings.Tail_Module;
  const long long moments = module > 0 ? (k - 2) / module + 1 : 1;
  if (Tail_Statistics.Particle_Steps + particles * (k - 2) <= Max_Pass_Particle_Steps &&
      Tail_Statistics.Draws + particles * moments <= Max_Pass_Particle_Draws)
    return true;
  if (!Pass.Steps_Noted) {
    Pass.Steps_Noted = true;
    Tail_Statistics.Cut_At_Step = k;
    Console_Line("The tail is left without the particles ejected " + std::to_string(k - 1) +
                 " or more steps before the moment (over " + std::to_string(Max_Pass_Particle_Steps) +
                 " particle steps or " + std::to_string(Max_Pass_Particle_Draws) + " drawn particles).");
  }
  return false;
}

int Ejection_Cmag(double r) {
  const long long c = static_cast<long long>(Body_Settings.Absolute_Faintness) + Body_Settings.Particle_Increment +
                      Round_Nearest((Orbital_Elements.CE - 2) * 250 * std::log(r) / Ln_Ten);
  return static_cast<int>(std::clamp<long long>(c, -1000000, 1000000));
}

// The particles ejected at step k - 1, carried to the display moment.
void Eject(int k) {
  const int at = (k - 1) % 3;
  const double r = Pass.Ring_R[at];
  if (!Work_Left(k)) return;
  Pass.Particles = Eject_Particles(Pass.Ring[(k - 2) % 3], Pass.Ring[at], Pass.Ring[k % 3], r,
                                   Ejection_Cmag(r), Pass.Motion, Max_Ejection_Particles);
  if (Pass.Particles.empty()) return;
  ++Tail_Statistics.Ejections;
  Tail_Statistics.Particles_Ejected += static_cast<long long>(Pass.Particles.size());
  if (Draw_Due(k - 2))
    for (const Particle& p : Pass.Particles) Draw_Particle(p, k - 2);
  for (int i = 3; i <= k; ++i) Advance_Particles(k - i);
  Pass.Particles.clear();
}

std::string Progress_Text() {
  const long long free_room =
      static_cast<long long>(Max_Ejection_Particles - std::min(Pass.Particles.capacity(), Max_Ejection_Particles)) *
      static_cast<long long>(sizeof(Particle));
  return Int_Text(Progress.Done, 4) + " / " + Int_Text(Progress.Total, 4) + Int_Text(free_room, 8);
}

int Progress_X() { return Status_X + Graph_Text_Width(Tail_Progress_Label); }

void Show_Progress() {
  if (!Progress.On) return;
  if (!Progress.Shown.empty()) Write_Status_Text(Progress_X(), Progress.Shown, Plot_Picture.Background_Colour);
  Progress.Shown = Progress_Text();
  Write_Status_Text(Progress_X(), Progress.Shown, Map_Options.Line_Colour);
}

}  // namespace

std::string Age_Label_Text(int age, double step_days, double r, double d, bool distances) {
  std::string text = Text_Adjust(Int_Text(Round_Nearest(age * step_days), 3), 3);
  if (distances) text += "d;" + Sig_Text(r, 1) + "AU;" + Sig_Text(d, 1) + "AU";
  return text;
}

void Start_Tail_Pass(double step_days) {
  Tail_Statistics = Tail_Statistics_Record{};
  Pass = Tail_Pass_Record{};
  // A step that is no positive number moves nothing: the pass stays idle.
  Pass.Active = step_days > 0 && std::isfinite(step_days);
  if (Pass.Active) Pass.Motion = Tail_Motion_Of(step_days);
}

void Particle_Step(const Tail_Step_Input& step) {
  const int k = step.K;
  Check_Keys(k);
  // The comet's counts are 16-bit; a step beyond them is no step of a pass.
  if (!Pass.Active || k < 0 || k > Max_Pass_Steps) return;
  const int slot = k % 3;
  Pass.Ring[slot] = step.Position;
  Pass.Ring_R[slot] = step.Distance;
  if (static_cast<std::size_t>(k) >= Pass.Moments.size()) {
    Pass.Moments.resize(static_cast<std::size_t>(k) + 1);
    Tail_Statistics.Draws_At_Step.resize(static_cast<std::size_t>(k) + 1);
  }
  Pass.Moments[k] = {step.Mjd, step.Pole_Sidereal};
  // The tail positions (TB, else the positions before the moment) count
  // the display moment: ejections at the positions 1 to TB - 2, each
  // between two neighbours of the pass.
  const int positions =
      Tail_Settings.Tail_Positions > 0 ? Tail_Settings.Tail_Positions : Body_Settings.Before_Count;
  if (k >= 2 && (positions <= 0 || k < positions)) Eject(k);
  ++Progress.Done;
  Show_Progress();
}

void End_Tail_Pass() {
  Pass.Particles = std::vector<Particle>{};
  Pass.Moments = std::vector<Moment_Record>{};
  Pass.Active = false;
}

void Start_Tail_Progress(int total) {
  Progress = Tail_Progress_Record{};
  Progress.On = Map_Options.Status_Texts && !Graph_Texts_To_Console();
  Progress.Total = total;
  if (Progress.On) Write_Status_Text(Status_X, Tail_Progress_Label, Map_Options.Line_Colour);
  Show_Progress();
}

void End_Tail_Progress() {
  if (Progress.On) {
    Write_Status_Text(Status_X, Tail_Progress_Label, Plot_Picture.Background_Colour);
    if (!Progress.Shown.empty()) Write_Status_Text(Progress_X(), Progress.Shown, Plot_Picture.Background_Colour);
  }
  Progress = Tail_Progress_Record{};
}
