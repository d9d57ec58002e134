#include "tools/map_data/constellations.hpp"

#include "astro/precession.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <utility>
#include <vector>

namespace {

constexpr double Rad = 3.14159265358979323846 / 180.0;

struct Place {
  double Ra = 0, De = 0;  // degrees, right ascension in 0..360
};

std::string Fixed(double value, int decimals) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return buffer;
}

// The right ascension of a longitude, as the table writes it (4 decimals,
// 360.0000 read as 0).
std::string Ra_Text(double ra) {
  std::string t = Fixed(ra < 0 ? ra + 360.0 : ra, 4);
  return t == "360.0000" ? "0.0000" : t;
}

bool Read_Place(const Json_Value& pair, Place& p) {
  double lon, lat;
  if (pair.Kind != Json_Kind::Array || pair.Items.size() < 2 || !Json_Number(&pair.Items[0], lon) ||
      !Json_Number(&pair.Items[1], lat) || lon < -180 || lon > 360 || lat < -90 || lat > 90)
    return false;
  p.Ra = lon < 0 ? lon + 360.0 : lon;
  p.De = lat;
  return true;
}

// The lines of places of a geometry: a Point as a line of one place, a
// LineString's own, a MultiLineString's lines or a Polygon's or
// MultiPolygon's rings, in order.
bool Read_Lines(const Json_Value& geometry, std::vector<std::vector<Place>>& lines) {
  const std::string type = Json_Text(Json_Member(geometry, "type"));
  const Json_Value* c = Json_Member(geometry, "coordinates");
  if (!c || c->Kind != Json_Kind::Array) return false;
  if (type == "Point") {
    Place p;
    if (!Read_Place(*c, p)) return false;
    lines.push_back({p});
    return true;
  }
  const int depth = type == "LineString" ? 0 : type == "MultiLineString" || type == "Polygon" ? 1
                                                : type == "MultiPolygon"                       ? 2
                                                                                               : -1;
  if (depth < 0) return false;
  std::vector<const Json_Value*> level = {c};
  for (int d = 0; d < depth; ++d) {
    std::vector<const Json_Value*> next;
    for (const Json_Value* v : level) {
      if (v->Kind != Json_Kind::Array) return false;
      for (const Json_Value& item : v->Items) next.push_back(&item);
    }
    level = next;
  }
  for (const Json_Value* line : level) {
    if (line->Kind != Json_Kind::Array) return false;
    std::vector<Place> places;
    for (const Json_Value& pair : line->Items) {
      Place p;
      if (!Read_Place(pair, p)) return false;
      places.push_back(p);
    }
    lines.push_back(places);
  }
  return true;
}

// Calls take(id, feature, lines) for each feature; false with a message
// when the collection or a geometry is not what the table needs.
template <typename Take>
bool Each_Feature(const Json_Value& root, const char* source, Take take, std::string& error) {
  const Json_Value* features = Json_Member(root, "features");
  if (!features || features->Kind != Json_Kind::Array) {
    error = std::string(source) + " is no feature collection";
    return false;
  }
  for (const Json_Value& f : features->Items) {
    const Json_Value* g = Json_Member(f, "geometry");
    std::vector<std::vector<Place>> lines;
    if (!g || !Read_Lines(*g, lines)) {
      error = std::string(source) + ": the feature " + Json_Text(Json_Member(f, "id")) + " has no usable geometry";
      return false;
    }
    take(Json_Text(Json_Member(f, "id")), f, lines);
  }
  return true;
}

std::vector<std::string> Segment_Record(const std::vector<std::string>& names, const Place& a, const Place& b) {
  std::vector<std::string> r = names;
  for (const Place* p : {&a, &b}) {
    r.push_back(Ra_Text(p->Ra));
    r.push_back(Fixed(p->De, 4));
  }
  return r;
}

const std::vector<Dbf_Field> Segment_Fields = {
    {"RA_A", 'N', 9, 4}, {"DE_A", 'N', 8, 4}, {"RA_B", 'N', 9, 4}, {"DE_B", 'N', 8, 4}};

// Milky Way outlines: Douglas-Peucker on the sphere.
using Vector = std::array<double, 3>;

Vector Unit(const Place& p) {
  return {std::cos(p.De * Rad) * std::cos(p.Ra * Rad), std::cos(p.De * Rad) * std::sin(p.Ra * Rad),
          std::sin(p.De * Rad)};
}

