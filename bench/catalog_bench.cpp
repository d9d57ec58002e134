// Reads every record of the BSC table b5_cd.dbf and of a generated
// Hipparcos-layout file through Read_Star with full conversion, precession
// to 2100.0 included, and prints records per second.
//   catalog_bench BSC_DIR HIP_FILE [LINES]
// HIP_FILE is written first (LINES lines, default 120000).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "catalog/dbase.hpp"
#include "catalog/stars.hpp"

namespace {

void Write_Hipparcos(const std::string& path, int lines) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) std::exit(1);
  std::mt19937 rng(1997);
  std::uniform_real_distribution<double> ra(0, 360), de(-90, 90), mag(-1.5, 12.5), plx(-5, 200);
  char field[32];
  std::string line(452, ' ');
  for (int n = 0; n < lines; ++n) {
    line.assign(451, ' ');
    line += '\n';
    auto put = [&](int col, const char* text) { line.replace(col - 1, std::string(text).size(), text); };
    double v = mag(rng);
    std::snprintf(field, sizeof field, "%5.2f", v);
    put(42, field);
    put(48, n % 10 == 0 ? "2" : " ");
    std::snprintf(field, sizeof field, "%10.6f", ra(rng));
    put(52, field);
    std::snprintf(field, sizeof field, "%+10.6f", de(rng));
    put(65, field);
    std::snprintf(field, sizeof field, "%7.2f", plx(rng));
    put(80, field);
    std::snprintf(field, sizeof field, "%7.4f", v + 0.1);
    put(275, field);
    std::snprintf(field, sizeof field, "%5.2f", v - 0.2);
    put(302, field);
    std::snprintf(field, sizeof field, "%5.2f", v + 0.3);
    put(308, field);
    std::fwrite(line.data(), 1, line.size(), f);
  }
  std::fclose(f);
}

// Reads records 1, 2, ... until Read_Star refuses; the number read.
long Read_All(double& seconds, long& kept) {
  auto start = std::chrono::steady_clock::now();
  Prepare_Place_Correction(2100.0);
  long n = 0;
  kept = 0;
  while (Read_Star(static_cast<int32_t>(n + 1), true)) {
    ++n;
    Star_Record s;
    Current_Star(static_cast<int32_t>(n), s);
    Correct_Place(s);
    if (s.Has_Place && s.Has_Magnitude) ++kept;
  }
  seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return n;
}

void Report(const char* what, long n, long kept, double seconds) {
  std::printf("%-34s %8ld records (%ld with place and V) in %7.3f s: %10.0f records/s\n", what, n, kept, seconds,
              n / seconds);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: catalog_bench BSC_DIR HIP_FILE [LINES]\n");
    return 2;
  }
  int lines = argc > 3 ? std::atoi(argv[3]) : 120000;
  double seconds;
  long kept;
  Set_Bsc_Path(argv[1]);
  std::string failure;
  if (!Open_Catalogue(failure)) {
    std::fprintf(stderr, "%s\n", failure.c_str());
    return 1;
  }
  long n = Read_All(seconds, kept);
  Close_Catalogue();
  Report("b5_cd.dbf (BSC, dBase)", n, kept, seconds);

  Write_Hipparcos(argv[2], lines);
  Select_Text_Catalogue(Catalogue_Source::Hipparcos, argv[2]);
  if (!Open_Catalogue(failure)) {
    std::fprintf(stderr, "%s\n", failure.c_str());
    return 1;
  }
  n = Read_All(seconds, kept);
  Close_Catalogue();
  Report("Hipparcos layout (452-byte lines)", n, kept, seconds);
  return 0;
}
