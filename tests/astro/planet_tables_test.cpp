// The compiled coefficient tables against the published tables they were
// generated from (data/vfp79/series.txt and args.txt of the repository),
// line by line, so that no transcription slip can pass.
#include "astro/planet_tables.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "astro/moon_tables.hpp"

namespace {

// Checks the compiled argument and series tables entry by entry against the text files in this
// directory. Data_Lines splits a file into words; the arguments are then compared by index, while
// Read_Published first groups the series lines by body and quantity for Compare_Terms. Matching is
// by position, so the tables must keep the order of the files. Compare_Terms returns how many
// lines it covered, and the tests hold the sum against Line_Count, so a published line that no
// lookup reached also fails. The last test reads no file and checks the compiled tables against
// each other.
std::filesystem::path Vfp79_Dir() { return std::filesystem::path(SKY_SOURCE_DIR) / "data" / "vfp79"; }

// The data lines of a file, split into words, without comments.
std::vector<std::vector<std::string>> Data_Lines(const std::filesystem::path& file) {
  std::vector<std::vector<std::string>> lines;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    // Without a '#', find gives npos and substr keeps the whole line. A line holding only a
    // comment ends up with no words and is dropped below.
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    std::vector<std::string> fields;
    for (std::string w; words >> w;) fields.push_back(w);
    if (!fields.empty()) lines.push_back(fields);
  }
  return lines;
}

// An unknown symbol gives -1 instead of stopping the parse, so it surfaces as a symbol mismatch in
// Compare_Terms.
int Symbol_Index(const std::string& symbol) {
  for (int k = 0; k < Arg_Count; ++k)
    if (symbol == Argument_Table[k].symbol) return k;
  return -1;
}

// "2*M5-5*M6" as (symbol, multiple) pairs; "-" is no argument.
std::vector<std::pair<int, int>> Parse_Argument(const std::string& text) {
  std::vector<std::pair<int, int>> factors;
  if (text == "-") return factors;
  // Each pass takes one factor and leaves i on the sign of the next. For "2*M5-5*M6" the first
  // pass reads multiple 2 and symbol M5 and stops at index 4, the '-'; the second reads sign -1,
  // multiple 5 and M6, then sets i to the size, 9.
  std::size_t i = 0;
  while (i < text.size()) {
    int sign = 1;
    if (text[i] == '+' || text[i] == '-') sign = text[i++] == '-' ? -1 : 1;
    int multiple = 1;
    const std::size_t star = text.find('*', i);
    const std::size_t next = text.find_first_of("+-", i);
    // The star counts only if it comes before the next sign, otherwise it belongs to a later
    // factor: in "M5-5*M6" the star is at 4 but the sign at 2, so M5 keeps the multiple 1. For the
    // last factor next is npos, which is larger than any star position.
    if (star != std::string::npos && star < next) {
      multiple = std::stoi(text.substr(i, star - i));
      i = star + 1;
    }
    const std::size_t end = text.find_first_of("+-", i);
    const std::string symbol = text.substr(i, end == std::string::npos ? end : end - i);
    factors.emplace_back(Symbol_Index(symbol), sign * multiple);
    i = end == std::string::npos ? text.size() : end;
  }
  return factors;
}

const char* Function_Name(Term_Function f) {
  switch (f) {
    case Term_Base: return "base";
    case Term_Const: return "const";
    case Term_Sin: return "sin";
    case Term_Cos: return "cos";
  }
  return "?";
}

// Any name other than "lon" and "lat" selects the radius, which covers "r".
std::span<const Series_Term> Quantity(const Planet_Series& series, const std::string& name) {
  if (name == "lon") return series.longitude;
  if (name == "lat") return series.latitude;
  return series.radius;
}

// The published tables are part of the repository: a missing file fails.
class PublishedTables : public testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so a missing file is reported
    // once, as such.
    ASSERT_TRUE(std::filesystem::exists(Vfp79_Dir() / "series.txt")) << Vfp79_Dir();
    ASSERT_TRUE(std::filesystem::exists(Vfp79_Dir() / "args.txt")) << Vfp79_Dir();
  }
};

TEST_F(PublishedTables, ArgumentsMatchArgsTxt) {
  const auto lines = Data_Lines(Vfp79_Dir() / "args.txt");
  // Must be fatal: the loop below indexes lines up to Arg_Count and would run past the end of a
  // shorter file.
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(Arg_Count));
  for (int k = 0; k < Arg_Count; ++k) {
    const auto& w = lines[k];
    SCOPED_TRACE(w[0]);
    EXPECT_STREQ(Argument_Table[k].symbol, w[0].c_str());
    // Compared without tolerance: the compiled number must be the very double that stod makes of
    // the published digits.
    EXPECT_EQ(Argument_Table[k].constant, std::stod(w[1]));
    EXPECT_EQ(Argument_Table[k].rate, std::stod(w[2]));
    EXPECT_EQ(Argument_Table[k].unit, w[3] == "deg" ? Unit_Degrees : Unit_Revolutions);
  }
}

// Published lines grouped by body and quantity, in file order.
using Published_Lines = std::map<std::pair<std::string, std::string>, std::vector<std::vector<std::string>>>;

Published_Lines Read_Published() {
  Published_Lines published;
  for (const auto& w : Data_Lines(Vfp79_Dir() / "series.txt")) {
    EXPECT_EQ(w.size(), 6u);
    // Malformed lines are reported but left out, so Compare_Terms can index words 2 to 5 of every
    // line it gets.
    if (w.size() == 6) published[{w[0], w[1]}].push_back(w);
  }
  return published;
}

