#include "common/convert.hpp"

#include "common/console.hpp"
#include "tests/common/stop_expect.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

TEST(Round_Nearest, HalvesRoundUpward) {
  struct Case { double x; std::int32_t want; };
  for (auto [x, want] : std::vector<Case>{{2.5, 3}, {-2.5, -2}, {-2.6, -3}, {0.5, 1}, {-0.5, 0},
                                          {-0.51, -1}, {0.49, 0}, {7.0, 7}, {-7.0, -7},
                                          {1e12, 2147483647}, {-1e12, -2147483647 - 1},
                                          {NAN, 0}, {INFINITY, 2147483647}})
    EXPECT_EQ(Round_Nearest(x), want) << x;
}

// Round_Nearest by the general rule: whole part, the fraction's step, the
// range's ends.
std::int32_t Round_Nearest_By_Rule(double x) {
  if (std::isnan(x)) return 0;
  double t = std::trunc(x);
  const double f = x - t;
  if (f >= 0.5) t += 1;
  else if (f < -0.5) t -= 1;
  return static_cast<std::int32_t>(std::clamp(t, -2147483648.0, 2147483647.0));
}

TEST(Round_Nearest, SameAsTheGeneralRuleAtTheEdgesAndOnManyValues) {
  std::vector<double> xs = {0.0, -0.0, 0.5, -0.5, 1.5, -1.5, 0.49999999999999994,
                            -0.5000000000000001, 2147483646.5, 2147483646.49, 2147483647.0,
                            2147483647.4, 2147483647.5, 2147483648.0, -2147483647.5,
                            -2147483647.6, -2147483648.0, -2147483648.4, -2147483648.6,
                            -2147483649.0, 1e300, -1e300, INFINITY, -INFINITY, NAN, 5e-324};
  std::uint64_t state = 12345;
  for (int i = 0; i < 200000; ++i) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    const double unit = static_cast<double>(state >> 11) / 9007199254740992.0;  // [0, 1)
    const double scale = i % 3 == 0 ? 4.0 : i % 3 == 1 ? 1e5 : 5e9;
    xs.push_back((unit - 0.5) * scale);
    xs.push_back(std::round(xs.back()) + (i % 2 ? 0.5 : -0.5));  // exact halves
  }
  for (double x : xs) ASSERT_EQ(Round_Nearest(x), Round_Nearest_By_Rule(x)) << x;
}

TEST(Int_Text, RightAlignedWithoutTruncation) {
  EXPECT_EQ(Int_Text(7, 2), " 7");
  EXPECT_EQ(Int_Text(-5, 3), " -5");
  EXPECT_EQ(Int_Text(12345, 2), "12345");
  EXPECT_EQ(Int_Text(0, 0), "0");
  EXPECT_EQ(Int_Text(1, 400).size(), 255u);
}

TEST(Real_Text, FixedDecimalsRightAligned) {
  struct Case { double x; int w, d; const char* want; };
  for (auto c : std::vector<Case>{{3.14159, 8, 2, "    3.14"},
                                  {2.5, 0, 0, "3"},
                                  {-2.5, 0, 0, "-3"},
                                  {0.125, 0, 2, "0.13"},
                                  {2.675, 0, 2, "2.68"},
                                  {9.999, 6, 2, " 10.00"},
                                  {0.0, 5, 2, " 0.00"},
                                  {-0.0, 5, 2, " 0.00"},
                                  {-0.001, 6, 2, " -0.00"},
                                  {0.004, 0, 2, "0.00"},
                                  {0.005, 0, 2, "0.01"},
                                  {123456789.0, 3, 0, "123456789"},
                                  {1e-20, 0, 3, "0.000"},
                                  {1.5e20, 0, 1, "150000000000000000000.0"},
                                  {NAN, 4, 1, " NaN"}})
    EXPECT_EQ(Real_Text(c.x, c.w, c.d), c.want) << c.x << " " << c.w << " " << c.d;
  EXPECT_EQ(Real_Text(1e300, 0, 2).size(), 255u);
}

