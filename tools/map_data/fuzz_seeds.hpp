#pragma once
// Small dBase tables shaped like the star map's object, planet-pole and
// minor-map tables but with the faults a user's table may have (fields
// missing, fields of other types, empty labels, a 254-character MAPS field,
// deleted records, no records), kept as seeds of the dBase reader's fuzz
// test (tests/catalog/data/).
#include <string>
#include <utility>
#include <vector>

// File name and bytes of each seed table.
std::vector<std::pair<std::string, std::string>> Fuzz_Seed_Tables();
