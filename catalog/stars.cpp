#include "catalog/stars.hpp"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

#include "astro/precession.hpp"
#include "catalog/dbase.hpp"
#include "catalog/table_help.hpp"
#include "common/convert.hpp"
#include "common/files.hpp"

Star_Catalogue Catalogue;

namespace {

constexpr char Bsc_Table_Name[] = "b5_cd.dbf";
// The fields of the Bright Star Catalogue table the star pass reads.
constexpr Field_Name<Star_Catalogue> Bsc_Fields[] = {
    {"DE2CD", &Star_Catalogue::De_Field}, {"RA2CD", &Star_Catalogue::Ra_Field},
    {"V", &Star_Catalogue::V_Field},      {"VMX", &Star_Catalogue::Vmx_Field},
    {"VMIN", &Star_Catalogue::Vmin_Field}, {"Parms", &Star_Catalogue::Parallax_Field}};

// Entries 1 to 8 of the three text catalogues (start column, width): right
// ascension, declination, V, parallax, brightest and faintest magnitude,
// variability flag, Hp magnitude.
struct Text_Layout {
  const char* File_Name;
  int Line_Length;
  Column_Spec Columns[8];
};
constexpr Text_Layout Hipparcos_Layout = {
    "hip_main.dat", 452, {{52, 10}, {65, 10}, {42, 5}, {80, 7}, {302, 5}, {308, 5}, {48, 1}, {275, 7}}};
constexpr Text_Layout Tycho_Layout = {
    "tyc_main.dat", 352, {{52, 10}, {65, 10}, {42, 5}, {80, 7}, {280, 5}, {286, 5}, {294, 1}, {1, 1}}};
constexpr Text_Layout Selection_Layout = {
    "TYC_MAIN.SEL", 120, {{19, 9}, {28, 9}, {13, 5}, {37, 7}, {105, 5}, {110, 5}, {116, 1}, {1, 1}}};
constexpr const char* Selection_Name = "TYC_MAIN.SEL";

enum Entry { Ra_Entry = 1, De_Entry, V_Entry, Parallax_Entry, Max_Entry, Min_Entry, Var_Entry, Hp_Entry };

bool Correcting = false;  // places are brought to the epoch of the run

bool Is_Text_Catalogue() { return Catalogue.Source != Catalogue_Source::Bsc; }

bool Blank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

// A plain decimal, the catalogues' own form of a number (an optional sign,
// digits and a point), read straight away; false for anything else. The
// suite's number reader gives the same value for it, correctly rounded.
bool Plain_Decimal(std::string_view t, double& value) {
  if (!t.empty() && t[0] == '+') t.remove_prefix(1);
  if (Short_Decimal(t, value)) return true;  // the common case, without the general reader
  if (t.empty()) return false;
  for (const char c : t)
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-')) return false;
  const std::from_chars_result r = std::from_chars(t.data(), t.data() + t.size(), value);
  return r.ec == std::errc() && r.ptr == t.data() + t.size();
}

// A number of a fixed-width field: the blanks around it do not count.
bool Field_Number(std::string_view field, double& value) {
  const size_t end = field.find_last_not_of(' ');
  if (end == std::string_view::npos) return false;
  const size_t start = field.find_first_not_of(' ');
  if (Plain_Decimal(field.substr(start, end + 1 - start), value)) return true;
  return Scan_Real(field.substr(0, end + 1), value) == 0;
}

// A field of blanks round an optional sign and at most nine digits, the
// form of the table's whole numbers: read without the detour through a
// real, which gives the same number.
bool Plain_Whole(std::string_view field, int& value) {
  size_t i = 0, end = field.size();
  while (i < end && field[i] == ' ') ++i;
  while (end > i && field[end - 1] == ' ') --end;
  const bool negative = i < end && field[i] == '-';
  if (i < end && (field[i] == '-' || field[i] == '+')) ++i;
  if (i == end || end - i > 9) return false;
  int whole = 0;
  for (; i < end; ++i) {
    const unsigned digit = static_cast<unsigned>(static_cast<unsigned char>(field[i])) - unsigned{'0'};
    if (digit > 9) return false;
    whole = whole * 10 + static_cast<int>(digit);
  }
  value = negative ? -whole : whole;
  return true;
}

bool Field_Whole(std::string_view field, int& value) {
  if (Plain_Whole(field, value)) return true;
  double v;
  if (!Field_Number(field, v) || !(std::fabs(v) < 2e9)) return false;
  value = Round_Nearest(v);
  return true;
}

// Hundredths of a unit, rounded; false for no number or one beyond reason
// (the fields are five to ten characters wide).
bool Hundredths(std::string_view field, int32_t& value) {
  double v;
  if (!Field_Number(field, v) || !(std::fabs(v) < 1e7)) return false;
  value = Round_Nearest(v * 100.0);
  return true;
}

void Use_Layout(const Text_Layout& layout) {
  Catalogue.Line_Length = layout.Line_Length;
  for (int i = 0; i < 8; ++i) Catalogue.Columns[i + 1] = layout.Columns[i];
  Catalogue.Column_Count = std::max(Catalogue.Column_Count, 8);
}

bool Is_Drive_Only(std::string_view s) {
  return s.size() == 2 && s[1] == ':' && ((s[0] >= 'A' && s[0] <= 'Z') || (s[0] >= 'a' && s[0] <= 'z'));
}

// The bytes of one column of the line read, as far as the line goes.
std::string_view Column_View(const Column_Spec& c) {
  const size_t start = static_cast<size_t>(std::max(c.Start, 1) - 1);
  if (start >= Catalogue.Line_View.size()) return {};
  return Catalogue.Line_View.substr(start, c.Width);
}

// The bytes of one column of the line read, padded to its width.
std::string Column_Text(const Column_Spec& c) {
  std::string s;
  size_t start = static_cast<size_t>(std::max(c.Start, 1) - 1);
  if (start < Catalogue.Line_View.size()) s = Catalogue.Line_View.substr(start, c.Width);
  s.resize(c.Width, ' ');
  return s;
}

// The brightness entries of one text catalogue line converted: V and the
// extremes of a variable in cmag, the parallax in whole milliarcseconds.
struct Text_Brightness {
  bool Tycho_Without_V = false;  // such a line has no place either
  bool Has_V = false;
  int32_t V = 0;
  bool Has_Parallax = false;
  int Parallax = 0;
  bool Variable = false;  // flagged, both extremes and V given
  int32_t Brightest = 0, Faintest = 0;
};

// The entries' texts as the line holds them, from entry 1 (a text
// shorter than its column counts as padded with blanks).
Text_Brightness Brightness_Of(const std::string_view* entries) {
  Text_Brightness b;
  const bool tycho = Catalogue.Source == Catalogue_Source::Tycho;
  b.Tycho_Without_V = tycho && Blank(entries[V_Entry]);
  if (!b.Tycho_Without_V) b.Has_V = Hundredths(entries[V_Entry], b.V);
  b.Has_Parallax = Field_Whole(entries[Parallax_Entry], b.Parallax);
  // Variability: the extremes brought from Hp to V for Hipparcos.
  const std::string_view flag_text = entries[Var_Entry];
  const char flag = flag_text.empty() ? ' ' : flag_text[0];
  const bool flagged = tycho ? flag == 'V' : (flag >= '2' && flag <= '9');
  // The extremes are read only for a flagged star with V.
  if (flagged && b.Has_V && Hundredths(entries[Max_Entry], b.Brightest) && Hundredths(entries[Min_Entry], b.Faintest)) {
    int32_t offset = 0, hp;
    if (!tycho && Hundredths(entries[Hp_Entry], hp)) offset = b.V - hp;
    b.Brightest += offset;
    b.Faintest += offset;
    b.Variable = true;
  }
  return b;
}

// Field value i of the dBase reader holds one column of the line read.
void Set_Text_Field(int i, const Column_Spec& c) {
  Table.Values[i] = Column_Text(c);
  Table.Value_Fresh[i] = true;
}

bool Read_Line(int32_t n) {
  if (!Catalogue.File || n < 1) return false;
  long long offset = static_cast<long long>(n - 1) * Catalogue.Line_Length;
  const size_t length = static_cast<size_t>(Catalogue.Line_Length);
  // Most lines lie within one block of the reader and are seen there.
  if (const unsigned char* lent = Catalogue.Reader.Lend(offset, length)) {
    Catalogue.Line_View = std::string_view(reinterpret_cast<const char*>(lent), length);
    return true;
  }
  // Filled by the read; only a short last line's rest is blanked below.
  Catalogue.Line.resize(length);
  Catalogue.Line_View = Catalogue.Line;
  const long long read = Catalogue.Reader.Read(offset, reinterpret_cast<unsigned char*>(Catalogue.Line.data()),
                                               Catalogue.Line.size());
  if (read <= 0) {  // the end of the file
    Catalogue.Line.assign(Catalogue.Line.size(), ' ');
    return false;
  }
  const size_t got = static_cast<size_t>(read);
  // A last line without its line end is read as far as it goes.
  std::fill(Catalogue.Line.begin() + static_cast<long>(got), Catalogue.Line.end(), ' ');
  return true;
}

// The line lengths of the layouts count CR LF line ends; a copy of the
// catalogue with LF line ends has lines one byte shorter, with the same
// columns. The first line end tells which.
void Adapt_Line_End() {
  std::string head(Catalogue.Line_Length, '\0');
  const long long read = Catalogue.Reader.Read(0, reinterpret_cast<unsigned char*>(head.data()), head.size());
  const size_t got = read > 0 ? static_cast<size_t>(read) : 0;
  size_t lf = head.find('\n');
  if (lf != std::string::npos && lf < got && lf + 2 == static_cast<size_t>(Catalogue.Line_Length) &&
      (lf == 0 || head[lf - 1] != '\r'))
    Catalogue.Line_Length = static_cast<int>(lf + 1);
}

}  // namespace

