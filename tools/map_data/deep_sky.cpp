#include "tools/map_data/deep_sky.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>

namespace {

constexpr double Rad = 3.14159265358979323846 / 180.0;

// The lists. Places and magnitudes are taken from the magnitude-6 list
// first (catalogue places to a fraction of an arcminute), then from the
// Messier list (rounded to about an arcminute, a few of them 0.2 to 0.3
// degrees off), then from the bright selection (which puts M 4 at M 42's
// right ascension); kinds and names from the Messier list first.
enum Source { From_Six = 0, From_Messier = 1, From_Bright = 2 };
constexpr const char* Source_File[] = {"dsos.6.json", "messier.json", "dsos.bright.json"};
constexpr Source Place_Order[] = {From_Six, From_Messier, From_Bright};
constexpr Source Kind_Order[] = {From_Messier, From_Six, From_Bright};

const char* const Greek_Names[] = {"alpha", "beta",  "gamma",   "delta", "epsilon", "zeta",    "eta",
                                   "theta", "iota",  "kappa",   "lambda", "mu",     "nu",      "xi",
                                   "omicron", "pi",  "rho",     "sigma", "sigma",   "tau",     "upsilon",
                                   "phi",   "chi",   "psi",     "omega"};

// One feature of one list.
struct Entry {
  Source From;
  std::vector<std::string> Keys;  // designations that name the object
  std::string Messier;            // "M 31" when the list names one
  std::string Desig;              // the list's short designation
  std::string Id;                 // the catalogue designation
  std::string Name, Type, Dim;
  double Ra = 0, De = 0;
  bool Has_Mag = false;
  double Mag = 0;
};

struct Object {
  std::vector<Entry> Entries;  // in the order the lists are read
  bool Words[4] = {};          // A, M, 6, D
};

std::string Trim(std::string s) {
  size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// "M31", "M 31" and "m  31" are one key; blanks are single and letters upper case.
std::string Key_Of(const std::string& designation) {
  std::string k;
  for (char c : Trim(designation)) {
    if (c == ' ' && (k.empty() || k.back() == ' ')) continue;
    k += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  k = Trim(k);
  // "M31" -> "M 31": a Messier number written without its blank.
  if (k.size() > 1 && k[0] == 'M' && std::isdigit(static_cast<unsigned char>(k[1]))) k.insert(1, " ");
  return k;
}

// The Messier designation "M n" of a text, or empty.
std::string Messier_Of(const std::string& designation) {
  std::string k = Key_Of(designation);
  if (k.size() < 3 || k.compare(0, 2, "M ") != 0) return "";
  for (size_t i = 2; i < k.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(k[i]))) return "";
  return k;
}

bool Is_Greek_Name(const std::string& word) {
  for (const char* g : Greek_Names)
    if (word == g) return true;
  return false;
}

// A short designation the star map can show: ASCII, and a leading lower-case
// letter only as a spelled-out Greek letter (the map sets such labels in the
// Greek font, so "h Per" would come out as "eta Per").
bool Usable_Label(const std::string& s) {
  if (s.empty()) return false;
  if (std::islower(static_cast<unsigned char>(s[0])) && !Is_Greek_Name(s.substr(0, s.find(' ')))) return false;
  return true;
}

std::string Fixed(double value, int decimals) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return buffer;
}

// Angular distance of two places, degrees.
double Distance(double ra1, double de1, double ra2, double de2) {
  double c = std::sin(de1 * Rad) * std::sin(de2 * Rad) + std::cos(de1 * Rad) * std::cos(de2 * Rad) * std::cos((ra1 - ra2) * Rad);
  return std::acos(std::clamp(c, -1.0, 1.0)) / Rad;
}

bool Read_List(const Json_Value& root, Source from, const Json_Value& names, std::vector<Entry>& entries,
               int& skipped, std::string& error) {
  const Json_Value* features = Json_Member(root, "features");
  if (!features || features->Kind != Json_Kind::Array) {
    error = std::string(Source_File[from]) + " is no feature collection";
    return false;
  }
  for (const Json_Value& f : features->Items) {
    Entry e;
    e.From = from;
    const Json_Value* p = Json_Member(f, "properties");
    const Json_Value* g = Json_Member(f, "geometry");
    const Json_Value* c = g ? Json_Member(*g, "coordinates") : nullptr;
    double lon, lat;
    if (!p || !c || c->Kind != Json_Kind::Array || c->Items.size() < 2 || !Json_Number(&c->Items[0], lon) ||
        !Json_Number(&c->Items[1], lat) || lon < -180 || lon > 360 || lat < -90 || lat > 90) {
      ++skipped;
      continue;
    }
    e.Ra = lon < 0 ? lon + 360.0 : lon;
    if (e.Ra >= 360.0) e.Ra -= 360.0;
    e.De = lat;
    std::string id = Trim(Ascii_Text(Json_Text(Json_Member(f, "id"))));
    std::string desig = Trim(Ascii_Text(Json_Text(Json_Member(*p, "desig"))));
    e.Type = Trim(Json_Text(Json_Member(*p, "type")));
    e.Dim = Trim(Json_Text(Json_Member(*p, "dim")));
    // 999 stands for "no magnitude"; a dark nebula's number is its opacity class.
    e.Has_Mag = Json_Number(Json_Member(*p, "mag"), e.Mag) && e.Mag < 900 && e.Type != "dn";
    if (from == From_Messier) {
      e.Messier = Messier_Of(id);
      e.Desig = e.Messier;
      e.Id = desig;  // the NGC (or IC) number
      e.Name = Trim(Ascii_Text(Json_Text(Json_Member(*p, "alt"))));
    } else {
      e.Messier = Messier_Of(desig).empty() ? Messier_Of(id) : Messier_Of(desig);
      e.Desig = desig.empty() ? id : desig;
      e.Id = id;
    }
    if (e.Name.empty()) {
      const Json_Value* n = Json_Member(names, e.Id);
      if (n) e.Name = Trim(Ascii_Text(Json_Text(Json_Member(*n, "name"))));
    }
    for (const std::string& k : {id, desig, e.Messier})
      if (!Key_Of(k).empty()) e.Keys.push_back(Key_Of(k));
    if (e.Keys.empty()) {
      ++skipped;
      continue;
    }
    entries.push_back(e);
  }
  return true;
}

// The first entry, with the lists taken in the given order, for which test
// holds; null when there is none.
template <typename Test>
const Entry* Preferred(const Object& o, const Source (&order)[3], Test test) {
  for (Source s : order)
    for (const Entry& e : o.Entries)
      if (e.From == s && test(e)) return &e;
  return nullptr;
}

std::string Short_Name(const Object& o) {
  if (const Entry* m = Preferred(o, Kind_Order, [](const Entry& e) { return !e.Messier.empty(); })) return m->Messier;
  // The bright selection's names first ("omega Cen", "47 Tuc", "LMC"), then
  // the other lists' designations, then the catalogue numbers.
  for (Source s : {From_Bright, From_Six, From_Messier})
    for (const Entry& e : o.Entries)
      if (e.From == s && Usable_Label(e.Desig)) return e.Desig;
  for (const Entry& e : o.Entries)
    if (Usable_Label(e.Id)) return e.Id;
  return "";
}

}  // namespace

