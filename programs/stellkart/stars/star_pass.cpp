#include "programs/stellkart/stars/star_pass.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "astro/angles.hpp"
#include "astro/calendar.hpp"
#include "astro/refraction.hpp"
#include "catalog/stars.hpp"
#include "common/convert.hpp"
#include "common/observing.hpp"
#include "plot/graph/graph.hpp"
#include "plot/plot_device.hpp"
#include "programs/stellkart/map/map_options.hpp"
#include "programs/stellkart/map/map_projection.hpp"
#include "programs/stellkart/map/map_status.hpp"
#include "programs/stellkart/stars/star_images.hpp"
#include "programs/stellkart/stars/star_queue.hpp"

namespace {

constexpr int Status_X = 5;
constexpr int Progress_Every = 100;  // records between progress updates and key polls
// Reading in stretches on cylinders: a direction ends after this many
// consecutive records outside the map.
constexpr int Stretch_Bsc = 300;
constexpr int Stretch_Hipparcos = 600;
constexpr int Stretch_Tycho = 4000;
constexpr int Stretch_Tycho_Most = 25000;
constexpr double Tycho_Narrow_Radius = 10;  // degrees: below it the stretch grows
// A catalogue sorted by right ascension starts at about this many degrees.
constexpr double Catalogue_Start_Ra = 5.75;
// Near a celestial pole every right ascension meets a map, and the records
// sorted by it hold long runs of misses between stars inside: a cylinder
// map that reaches this many degrees from a pole is read record by record.
constexpr double Pole_Reach = 30;
constexpr double Pole_Sample_Step = 1;  // degrees of the grid that looks for it
constexpr int Tycho_Belts_Per_Hemisphere = 12;
constexpr int Compose_Reference_Radius = 12;  // degrees: CW scales below it

// What a record was: a star inside the map (drawn or not), one outside it,
// one without place, or none (the end of the catalogue).
enum class Visit { Inside, Outside, Skipped, End };

// A cap of the sky outside which a star cannot be visible, widened by the
// largest precession of a place since 2000.0 and a degree: a catalogue
// place outside it is outside the map without being corrected and
// projected. Two of them: the field a plane map can show, and the half of
// the sky above a horizon that hides what lies below it.
struct Sky_Cap {
  bool On = false;
  double Ra = 0, De = 0;          // centre, degrees
  double Reach = 180;             // degrees
  double Sin_De = 0, Cos_De = 1;  // of the centre's declination
  double Cos_Reach = -1;          // of the cap's radius
};

constexpr double Precession_Per_Year = 50.3 / 3600;  // degrees, general precession
constexpr double Cap_Margin = 1;                     // degrees

// The cap of this centre (degrees) and reach, widened; off when it would
// cover the whole sky.
Sky_Cap Cap_Around(double ra, double dec, double reach) {
  Sky_Cap cap;
  reach += Cap_Margin + Precession_Per_Year * std::fabs(Epoch_Year(Observing_Setup.Jd_Moment) - 2000);
  if (reach >= 180) return cap;
  cap.Ra = ra;
  cap.De = dec;
  cap.Reach = reach;
  cap.Sin_De = std::sin(Deg_To_Rad(dec));
  cap.Cos_De = std::cos(Deg_To_Rad(dec));
  cap.Cos_Reach = std::cos(Deg_To_Rad(reach));
  cap.On = true;
  return cap;
}

Sky_Cap Field_Cap() {
  double ra, dec;
  Map_Centre_Equatorial(ra, dec);
  return Cap_Around(ra, dec, Map_Field_Reach());
}

Sky_Cap Horizon_Cap() {
  double ra, dec;
  if (!Map_Hidden_Below(ra, dec)) return {};
  return Cap_Around(ra, dec, 90);
}

// Whether cap a lies wholly inside cap b, so that b adds nothing to it:
// on plane maps the horizon and the field share their centre.
bool Cap_Within(const Sky_Cap& a, const Sky_Cap& b) {
  if (!a.On) return false;
  if (!b.On) return true;
  // The angle between the centres: a's from b's seen as the zenith.
  return Zenith_Distance_Of(a.Ra, b.De, b.Ra, a.De) + a.Reach <= b.Reach;
}

// The rough sines settle every place but those within a hair of a cap's
// edge, which the library's functions decide as they always did.
constexpr double Rough_Margin = 1e-8;  // of the cosine; the rough one errs by 1e-10 at most here

// s is a star's place, sin_de and cos_de rough ones of its declination.
bool Outside_Cap(const Sky_Cap& cap, const Star_Record& s, double sin_de, double cos_de) {
  if (!cap.On) return false;
  double sin_ra, cos_ra;
  Rough_Sin_Cos_Deg(s.Ra - cap.Ra, sin_ra, cos_ra);
  const double rough = sin_de * cap.Sin_De + cos_de * cap.Cos_De * cos_ra;
  if (std::fabs(rough - cap.Cos_Reach) > Rough_Margin) return rough < cap.Cos_Reach;
  const double d = Deg_To_Rad(s.De);
  const double c = std::sin(d) * cap.Sin_De + std::cos(d) * cap.Cos_De * std::cos(Deg_To_Rad(s.Ra - cap.Ra));
  return c < cap.Cos_Reach;
}

// One run of the pass: the queue, the drawing settings and the counts of
// the progress line.
struct Pass_Run {
  explicit Pass_Run(const Queue_Settings& settings) : Queue(settings) {}
  Star_Queue Queue;
  Queue_Settings Settings;
  Star_Image_Settings Images;
  int Read_Limit = 0;
  bool Extinction = false;     // map with the place's horizon, refraction on
  bool Progress = true;        // NP clears
  bool Live = true;            // the progress line is updated as the pass goes
  bool Tycho = false;
  int Drawn = 0;
  long long Read = 0;
  long long Outside = 0;       // records read outside the map (Tycho)
  std::string Belt_Text;
  std::string Shown;           // the progress text on the screen
  bool Belt_Ended = false;     // C typed: go on with the next belt
  Sky_Cap Caps[2];             // a place outside either is outside the map
};

// The field's cap and the horizon's; of two where one holds the other only
// the smaller is kept.
void Set_Caps(Pass_Run& r) {
  const Sky_Cap field = Field_Cap(), horizon = Horizon_Cap();
  r.Caps[0] = field;
  r.Caps[1] = horizon;
  if (Cap_Within(field, horizon))
    r.Caps[1] = Sky_Cap();
  else if (Cap_Within(horizon, field))
    r.Caps[0] = Sky_Cap();
}

bool Outside_Caps(const Pass_Run& r, const Star_Record& s) {
  if (!r.Caps[0].On && !r.Caps[1].On) return false;
  double sin_de, cos_de;
  Rough_Sin_Cos_Deg(s.De, sin_de, cos_de);
  return Outside_Cap(r.Caps[0], s, sin_de, cos_de) || Outside_Cap(r.Caps[1], s, sin_de, cos_de);
}

// The compounding distance in device units (0: no compounding).
int Compose_Distance() {
  const Map_Options_Record& o = Map_Options;
  if (!o.Compounding) return 0;
  double minutes = o.Compose_Minutes;
  const double radius = Map_Projection.Field_Radius;
  if (!o.Compose_Given && radius < Compose_Reference_Radius) minutes = minutes * radius / Compose_Reference_Radius;
  return Round_Nearest(minutes * Map_Projection.Units_Per_Degree) / 60;
}

Queue_Settings Run_Queue_Settings() {
  const Map_Options_Record& o = Map_Options;
  Queue_Settings q;
  q.Size = o.Queue_Size;
  q.Part = o.Queue_Part;
  q.Overflow_Handling = o.Overflow_Handling;
  q.Compose_Distance = Compose_Distance();
  q.Limit = o.Limit;
  q.Scale = Map_Star_Scale();
  if (q.Compose_Distance <= 0) {
    q.Compose_Distance = 0;
    q.Size = std::max(q.Size - q.Part, 0);
    q.Part = 0;
  }
  return q;
}

// The comment block before the stars of LaTeX and PostScript outputs.
void Write_Pass_Comments() {
  Write_Comment(
      "\r\n% Fixed stars:\r\n%   [ Format is:\r\n%  x  y  radius star_procedure\r\n"
      "%   or (for true stars, not just circles):\r\n%  x  y  radius angle true_star_procedure ]");
  Write_Comment(
      "\r\n%  You may easily add names to stars by using procedure nstar:\r\n%  x  y radius (text) nstar\r\n"
      "%   or procedure nstarr, with rotated text:\r\n%  x  y radius angle (text) nstarr");
  std::string last = "\r\n                   % The comment after each star is its record number";
  const Map_Options_Record& o = Map_Options;
  if (o.Comment_Field > 0) {
    if (Catalogue.Source == Catalogue_Source::Bsc)
      last += "    and a field number" + Int_Text(o.Comment_Field, 3) + " of the Bright Star Catalogue";
    else
      last += "    and a string of length " + Int_Text(o.Comment_Length, 3) + " starting at column" +
              Int_Text(o.Comment_Start, 3) + " of input file";
  }
  Write_Comment(last);
}

// The free room of the queue before it draws early, in bytes: the figure
// the progress line shows as free memory.
long long Free_Room(const Pass_Run& r) {
  return static_cast<long long>(std::max(r.Settings.Size - r.Queue.Count(), 0)) * sizeof(Queue_Entry);
}

std::string Progress_Text(const Pass_Run& r, bool final) {
  if (final) return "plotted/read: " + Int_Text(r.Drawn, 4) + " / " + Int_Text(r.Read, 6);
  std::string text = "plotted/read, free mem.: " + Int_Text(r.Drawn, 4) + " / " + Int_Text(r.Read, 6) +
                     Int_Text(Free_Room(r), 8);
  if (r.Tycho) text += "; " + r.Belt_Text + Int_Text(r.Outside, 5) + " (C for continue)";
  return text;
}

// The progress line on the status line; each update first erases the text
// before it. Where texts reach the console only the final line is written.
void Show_Progress(Pass_Run& r, bool final) {
  if (!r.Progress || (!final && !r.Live)) return;
  if (!r.Shown.empty()) Write_Status_Text(Status_X, r.Shown, Plot_Picture.Background_Colour);
  r.Shown = Progress_Text(r, final);
  Write_Status_Text(Status_X, r.Shown, Map_Options.Line_Colour);
}

void Draw_Oldest(Pass_Run& r) {
  Drawn_Entry entry;
  if (!r.Queue.Take_Oldest(entry)) return;
  if (Draw_Queue_Entry(entry, r.Images)) ++r.Drawn;
}

void Every_Hundred_Records(Pass_Run& r) {
  Show_Progress(r, false);
  if (!r.Tycho)
    Poll_Quit();
  else if (Poll_Key('C'))
    r.Belt_Ended = true;
}

// The magnitudes of the queue entry: the bright and faint states of a
// variable star, with the extinction added to both.
void Set_Magnitudes(const Star_Record& s, int extinction, Queue_Entry& e) {
  if (s.Variable && s.Vmx != 0) {
    e.Mag = s.V >= s.Vmx ? s.Vmx : (s.Vmx + s.V) / 2;
    e.Mag2 = s.Vmin;
  } else if (s.Variable) {
    e.Mag = s.V;
    e.Mag2 = s.Vmin + s.V;
  } else {
    e.Mag = e.Mag2 = s.V;
  }
  e.Variable = s.Variable;
  e.Mag += extinction;
  e.Mag2 += extinction;
}

// Cones: a star near the seam also stands on its other side.
void Set_Twin(const Star_Record& s, Queue_Entry& e) {
  Map_Projection_Record& p = Map_Projection;
  if (p.Surface != Cone) return;
  const int quadrant = p.Quadrant[p.Quadrant_Slot];
  if (quadrant == 0) return;
  p.Wrap_Enabled = true;
  p.Wrap_Side = quadrant < 0;
  double azimuth;
  const Projected_Point twin = Project_Equatorial(s.Ra, s.De, azimuth);
  p.Wrap_Enabled = false;
  if (!twin.Visible || (twin.X == e.X && twin.Y == e.Y)) return;
  e.Has_Twin = true;
  e.Twin_X = twin.X;
  e.Twin_Y = twin.Y;
}

Visit Visit_Record(std::int32_t n, Pass_Run& r) {
  Star_Record s;
  if (!Read_Star_Place(n, s)) return Visit::End;
  if (++r.Read % Progress_Every == 0) Every_Hundred_Records(r);
  // A place is missing when its fields are blank: 0.00 is a place (62 Leo).
  if (!s.Has_Place || !s.Has_Magnitude) return Visit::Skipped;
  if (Outside_Caps(r, s)) {
    ++r.Outside;
    return Visit::Outside;
  }
  Correct_Place(s);
  double azimuth = 0;
  const Projected_Point p = Project_Equatorial(s.Ra, s.De, azimuth);
  if (!p.Visible) {
    ++r.Outside;
    return Visit::Outside;
  }
  Queue_Entry e;
  e.Angle = Label_Angle(azimuth);
  // Only a star inside the map is read whole.
  Complete_Star(n, s);
  if (!s.Has_Magnitude) return Visit::Inside;
  if (s.V > r.Read_Limit || (s.Variable && s.Vmx > r.Read_Limit)) return Visit::Inside;
  e.Record = n;
  e.X = p.X;
  e.Y = p.Y;
  Set_Twin(s, e);
  int extinction = 0;
  if (r.Extinction)
    extinction = Map_Extinction_Cmag(Map_Options.Zenith_Extinction, s.Ra, s.De, Observing_Setup.Local_Sidereal);
  Set_Magnitudes(s, extinction, e);
  if (e.Mag >= r.Read_Limit) return Visit::Inside;
  e.Size = Star_Size(r.Settings.Scale, e.Mag);
  e.Dec_Factor = Dec_Factor_Of(s.De);
  e.Parallax = s.Parallax;
  r.Queue.Insert(e);
  if (r.Queue.Over_Size()) Draw_Oldest(r);
  return Visit::Inside;
}

// Records 1, 2, 3 ... to the end.
void Read_In_Order(Pass_Run& r) {
  for (std::int32_t n = 1; n > 0 && Visit_Record(n, r) != Visit::End; ++n) {
  }
}

// One direction of a stretch reading: step records from the start (round
// the catalogue's end) until the misses in a row exceed the stretch or the
// records left are used up; the number of records taken.
std::int32_t Read_Stretch(Pass_Run& r, std::int32_t start, int step, std::int32_t count, std::int32_t left,
                          int stretch) {
  int misses = 0;
  std::int32_t taken = 0;
  std::int32_t n = start;
  while (taken < left) {
    ++taken;
    const Visit v = Visit_Record(n, r);
    if (v == Visit::End) break;
    if (v == Visit::Inside) misses = 0;
    if (v == Visit::Outside && ++misses > stretch) break;
    n += step;
    if (n > count) n = 1;
    if (n < 1) n = count;
  }
  return taken;
}

// Whether a point of the caps round the celestial poles (Pole_Reach wide)
// lies inside the picture, on a grid of Pole_Sample_Step degrees, or the
// field's centre lies in a cap.
bool Reaches_Pole_Cap() {
  double ra, dec;
  Map_Centre_Equatorial(ra, dec);
  if (std::fabs(dec) >= 90 - Pole_Reach) return true;
  for (double d = 90 - Pole_Reach; d <= 90; d += Pole_Sample_Step) {
    for (double a = 0; a < 360; a += Pole_Sample_Step) {
      double azimuth;
      if (Project_Equatorial(a, d, azimuth).Inside || Project_Equatorial(a, -d, azimuth).Inside) return true;
    }
  }
  return false;
}

// Catalogues sorted by right ascension on maps that stay away from the poles:
// forward from the record estimated for the centre's right ascension, then
// backward from just before it, each record read at most once.
void Read_By_Right_Ascension(Pass_Run& r, int stretch) {
  const std::int32_t count = Catalogue_Record_Count();
  if (count <= 0) return;
  double ra, dec;
  Map_Centre_Equatorial(ra, dec);
  const double estimate = (ra - Catalogue_Start_Ra) * count / 360;
  std::int32_t start = static_cast<std::int32_t>(std::clamp(std::floor(estimate), 0.0, count - 1.0)) + 1;
  const std::int32_t forward = Read_Stretch(r, start, 1, count, count, stretch);
  const std::int32_t back = start > 1 ? start - 1 : count;
  Read_Stretch(r, back, -1, count, count - forward, stretch);
}

// One Tycho belt: its lines in order, until its end or the key C; true
// when a star of the belt fell inside the map.
bool Read_Belt(Pass_Run& r, int belt) {
  r.Belt_Text = Tycho_Belt_Text(belt);
  r.Belt_Ended = false;
  bool met = false;
  for (std::int32_t n = Tycho_Belt_Start[belt]; n < Tycho_Belt_Start[belt + 1] && !r.Belt_Ended; ++n) {
    const Visit v = Visit_Record(n, r);
    if (v == Visit::End) break;
    met = met || v == Visit::Inside;
  }
  return met;
}

// Belts counted from the equator: 0 to 11 north, -1 to -12 south.
int Belt_Number(int signed_belt) { return signed_belt >= 0 ? signed_belt : Tycho_Belts_Per_Hemisphere - 1 - signed_belt; }

// The Tycho main catalogue belt by belt: the centre's belt, then its
// neighbours northward and southward as long as a belt meets the map.
void Read_By_Belts(Pass_Run& r) {
  double ra, dec;
  Map_Centre_Equatorial(ra, dec);
  const int centre_belt = Tycho_Belt_Of(dec);
  const int first = centre_belt < Tycho_Belts_Per_Hemisphere ? centre_belt : Tycho_Belts_Per_Hemisphere - 1 - centre_belt;
  Read_Belt(r, Belt_Number(first));
  for (int b = first + 1; b < Tycho_Belts_Per_Hemisphere && Read_Belt(r, Belt_Number(b)); ++b) {
  }
  for (int b = first - 1; b >= -Tycho_Belts_Per_Hemisphere && Read_Belt(r, Belt_Number(b)); --b) {
  }
}

int Stretch_Length() {
  switch (Catalogue.Source) {
    case Catalogue_Source::Bsc: return Stretch_Bsc;
    case Catalogue_Source::Hipparcos: return Stretch_Hipparcos;
    case Catalogue_Source::Tycho: break;
  }
  const double radius = Map_Projection.Field_Radius;
  if (radius >= Tycho_Narrow_Radius) return Stretch_Tycho;
  return std::min(Round_Nearest(Stretch_Tycho * 20 / radius), Stretch_Tycho_Most);
}

void Read_Catalogue(Pass_Run& r, Star_Reading reading) {
  const bool centred = Map_Projection.Centre_Flag;
  if (reading == Star_Reading::Every_Record) {
    Read_In_Order(r);
  } else if (Catalogue.Source == Catalogue_Source::Tycho && !Catalogue.Selection && centred) {
    Read_By_Belts(r);
  } else if (Map_Projection.Surface == Cylinder && centred && !Reaches_Pole_Cap()) {
    Read_By_Right_Ascension(r, Stretch_Length());
  } else {
    Read_In_Order(r);
  }
}

}  // namespace

