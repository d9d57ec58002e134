// Signwend run as a program: the moments of every ingress of nine years
// between 1990 and 2030 against the mean moments computed with ERFA, and
// the equinoxes and solstices against the published (apparent) moments of
// PyEphem (reference.txt, written by reference.py).
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string Program = std::string(SKY_BIN_DIR) + "/signwend";
const std::string Here = std::string(SKY_SOURCE_DIR) + "/tests/programs/signwend";

std::string Run_Program(const std::string& arguments, int& status) {
  std::string output;
  std::FILE* pipe = ::popen((Program + " " + arguments + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  const int raw = ::pclose(pipe);
  status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return output;
}

// JD of 0 h UT of a date, Julian calendar before 1582-10-15.
double Jd_Of(int year, int month, int day) {
  const bool gregorian = year * 10000 + month * 100 + day >= 15821015;
  if (month <= 2) {
    year -= 1;
    month += 12;
  }
  const int a = year / 100;
  const int b = gregorian ? 2 - a + a / 4 : 0;
  return std::floor(365.25 * (year + 4716)) + std::floor(30.6001 * (month + 1)) + day + b - 1524.5;
}

struct Reference {
  int year;
  int sign;
  double mean;      // JD UT
  double apparent;  // JD UT, 0 when not given
};

std::vector<Reference> Read_References() {
  std::vector<Reference> rows;
  std::ifstream table(Here + "/reference.txt");
  std::string line;
  while (std::getline(table, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    Reference r{};
    fields >> r.year >> r.sign >> r.mean >> r.apparent;
    rows.push_back(r);
  }
  return rows;
}

// The JD (UT) of every line "YYYY-MM-DD  Weekday   HH.H h" of the output.
struct Ingress_Line {
  int year, month, day;
  double hour;
};

// The lines "YYYY-MM-DD  Weekday   HH.H h" of the output.
std::vector<Ingress_Line> Ingress_Lines(const std::string& output) {
  std::vector<Ingress_Line> found;
  std::istringstream lines(output);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.size() < 20 || line.compare(line.size() - 2, 2, " h") != 0) continue;
    Ingress_Line l{};
    if (std::sscanf(line.c_str(), "%d-%d-%d", &l.year, &l.month, &l.day) != 3) continue;
    l.hour = std::stod(line.substr(line.size() - 7, 5));
    found.push_back(l);
  }
  return found;
}

std::vector<double> Moments(const std::string& output) {
  std::vector<double> moments;
  for (const Ingress_Line& l : Ingress_Lines(output))
    moments.push_back(Jd_Of(l.year, l.month, l.day) + l.hour / 24.0);
  return moments;
}

TEST(Signwend, IngressesAgainstTheMeanAndThePublishedMoments) {
  const std::vector<Reference> references = Read_References();
  ASSERT_EQ(references.size(), 108u);
  std::map<int, std::vector<double>> by_year;
  double worst_mean = 0, worst_apparent = 0, sum_apparent = 0;
  int apparent_count = 0;
  for (std::size_t i = 0; i < references.size(); i += 12) {
    const int year = references[i].year;
    int status = -1;
    const std::string output = Run_Program("Y" + std::to_string(year) + " UT0", status);
    ASSERT_EQ(status, 0) << output;
    const std::vector<double> moments = Moments(output);
    ASSERT_EQ(moments.size(), 12u) << output;
    for (int k = 0; k < 12; ++k) {
      const Reference& r = references[i + k];
      const double minutes = (moments[k] - r.mean) * 1440.0;
      worst_mean = std::max(worst_mean, std::fabs(minutes));
      if (r.apparent != 0) {
        const double late = (r.apparent - moments[k]) * 1440.0;
        worst_apparent = std::max(worst_apparent, std::fabs(late));
        sum_apparent += late;
        ++apparent_count;
      }
    }
  }
  std::printf("largest difference from the mean moments: %.1f min\n", worst_mean);
  std::printf("published moments: largest difference %.1f min, on average %.1f min later\n",
              worst_apparent, sum_apparent / apparent_count);
  // The hour is written with one decimal (3 minutes), the Earth series
  // holds the Sun's longitude to 16" (6.5 minutes of its motion).
  EXPECT_LT(worst_mean, 3.0 + 6.5);
  // The published moments add nutation (up to 17") and aberration (20.5"):
  // 1 to 16 minutes later than the mean ones.
  EXPECT_LT(worst_apparent, 3.0 + 6.5 + 16.0);
}

// Before 1582 the ingresses fall before the 17th of the month, where the
// searches start; every equinox and solstice must be there all the same,
// on the day PyEphem publishes (reference_early.txt).
TEST(Signwend, EquinoxesAndSolsticesBeforeTheCalendarReform) {
  std::ifstream table(Here + "/reference_early.txt");
  std::map<int, std::vector<double>> published;
  std::string line;
  while (std::getline(table, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    int year, sign;
    double jd;
    fields >> year >> sign >> jd;
    published[year].push_back(jd);
  }
  ASSERT_EQ(published.size(), 4u);
  double worst = 0;
  for (const auto& [year, moments] : published) {
    int status = -1;
    const std::string output = Run_Program("Y" + std::to_string(year) + " UT0 NM3:6:9:12", status);
    ASSERT_EQ(status, 0);
    const std::vector<double> got = Moments(output);
    ASSERT_EQ(got.size(), 4u) << output;
    for (int k = 0; k < 4; ++k) worst = std::max(worst, std::fabs(got[k] - moments[k]) * 1440.0);
  }
  std::printf("years 1000-1500: largest difference from the published moments %.1f min\n", worst);
  // Nutation and aberration (16 minutes) and the TT - UT model of those
  // centuries, which is some 20 minutes off in the year 1000.
  EXPECT_LT(worst, 60.0);
}

}  // namespace

namespace {

// How many ingress lines a run writes for each year.
std::map<int, int> Ingresses_By_Year(const std::string& arguments) {
  int status = -1;
  const std::string output = Run_Program(arguments, status);
  EXPECT_EQ(status, 0) << output;
  std::map<int, int> count;
  for (const Ingress_Line& l : Ingress_Lines(output)) ++count[l.year];
  return count;
}

// Two ingresses in one month: near the first of the months in the Julian
// calendar (the year -1076 ends with November 30 and December 29), and far
// in the future, where TT - UT runs away and the ingresses wander through
// the calendar. The ingresses follow one another a sign's time apart, none
// skipped, none told twice, each in the table of its own year.
TEST(Signwend, EveryIngressOnceWhereTwoFallInOneMonth) {
  EXPECT_EQ(Ingresses_By_Year("Y-1078 N2 UT-7"),
            (std::map<int, int>{{-1078, 12}, {-1077, 12}, {-1076, 12}}));

  int status = -1;
  const std::string far = Run_Program("Y30000 N30 UT3", status);
  ASSERT_EQ(status, 0);
  const std::vector<double> moments = Moments(far);
  ASSERT_GE(moments.size(), 372u);
  for (std::size_t i = 1; i < moments.size(); ++i) {
    const double gap = moments[i] - moments[i - 1];
    EXPECT_TRUE(gap > 29.0 && gap < 32.0) << gap << " days after line " << i << "\n" << far;
  }
}

// A long step between the reported years: each year gets its own twelve
// ingresses, none of the year before.
TEST(Signwend, EachReportedYearHasItsOwnIngresses) {
  EXPECT_EQ(Ingresses_By_Year("Y25011 S29 N1 UT0"),
            (std::map<int, int>{{25011, 12}, {25040, 12}}));
}

}  // namespace
