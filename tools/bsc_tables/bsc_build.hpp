#pragma once
// Builds the suite's Bright Star Catalogue tables from the Yale Bright Star
// Catalogue, 5th revised edition, in its published fixed-column form
// (catalog.dat, one line per HR number, and notes.dat).
#include <map>
#include <string>
#include <vector>

#include "tools/dbf_writer/dbf_writer.hpp"

// One catalogue line, the fields the tables need. Places are absent
// (Has_Place false) for the entries removed from the catalogue.
struct Bsc_Entry {
  int Hr = 0;
  std::string Name;      // bytes 5-14: Flamsteed, Bayer, superscript, constellation
  std::string Dm;        // Durchmusterung
  std::string Hd;        // Henry Draper number as text, blank when none
  std::string Var_Id;    // variable star identification
  char Multiple = ' ';   // double or multiple-star code
  std::string Ads_Component;  // the star's component letters in its ADS double ("A", "B", "AB"; empty)
  bool Has_Place = false;
  int Ra_H = 0, Ra_M = 0, Ra_Tenths = 0;  // J2000, seconds in tenths
  char De_Sign = '+';
  int De_D = 0, De_M = 0, De_S = 0;       // J2000
  bool Has_V = false;
  int V_Mmag = 0;
  bool Has_B_V = false;
  int B_V_Mmag = 0;
  bool Has_Parallax = false;
  int Parallax_Mas = 0;
  std::string Sp_Type;
};

// The range of a variable star in mmag, brightest first.
struct Bsc_Range {
  int Brightest_Mmag = 0;
  int Faintest_Mmag = 0;
};

// Reads one catalog.dat line (trailing blanks may be cut). False when the
// line holds no HR number or a place or magnitude that is no number.
bool Parse_Catalogue_Line(const std::string& line, Bsc_Entry& entry);

// The visual magnitude range given in the variability remarks (category
// VAR) of one star: the first "a - b" (blanks around the dash optional)
// followed by V or v that holds the catalogue magnitude v_mmag within 0.1
// mag. component is the star's own component letters of the catalogue
// ("A", "B", "AB" or empty); a remark that begins with another component of
// the double ("ADS 12913B" on the A star) has none. False when there is
// none.
bool Range_Of_Remark(const std::string& remark, int v_mmag, const std::string& component, Bsc_Range& range);

// The variability remarks of notes.dat, joined per HR number.
std::map<int, std::string> Variability_Remarks(const std::string& notes_text);

// The two tables: b5_cd for the star map, b5_int for Pointsky.
Dbf_Table Star_Map_Table(const std::vector<Bsc_Entry>& entries, const std::map<int, std::string>& remarks);
// Fills the PROPER field of a star-map table from the name remarks
// (category N) of notes.dat.
void Add_Proper_Names(Dbf_Table& table, const std::string& notes_text);
Dbf_Table Pointsky_Table(const std::vector<Bsc_Entry>& entries);