void Run_Star_Pass(Star_Reading reading) {
  std::string failure;
  if (!Open_Catalogue(failure)) {
    Write_Status_Text(Status_X, failure, Map_Options.Line_Colour);
    Explain_Missing_Catalogue();
    return;
  }
  Write_Pass_Comments();
  Prepare_Place_Correction(Epoch_Year(Observing_Setup.Jd_Moment));
  const Queue_Settings settings = Run_Queue_Settings();
  Pass_Run r(settings);
  r.Settings = settings;
  r.Images = Map_Star_Image_Settings();
  r.Read_Limit = Map_Options.Read_Limit;
  r.Extinction = Map_Projection.Place_Horizon && Refraction.Refraction_On;
  r.Progress = Map_Options.Status_Texts;
  r.Live = !Graph_Texts_To_Console();
  Set_Caps(r);
  r.Tycho = reading == Star_Reading::By_Map && Catalogue.Source == Catalogue_Source::Tycho && !Catalogue.Selection &&
            Map_Projection.Centre_Flag;
  Show_Progress(r, false);

  Read_Catalogue(r, reading);

  while (!r.Queue.Empty()) {
    if (settings.Overflow_Handling) r.Queue.Overflow_Step();
    Draw_Oldest(r);
  }
  Show_Progress(r, true);
  Close_Catalogue();
}