// Compares one quantity of a series with its published lines; the number
// of lines compared.
std::size_t Compare_Terms(const std::string& body, const std::string& quantity,
                          std::span<const Series_Term> terms, const Published_Lines& published) {
  const auto found = published.find({body, quantity});
  if (found == published.end()) {
    ADD_FAILURE() << "no published lines for " << body << " " << quantity;
    return 0;
  }
  const auto& lines = found->second;
  EXPECT_EQ(terms.size(), lines.size()) << body << " " << quantity;
  // Returning 0 keeps the loop within both lists, and also leaves the caller's total short of
  // Line_Count.
  if (terms.size() != lines.size()) return 0;
  // Radius coefficients are stored as whole multiples of Radius_Unit, so the published values are
  // converted first; angles are compared as printed.
  const double scale = quantity == "r" || quantity == "dist" ? 1 / Radius_Unit : 1;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto& w = lines[i];
    const Series_Term& term = terms[i];
    SCOPED_TRACE(body + " " + quantity + " line " + std::to_string(i + 1) + ": " + w[2] + " " + w[3] + " " +
                 w[4] + " " + w[5]);
    const double published_units = std::stod(w[2]) * scale;
    // Rounding alone would hide a lost digit: a published 12.4 would match a stored 12. The
    // tolerance only absorbs the floating-point error of the scaling.
    EXPECT_NEAR(published_units, std::round(published_units), 1e-6) << "more digits than the table holds";
    EXPECT_EQ(term.coefficient, std::lround(published_units));
    EXPECT_EQ(term.t_power, std::stoi(w[3]));
    EXPECT_STREQ(Function_Name(term.function), w[4].c_str());
    const auto factors = Parse_Argument(w[5]);
    EXPECT_EQ(term.factor_count, factors.size());
    // Goes on to the next term, since the factor loop would otherwise pair factors that do not
    // correspond.
    if (term.factor_count != factors.size()) continue;
    for (std::size_t f = 0; f < factors.size(); ++f) {
      EXPECT_EQ(term.factors[f].symbol, factors[f].first);
      EXPECT_EQ(int{term.factors[f].multiple}, factors[f].second);
    }
  }
  // Counts the lines visited, whether or not their terms matched; mismatches have already been
  // reported.
  return lines.size();
}

std::size_t Line_Count(const Published_Lines& published, bool moon) {
  std::size_t count = 0;
  for (const auto& [key, lines] : published)
    if ((key.first == "moon") == moon) count += lines.size();
  return count;
}

TEST_F(PublishedTables, EveryPlanetTermMatchesSeriesTxt) {
  const Published_Lines published = Read_Published();
  std::size_t compared = 0;
  for (int planet = 1; planet <= 9; ++planet) {
    const Planet_Series& series = Planet_Series_Table[planet];
    for (const std::string quantity : {"lon", "lat", "r"})
      compared += Compare_Terms(series.body, quantity, Quantity(series, quantity), published);
  }
  // Compare_Terms looks up only the keys it is asked for, so a line under an unexpected body or
  // quantity would go unnoticed without this total.
  EXPECT_EQ(compared, Line_Count(published, false)) << "a published planet line has no table row";
}

TEST_F(PublishedTables, EveryMoonTermMatchesSeriesTxt) {
  const Published_Lines published = Read_Published();
  // The lookups below use the literal "moon", not the body field, so the field needs its own
  // check.
  EXPECT_STREQ(Moon_Series.body, "moon");
  const std::size_t compared = Compare_Terms("moon", "lon", Moon_Series.longitude, published) +
                               Compare_Terms("moon", "lat", Moon_Series.latitude, published) +
                               Compare_Terms("moon", "dist", Moon_Series.radius, published);
  EXPECT_EQ(compared, Line_Count(published, true)) << "a published Moon line has no table row";
  // The published lunar series: the mean longitude and 55 periodic terms
  // of longitude (2 of them cosines, 2 with a factor T), 38 of latitude,
  // the mean distance and 29 cosine terms of distance.
  EXPECT_EQ(Moon_Series.longitude.size(), 1u + 55);
  EXPECT_EQ(std::count_if(Moon_Series.longitude.begin(), Moon_Series.longitude.end(),
                          [](const Series_Term& t) { return t.function == Term_Cos; }),
            2);
  EXPECT_EQ(std::count_if(Moon_Series.longitude.begin(), Moon_Series.longitude.end(),
                          [](const Series_Term& t) { return t.t_power == 1; }),
            2);
  EXPECT_EQ(Moon_Series.latitude.size(), 38u);
  EXPECT_EQ(Moon_Series.radius.size(), 1u + 29);
}

TEST(PlanetTables, OwnArgumentsCoverEveryUnsharedSymbol) {
  // A series may only name shared arguments and its own ones, or it would
  // read an argument nobody computed.
  for (int planet = 1; planet <= 10; ++planet) {
    // The number 10 stands for the Moon here, whose series lies outside the planet table.
    const Planet_Series& series = planet <= 9 ? Planet_Series_Table[planet] : Moon_Series;
    // Starts afresh for each series, so that one body's own arguments cannot excuse their use by
    // another.
    bool own[Arg_Count] = {};
    for (Series_Argument k : series.own_arguments) own[k] = true;
    for (auto terms : {series.longitude, series.latitude, series.radius})
      for (const Series_Term& term : terms)
        for (int f = 0; f < term.factor_count; ++f) {
          const Series_Argument k = term.factors[f].symbol;
          EXPECT_TRUE(Argument_Table[k].shared || own[k]) << series.body << " uses " << Argument_Table[k].symbol;
        }
  }
}

}  // namespace
