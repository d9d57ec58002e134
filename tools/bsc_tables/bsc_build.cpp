#include "tools/bsc_tables/bsc_build.hpp"

#include <cctype>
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

// n / d (d > 0) rounded half away from zero, exactly: the catalogue's
// places and magnitudes are whole numbers of small units, and a place that
// lies half-way between two hundredths of a degree must not be decided by
// the binary fraction nearest to it.
long Rounded_Quotient(long n, long d) { return n >= 0 ? (2 * n + d) / (2 * d) : -((-2 * n + d) / (2 * d)); }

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
  e.Ads_Component = Trim(Columns(line, 50, 51));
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

namespace {

bool Number_Char(char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '.'; }

// The component letters a remark begins with ("ADS 4186B, ..." gives "B",
// "ADS 9396AB, ..." "AB"); empty when it names none.
std::string Remark_Component(const std::string& r) {
  if (r.compare(0, 4, "ADS ") != 0) return "";
  size_t i = 4;
  while (i < r.size() && std::isdigit(static_cast<unsigned char>(r[i]))) ++i;
  size_t letters = i;
  while (letters < r.size() && std::isupper(static_cast<unsigned char>(r[letters]))) ++letters;
  return r.substr(i, letters - i);
}

// The range "a - b" around the dash at r[dash], followed by its band letter
// V or v; the blanks around the dash may be missing ("3.80-3.86V", "4.95
// -5.12V"); the first may carry a minus sign. A number that follows a
// letter (a spectral type "F5-G0") is no magnitude.
bool Range_At(const std::string& r, size_t dash, int& low, int& high) {
  size_t a_end = dash;
  while (a_end > 0 && r[a_end - 1] == ' ') --a_end;
  size_t a = a_end;
  while (a > 0 && Number_Char(r[a - 1])) --a;
  if (a == a_end) return false;
  // A sign of its own belongs to the first magnitude ("-0.8 - 7.9v").
  if (a > 0 && r[a - 1] == '-' && (a == 1 || r[a - 2] == ' ')) --a;
  if (a > 0 && std::isalnum(static_cast<unsigned char>(r[a - 1]))) return false;
  size_t b = dash + 1;
  while (b < r.size() && r[b] == ' ') ++b;
  size_t e = b;
  while (e < r.size() && Number_Char(r[e])) ++e;
  if (e == b || e >= r.size() || (r[e] != 'V' && r[e] != 'v')) return false;
  return Fixed_Value(r.substr(a, a_end - a), 3, low) && Fixed_Value(r.substr(b, e - b), 3, high) && low <= high;
}

}  // namespace

bool Range_Of_Remark(const std::string& remark, int v_mmag, const std::string& component, Bsc_Range& range) {
  std::string r = Trim(remark);
  // A remark about another component of a double ("ADS 12913B, 8.55 -
  // 8.60V" on the A star). Only the catalogue's own component letters tell:
  // where they are blank the line is often the combined light, and the
  // magnitude test below decides.
  std::string named = Remark_Component(r);
  std::string own = Trim(component);
  if (!named.empty() && !own.empty() && named.find_first_of(own) == std::string::npos) return false;
  for (size_t dash = r.find('-'); dash != std::string::npos; dash = r.find('-', dash + 1)) {
    int low, high;
    if (!Range_At(r, dash, low, high)) continue;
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
      // Tenths of a second of time: 2400 make a degree, 24 a hundredth.
      long ra_tenths = (e.Ra_H * 60L + e.Ra_M) * 600 + e.Ra_Tenths;
      long ra_cd = Rounded_Quotient(ra_tenths, 24) % 36000;
      // Seconds of arc: 36 make a hundredth of a degree.
      long de_cd = Rounded_Quotient((e.De_D * 60L + e.De_M) * 60 + e.De_S, 36);
      r[1] = Number(ra_cd);
      r[2] = Number(e.De_Sign == '-' ? -de_cd : de_cd);
    }
    if (e.Has_V) r[3] = Number(Rounded_Quotient(e.V_Mmag, 10));
    r[4] = e.Name;
    auto remark = remarks.find(e.Hr);
    Bsc_Range range;
    if (e.Has_V && remark != remarks.end() && Range_Of_Remark(remark->second, e.V_Mmag, e.Ads_Component, range)) {
      r[5] = Number(Rounded_Quotient(range.Brightest_Mmag, 10));
      r[6] = Number(Rounded_Quotient(range.Faintest_Mmag, 10));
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
