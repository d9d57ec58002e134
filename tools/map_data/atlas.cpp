/*
 * Produces the pages of an atlas and turns them into a dBase table. The pages come either from a
 * computed tiling of the sky or from CSV text that is checked line by line. Both ways give the
 * same Atlas_Page list, which Atlas_Table formats as texts with four decimals.
 */
#include "tools/map_data/atlas.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

constexpr double Rad = 3.14159265358979323846 / 180.0;

std::string Fixed(double value, int decimals) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  std::string s = buffer;
  // A tiny negative value such as -0.00001 prints as "-0.0000"; the check matches four decimals,
  // the count used here.
  return s == "-0.0000" ? "0.0000" : s;
}

std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

bool Number(const std::string& text, double& value) {
  std::string s = Trim(text);
  // from_chars takes a minus sign but no plus, so one leading plus is removed.
  if (!s.empty() && s[0] == '+') s.erase(0, 1);
  auto r = std::from_chars(s.data(), s.data() + s.size(), value);
  // The whole text must be used up, so "12x" fails; from_chars also reads "inf" and "nan", which
  // isfinite turns away.
  return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(value);
}

}  // namespace

std::vector<Atlas_Page> Example_Atlas() {
  std::vector<Atlas_Page> pages;
  const double height = 180.0 / Atlas_Bands, width_ra = 360.0 / Atlas_Zones;
  int number = 0;
  for (int band = 0; band < Atlas_Bands; ++band) {
    // Each band is 180/7 degrees high, so band 0 is centred at about 77.14 and band 3 on the
    // equator.
    double de = 90.0 - height * (band + 0.5);
    for (int zone = 0; zone < Atlas_Zones; ++zone) {
      Atlas_Page p;
      p.Page = std::to_string(++number);
      p.Ra = width_ra * (zone + 0.5);
      // Rounding may leave the middle band a hair off zero, so it is set to exactly 0.
      p.De = std::fabs(de) < 1e-9 ? 0.0 : de;
      // An hour of right ascension, measured along the centre's parallel.
      p.Sx = width_ra * std::cos(p.De * Rad);
      p.Sy = height;
      // The label at the corner on the band's northern edge; in the polar
      // band, whose northern edge is the pole itself, half-way down instead.
      p.Ax = 0;
      p.Ay = band == 0 ? 0.0 : height / 2;
      pages.push_back(p);
    }
  }
  return pages;
}

bool Atlas_From_Csv(const std::string& text, std::vector<Atlas_Page>& pages, std::string& error) {
  pages.clear();
  std::istringstream in(text);
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    ++n;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string t = Trim(line);
    if (t.empty() || t[0] == '#' || (n == 1 && t.compare(0, 4, "Page") == 0)) continue;
    std::vector<std::string> cells;
    std::istringstream cell_in(t);
    std::string cell;
    while (std::getline(cell_in, cell, ',')) cells.push_back(Trim(cell));
    Atlas_Page p;
    // The order is that of the CSV columns after the label: cell i goes to values[i - 1].
    double* values[] = {&p.Ra, &p.De, &p.Sx, &p.Sy, &p.Ax, &p.Ay};
    // With 5 cells Ax and Ay keep their 0. The count is tested before the loop, which keeps its
    // index inside the six values.
    bool ok = cells.size() == 5 || cells.size() == 7;
    for (size_t i = 1; ok && i < cells.size(); ++i) ok = Number(cells[i], *values[i - 1]);
    if (ok) p.Page = cells[0];
    // The ranges keep every value inside its field's width.
    if (!ok || p.Page.empty() || p.Page.size() > 10 || p.Ra < -360 || p.Ra > 720 || p.De < -90 || p.De > 90 ||
        p.Sx < 0 || p.Sx > 360 || p.Sy < 0 || p.Sy > 180 || std::fabs(p.Ax) > 360 || std::fabs(p.Ay) > 180) {
      // Pages read before the bad line stay in the list, so the caller must go by the result.
      error = "line " + std::to_string(n) + " is no page (Page,RA2,DE2,SX,SY[,AX,AY])";
      return false;
    }
    pages.push_back(p);
  }
  return true;
}

Dbf_Table Atlas_Table(const std::vector<Atlas_Page>& pages) {
  Dbf_Table t;
  // The fields stand in the order of the record texts below. RA2 is 9 wide because "-360.0000"
  // needs it.
  t.Fields = {{"PAGE", 'C', 10},  {"RA2", 'N', 9, 4}, {"DE2", 'N', 8, 4}, {"SX", 'N', 8, 4},
              {"SY", 'N', 8, 4},  {"AX", 'N', 8, 4},  {"AY", 'N', 8, 4}};
  for (const Atlas_Page& p : pages)
    t.Records.push_back({p.Page, Fixed(p.Ra, 4), Fixed(p.De, 4), Fixed(p.Sx, 4), Fixed(p.Sy, 4), Fixed(p.Ax, 4),
                         Fixed(p.Ay, 4)});
  return t;
}