double Dot(const Vector& a, const Vector& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Angle (degrees) of p from the great circle through a and b, or from a
// when a and b coincide.
double Off_Line(const Vector& p, const Vector& a, const Vector& b) {
  const Vector n = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
  const double length = std::sqrt(Dot(n, n));
  if (length < 1e-12) return std::acos(std::fmin(1.0, Dot(p, a))) / Rad;
  return std::asin(std::fmin(1.0, std::fabs(Dot(p, n)) / length)) / Rad;
}

void Keep_Corners(const std::vector<Vector>& v, size_t first, size_t last, std::vector<bool>& keep) {
  if (last <= first + 1) return;
  size_t far = first;
  double most = 0;
  for (size_t k = first + 1; k < last; ++k) {
    const double d = Off_Line(v[k], v[first], v[last]);
    if (d > most) most = d, far = k;
  }
  if (most <= Milky_Way_Tolerance) return;
  keep[far] = true;
  Keep_Corners(v, first, far, keep);
  Keep_Corners(v, far, last, keep);
}

std::vector<Place> Simplified(const std::vector<Place>& ring) {
  if (ring.size() < 3) return ring;
  std::vector<Vector> v;
  for (const Place& p : ring) v.push_back(Unit(p));
  std::vector<bool> keep(ring.size(), false);
  keep.front() = keep.back() = true;
  Keep_Corners(v, 0, ring.size() - 1, keep);
  std::vector<Place> out;
  for (size_t k = 0; k < ring.size(); ++k)
    if (keep[k]) out.push_back(ring[k]);
  return out;
}

// The boundaries run along parallels and meridians of the equinox of 1875:
// a segment whose ends lie on one of them is cut where its pieces, straight
// in right ascension and declination of 1875, are at most Boundary_Piece
// degrees, and the corners between them are brought to J2000. The
// segment's own ends stay as given. A few segments near the poles join
// places of neither kind (the source's own corners along a curved
// boundary); they stay whole.
constexpr double Boundary_Epoch = 1875.0;
constexpr double Boundary_Piece = 1.0;
// Ends this close in right ascension or declination of 1875 (degrees) lie
// on one meridian or parallel: the table's places are rounded to 0.0001.
constexpr double Same_Line = 0.002;

struct Boundary_Segment {
  Place A, B;
  std::vector<std::string> Sides;
};

Place Precessed(Place p) {
  Precess_Place(p.De, p.Ra);
  if (p.Ra >= 360.0) p.Ra = 0;
  return p;
}

std::vector<Place> Boundary_Corners(const Place& a, const Place& b, const Place& a1875, const Place& b1875) {
  const double ra_change = std::remainder(b1875.Ra - a1875.Ra, 360.0), de_change = b1875.De - a1875.De;
  const double span = std::max(std::fabs(ra_change), std::fabs(de_change));
  const bool along_grid = std::fabs(ra_change) < Same_Line || std::fabs(de_change) < Same_Line;
  const int pieces = along_grid ? std::max(1, static_cast<int>(std::ceil(span / Boundary_Piece))) : 1;
  std::vector<Place> corners = {a};
  for (int k = 1; k < pieces; ++k) {
    const double t = static_cast<double>(k) / pieces;
    Place p;
    p.Ra = std::fmod(a1875.Ra + ra_change * t + 360.0, 360.0);
    p.De = a1875.De + de_change * t;
    corners.push_back(Precessed(p));
  }
  corners.push_back(b);
  return corners;
}

}  // namespace

bool Figure_Table(const Json_Value& lines, Dbf_Table& table, std::string& error) {
  table = Dbf_Table();
  table.Fields = {{"CON", 'C', 3}};
  table.Fields.insert(table.Fields.end(), Segment_Fields.begin(), Segment_Fields.end());
  return Each_Feature(
      lines, "constellations.lines.json",
      [&table](const std::string& id, const Json_Value&, const std::vector<std::vector<Place>>& strings) {
        for (const std::vector<Place>& s : strings)
          for (size_t k = 1; k < s.size(); ++k) table.Records.push_back(Segment_Record({id}, s[k - 1], s[k]));
      },
      error);
}

