#include "tools/bsc_tables/bsc_build.hpp"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace {

// Bytes first..last (1-based, inclusive) of a line whose trailing blanks may
// be cut.
std::string Columns(const std::string& line, size_t first, size_t last) {
  if (line.size() < first) return std::string(last - first + 1, ' ');
  std::string s = line.substr(first - 1, last - first + 1);
  s.resize(last - first + 1, ' ');
  return s;
}

std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(' ');
  return s.substr(a, b - a + 1);
}

bool Blank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

// A decimal number of the catalogue (optional sign, digits, optional point
// and digits; "+.007" too) in units of 10^-decimals, exactly. False for a
// blank or malformed text.
bool Fixed_Value(const std::string& text, int decimals, int& value) {
  std::string s = Trim(text);
  if (s.empty()) return false;
  size_t i = 0;
  int sign = 1;
  if (s[i] == '+' || s[i] == '-') sign = s[i++] == '-' ? -1 : 1;
  long whole = 0, frac = 0;
  int frac_digits = 0, digits = 0;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
    whole = whole * 10 + (s[i++] - '0');
    if (++digits > 6) return false;
  }
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
      if (frac_digits < decimals) {
        frac = frac * 10 + (s[i] - '0');
        ++frac_digits;
      }
      ++i;
      ++digits;
    }
  }
  if (i != s.size() || digits == 0) return false;
  while (frac_digits < decimals) {
    frac *= 10;
    ++frac_digits;
  }
  long scale = 1;
  for (int k = 0; k < decimals; ++k) scale *= 10;
  value = static_cast<int>(sign * (whole * scale + frac));
  return true;
}

bool Whole_Value(const std::string& text, int& value) { return Fixed_Value(text, 0, value); }

// Rounds half away from zero (the tables hold whole numbers).
long Rounded(double x) { return std::lround(x); }

std::string Number(long n) { return std::to_string(n); }

// The first proper name of a star from its name remark ("BETELGEUSE;
// Betelguex; ..."): the first item when it is written in capitals.
std::string Proper_Name(const std::string& remark) {
  std::string first = Trim(remark.substr(0, remark.find_first_of(";.,")));
  if (first.empty()) return "";
  for (char c : first)
    if (!(std::isupper(static_cast<unsigned char>(c)) || c == ' ' || c == '-' || c == '\'')) return "";
  // Capitalise each word: "ALPHERATZ" -> "Alpheratz".
  std::string name = first;
  bool start = true;
  for (char& c : name) {
    if (std::isalpha(static_cast<unsigned char>(c))) {
      if (!start) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      start = false;
    } else {
      start = true;
    }
  }
  return name;
}

}  // namespace

bool Parse_Catalogue_Line(const std::string& line, Bsc_Entry& e) {
  e = Bsc_Entry();
  if (!Whole_Value(Columns(line, 1, 4), e.Hr) || e.Hr < 1) return false;
  e.Name = Columns(line, 5, 14);
  e.Dm = Columns(line, 15, 25);
  e.Hd = Trim(Columns(line, 26, 31));
  e.Multiple = Columns(line, 44, 44)[0];
  e.Var_Id = Columns(line, 52, 60);
  e.Sp_Type = Trim(Columns(line, 128, 147));
  std::string place = Columns(line, 76, 90);
  if (!Blank(place)) {
    if (!Whole_Value(Columns(line, 76, 77), e.Ra_H) || !Whole_Value(Columns(line, 78, 79), e.Ra_M) ||
        !Fixed_Value(Columns(line, 80, 83), 1, e.Ra_Tenths) || !Whole_Value(Columns(line, 85, 86), e.De_D) ||
        !Whole_Value(Columns(line, 87, 88), e.De_M) || !Whole_Value(Columns(line, 89, 90), e.De_S))
      return false;
    e.De_Sign = Columns(line, 84, 84)[0] == '-' ? '-' : '+';
    if (e.Ra_H < 0 || e.Ra_H > 23 || e.Ra_M < 0 || e.Ra_M > 59 || e.Ra_Tenths < 0 || e.Ra_Tenths >= 600 ||
        e.De_D < 0 || e.De_D > 90 || e.De_M < 0 || e.De_M > 59 || e.De_S < 0 || e.De_S > 59)
      return false;
    e.Has_Place = true;
  }
  std::string v = Columns(line, 103, 107);
  if (!Blank(v)) {
    if (!Fixed_Value(v, 3, e.V_Mmag)) return false;
    e.Has_V = true;
  }
  e.Has_B_V = Fixed_Value(Columns(line, 110, 114), 3, e.B_V_Mmag);
  e.Has_Parallax = Fixed_Value(Columns(line, 162, 166), 3, e.Parallax_Mas);
  return true;
}