const int32_t Tycho_Belt_Start[25] = {1,      51984,  104296, 156337, 209664, 269804, 329360,
                                      386333, 434280, 466907, 487566, 499693, 503484, 552016,
                                      602292, 658171, 718187, 779803, 842165, 903729, 964466,
                                      1013408, 1041755, 1054363, 1058333};

void Select_Text_Catalogue(Catalogue_Source source, std::string_view argument) {
  Catalogue.Source = source;
  Catalogue.Directory = "d:\\cats\\";
  bool tycho = source == Catalogue_Source::Tycho;
  Catalogue.File_Name = tycho ? Tycho_Layout.File_Name : Hipparcos_Layout.File_Name;
  if (tycho && argument.size() == 1) {
    Catalogue.File_Name = Selection_Name;
  } else if (Is_Drive_Only(argument)) {
    Catalogue.Directory = std::string(argument) + "\\cats\\";
  } else if (!argument.empty()) {
    File_Name_Parts parts = Split_File_Name(argument);
    if (!parts.dir.empty()) Catalogue.Directory = parts.dir;
    if (!parts.name.empty()) Catalogue.File_Name = parts.name + parts.ext;
  }
  Catalogue.Selection = tycho && Catalogue.File_Name == Selection_Name;
  Use_Layout(Catalogue.Selection ? Selection_Layout : tycho ? Tycho_Layout : Hipparcos_Layout);
}

