#pragma once
// Coefficient tables of the low-precision planetary series of Van Flandern
// and Pulkkinen (1979, ApJS 41, 391): the mean arguments and, per planet,
// the terms of heliocentric longitude, latitude and radius vector.
//
// planet_tables.cpp is generated from the published tables
// (data/vfp79/series.txt and args.txt) by tools/make_planet_tables.py;
// tests/astro/planet_tables_test.cpp compares it with those files term by
// term.
#include <cstdint>
#include <span>

// The mean arguments, in the order of args.txt. L* are mean longitudes, M*
// mean anomalies, F* arguments of latitude; m the Moon, s the Sun, 1 to 9
// the planets; D and Om the Moon's elongation and node.
enum Series_Argument : std::uint8_t {
  Arg_Lm, Arg_Mm, Arg_Fm, Arg_D, Arg_Om,
  Arg_Ls, Arg_Ms,
  Arg_L1, Arg_M1, Arg_F1,
  Arg_L2, Arg_M2, Arg_F2,
  Arg_L4, Arg_M4, Arg_F4,
  Arg_L5, Arg_M5,
  Arg_L6, Arg_M6,
  Arg_L7, Arg_M7, Arg_F7,
  Arg_L8, Arg_M8, Arg_F8,
  Arg_L9, Arg_M9, Arg_F9,
  Arg_Count
};

enum Argument_Unit : std::uint8_t {
  Unit_Degrees,     // a mean longitude: degrees, held in arcseconds reduced into [0, 360)
  Unit_Revolutions  // an anomaly or argument: revolutions, held in radians unreduced
};

// value = constant + rate * t, t in days from JD 2451545.0.
struct Argument_Row {
  const char* symbol;
  double constant;
  double rate;
  Argument_Unit unit;
  bool shared;  // one of the arguments computed once per JD for all series
};

extern const Argument_Row Argument_Table[Arg_Count];

enum Term_Function : std::uint8_t {
  Term_Base,   // the mean longitude named by the first factor, in arcseconds
  Term_Const,  // coefficient * T^power
  Term_Sin,    // coefficient * T^power * sin(argument)
  Term_Cos     // coefficient * T^power * cos(argument)
};

struct Argument_Factor {
  Series_Argument symbol;
  std::int8_t multiple;
};

// One line of a series. The coefficient is a whole number of arcseconds for
// longitude and latitude, of 0.00001 AU for the radius vector.
struct Series_Term {
  std::int32_t coefficient;
  std::uint8_t t_power;
  Term_Function function;
  std::uint8_t factor_count;
  Argument_Factor factors[4];
};

struct Planet_Series {
  const char* body;  // as series.txt names it ("mercury" ...)
  std::span<const Series_Term> longitude;
  std::span<const Series_Term> latitude;
  std::span<const Series_Term> radius;
  // The planet's own arguments, computed at the start of its series.
  std::span<const Series_Argument> own_arguments;
};

// Rows 1 to 9 by planet number; row 0 is empty.
extern const Planet_Series Planet_Series_Table[10];

// Scale of the radius coefficients.
inline constexpr double Radius_Unit = 0.00001;