bool Name_Table(const Json_Value& names, Dbf_Table& table, std::string& error) {
  table = Dbf_Table();
  table.Fields = {{"CON", 'C', 3},      {"NAME", 'C', 20},    {"GEN", 'C', 20},
                  {"RA2", 'N', 9, 4},   {"DE2", 'N', 8, 4},   {"RANK", 'N', 1}};
  bool points = true;
  const bool read = Each_Feature(
      names, "constellations.json",
      [&](const std::string& id, const Json_Value& f, const std::vector<std::vector<Place>>& lines) {
        if (lines.size() != 1 || lines[0].size() != 1) {
          points = false;
          return;
        }
        const Json_Value* p = Json_Member(f, "properties");
        auto text = [p](const char* key) { return p ? Json_Text(Json_Member(*p, key)) : std::string(); };
        const Place& at = lines[0][0];
        table.Records.push_back({id, text("name"), text("gen"), Ra_Text(at.Ra), Fixed(at.De, 4), text("rank")});
      },
      error);
  if (read && !points) error = "constellations.json: a label place is no point";
  return read && points;
}

bool Boundary_Table(const Json_Value& bounds, Dbf_Table& table, std::string& error) {
  table = Dbf_Table();
  table.Fields = {{"CON1", 'C', 3}, {"CON2", 'C', 3}};
  table.Fields.insert(table.Fields.end(), Segment_Fields.begin(), Segment_Fields.end());
  // A segment by its two corners as written, in either order.
  using Key = std::pair<std::string, std::string>;
  std::vector<Boundary_Segment> segments;
  std::map<Key, size_t> by_key;
  const bool read = Each_Feature(
      bounds, "constellations.bounds.json",
      [&](const std::string& id, const Json_Value&, const std::vector<std::vector<Place>>& rings) {
        for (const std::vector<Place>& r : rings)
          for (size_t k = 1; k < r.size(); ++k) {
            std::string a = Ra_Text(r[k - 1].Ra) + " " + Fixed(r[k - 1].De, 4);
            std::string b = Ra_Text(r[k].Ra) + " " + Fixed(r[k].De, 4);
            if (a == b) continue;
            const Key key = a < b ? Key(a, b) : Key(b, a);
            auto [at, fresh] = by_key.emplace(key, segments.size());
            if (fresh) segments.push_back({r[k - 1], r[k], {}});
            segments[at->second].Sides.push_back(id);
          }
      },
      error);
  if (!read) return false;
  std::vector<std::pair<Place, Place>> ends1875;
  Prepare_Precession(2000.0, Boundary_Epoch);
  for (const Boundary_Segment& s : segments) ends1875.push_back({Precessed(s.A), Precessed(s.B)});
  Prepare_Precession(Boundary_Epoch, 2000.0);
  for (size_t n = 0; n < segments.size(); ++n) {
    Boundary_Segment& s = segments[n];
    // A segment of one outline only: a piece of the sky the source leaves
    // out (a trimmed copy); its other side is blank.
    if (s.Sides.size() == 1) s.Sides.push_back("");
    if (s.Sides.size() != 2) {
      error = "constellations.bounds.json: a segment of " + s.Sides[0] + " lies in " +
              std::to_string(s.Sides.size()) + " outlines, not two";
      return false;
    }
    const std::vector<Place> corners = Boundary_Corners(s.A, s.B, ends1875[n].first, ends1875[n].second);
    for (size_t k = 1; k < corners.size(); ++k)
      table.Records.push_back(Segment_Record(s.Sides, corners[k - 1], corners[k]));
  }
  return true;
}

bool Milky_Way_Table(const Json_Value& milky_way, Dbf_Table& table, std::string& error) {
  table = Dbf_Table();
  table.Fields = {{"LEVEL", 'N', 1}, {"RING", 'N', 4}, {"RA2", 'N', 9, 4}, {"DE2", 'N', 8, 4}};
  int order = 0, ring = 0;
  return Each_Feature(
      milky_way, "mw.json",
      [&](const std::string& id, const Json_Value&, const std::vector<std::vector<Place>>& rings) {
        // The steps are named "ol1" (faintest) to "ol5"; others count on.
        ++order;
        const bool named = id.size() == 3 && id.compare(0, 2, "ol") == 0 && id[2] >= '1' && id[2] <= '9';
        const std::string level = named ? id.substr(2) : std::to_string(order);
        for (const std::vector<Place>& r : rings) {
          ++ring;
          for (const Place& p : Simplified(r))
            table.Records.push_back({level, std::to_string(ring), Ra_Text(p.Ra), Fixed(p.De, 4)});
        }
      },
      error);
}
