// The texts: intensity table columns, the one-line summary and the
// warning line.
#include "programs/candelor/report.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

Photometric_Data Two_Planes() {
  Photometric_Data d;
  d.nv = 3;
  d.nh = 2;
  d.vertical = {0, 90, 180};
  d.horizontal = {0, 90};
  d.intensity = {{2000, 50, 0}, {12345.6, 40, 1}};
  return d;
}

TEST(CandelorReport, TableInDegreesAndRadians) {
  const Photometric_Data d = Two_Planes();
  Report_Settings degrees;
  EXPECT_EQ(Intensity_Table(d, 2, degrees),
            "# The following table gives luminous intensities which would be produced\n"
            "# using a hypotetic bulb giving a luminous flux of 1000 lm (i.e., cd/klm):\n"
            "#  H:   0.0  90.0\n"
            "#V:  \n"
            "  0.01000.06172.8\n"
            " 90.0  25.0  20.0\n"
            "180.0   0.0   0.5\n");
  // Radians in the first column only; the H line stays in degrees.
  Report_Settings radians;
  radians.radians = true;
  const std::string t = Intensity_Table(d, 2, radians);
  EXPECT_NE(t.find("#  H:   0.0  90.0\n"), std::string::npos);
  EXPECT_NE(t.find("\n1.571  25.0  20.0\n"), std::string::npos);
  EXPECT_NE(t.find("\n3.142   0.0   0.5\n"), std::string::npos);
}

TEST(CandelorReport, OneLineColumnsAndMarks) {
  Sky_Results r;
  r.light_output = 76.14;
  r.percent75 = 12.04;
  r.i80 = 73.5;
  r.percent80 = 3.7;
  r.i90 = 3.84;
  r.mark90 = '?';
  r.percent90 = 0.3;
  r.mark_up = '?';
  r.ilp = 11.3;
  r.idlp = 23.7;
  r.category = Ies_Cutoff;
  Report_Settings overall, distant;
  distant.distant = true;
  EXPECT_EQ(Summary_Line(r, overall, "kvf2.ies"),
            "  76.1 12.0   73.5   3.7    3.8?  0.3?  11?  IES_CutOff      kvf2.ies    \n");
  EXPECT_EQ(Summary_Line(r, distant, "a_longer_name.ies"),
            "  76.1 12.0   73.5   3.7    3.8?  0.3?  24?  IES_CutOff      a_longer_name.ies\n");
  EXPECT_EQ(Nonsense_Warning(r), "");
}

TEST(CandelorReport, OneLineFieldsKeepTheirWidthsWhenFilled) {
  // Read by position: a value that fills its field touches the one before.
  Sky_Results r;
  r.light_output = 100;
  r.percent75 = 100;
  r.i80 = 12345.6;
  r.percent80 = 100;
  r.i90 = 10000;
  r.percent90 = 55.5;
  r.ilp = 1234;
  r.category = Non_Cutoff;
  r.rectangle.computed = true;
  r.rectangle.useful_percent = 99.5;
  r.rectangle.maximum = 12345.6;
  r.rectangle.average = 2345.6;
  r.rectangle.minimum = 345.6;
  EXPECT_EQ(Summary_Line(r, Report_Settings{}, "name_of_12ch"),
            " 100.0100.012345.6 100.010000.0  55.5 1234   Non-CutOff      name_of_12ch"
            "   99.512345.62345.6345.6   6.8\n");
}

TEST(CandelorReport, WarningFollowsThePrintedLightOutput) {
  const char* const Warning = "# NONSENSE SUMMARY RESULTS of Candelor: output flux is to be under 100 %!\n";
  struct Case {
    double output;
    const char* printed;
    bool warned;
  } cases[] = {
      {100.00000000000001, " 100.0", false},  // absolute photometry's quotient
      {100, " 100.0", false},
      {100.04, " 100.0", false},
      {100.06, " 100.1", true},
      {250, " 250.0", true},
      {HUGE_VAL, "   Inf", true},
      {std::nan(""), "   NaN", false},
  };
  for (const Case& c : cases) {
    Sky_Results r;
    r.light_output = c.output;
    EXPECT_EQ(Light_Output_Text(r), c.printed);
    EXPECT_EQ(Nonsense_Warning(r), c.warned ? Warning : "") << c.printed;
  }
}

}  // namespace
