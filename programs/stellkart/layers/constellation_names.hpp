#pragma once
// The constellations' names (CN, CNL) from the table "connames.dbf": the
// three-letter abbreviation (CN) or the Latin name (CNL) centred on the
// label place, turned as the map turns its texts there, in the map's text
// font.
//
// Fields read: CON (the abbreviation), NAME (the Latin name), RA2 and DE2
// (the label place, J2000, degrees). A missing field or a text that is no
// number counts as 0; a record without the text is passed over.

inline constexpr char Names_Table[] = "connames.dbf";

// Which text labels a constellation.
enum class Name_Kind { None, Abbreviation, Latin };

void Names_Pass(Name_Kind kind);