void Set_Bsc_Path(std::string_view path_list) {
  Catalogue.Bsc_Path = std::string(path_list.substr(0, Bsc_Path_Max));
}

int Add_Marking_Column(int column) {
  if (Catalogue.Column_Count < 8) Catalogue.Column_Count = 8;
  if (Catalogue.Column_Count >= Max_Columns) return 0;
  Catalogue.Columns[++Catalogue.Column_Count] = {column, 1};
  return Catalogue.Column_Count;
}

int Add_Label_Column(int start, int length) {
  if (Catalogue.Label_Count >= Max_Label_Columns) return 0;
  Catalogue.Label_Columns[++Catalogue.Label_Count] = {start, std::clamp(length, 0, 255)};
  return Catalogue.Label_Count;
}

bool Open_Catalogue(std::string& failure_text) {
  failure_text.clear();
  if (!Is_Text_Catalogue()) {
    if (!Find_Table(Catalogue.Bsc_Path, Bsc_Table_Name)) {
      failure_text = "The Bright Star Catalogue not found in " + Catalogue.Bsc_Path + " -- no stars can be shown";
      return false;
    }
    Look_Up_Fields(Catalogue, Bsc_Fields);
    Catalogue.Var_Field = Catalogue.Hp_Field = 0;
    return true;
  }
  // The current directory first, then the catalogue directory (and the
  // suite's data directory after it).
  std::string found = Find_File(Catalogue.File_Name, Catalogue.Directory);
  if (!found.empty()) Catalogue.File = Open_Regular_File(found);
  if (!Catalogue.File) {
    failure_text = "The Catalogue " + Catalogue.File_Name + " not found in " + Catalogue.Directory +
                   " -- no stars can be shown";
    return false;
  }
  Catalogue.Found_Path = found;
  Catalogue.Reader.Attach(Catalogue.File);
  Adapt_Line_End();
  Catalogue.Ra_Field = Ra_Entry;
  Catalogue.De_Field = De_Entry;
  Catalogue.V_Field = V_Entry;
  Catalogue.Parallax_Field = Parallax_Entry;
  Catalogue.Vmx_Field = Max_Entry;
  Catalogue.Vmin_Field = Min_Entry;
  Catalogue.Var_Field = Var_Entry;
  Catalogue.Hp_Field = Hp_Entry;
  return true;
}

