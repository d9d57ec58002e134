// The coordinate file against textbook gnomonics, computed here from the
// hour angle and declination of each row without the program's frames:
// the Sun in east-north-up coordinates, the plane's axes written down by
// hand, the shadow of a tip R in front of the plane.
#include <cmath>
#include <cstdio>
#include <iostream>
#include <map>

#include "horalis_run.hpp"

namespace {

constexpr double Deg = M_PI / 180;
const double Declinations[7] = {-23.4, -20.2, -11.5, 0, 11.5, 20.2, 23.4};

struct Vec {
  double e, n, u;
};
double Dot(Vec a, Vec b) { return a.e * b.e + a.n * b.n + a.u * b.u; }
Vec Cross(Vec a, Vec b) { return {a.n * b.u - a.u * b.n, a.u * b.e - a.e * b.u, a.e * b.n - a.n * b.e}; }

// The Sun at hour angle t (west positive) and declination d, latitude f.
Vec Sun(double t, double d, double f) {
  return {-std::cos(d) * std::sin(t), std::sin(d) * std::cos(f) - std::cos(d) * std::cos(t) * std::sin(f),
          std::sin(d) * std::sin(f) + std::cos(d) * std::cos(t) * std::cos(f)};
}

struct Plane {
  Vec normal, right, up;
};

// Normal of azimuth a (from north through east) and height h; looking at
// the plane, "right" is horizontal, "up" completes the frame.
Plane Plane_Of(double a, double h) {
  Plane p;
  p.normal = {std::cos(h) * std::sin(a), std::cos(h) * std::cos(a), std::sin(h)};
  p.right = {-std::cos(a), std::sin(a), 0};
  p.up = Cross(p.normal, p.right);
  return p;
}

struct Row_Point {
  double t, d;  // radians
  int x, y;     // printed, hundredths of R
};

// The points of the declination table of a coordinate file.
std::vector<Row_Point> Table_Points(const std::vector<std::string>& lines, double time_ahead_deg) {
  std::vector<Row_Point> points;
  bool in_table = false;
  for (const std::string& line : lines) {
    if (line.rfind("hh:mm", 0) == 0) {
      in_table = true;
      continue;
    }
    if (!in_table || line.size() < 5) continue;
    const int hours = std::stoi(line.substr(0, 2)), minutes = std::stoi(line.substr(3, 2));
    const int step = hours * 6 + minutes / 10 - 72;
    const double t = (2.5 * step + time_ahead_deg) * Deg;
    for (int j = 0; 5 + 10 * j + 10 <= static_cast<int>(line.size()); ++j) {
      const std::string cell = line.substr(5 + 10 * j, 10);
      if (cell.find_first_not_of(' ') == std::string::npos) continue;
      points.push_back({t, Declinations[j] * Deg, std::stoi(cell.substr(0, 5)), std::stoi(cell.substr(5, 5))});
    }
  }
  return points;
}

class Geometry : public Horalis_Run {
 protected:
  std::vector<std::string> Table(const std::string& arguments) {
    std::string said;
    EXPECT_EQ(Run(arguments + " Q Wdial.txt", said), 0) << said;
    return Crlf_Lines(Read_Whole(folder_ / "dial.txt"));
  }
  // Largest difference (hundredths of R) between the file and the shadow.
  double Check_Plane(const std::string& arguments, double a, double h, double f, double r) {
    const auto points = Table_Points(Table(arguments), 0);
    EXPECT_GT(points.size(), 100u);
    const Plane p = Plane_Of(a * Deg, h * Deg);
    double largest = 0;
    for (const Row_Point& q : points) {
      const Vec s = Sun(q.t, q.d, f * Deg);
      const double along = Dot(s, p.normal);
      const double x = -100 * r * Dot(s, p.right) / along, y = -100 * r * Dot(s, p.up) / along;
      // Rounding to whole hundredths; relative 1e-6 for the far points.
      const double allowed = 0.5 + 1e-6 * std::hypot(x, y);
      EXPECT_NEAR(q.x, x, allowed) << arguments << " t " << q.t / Deg << " d " << q.d / Deg;
      EXPECT_NEAR(q.y, y, allowed) << arguments << " t " << q.t / Deg << " d " << q.d / Deg;
      largest = std::max({largest, std::fabs(q.x - x), std::fabs(q.y - y)});
    }
    std::cout << arguments << ": largest difference " << largest << " hundredths of R\n";
    return largest;
  }
};

TEST_F(Geometry, HorizontalDialShadowLengthAndHourLines) {
  const double f = 50;
  const auto points = Table_Points(Table("h90 F50 R2"), 0);
  ASSERT_GT(points.size(), 100u);
  for (const Row_Point& q : points) {
    const Vec s = Sun(q.t, q.d, f * Deg);
    const double height = std::asin(s.u);
    // R cot(a) from the foot, opposite the Sun's azimuth (x east, y north).
    const double length = 200 / std::tan(height);
    const double azimuth = std::atan2(s.e, s.n);
    EXPECT_NEAR(q.x, -length * std::sin(azimuth), 0.5 + 1e-6 * length);
    EXPECT_NEAR(q.y, -length * std::cos(azimuth), 0.5 + 1e-6 * length);
  }
  // Hour lines through the pole (0, R / tan f, printed as north of the
  // foot... the pole line of the file) at arctan(sin f tan H) from noon.
  const std::string text = Read_Whole(folder_ / "dial.txt");
  int pole_x = 0, pole_y = 0;
  ASSERT_EQ(std::sscanf(text.c_str() + text.find("Pole X="), "Pole X=%d Y=%d", &pole_x, &pole_y), 2);
  EXPECT_EQ(pole_x, 0);
  EXPECT_EQ(pole_y, std::lround(-200 / std::tan(f * Deg)));
  double largest = 0;
  for (const Row_Point& q : points) {
    const double hour = std::remainder(q.t, 2 * M_PI);
    if (std::fabs(hour) > 75 * Deg) continue;
    const double dx = q.x - pole_x, dy = q.y - pole_y;
    if (std::hypot(dx, dy) < 300) continue;
    const double angle = std::atan2(dx, dy);  // from the noon line (north)
    const double expected = std::atan(std::sin(f * Deg) * std::tan(hour));
    const double allowed = 1.5 / std::hypot(dx, dy);
    EXPECT_NEAR(angle, expected, allowed);
    largest = std::max(largest, std::fabs(angle - expected) / Deg);
  }
  std::cout << "horizontal hour lines: largest angle difference " << largest << " degrees\n";
}

TEST_F(Geometry, VerticalSouthWallHourLines) {
  const double f = 49.2;
  const auto points = Table_Points(Table(""), 0);
  const std::string text = Read_Whole(folder_ / "dial.txt");
  int pole_x = 0, pole_y = 0;
  ASSERT_EQ(std::sscanf(text.c_str() + text.find("Pole X="), "Pole X=%d Y=%d", &pole_x, &pole_y), 2);
  EXPECT_EQ(pole_y, std::lround(100 * std::tan(f * Deg)));
  double largest = 0;
  for (const Row_Point& q : points) {
    const double hour = std::remainder(q.t, 2 * M_PI);
    if (std::fabs(hour) > 75 * Deg) continue;
    const double dx = q.x - pole_x, dy = pole_y - q.y;  // downward from the pole
    if (std::hypot(dx, dy) < 150) continue;
    // Westward hours throw the shadow to the east: to the right.
    const double angle = std::atan2(dx, dy);
    const double expected = std::atan(std::cos(f * Deg) * std::tan(hour));
    EXPECT_NEAR(angle, expected, 1.5 / std::hypot(dx, dy));
    largest = std::max(largest, std::fabs(angle - expected) / Deg);
  }
  std::cout << "south wall hour lines: largest angle difference " << largest << " degrees\n";
  EXPECT_LE(Check_Plane("", 180, 0, f, 1), 0.5);
}

TEST_F(Geometry, PlanesOfEveryKind) {
  struct Case {
    const char* arguments;
    double a, h, f, r;
  };
  for (const Case& c : {Case{"A200 F45", 200, 0, 45, 1}, Case{"A150 h30 F52.5 R1.5", 150, 30, 52.5, 1.5},
                        Case{"A230 h-20 F40", 230, -20, 40, 1}, Case{"F-33.9 A0", 0, 0, -33.9, 1},
                        Case{"F-33.9 h90 R3", 180, 90, -33.9, 3}, Case{"A100 h60 F10", 100, 60, 10, 1}})
    EXPECT_LE(Check_Plane(c.arguments, c.a, c.h, c.f, c.r), 0.5 + 1e-3);
}

}  // namespace
