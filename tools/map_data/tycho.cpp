#include "tools/map_data/tycho.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "catalog/stars.hpp"
#include "common/files.hpp"
#include "tools/map_data/hipparcos.hpp"

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double Rad = Pi / 180.0;

// The fields of tyc_main.dat (first and last byte, from 1), T0 to T57 of the
// catalogue's description; each is followed by "|" except the last.
struct Tyc_Column {
  int First, Last;
};
constexpr Tyc_Column Tyc_Columns[] = {
    {1, 1},     {3, 14},    {16, 16},   {18, 28},   {30, 40},   {42, 46},   {48, 48},   {50, 50},
    {52, 63},   {65, 76},   {78, 78},   {80, 86},   {88, 95},   {97, 104},  {106, 111}, {113, 118},
    {120, 125}, {127, 132}, {134, 139}, {141, 145}, {147, 151}, {153, 157}, {159, 163}, {165, 169},
    {171, 175}, {177, 181}, {183, 187}, {189, 193}, {195, 199}, {201, 203}, {205, 209}, {211, 216},
    {218, 223}, {225, 229}, {231, 236}, {238, 242}, {244, 244}, {246, 251}, {253, 257}, {259, 259},
    {261, 261}, {263, 266}, {268, 268}, {270, 272}, {274, 278}, {280, 284}, {286, 290}, {292, 292},
    {294, 294}, {296, 296}, {298, 298}, {300, 301}, {303, 308}, {310, 315}, {317, 326}, {328, 337},
    {339, 348}, {350, 350}};
constexpr int Tyc_Column_Count = sizeof Tyc_Columns / sizeof Tyc_Columns[0];

enum { T_Catalog = 0, T_Tyc = 1, T_Ra_Hms = 3, T_De_Dms = 4, T_V = 5, T_Ra = 8, T_De = 9, T_Parallax = 11,
       T_B_V = 37, T_V_Max = 45, T_V_Min = 46, T_Var_Flag = 48 };

void Put(std::string& line, int k, const std::string& text) {
  const Tyc_Column& c = Tyc_Columns[k];
  size_t width = static_cast<size_t>(c.Last - c.First + 1);
  std::string t = text.size() > width ? text.substr(0, width) : text;
  line.replace(c.Last - t.size(), t.size(), t);
}

std::string Format(const char* format, double value) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

// The Guide Star Catalog regions that number the Tycho stars (TYC1): 4662
// in the north, 4875 in the south, here spread over each hemisphere's belts
// in proportion to their area and cut in right ascension.
int Regions_Of_Belt(int belt) {
  double low, high;
  Tycho_Belt_Range(belt, low, high);
  double share = std::fabs(std::sin(high * Rad) - std::sin(low * Rad));
  return std::max(1, static_cast<int>(std::lround((belt < 12 ? 4662 : 4875) * share)));
}

int First_Region_Of_Belt(int belt) {
  int first = belt < 12 ? 1 : 4663;
  for (int b = belt < 12 ? 0 : 12; b < belt; ++b) first += Regions_Of_Belt(b);
  return first;
}

// Relative star density at a place: 1 on the galactic equator, falling to
// about one sixth at the galactic poles (the catalogue's counts).
double Density(double ra, double de) {
  constexpr double Pole_Ra = 192.85948, Pole_De = 27.12825;  // the north galactic pole, J2000
  double sin_b = std::sin(de * Rad) * std::sin(Pole_De * Rad) +
                 std::cos(de * Rad) * std::cos(Pole_De * Rad) * std::cos((ra - Pole_Ra) * Rad);
  double b = std::asin(std::clamp(sin_b, -1.0, 1.0)) / Rad;
  return 0.17 + 0.83 * std::exp(-std::fabs(b) / 18.0);
}

}  // namespace

double Tycho_Random::Uniform() { return (static_cast<double>(Engine()) + 0.5) / 4294967296.0; }

double Tycho_Random::Normal() {
  double u = Uniform(), v = Uniform();
  return std::sqrt(-2.0 * std::log(u)) * std::cos(2.0 * Pi * v);
}

void Tycho_Belt_Range(int belt, double& low, double& high) {
  int k = belt % 12;
  if (belt < 12) {
    low = 7.5 * k;
    high = 7.5 * (k + 1);
  } else {
    low = -7.5 * (k + 1);
    high = -7.5 * k;
  }
}

double Tycho_Magnitude(Tycho_Random& random) {
  // Counts rising by 10^0.45 a magnitude (a truncated exponential, drawn by
  // its inverse) up to the survey's limit, where a soft cut-off centred on
  // V 11.0 thins them out; nothing brighter than -1.5 or fainter than 13.
  constexpr double Low = -1.5, High = 13.0, Slope = 0.45 * 2.302585092994046;
  while (true) {
    double u = random.Uniform();
    double m = High + std::log(u + (1.0 - u) * std::exp(-Slope * (High - Low))) / Slope;
    double keep = 1.0 / (1.0 + std::exp((m - 11.0) / 0.35));
    if (random.Uniform() < keep) return m;
  }
}