bool Range_Of_Remark(const std::string& remark, int v_mmag, Bsc_Range& range) {
  // A remark about another component of a double: "ADS 254B, 9.5 - 12v".
  std::string r = Trim(remark);
  if (r.compare(0, 4, "ADS ") == 0) {
    size_t i = 4;
    while (i < r.size() && std::isdigit(static_cast<unsigned char>(r[i]))) ++i;
    if (i < r.size() && std::isalpha(static_cast<unsigned char>(r[i])) && r[i] != 'A') return false;
  }
  // Numbers followed by " - " and a number with its band letter.
  for (size_t dash = r.find(" - "); dash != std::string::npos; dash = r.find(" - ", dash + 1)) {
    size_t a = dash;
    while (a > 0 && (std::isdigit(static_cast<unsigned char>(r[a - 1])) || r[a - 1] == '.')) --a;
    size_t b = dash + 3, e = b;
    while (e < r.size() && (std::isdigit(static_cast<unsigned char>(r[e])) || r[e] == '.')) ++e;
    if (a == dash || e == b || e >= r.size()) continue;
    if (r[e] != 'V' && r[e] != 'v') continue;
    int low, high;
    if (!Fixed_Value(r.substr(a, dash - a), 3, low) || !Fixed_Value(r.substr(b, e - b), 3, high)) continue;
    if (low > high) continue;
    // The range must hold the catalogue magnitude (within its rounding):
    // otherwise it belongs to something else named in the remark.
    if (v_mmag < low - 100 || v_mmag > high + 100) continue;
    range.Brightest_Mmag = low;
    range.Faintest_Mmag = high;
    return true;
  }
  return false;
}

std::map<int, std::string> Variability_Remarks(const std::string& notes_text) {
  std::map<int, std::string> remarks;
  std::istringstream in(notes_text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    int hr;
    if (!Whole_Value(Columns(line, 2, 5), hr)) continue;
    if (Trim(Columns(line, 8, 11)) != "VAR:") continue;
    std::string& text = remarks[hr];
    if (!text.empty()) text += ' ';
    text += Trim(Columns(line, 13, line.size() < 13 ? 13 : line.size()));
  }
  return remarks;
}

// The first proper names of notes.dat (category N), per HR number.
static std::map<int, std::string> Proper_Names(const std::string& notes_text) {
  std::map<int, std::string> names;
  std::istringstream in(notes_text);
  std::string line;
  while (std::getline(in, line)) {
    int hr, count;
    if (!Whole_Value(Columns(line, 2, 5), hr) || !Whole_Value(Columns(line, 6, 7), count)) continue;
    if (count != 1 || Trim(Columns(line, 8, 11)) != "N:") continue;
    std::string name = Proper_Name(line.size() > 12 ? line.substr(12) : "");
    if (!name.empty()) names[hr] = name;
  }
  return names;
}

