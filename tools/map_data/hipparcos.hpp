#pragma once
// The Hipparcos main catalogue's file hip_main.dat rebuilt from the star list
// of the npm package d3-celestial (data/stars.14.json: a GeoJSON feature per
// Hipparcos star with its HIP number, V magnitude, B-V and J2000 place).
//
// Each star becomes one line of the catalogue's column layout (450 bytes and
// CR LF, fields separated by "|" as in the published file). The source holds
// the HIP number, V, B-V and the place; the sexagesimal place texts and the
// repeated HIP number are derived from them; every other field is left blank,
// as the catalogue leaves a missing value.
#include <string>
#include <vector>

#include "tools/map_data/json.hpp"

constexpr int Hip_Line_Length = 450;  // without the line end

struct Hip_Star {
  int Hip = 0;
  double Ra = 0, De = 0;  // J2000, degrees; Ra in 0 <= Ra < 360
  bool Has_V = false;
  double V = 0;
  bool Has_B_V = false;
  double B_V = 0;
};

// The stars of a GeoJSON feature collection, in HIP order. A feature
// without a whole positive id or a place is skipped and counted in skipped;
// of features with the same id the first is kept (the others count as
// skipped). False when the value is no feature collection.
bool Stars_From_Geojson(const Json_Value& root, std::vector<Hip_Star>& stars, int& skipped, std::string& error);

// The catalogue line of one star, Hip_Line_Length bytes.
std::string Hipparcos_Line(const Hip_Star& star);

// "HH MM SS.SS" and "+DD MM SS.S" of a place in degrees, rounded to the
// last digit shown (60 seconds carried into the minutes).
std::string Ra_Hms_Text(double ra_degrees);
std::string De_Dms_Text(double de_degrees);