std::string Ascii_Text(const std::string& s) {
  static const char* const Latin1_Letters =
      "AAAAAAACEEEEIIII"   // U+00C0..U+00CF
      "DNOOOOO*OUUUUYTs"   // U+00D0..U+00DF
      "aaaaaaaceeeeiiii"   // U+00E0..U+00EF
      "dnooooo/ouuuuyty";  // U+00F0..U+00FF
  std::string out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    unsigned code;
    int length;
    if (c < 0x80) code = c, length = 1;
    else if ((c & 0xE0) == 0xC0) code = c & 0x1F, length = 2;
    else if ((c & 0xF0) == 0xE0) code = c & 0x0F, length = 3;
    else if ((c & 0xF8) == 0xF0) code = c & 0x07, length = 4;
    else code = 0xFFFD, length = 1;
    if (i + length > s.size()) length = static_cast<int>(s.size() - i), code = 0xFFFD;
    for (int k = 1; k < length && code != 0xFFFD; ++k) {
      unsigned char t = static_cast<unsigned char>(s[i + k]);
      code = (t & 0xC0) == 0x80 ? (code << 6) | (t & 0x3F) : 0xFFFD;
    }
    i += length;
    if (code < 0x80) {
      if (code >= 0x20 && code != 0x7F) out += static_cast<char>(code);
    } else if (code >= 0x3B1 && code <= 0x3C9) {
      out += Greek_Names[code - 0x3B1];
    } else if (code >= 0xC0 && code <= 0xFF) {
      if (code == 0xDF) out += "ss";
      else if (code == 0xC6) out += "AE";
      else if (code == 0xE6) out += "ae";
      else if (Latin1_Letters[code - 0xC0] != '*' && Latin1_Letters[code - 0xC0] != '/')
        out += Latin1_Letters[code - 0xC0];
    } else if (code == 0xB4 || code == 0x2018 || code == 0x2019 || code == 0x2032) {
      out += '\'';
    } else if (code == 0x201C || code == 0x201D) {
      out += '"';
    } else if (code == 0x2013 || code == 0x2014 || code == 0x2212) {
      out += '-';
    } else if (code == 0xA0 || code == 0x2009 || code == 0x202F || code == 0x2002 || code == 0x2003) {
      out += ' ';
    }
  }
  return out;
}