Dbf_Table Star_Map_Table(const std::vector<Bsc_Entry>& entries, const std::map<int, std::string>& remarks) {
  Dbf_Table t;
  t.Fields = {{"HR", 'N', 4},     {"RA2CD", 'N', 5}, {"DE2CD", 'N', 5},  {"V", 'N', 4},
              {"NAME", 'C', 10},  {"VMX", 'N', 4},   {"VMIN", 'N', 4},   {"PARMS", 'N', 4},
              {"A", 'C', 1},      {"B_V", 'N', 5},   {"HD", 'N', 6},     {"SPTYPE", 'C', 20},
              {"DM", 'C', 11},    {"VARID", 'C', 9}, {"PROPER", 'C', 16}};
  for (const Bsc_Entry& e : entries) {
    std::vector<std::string> r(t.Fields.size());
    r[0] = Number(e.Hr);
    if (e.Has_Place) {
      double ra = (e.Ra_H + (e.Ra_M + e.Ra_Tenths / 600.0) / 60.0) * 15.0;
      long ra_cd = Rounded(ra * 100.0) % 36000;
      double de = e.De_D + (e.De_M + e.De_S / 60.0) / 60.0;
      long de_cd = Rounded(de * 100.0);
      r[1] = Number(ra_cd);
      r[2] = Number(e.De_Sign == '-' ? -de_cd : de_cd);
    }
    if (e.Has_V) r[3] = Number(Rounded(e.V_Mmag / 10.0));
    r[4] = e.Name;
    auto remark = remarks.find(e.Hr);
    Bsc_Range range;
    if (e.Has_V && remark != remarks.end() && Range_Of_Remark(remark->second, e.V_Mmag, range)) {
      r[5] = Number(Rounded(range.Brightest_Mmag / 10.0));
      r[6] = Number(Rounded(range.Faintest_Mmag / 10.0));
    }
    if (e.Has_Parallax) r[7] = Number(e.Parallax_Mas);
    r[8] = std::string(1, e.Multiple);
    if (e.Has_B_V) r[9] = Number(e.B_V_Mmag);
    r[10] = e.Hd;
    r[11] = e.Sp_Type;
    r[12] = e.Dm;
    r[13] = e.Var_Id;
    t.Records.push_back(std::move(r));
  }
  return t;
}

// Adds the proper names of notes.dat to a star-map table built above.
void Add_Proper_Names(Dbf_Table& table, const std::string& notes_text) {
  std::map<int, std::string> names = Proper_Names(notes_text);
  for (std::vector<std::string>& r : table.Records) {
    auto it = names.find(std::atoi(r[0].c_str()));
    if (it != names.end()) r[14] = it->second;
  }
}

Dbf_Table Pointsky_Table(const std::vector<Bsc_Entry>& entries) {
  Dbf_Table t;
  t.Fields = {{"HR", 'N', 4},  {"NAME", 'C', 10}, {"RH2", 'N', 2}, {"RM2", 'N', 2},   {"RS2", 'N', 3},
              {"DD2", 'C', 3}, {"DM2", 'N', 2},   {"DS2", 'N', 3}, {"V", 'N', 5},     {"B_V", 'N', 5},
              {"HD", 'N', 6},  {"SPTYPE", 'C', 20}};
  for (const Bsc_Entry& e : entries) {
    std::vector<std::string> r(t.Fields.size());
    r[0] = Number(e.Hr);
    r[1] = e.Name;
    if (e.Has_Place) {
      r[2] = Number(e.Ra_H);
      r[3] = Number(e.Ra_M);
      r[4] = Number(e.Ra_Tenths);
      std::string d = Number(e.De_D);
      if (d.size() < 2) d = "0" + d;
      r[5] = std::string(1, e.De_Sign) + d;
      r[6] = Number(e.De_M);
      r[7] = Number(e.De_S * 10);
    }
    if (e.Has_V) r[8] = Number(e.V_Mmag);
    if (e.Has_B_V) r[9] = Number(e.B_V_Mmag);
    r[10] = e.Hd;
    r[11] = e.Sp_Type;
    t.Records.push_back(std::move(r));
  }
  return t;
}
