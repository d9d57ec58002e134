#pragma once
// The deep-sky object table obj.dbf, built from the lists of the npm package
// d3-celestial: data/messier.json (the Messier objects), data/dsos.bright.json
// (a hand-picked selection of the brightest objects), data/dsos.6.json
// (objects to magnitude 6, most of them nebulae) and data/dsonames.json
// (proper names). An object found in several lists becomes one record whose
// MAPS field names every list it is in:
//   "A"  the bright selection (the star map's default object set),
//   "M"  the Messier objects,
//   "6"  the objects of the magnitude-6 list other than dark nebulae,
//   "D"  the dark nebulae of the magnitude-6 list.
#include <string>
#include <vector>

#include "tools/dbf_writer/dbf_writer.hpp"
#include "tools/map_data/json.hpp"

// The lists as parsed; a missing optional list is a null value.
struct Deep_Sky_Sources {
  Json_Value Messier;  // required
  Json_Value Bright;   // required
  Json_Value Six;      // optional: dsos.6.json
  Json_Value Names;    // optional: dsonames.json
};

struct Deep_Sky_Summary {
  int Records = 0;
  int In_Bright = 0, In_Messier = 0, In_Six = 0, In_Dark = 0;
  int Skipped = 0;                  // features without a usable place
  std::vector<std::string> Notes;   // places that disagree between the lists
};

// Builds the table; false with a message when a required list is no
// feature collection.
bool Deep_Sky_Table(const Deep_Sky_Sources& sources, Dbf_Table& table, Deep_Sky_Summary& summary,
                    std::string& error);

// The text in plain ASCII: Greek small letters spelled out as the star map
// labels expect them ("omega"), accented Latin letters without their marks,
// typographic quotes, dashes and spaces as their ASCII forms; other
// characters dropped.
std::string Ascii_Text(const std::string& utf8);
