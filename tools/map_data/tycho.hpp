#pragma once
// A made-up star list in the column layout of the Tycho main catalogue
// (tyc_main.dat: 350 bytes and CR LF per line), for benchmarks and for tests
// of the belt-wise reading. The stars are random (fixed seed) but shaped like
// the real catalogue: line n lies in the declination belt that the fixed
// belt table of the star catalogue input gives for line n, lines run in
// right ascension within a belt, the density grows toward the Milky Way,
// magnitudes follow the counts of a survey complete to about V 11, a few
// lines carry variability flags and extreme magnitudes, and a few have no V.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

constexpr int Tycho_Line_Length = 350;  // without the line end
constexpr int32_t Tycho_Full_Count = 1058332;  // lines of the real catalogue

struct Tycho_Star {
  int Tyc1 = 0, Tyc2 = 0, Tyc3 = 1;
  double Ra = 0, De = 0;  // degrees
  bool Has_V = true;
  double V = 0;
  double Parallax = 0;  // milliarcseconds
  double B_V = 0;
  char Var_Flag = ' ';  // ' ', 'U', 'V' or 'W' as the catalogue flags variability
  bool Has_Extremes = false;
  double V_Max = 0, V_Min = 0;  // brightest and faintest magnitude
};

// The random source: the 32-bit Mersenne twister, whose sequence the C++
// standard fixes, turned into numbers by our own formulas (the standard
// library's distributions differ between libraries).
struct Tycho_Random {
  std::mt19937 Engine;
  explicit Tycho_Random(uint32_t seed) : Engine(seed) {}
  double Uniform();  // 0 < u < 1
  double Normal();   // mean 0, standard deviation 1
};

// The declination range of a belt (0 to 11 north from the equator, 12 to 23
// south): low < high, degrees.
void Tycho_Belt_Range(int belt, double& low, double& high);

// count stars of one belt, in line order (right ascension rising).
std::vector<Tycho_Star> Tycho_Belt_Stars(int belt, int32_t count, Tycho_Random& random);

// One catalogue line, Tycho_Line_Length bytes.
std::string Tycho_Line(const Tycho_Star& star);

// Writes the first lines lines of the made-up catalogue (CR LF line ends);
// false (after Create_Output's complaint) when the file cannot be created.
// A count beyond the belt table's last line gives that many lines only.
bool Write_Tycho_File(const std::string& path, int32_t lines, uint32_t seed);

// A magnitude drawn from the distribution of the made-up catalogue.
double Tycho_Magnitude(Tycho_Random& random);