void Explain_Missing_Catalogue() {
  if (Is_Text_Catalogue())
    Explain_Missing_Table(Catalogue.File_Name, Catalogue.Directory);
  else
    Explain_Missing_Table(Bsc_Table_Name, Catalogue.Bsc_Path);
}

void Close_Catalogue() {
  if (Is_Text_Catalogue()) {
    Catalogue.Reader.Detach();
    if (Catalogue.File) std::fclose(Catalogue.File);
    Catalogue.File = nullptr;
    Table.Field_Count = 0;
  } else {
    Close_Table();
  }
}

int32_t Catalogue_Record_Count() {
  if (!Is_Text_Catalogue()) return Table.Open ? Table.Record_Count : 0;
  if (!Catalogue.File || Catalogue.Line_Length <= 0) return 0;
  if (std::fseek(Catalogue.File, 0, SEEK_END) != 0) return 0;
  const long long size = std::ftell(Catalogue.File);
  if (size <= 0) return 0;
  const long long lines = (size + Catalogue.Line_Length - 1) / Catalogue.Line_Length;
  return static_cast<int32_t>(std::min<long long>(lines, INT32_MAX));
}

bool Read_Star(int32_t n, bool full) {
  if (!Is_Text_Catalogue()) return Read_Record(n);
  if (!Read_Line(n)) return false;
  if (full) {
    for (int i = 1; i <= Catalogue.Column_Count; ++i) Set_Text_Field(i, Catalogue.Columns[i]);
    Table.Field_Count = Catalogue.Column_Count;
    Convert_Text_Fields();
  } else {
    for (int i = 1; i <= Catalogue.Label_Count; ++i) Set_Text_Field(i, Catalogue.Label_Columns[i]);
    Table.Field_Count = Catalogue.Label_Count;
  }
  return true;
}

void Convert_Text_Fields() {
  std::string* f = Table.Values;
  // 1. and 2.: the places, in hundredths of a degree.
  double de = 0, ra = 0;
  int32_t cd;
  bool has_de = Field_Number(f[De_Entry], de) && std::fabs(de) < 1e7;
  bool has_ra = Field_Number(f[Ra_Entry], ra) && std::fabs(ra) < 1e7;
  f[De_Entry] = has_de ? Int_Text(cd = Round_Nearest(de * 100.0), 5) : std::string(5, ' ');
  f[Ra_Entry] = has_ra ? Int_Text(cd = Round_Nearest(ra * 100.0), 5) : std::string(5, ' ');
  Catalogue.De_Degrees = has_de ? de : 0;
  Catalogue.Ra_Degrees = has_ra ? ra : 0;
  // 3. to 5.: V, parallax and variability; a Tycho star without V has no
  // place either.
  std::string_view entries[Hp_Entry + 1];
  for (int i = V_Entry; i <= Hp_Entry; ++i) entries[i] = f[i];
  const Text_Brightness b = Brightness_Of(entries);
  if (b.Tycho_Without_V) {
    f[De_Entry] = Int_Text(0, 5);
    f[Ra_Entry] = Int_Text(0, 5);
    Catalogue.De_Degrees = Catalogue.Ra_Degrees = 0;
  }
  // The texts are replaced after the conversion has read them all.
  f[V_Entry] = b.Has_V ? Int_Text(b.V, 4) : std::string(4, ' ');
  f[Parallax_Entry] = b.Has_Parallax ? Int_Text(b.Parallax, 3) : std::string(3, ' ');
  if (b.Variable) {
    f[Max_Entry] = Int_Text(b.Brightest, 4);
    f[Min_Entry] = Int_Text(b.Faintest, 4);
  } else {
    f[Max_Entry] = std::string(3, ' ');
  }
}

