// Evening and morning moments of nights against PyEphem (the reference
// table written by ephem_reference.py): Sun centre at the same geometric
// height, no refraction, several latitudes, seasons and heights.
//
// nights takes the Sun's declination and the equation of time at local mean
// noon and reaches both moments in one step, so it errs by the Sun's motion
// over the hours between: a few minutes in general, more where the Sun only
// just dips below the height (the hour angle then reacts strongly to the
// declination). Largest differences measured: 3.3 min for hour angles up to
// 10.5 h, 12.3 min near the limit (60 N, 1 August, h = -12).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Reference_Row {
  std::string place, date;  // for messages
  std::string args;
  bool never = false;
  double morning = 0, evening = 0;
};

std::vector<Reference_Row> Read_Reference() {
  std::ifstream in(SKY_SOURCE_DIR "/tests/programs/nights/ephem_reference.txt");
  std::vector<Reference_Row> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string lat, lon, zone, year, month, day, height, morning, evening;
    fields >> lat >> lon >> zone >> year >> month >> day >> height >> morning >> evening;
    Reference_Row row;
    row.place = lat + " " + lon;
    row.date = year + "-" + month + "-" + day + " h" + height;
    row.args = "D" + day + "." + month + "." + year + " N0 UT" + zone + " h" + height + " L" +
               lon + " F" + lat;
    row.never = morning == "never";
    if (!row.never) {
      row.morning = std::stod(morning);
      row.evening = std::stod(evening);
    }
    rows.push_back(row);
  }
  return rows;
}

// The one table row of a nights run for a single date.
std::string Nights_Row(const std::string& args) {
  const std::string command = std::string(SKY_BIN_DIR "/nights ") + args;
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {};
  std::string output;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
  pclose(pipe);
  // Heading: empty line, three lines, empty line, two lines, empty line.
  std::istringstream lines(output);
  std::string line;
  for (int i = 0; i <= 8 && std::getline(lines, line); ++i) {
  }
  return line;
}

double Clock_Hours(const std::string& text) {
  int hours = 0, minutes = 0;
  std::sscanf(text.c_str(), "%d:%d", &hours, &minutes);
  return hours + minutes / 60.0;
}

TEST(NightsAgainstEphem, MorningAndEveningMoments) {
  const std::vector<Reference_Row> rows = Read_Reference();
  ASSERT_GT(rows.size(), 300u);
  double largest = 0, largest_near_limit = 0;
  for (const Reference_Row& row : rows) {
    const std::string printed = Nights_Row(row.args);
    SCOPED_TRACE(row.place + " " + row.date + ": " + printed);
    if (row.never) {
      EXPECT_NE(printed.find("always higher"), std::string::npos);
      continue;
    }
    ASSERT_GE(printed.size(), 31u);
    ASSERT_EQ(printed.find("always"), std::string::npos);
    const double morning = Clock_Hours(printed.substr(18, 6));
    const double evening = Clock_Hours(printed.substr(24, 7));
    const double difference =
        std::max(std::fabs(morning - row.morning), std::fabs(evening - row.evening)) * 60;
    // Minutes are printed rounded: half a minute of that is ours to spend.
    const bool near_limit = (row.evening - row.morning) > 21;
    EXPECT_LE(difference, near_limit ? 15.0 : 4.0);
    (near_limit ? largest_near_limit : largest) =
        std::max(near_limit ? largest_near_limit : largest, difference);
  }
  std::printf("largest difference: %.1f min (hour angle up to 10.5 h), %.1f min near the limit\n",
              largest, largest_near_limit);
}

}  // namespace