std::vector<Tycho_Star> Tycho_Belt_Stars(int belt, int32_t count, Tycho_Random& random) {
  double low, high;
  Tycho_Belt_Range(belt, low, high);
  std::vector<Tycho_Star> stars;
  stars.reserve(count > 0 ? count : 0);
  double s_low = std::sin(low * Rad), s_high = std::sin(high * Rad);
  while (static_cast<int32_t>(stars.size()) < count) {
    Tycho_Star s;
    // Uniform over the belt's area, thinned away from the Milky Way. Places
    // within a hundred-thousandth of a degree of the belt's edges are drawn
    // again, so that rounding in the file cannot move a star across.
    s.Ra = 360.0 * random.Uniform();
    s.De = std::asin(s_low + (s_high - s_low) * random.Uniform()) / Rad;
    if (s.De - low < 1e-5 || high - s.De < 1e-5 || s.Ra > 360.0 - 1e-8) continue;
    if (random.Uniform() > Density(s.Ra, s.De)) continue;
    s.V = Tycho_Magnitude(random);
    s.B_V = std::clamp(0.7 + 0.4 * random.Normal(), -0.4, 3.0);
    // Parallaxes of distant stars measured with the catalogue's errors,
    // which grow for faint stars.
    double true_parallax = -3.0 * std::log(random.Uniform());
    double error = 5.0 + 20.0 * std::pow(10.0, 0.2 * (s.V - 10.0));
    s.Parallax = std::clamp(true_parallax + error * random.Normal(), -999.0, 999.0);
    double u = random.Uniform();
    if (u < 0.0005) {
      s.Has_V = false;  // as for the catalogue's stars without V
    } else if (u < 0.0105) {
      s.Var_Flag = u < 0.0045 ? 'V' : u < 0.0085 ? 'W' : 'U';
      double amplitude = std::min(3.0, 0.05 - 0.3 * std::log(random.Uniform()));
      s.Has_Extremes = true;
      s.V_Max = s.V - amplitude / 2;
      s.V_Min = s.V + amplitude / 2;
    }
    stars.push_back(s);
  }
  std::sort(stars.begin(), stars.end(), [](const Tycho_Star& a, const Tycho_Star& b) {
    return a.Ra != b.Ra ? a.Ra < b.Ra : a.De < b.De;
  });
  // Numbers: the region by right ascension, then a running number in it.
  int regions = Regions_Of_Belt(belt), first = First_Region_Of_Belt(belt);
  int last_region = -1, running = 0;
  for (Tycho_Star& s : stars) {
    int region = std::min(regions - 1, static_cast<int>(s.Ra / 360.0 * regions));
    running = region == last_region ? running + 1 : 1;
    last_region = region;
    s.Tyc1 = first + region;
    s.Tyc2 = running;
  }
  return stars;
}

std::string Tycho_Line(const Tycho_Star& s) {
  std::string line(Tycho_Line_Length, ' ');
  for (int k = 0; k + 1 < Tyc_Column_Count; ++k) line[Tyc_Columns[k].Last] = '|';
  Put(line, T_Catalog, "T");
  char tyc[32];
  std::snprintf(tyc, sizeof tyc, "%4d %5d %1d", s.Tyc1 % 10000, s.Tyc2 % 100000, s.Tyc3 % 10);
  Put(line, T_Tyc, tyc);
  Put(line, T_Ra_Hms, Ra_Hms_Text(s.Ra));
  Put(line, T_De_Dms, De_Dms_Text(s.De));
  if (s.Has_V) Put(line, T_V, Format("%5.2f", s.V));
  Put(line, T_Ra, Format("%012.8f", s.Ra));
  Put(line, T_De, Format("%+012.8f", s.De));
  // The catalogue gives its parallaxes to tenths, the second decimal blank.
  Put(line, T_Parallax, Format("%6.1f", s.Parallax) + " ");
  Put(line, T_B_V, Format("%6.3f", s.B_V));
  if (s.Has_Extremes) {
    Put(line, T_V_Max, Format("%5.2f", s.V_Max));
    Put(line, T_V_Min, Format("%5.2f", s.V_Min));
  }
  Put(line, T_Var_Flag, std::string(1, s.Var_Flag));
  return line;
}

bool Write_Tycho_File(const std::string& path, int32_t lines, uint32_t seed) {
  Text_File file;
  if (!Create_Output(file, path)) return false;
  Tycho_Random random(seed);
  // Line n belongs to the belt whose first line is the last one not after n.
  for (int belt = 0; belt < 24; ++belt) {
    int32_t first = Tycho_Belt_Start[belt];
    int32_t count = std::min(Tycho_Belt_Start[belt + 1], lines + 1) - first;
    if (count <= 0) break;
    for (const Tycho_Star& s : Tycho_Belt_Stars(belt, count, random)) Write_Line(file, Tycho_Line(s));
  }
  Close_File(file);
  return true;
}