bool Deep_Sky_Table(const Deep_Sky_Sources& sources, Dbf_Table& table, Deep_Sky_Summary& summary,
                    std::string& error) {
  summary = Deep_Sky_Summary();
  std::vector<Entry> entries;
  if (!Read_List(sources.Messier, From_Messier, sources.Names, entries, summary.Skipped, error) ||
      !Read_List(sources.Bright, From_Bright, sources.Names, entries, summary.Skipped, error))
    return false;
  if (sources.Six.Kind != Json_Kind::Null &&
      !Read_List(sources.Six, From_Six, sources.Names, entries, summary.Skipped, error))
    return false;

  // Entries that share a designation are one object.
  std::vector<Object> objects;
  std::map<std::string, size_t> by_key;
  for (const Entry& e : entries) {
    size_t index = objects.size();
    for (const std::string& k : e.Keys) {
      auto it = by_key.find(k);
      if (it != by_key.end()) {
        index = it->second;
        break;
      }
    }
    if (index == objects.size()) objects.emplace_back();
    Object& o = objects[index];
    o.Entries.push_back(e);
    bool dark = e.From == From_Six && e.Type == "dn";
    o.Words[e.From == From_Bright ? 0 : e.From == From_Messier ? 1 : dark ? 3 : 2] = true;
    for (const std::string& k : e.Keys) by_key.emplace(k, index);
  }

  struct Row {
    double Ra;
    std::vector<std::string> Cells;
  };
  std::vector<Row> rows;
  for (const Object& o : objects) {
    const Entry* place = Preferred(o, Place_Order, [](const Entry&) { return true; });
    for (const Entry& e : o.Entries) {
      double d = Distance(place->Ra, place->De, e.Ra, e.De);
      if (d > 0.25)
        summary.Notes.push_back(Short_Name(o) + ": the place in " + Source_File[e.From] + " is " + Fixed(d, 2) +
                                " degrees from the one in " + Source_File[place->From] + ", which is kept");
    }
    const Entry* mag = Preferred(o, Place_Order, [](const Entry& e) { return e.Has_Mag; });
    const Entry* type = Preferred(o, Kind_Order, [](const Entry& e) { return !e.Type.empty(); });
    const Entry* dim = Preferred(o, Kind_Order, [](const Entry& e) { return !e.Dim.empty(); });
    const Entry* id = Preferred(o, Kind_Order, [](const Entry& e) { return !e.Id.empty() && Messier_Of(e.Id).empty(); });
    const Entry* name = Preferred(o, Kind_Order, [](const Entry& e) { return !e.Name.empty(); });
    std::string words;
    const char* word_text[4] = {"A", "M", "6", "D"};
    for (int w = 0; w < 4; ++w)
      if (o.Words[w]) words += std::string(words.empty() ? "" : " ") + word_text[w];
    summary.In_Bright += o.Words[0];
    summary.In_Messier += o.Words[1];
    summary.In_Six += o.Words[2];
    summary.In_Dark += o.Words[3];
    std::string ra = Fixed(place->Ra, 4);
    if (ra == "360.0000") ra = "0.0000";
    rows.push_back({place->Ra,
                    {Short_Name(o), ra, Fixed(place->De, 4), mag ? std::to_string(std::lround(mag->Mag * 100)) : "",
                     words, "", "", "", type ? type->Type : "", dim ? dim->Dim : "", id ? id->Id : "",
                     name ? name->Name : ""}});
  }
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.Ra < b.Ra; });

  table = Dbf_Table();
  table.Fields = {{"SH", 'C', 16},   {"RA2", 'N', 9, 4}, {"DE2", 'N', 8, 4}, {"VMX", 'N', 5},
                  {"MAPS", 'C', 12}, {"J", 'C', 1},      {"AA", 'N', 4},     {"AS", 'N', 4},
                  {"TYPE", 'C', 4},  {"DIM", 'C', 16},   {"ID", 'C', 16},    {"NAME", 'C', 32}};
  for (Row& r : rows) table.Records.push_back(std::move(r.Cells));
  summary.Records = static_cast<int>(table.Records.size());
  return true;
}