void Current_Star(int32_t n, Star_Record& s) {
  s = Star_Record();
  s.Number = n;
  const Star_Catalogue& c = Catalogue;
  s.Has_Place = Field_Whole(Field_View(c.Ra_Field), s.Ra_Cd) && Field_Whole(Field_View(c.De_Field), s.De_Cd);
  if (s.Has_Place) {
    s.Ra = Is_Text_Catalogue() ? c.Ra_Degrees : s.Ra_Cd / 100.0;
    s.De = Is_Text_Catalogue() ? c.De_Degrees : s.De_Cd / 100.0;
  }
  s.Has_Magnitude = Field_Whole(Field_View(c.V_Field), s.V);
  s.Variable = Field_Whole(Field_View(c.Vmx_Field), s.Vmx);
  if (s.Variable && !Field_Whole(Field_View(c.Vmin_Field), s.Vmin)) s.Vmin = s.Vmx;
  if (!Field_Whole(Field_View(c.Parallax_Field), s.Parallax)) s.Parallax = 0;
}

bool Read_Star_Place(int32_t n, Star_Record& star) {
  if (!Is_Text_Catalogue()) {
    if (!Read_Record(n)) return false;
    Current_Star(n, star);
    return true;
  }
  if (!Read_Line(n)) return false;
  star = Star_Record();
  star.Number = n;
  star.Has_Magnitude = true;
  double de = 0, ra = 0;
  star.Has_Place = Field_Number(Column_View(Catalogue.Columns[De_Entry]), de) && std::fabs(de) < 1e7 &&
                   Field_Number(Column_View(Catalogue.Columns[Ra_Entry]), ra) && std::fabs(ra) < 1e7;
  if (!star.Has_Place) return true;
  if (Catalogue.Source == Catalogue_Source::Tycho && Blank(Column_View(Catalogue.Columns[V_Entry]))) {
    star.Has_Magnitude = false;  // the full conversion gives it the place 0 0 and no V
    return true;
  }
  star.Ra = ra;
  star.De = de;
  star.Ra_Cd = Round_Nearest(ra * 100.0);
  star.De_Cd = Round_Nearest(de * 100.0);
  return true;
}

// Straight from the line's columns: the numbers Read_Star (n, true) would
// write into the field texts and Current_Star read back from them.
void Complete_Star(int32_t, Star_Record& star) {
  if (!Is_Text_Catalogue()) return;
  std::string_view entries[Hp_Entry + 1];
  for (int i = V_Entry; i <= Hp_Entry; ++i) entries[i] = Column_View(Catalogue.Columns[i]);
  const Text_Brightness b = Brightness_Of(entries);
  star.Has_Magnitude = b.Has_V;
  star.V = b.Has_V ? b.V : 0;
  star.Variable = b.Variable;
  star.Vmx = b.Variable ? b.Brightest : 0;
  star.Vmin = b.Variable ? b.Faintest : 0;
  star.Parallax = b.Has_Parallax ? b.Parallax : 0;
}

bool Prepare_Place_Correction(double epoch) {
  Correcting = Is_Text_Catalogue() || std::fabs(epoch - 2000.0) > 3.0;
  if (Correcting) Prepare_Precession(2000.0, epoch);
  return Correcting;
}

void Correct_Sky_Place(double& declination, double& right_ascension) {
  if (Correcting) Precess_Place(declination, right_ascension);
}

void Correct_Place(Star_Record& s) {
  if (!Correcting || !s.Has_Place || !s.Has_Magnitude) return;
  Precess_Place(s.De, s.Ra);
  s.Ra_Cd = Round_Nearest(s.Ra * 100.0);
  s.De_Cd = Round_Nearest(s.De * 100.0);
}

int Tycho_Belt_Of(double declination) {
  // The poles belong to the last belt of their hemisphere.
  int belt = std::min(static_cast<int>(std::fabs(declination) / 7.5), 11);
  return declination < 0 ? belt + 12 : belt;
}

std::string Tycho_Belt_Text(int belt) {
  int north = belt % 12;
  int32_t middle = Round_Nearest(north * 7.5 + 3.25);
  return " belt" + Int_Text(belt >= 12 ? -middle : middle, 4) + "; outside:";
}
