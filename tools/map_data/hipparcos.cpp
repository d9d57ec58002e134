#include "tools/map_data/hipparcos.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The fields of hip_main.dat (first and last byte, from 1), in order, as the
// catalogue's description lists them (H0 to H77). Each field is followed by
// the separator "|" except the last; bytes between a separator and the next
// field are blank.
struct Hip_Column {
  int First, Last;
};
constexpr Hip_Column Hip_Columns[] = {
    {1, 1},     {9, 14},    {16, 16},   {18, 28},   {30, 40},   {42, 46},   {48, 48},   {50, 50},
    {52, 63},   {65, 76},   {78, 78},   {80, 86},   {88, 95},   {97, 104},  {106, 111}, {113, 118},
    {120, 125}, {127, 132}, {134, 139}, {141, 145}, {147, 151}, {153, 157}, {159, 163}, {165, 169},
    {171, 175}, {177, 181}, {183, 187}, {189, 193}, {195, 199}, {201, 203}, {205, 209}, {211, 216},
    {218, 223}, {225, 229}, {231, 236}, {238, 242}, {244, 244}, {246, 251}, {253, 257}, {259, 259},
    {261, 264}, {266, 269}, {271, 271}, {273, 273}, {275, 281}, {283, 288}, {290, 294}, {296, 298},
    {300, 300}, {302, 306}, {308, 312}, {314, 320}, {322, 322}, {324, 324}, {326, 326}, {328, 337},
    {339, 339}, {341, 342}, {344, 345}, {347, 347}, {349, 349}, {351, 351}, {353, 354}, {356, 358},
    {360, 366}, {368, 372}, {374, 378}, {380, 383}, {385, 385}, {387, 387}, {389, 389}, {391, 396},
    {398, 407}, {409, 418}, {420, 429}, {431, 434}, {436, 447}, {449, 449}};
constexpr int Hip_Column_Count = sizeof Hip_Columns / sizeof Hip_Columns[0];

// Field numbers (H0 = 0) of the fields the source gives.
enum { H_Catalog = 0, H_Hip = 1, H_Ra_Hms = 3, H_De_Dms = 4, H_V = 5, H_Ra = 8, H_De = 9, H_Hip_Again = 31,
       H_B_V = 37 };

// Puts text right-aligned into field k (texts are made to fit).
void Put(std::string& line, int k, const std::string& text) {
  const Hip_Column& c = Hip_Columns[k];
  int width = c.Last - c.First + 1;
  std::string t = text.size() > static_cast<size_t>(width) ? text.substr(0, width) : text;
  line.replace(c.Last - t.size(), t.size(), t);
}

std::string Format(const char* format, double value) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

// A whole id of a feature: a JSON number or a string of digits.
bool Whole_Id(const Json_Value* id, int& hip) {
  double v;
  if (!Json_Number(id, v) || v != std::floor(v) || v < 1 || v > 999999) return false;
  hip = static_cast<int>(v);
  return true;
}

}  // namespace

std::string Ra_Hms_Text(double ra) {
  long hundredths = std::lround(ra / 15.0 * 360000.0) % (24L * 360000L);
  if (hundredths < 0) hundredths += 24L * 360000L;
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%02ld %02ld %05.2f", hundredths / 360000, hundredths / 6000 % 60,
                (hundredths % 6000) / 100.0);
  return buffer;
}

std::string De_Dms_Text(double de) {
  long tenths = std::lround(std::fabs(de) * 36000.0);
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%c%02ld %02ld %04.1f", de < 0 ? '-' : '+', tenths / 36000,
                tenths / 600 % 60, (tenths % 600) / 10.0);
  return buffer;
}

bool Stars_From_Geojson(const Json_Value& root, std::vector<Hip_Star>& stars, int& skipped, std::string& error) {
  stars.clear();
  skipped = 0;
  const Json_Value* features = Json_Member(root, "features");
  if (!features || features->Kind != Json_Kind::Array) {
    error = "no feature collection";
    return false;
  }
  for (const Json_Value& f : features->Items) {
    Hip_Star s;
    const Json_Value* geometry = Json_Member(f, "geometry");
    const Json_Value* place = geometry ? Json_Member(*geometry, "coordinates") : nullptr;
    double lon, lat;
    if (!Whole_Id(Json_Member(f, "id"), s.Hip) || !place || place->Kind != Json_Kind::Array ||
        place->Items.size() < 2 || !Json_Number(&place->Items[0], lon) || !Json_Number(&place->Items[1], lat) ||
        lon < -180 || lon > 360 || lat < -90 || lat > 90) {
      ++skipped;
      continue;
    }
    // GeoJSON longitudes run from -180 to 180; right ascension from 0 to 360.
    s.Ra = lon < 0 ? lon + 360.0 : lon;
    if (s.Ra >= 360.0) s.Ra -= 360.0;
    s.De = lat;
    const Json_Value* properties = Json_Member(f, "properties");
    if (properties) {
      // Values that the catalogue's fields (F5.2, F6.3) cannot hold stay blank.
      s.Has_V = Json_Number(Json_Member(*properties, "mag"), s.V) && s.V > -9.995 && s.V < 99.995;
      s.Has_B_V = Json_Number(Json_Member(*properties, "bv"), s.B_V) && s.B_V > -9.9995 && s.B_V < 99.9995;
    }
    stars.push_back(s);
  }
  std::stable_sort(stars.begin(), stars.end(), [](const Hip_Star& a, const Hip_Star& b) { return a.Hip < b.Hip; });
  auto last = std::unique(stars.begin(), stars.end(), [](const Hip_Star& a, const Hip_Star& b) { return a.Hip == b.Hip; });
  skipped += static_cast<int>(stars.end() - last);
  stars.erase(last, stars.end());
  return true;
}

std::string Hipparcos_Line(const Hip_Star& s) {
  std::string line(Hip_Line_Length, ' ');
  for (int k = 0; k + 1 < Hip_Column_Count; ++k) line[Hip_Columns[k].Last] = '|';
  Put(line, H_Catalog, "H");
  Put(line, H_Hip, std::to_string(s.Hip));
  Put(line, H_Ra_Hms, Ra_Hms_Text(s.Ra));
  Put(line, H_De_Dms, De_Dms_Text(s.De));
  if (s.Has_V) Put(line, H_V, Format("%5.2f", s.V));
  // The published file writes the degrees with leading zeros ("000.00091185",
  // "+01.08901332"); readers that take the first ten bytes rely on that.
  Put(line, H_Ra, Format("%012.8f", s.Ra));
  Put(line, H_De, Format("%+012.8f", s.De));
  Put(line, H_Hip_Again, std::to_string(s.Hip));
  if (s.Has_B_V) Put(line, H_B_V, Format("%6.3f", s.B_V));
  return line;
}