TEST(Sig_Text, FixedOrExponentForm) {
  struct Case { double x; int n; const char* want; };
  for (auto c : std::vector<Case>{{12346.78, 3, " 1.235E4"},
                                  {-0.000025, 3, "-2.500E-5"},
                                  {12.346, 3, " 12.35"},
                                  {0.012346, 3, " 0.01235"},
                                  {0.0, 2, " 0.00"},
                                  {1234.0, 3, "  1234"},
                                  {12346.0, 3, " 1.235E4"},
                                  {99996.0, 3, "10.000E4"},
                                  {1.5, 1, " 1.5"},
                                  {0.00012345, 2, " 1.23E-4"},
                                  {9.9999999999, 2, " 10.0"},
                                  {-1234.5, 2, "-1.23E3"},
                                  {1.0, 0, "  1"}})
    EXPECT_EQ(Sig_Text(c.x, c.n), c.want) << c.x << " " << c.n;
  EXPECT_LE(Sig_Text(1.0 / 3.0, 255).size(), 255u);
}

TEST(Number_Syntax, ScanRealReportsFirstBadCharacter) {
  struct Case { const char* text; int bad; double value; };
  for (auto c : std::vector<Case>{{"12.5", 0, 12.5},
                                  {"  -3", 0, -3},
                                  {"+4e2", 0, 400},
                                  {"5.", 0, 5},
                                  {".5", 0, 0.5},
                                  {".", 0, 0},
                                  {"1E-3", 0, 0.001},
                                  {"1e4998", 6, 0},  // past the largest real
                                  {"1e4999", 6, 0},
                                  {"1e5000", 6, 0},
                                  {"1e-4998", 0, 0},
                                  {"1e-5000", 7, 0},
                                  {"", 1, 0},
                                  {"   ", 4, 0},
                                  {"-", 2, 0},
                                  {"+", 2, 0},
                                  {"4x", 2, 0},
                                  {"3,5", 2, 0},
                                  {"5e", 3, 0},
                                  {"5e+", 4, 0},
                                  {"5e+x", 4, 0},
                                  {"1 ", 2, 0},
                                  {"$10", 1, 0},
                                  {"1..2", 3, 0}}) {
    double v = 0;
    EXPECT_EQ(Scan_Real(c.text, v), c.bad) << c.text;
    if (c.bad == 0) {
      EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
  }
  EXPECT_EQ(Text_Real("1e308"), 1e308);
  EXPECT_EQ(Text_Real("1e-400"), 0.0);
  EXPECT_EQ(Text_Real(std::string(310, '9')), 0.0);  // too large: no number
  double big = 0;
  EXPECT_EQ(Scan_Real(std::string(310, '9'), big), 310);
  EXPECT_EQ(Text_Real("0." + std::string(290, '0') + "1"), 1e-291);
  EXPECT_EQ(Text_Real("0." + std::string(400, '0') + "1"), 0.0);
}

TEST(Number_Syntax, IntegersDecimalAndHex) {
  struct Case { const char* text; int bad; std::int32_t value; };
  for (auto c : std::vector<Case>{{"42", 0, 42},
                                  {"  -42", 0, -42},
                                  {"$1F", 0, 31},
                                  {"-$ff", 0, -255},
                                  {"2147483647", 0, 2147483647},
                                  {"-2147483648", 0, -2147483647 - 1},
                                  {"2147483648", 10, 0},
                                  {"99999999999", 10, 0},
                                  {"$", 2, 0},
                                  {"5.0", 2, 0},
                                  {"-", 2, 0},
                                  {"", 1, 0}}) {
    std::int32_t v = 0;
    EXPECT_EQ(Scan_Int(c.text, v), c.bad) << c.text;
    if (c.bad == 0) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
  // 16-bit readers refuse what lies outside 16 bits.
  std::int16_t s = 0;
  EXPECT_EQ(Scan_Int16("32767", s), 0);
  EXPECT_EQ(s, 32767);
  EXPECT_EQ(Scan_Int16("-32768", s), 0);
  EXPECT_EQ(s, -32768);
  EXPECT_EQ(Scan_Int16("32768", s), 5);
  EXPECT_EQ(Scan_Int16("99999", s), 5);
  EXPECT_EQ(Text_Int("40000"), 0);
  EXPECT_EQ(Text_Int("-17"), -17);
  EXPECT_EQ(Text_Int("x"), 0);
  EXPECT_EQ(Text_Long("40000"), 40000);
}

TEST(Scaled_Int, TrailingNonDigitsAreDecimalPlaces) {
  struct Case { const char* text; std::int32_t want; };
  for (auto [text, want] : std::vector<Case>{{"12", 12},
                                             {"12**", 1200},
                                             {"  7a", 70},
                                             {"", 0},
                                             {"*", 0},
                                             {"-5*", -50},
                                             {"1-2", 100},
                                             {"1***********", 1000000000},
                                             {"9999**********", 2147483647}})
    EXPECT_EQ(Scaled_Int(text), want) << text;
}

TEST(Items, SplittingRule) {
  EXPECT_EQ(Word_Count("  a  b\tc"), 3);
  EXPECT_EQ(Word_Count("a\t\tb"), 3);
  EXPECT_EQ(Word_At(2, "a\t\tb"), "");
  EXPECT_EQ(Word_Count(""), 0);
  EXPECT_EQ(Word_Count("    "), 0);
  EXPECT_EQ(Item_At(':', 3, "12:30"), "");
  EXPECT_EQ(Item_At(':', 1, "12 :30"), "12 ");
  EXPECT_EQ(Item_At(':', 2, "12: 30"), "30");
  EXPECT_EQ(Item_Count(':', "a::b"), 3);
  EXPECT_EQ(Item_At(':', 2, "a::b"), "");
  EXPECT_EQ(Item_Count(':', "a:"), 1);
  EXPECT_EQ(Item_At(',', 2, "x,\tb"), "\tb");  // leading tabs stay
  EXPECT_EQ(Item_At(':', 0, "a:b"), "");
  EXPECT_EQ(Word_At(2, "  alpha   beta gamma"), "beta");
  EXPECT_EQ(Trim_Left("  \t x"), "\t x");
}

TEST(Hours, TextAndSplit) {
  struct Case { double x; const char* text; };
  for (auto [x, text] : std::vector<Case>{{7 + 5 / 60.0 + 3 / 3600.0, " 7: 5: 3"},
                                          {1.999999, " 2: 0: 0"},
                                          {24.0, "24: 0: 0"},
                                          {0.0, " 0: 0: 0"},
                                          {12.5, "12:30: 0"},
                                          {100.25, "100:15: 0"}})
    EXPECT_EQ(Hours_Text(x), text) << x;

  std::int16_t h, m, s, c;
  EXPECT_EQ(Hours_Split(12.5 + 15.25 / 3600, h, m, s, c), "12:30:15");
  EXPECT_EQ((std::vector<int>{h, m, s, c}), (std::vector<int>{12, 30, 15, 25}));
  // Hundredths that round to 100 carry up to the hours.
  Hours_Split(1.0 - 0.001 / 3600, h, m, s, c);
  EXPECT_EQ((std::vector<int>{h, m, s, c}), (std::vector<int>{1, 0, 0, 0}));
  EXPECT_EQ(Hours_Split(9 + 5 / 60.0 + 3.07 / 3600, h, m, s, c), " 9: 5: 3");
  EXPECT_EQ((std::vector<int>{h, m, s, c}), (std::vector<int>{9, 5, 3, 7}));
  EXPECT_EQ(Hours_Text(NAN), " 0: 0: 0");
  EXPECT_NO_FATAL_FAILURE(Hours_Split(1e300, h, m, s, c));
}

TEST(Sexa_Value, PartsSeparatorsAndLimits) {
  struct Case { const char* text; char unit; bool ok; double value; int a, b, c, d; };
  for (auto k : std::vector<Case>{
           {"12:30:15", 'D', true, 12 + 30 / 60.0 + 15 / 3600.0, 12, 30, 15, 0},
           {"12:30:15:50", 'D', true, 12 + 30 / 60.0 + 15.5 / 3600.0, 12, 30, 15, 50},
           {"12", 'D', true, 12, 12, 0, 0, 0},
           {"12.5", 'D', true, 12 + 5 / 60.0, 12, 5, 0, 0},
           {"12h30m", 'H', true, 12.5, 12, 30, 0, 0},
           {"-0:30", 'D', true, -0.5, 0, 30, 0, 0},
           {"-12:30", 'D', true, -12.5, 12, 30, 0, 0},
           {"12:60", 'D', false, 0, 0, 0, 0, 0},
           {"12:0:60", 'D', false, 0, 0, 0, 0, 0},
           {"1:2:3:100", 'D', false, 0, 0, 0, 0, 0},
           {"1:2:3:-5", 'D', false, 0, 0, 0, 0, 0},
           {"25:00", 'H', false, 0, 0, 0, 0, 0},
           {"24:00", 'H', true, 24, 24, 0, 0, 0},
           {"-1:00", 'h', false, 0, 0, 0, 0, 0},
           {"25:00", 'D', true, 25, 25, 0, 0, 0},
           {":30", 'D', false, 0, 0, 0, 0, 0},
           {"x", 'D', false, 0, 0, 0, 0, 0},
           {"", 'D', false, 0, 0, 0, 0, 0},
           {"40000", 'D', false, 0, 0, 0, 0, 0},
           {"1:2:3:x", 'D', true, 1 + 2 / 60.0 + 3 / 3600.0, 1, 2, 3, 0},
           {"$1F:30", 'D', true, 31.5, 31, 30, 0, 0},
           {" 5:30", 'D', true, 5.5, 5, 30, 0, 0},
           // A sign alone is no number: the first part needs a digit.
           {"-", 'D', false, 0, 0, 0, 0, 0},
           {"+", 'D', false, 0, 0, 0, 0, 0},
           {"--", 'D', false, 0, 0, 0, 0, 0},
           {"-:30", 'D', false, 0, 0, 0, 0, 0},
           {"+:30", 'H', false, 0, 0, 0, 0, 0},
           {"$", 'D', false, 0, 0, 0, 0, 0},
           {"-$:1", 'D', false, 0, 0, 0, 0, 0},
           {" ", 'D', false, 0, 0, 0, 0, 0},
       }) {
    std::int16_t a, b, c, d;
    double v = 0;
    EXPECT_EQ(Sexa_Value(k.text, k.unit, a, b, c, d, v), k.ok) << k.text;
    if (k.ok) {
      EXPECT_NEAR(v, k.value, 1e-12) << k.text;
      EXPECT_EQ((std::vector<int>{a, b, c, d}), (std::vector<int>{k.a, k.b, k.c, k.d})) << k.text;
    }
  }
}

TEST(Unit_Value, RealOrSexagesimalWithinRange) {
  struct Case { const char* text; char unit; bool ok; double value; };
  for (auto k : std::vector<Case>{{"24.5", 'H', true, 24.5},
                                  {"25", 'H', false, 0},
                                  {"-24.9", 'h', true, -24.9},
                                  {"360:59", 'D', true, 360 + 59 / 60.0},
                                  {"361", 'D', false, 0},
                                  {"16:36", 'D', true, 16.6},
                                  {"1e10", 'X', true, 1e10},
                                  {"abc", 'X', false, 0},
                                  {"", 'D', false, 0},
                                  {"-0:30", 'D', true, -0.5},
                                  {"-", 'D', false, 0},
                                  {"+", 'X', false, 0},
                                  {"--", 'H', false, 0},
                                  {"-:30", 'D', false, 0}}) {
    double v = 0;
    EXPECT_EQ(Unit_Value(k.text, k.unit, v), k.ok) << k.text;
    if (k.ok) {
      EXPECT_NEAR(v, k.value, 1e-12) << k.text;
    }
  }
}

TEST(Constants, LogarithmAndPowers) {
  EXPECT_DOUBLE_EQ(Ln_Ten, std::log(10.0));
  for (std::size_t i = 1; i < Powers_Of_Ten.size(); ++i)
    EXPECT_EQ(Powers_Of_Ten[i], Powers_Of_Ten[i - 1] * 10);
  EXPECT_EQ(Powers_Of_Ten.back(), 1000000000);
  EXPECT_EQ(Cut_Text(std::string(300, 'x')).size(), 255u);
}

TEST(Param_Readers, ReadGoodValues) {
  EXPECT_DOUBLE_EQ(Param_Real("L16.6"), 16.6);
  EXPECT_EQ(Param_Int("N-12"), -12);
  EXPECT_DOUBLE_EQ(Param_Real_At("PR0.97", 3), 0.97);
  EXPECT_EQ(Param_Int_At("TB$10", 3), 16);
  EXPECT_EQ(Param_Long("N99999"), 99999);
  EXPECT_EQ(Param_Long_At("NM70000", 3), 70000);
}

TEST(Param_Readers, StopWithExactMessage) {
  EXPECT_STOP(Param_Real("B"), 2,
              "Parameter \"B\" gives no number introduced by character \"B\"\n"
              " - the 1-th character is bad.\n");
  EXPECT_STOP(Param_Real("B4x"), 2,
              "Parameter \"B4x\" gives no number introduced by character \"B\"\n"
              " - the 2-th character is bad.\n");
  EXPECT_STOP(Param_Real("X3,5"), 2,
              "Parameter \"X3,5\" gives no number introduced by character \"X\"\n"
              " - the 2-th character is bad.\n");
  EXPECT_STOP(Param_Real("Z-"), 2,
              "Parameter \"Z-\" gives no number introduced by character \"Z\"\n"
              " - the 2-th character is bad.\n");
  EXPECT_STOP(Param_Real("M1e4999"), 2,
              "Parameter \"M1e4999\" gives no number introduced by character \"M\"\n"
              " - the 6-th character is bad.\n");
  EXPECT_STOP(Param_Int("N5.0"), 2,
              "Parameter \"N5.0\" gives no integer introduced by character \"N\"\n"
              " - the 2-th character is bad.\n");
  EXPECT_STOP(Param_Int("N99999"), 2,
              "Parameter \"N99999\" gives no integer introduced by character \"N\"\n"
              " - the 5-th character is bad.\n");
  EXPECT_STOP(Param_Long("N9999999999"), 2,
              "Parameter \"N9999999999\" gives no integer introduced by character \"N\"\n"
              " - the 10-th character is bad.\n");
  EXPECT_STOP(Param_Real_At("PRx", 3), 2,
              "Parameter \"PRx\" gives no number introduced by \"PR\"\n"
              " - the 1-th character is bad.\n");
  EXPECT_STOP(Param_Real_At("CT", 3), 2,
              "Parameter \"CT\" gives no number introduced by \"CT\"\n"
              " - the 1-th character is bad.\n");
  EXPECT_STOP(Param_Int_At("TB1.5", 3), 2,
              "Parameter \"TB1.5\" gives no number introduced by \"TB\"\n"
              " - the 2-th character is bad.\n");
  EXPECT_STOP(Param_Long_At("X1y", 2), 2,
              "Parameter \"X1y\" gives no number introduced by \"X\"\n"
              " - the 2-th character is bad.\n");
}


TEST(Param_Readers, ClosesTheGraphicsScreenBeforeTheMessage) {
  EXPECT_EXIT(
      {
        dup2(2, 1);
        Close_Graphics_Hook = [] { Console_Line("screen closed"); };
        Param_Real("Lx");
      },
      testing::ExitedWithCode(2), "^screen closed\nParameter");
}

}  // namespace

// The short decimal reader against the library's correctly rounded reader:
// a table of edges (signs, points at either end, 15 digits, halfway cases
// of the last place) and a sweep of catalogue-like fields.
TEST(Short_Decimal, SameValueAsTheGeneralReader) {
  const auto general = [](const std::string& t) {
    double v = 0;
    std::from_chars(t.data(), t.data() + t.size(), v);
    return v;
  };
  for (const std::string t : {"0", "-0", "-0.00", "0.1", "-0.1", ".5", "5.", "-.25", "123456789012345",
                              "1.23456789012345", "-99999.9999999", "0.000000000000001", "9007199254740.99",
                              "000000000000001", "359.99999999", "-89.99999999", "12.345", "2.675", "0.30000000000000004"}) {
    double v = 7;
    if (t.size() - (t[0] == '-') - (t.find('.') != std::string::npos) > 15) {
      EXPECT_FALSE(Short_Decimal(t, v)) << t;
      EXPECT_EQ(v, 7) << t;
      continue;
    }
    ASSERT_TRUE(Short_Decimal(t, v)) << t;
    const double want = general(t);
    EXPECT_EQ(std::memcmp(&v, &want, sizeof v), 0) << t;
  }
  for (const std::string t : {"", "-", ".", "-.", "+1", "1e5", "1.2.3", "1-2", " 1", "1 ", "0x10", "1234567890123456"}) {
    double v = 7;
    EXPECT_FALSE(Short_Decimal(t, v)) << t;
    EXPECT_EQ(v, 7) << t;
  }
  std::uint64_t state = 12345;
  for (int i = 0; i < 200000; ++i) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    const int decimals = static_cast<int>((state >> 60) % 11);
    const std::uint64_t whole = (state >> 8) % 100000000000ULL;
    std::string t = std::to_string(whole);
    if (decimals > 0) {
      t.insert(t.size() - std::min<std::size_t>(t.size(), static_cast<std::size_t>(decimals)), ".");
      if (t[0] == '.') t.insert(0, "0");
    }
    if (state & 1) t.insert(0, "-");
    double v;
    ASSERT_TRUE(Short_Decimal(t, v)) << t;
    const double want = general(t);
    ASSERT_EQ(std::memcmp(&v, &want, sizeof v), 0) << t;
  }
}
