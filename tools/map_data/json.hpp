#pragma once
// A small reader of JSON text (RFC 8259), enough for the GeoJSON data files
// the map tables are built from. Strings are held as UTF-8; numbers as
// doubles. Nesting deeper than Json_Max_Depth is refused rather than
// followed, so a hostile file cannot exhaust the stack.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

constexpr int Json_Max_Depth = 64;

enum class Json_Kind { Null, Bool, Number, String, Array, Object };

struct Json_Value {
  Json_Kind Kind = Json_Kind::Null;
  bool Bool = false;
  double Number = 0;
  std::string Text;                                      // a string's bytes
  std::vector<Json_Value> Items;                         // an array's items
  std::vector<std::pair<std::string, Json_Value>> Members;  // an object's members, in order
};

// Parses the whole text (blanks around the value allowed, nothing else).
// False with a message naming the byte offset when the text is no JSON.
bool Parse_Json(std::string_view text, Json_Value& value, std::string& error);

// The member of an object with this key (the first of equal keys); null
// when the value is no object or has no such member.
const Json_Value* Json_Member(const Json_Value& object, std::string_view key);

// A number given as a JSON number or as a string holding one ("9.1",
// " -0.25"). False for anything else, an empty string included.
bool Json_Number(const Json_Value* value, double& number);
// A string member's text, or a number's shortest text; empty otherwise.
std::string Json_Text(const Json_Value* value);
