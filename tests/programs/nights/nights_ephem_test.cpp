// Evening and morning moments of nights against PyEphem (the reference
// table written by ephem_reference.py): Sun centre at the same geometric
// height, no refraction, several latitudes, seasons and heights.
//
// nights takes the Sun's declination and the equation of time at local mean
// noon and reaches both moments in one step, so it errs by the Sun's motion
// over the hours between: a few minutes in general, more where the Sun only
// just dips below the height (the hour angle then reacts strongly to the
// declination). Largest differences measured: 2.4 min for hour angles up to
// 10.5 h, 12.3 min near the limit (60 N, 1 August, h = -12).
//
// Each place and height is one run of nights from its first date to its last
// (1990 to 2030), so the later dates are also read through the run's
// accumulated sidereal gain; the rows of the reference dates are picked out.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "astro/calendar.hpp"

namespace {

struct Reference_Row {
  std::string place, date;  // for messages
  std::string run_args;     // place, zone and height: one nights run for all dates
  int year = 0, month = 0, day = 0;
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
    row.run_args = "UT" + zone + " h" + height + " L" + lon + " F" + lat;
    row.year = std::stoi(year);
    row.month = std::stoi(month);
    row.day = std::stoi(day);
    row.never = morning == "never";
    if (!row.never) {
      row.morning = std::stod(morning);
      row.evening = std::stod(evening);
    }
    rows.push_back(row);
  }
  return rows;
}

using Date_Key = std::tuple<int, int, int>;

// One nights run over every date from the first to the last of a place and
// height: the table rows by date, read back through their year and month
// labels.
struct Nights_Run {
  std::string args;
  double first_jd = 0, last_jd = 0;
  std::map<Date_Key, std::string> rows;
};

void Run_Nights(Nights_Run& run) {
  Civil_Date first = Civil_Date_Of(run.first_jd, 0);
  const long span = std::lround(run.last_jd - run.first_jd);
  const std::string command = std::string("exec " SKY_BIN_DIR "/nights D") +
                              std::to_string(first.day) + "." + std::to_string(first.month) +
                              "." + std::to_string(first.year) + " N" + std::to_string(span) +
                              " " + run.args;
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return;
  std::string output;
  char buffer[1 << 16];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  pclose(pipe);
  // Heading: empty line, three lines, empty line, two lines, empty line;
  // then span + 1 rows with an empty line after every third.
  std::istringstream lines(output);
  std::string line;
  for (int i = 0; i < 8 && std::getline(lines, line); ++i) {
  }
  int year = 0, month = 0;
  for (long rows = 0; rows <= span && std::getline(lines, line);) {
    if (line.empty()) continue;
    ++rows;
    if (line.size() < 18) continue;
    if (line.compare(0, 5, "     ") != 0) year = std::atoi(line.substr(0, 4).c_str());
    if (line.compare(5, 3, "   ") != 0) month = std::atoi(line.substr(5, 2).c_str());
    run.rows[{year, month, std::atoi(line.substr(8, 2).c_str())}] = line;
  }
}

double Clock_Hours(const std::string& text) {
  int hours = 0, minutes = 0;
  std::sscanf(text.c_str(), "%d:%d", &hours, &minutes);
  return hours + minutes / 60.0;
}

TEST(NightsAgainstEphem, MorningAndEveningMoments) {
  const std::vector<Reference_Row> rows = Read_Reference();
  ASSERT_GT(rows.size(), 300u);
  // The dates of a place and height come from one run, the runs spread over
  // a few processes at once.
  std::map<std::string, Nights_Run> runs;
  for (const Reference_Row& row : rows) {
    const double jd = Julian_Date(row.year, row.month, row.day);
    auto [it, fresh] = runs.try_emplace(row.run_args);
    Nights_Run& run = it->second;
    if (fresh) {
      run.args = row.run_args;
      run.first_jd = run.last_jd = jd;
    }
    run.first_jd = std::min(run.first_jd, jd);
    run.last_jd = std::max(run.last_jd, jd);
  }
  std::vector<Nights_Run*> queue;
  for (auto& [args, run] : runs) queue.push_back(&run);
  std::atomic<size_t> next{0};
  std::vector<std::thread> workers;
  for (int w = 0; w < 4; ++w)
    workers.emplace_back([&] {
      for (size_t i; (i = next++) < queue.size();) Run_Nights(*queue[i]);
    });
  for (std::thread& worker : workers) worker.join();

  double largest = 0, largest_near_limit = 0;
  for (const Reference_Row& row : rows) {
    const auto& run_rows = runs[row.run_args].rows;
    const auto found = run_rows.find({row.year, row.month, row.day});
    SCOPED_TRACE(row.place + " " + row.date);
    ASSERT_NE(found, run_rows.end()) << "no row for the date in: " << row.run_args;
    const std::string& printed = found->second;
    SCOPED_TRACE(printed);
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
  std::printf("%zu nights runs; largest difference: %.1f min (hour angle up to 10.5 h), "
              "%.1f min near the limit\n",
              runs.size(), largest, largest_near_limit);
}

}  // namespace
