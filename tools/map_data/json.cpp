/*
 * Parses a JSON text into a tree of Json_Value and offers lenient lookups on that tree. Parse_Json
 * runs a recursive-descent reader whose methods share one cursor and one error text: each consumes
 * what it recognises and returns false on the first fault, which every caller passes straight up.
 * The lookups accept a null pointer or a value of the wrong kind where they take a pointer, so the
 * result of Json_Member can go directly into Json_Number or Json_Text.
 */
#include "tools/map_data/json.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

struct Json_Reader {
  std::string_view text;
  // Never passes text.size(), which the substr calls rely on, as they throw beyond the end.
  size_t at = 0;
  std::string error;

  // Keeps the first message only and always returns false, so callers can write "return
  // Fail(...)". The byte given is where the cursor stands, which may be just after the offending
  // character.
  bool Fail(const char* what) {
    if (error.empty()) error = std::string(what) + " at byte " + std::to_string(at);
    return false;
  }
  void Skip_Blanks() {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r')) ++at;
  }
  bool Literal(std::string_view word) {
    if (text.substr(at, word.size()) != word) return Fail("unknown word");
    at += word.size();
    return true;
  }
  bool Hex4(unsigned& code) {
    // Checked once for all four digits, so the loop can read without a bounds test.
    if (at + 4 > text.size()) return Fail("short \\u escape");
    code = 0;
    for (int i = 0; i < 4; ++i) {
      char c = text[at++];
      code <<= 4;
      if (c >= '0' && c <= '9') code |= c - '0';
      else if (c >= 'a' && c <= 'f') code |= c - 'a' + 10;
      else if (c >= 'A' && c <= 'F') code |= c - 'A' + 10;
      else return Fail("bad \\u escape");
    }
    return true;
  }
  // Expects a code point up to 0x10FFFF that is no surrogate; the string reader sees to both. For
  // example 0x3B1 takes the two-byte branch: 0xC0 | 0xE gives CE, 0x80 | 0x31 gives B1.
  static void Put_Utf8(std::string& out, unsigned code) {
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (code >> 18));
      out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  bool String(std::string& out) {
    ++at;  // the opening quote
    out.clear();
    while (true) {
      if (at >= text.size()) return Fail("unterminated string");
      char c = text[at++];
      if (c == '"') return true;
      // Without the cast, the bytes of UTF-8 letters would be negative where char is signed and be
      // refused as control characters.
      if (static_cast<unsigned char>(c) < 0x20) return Fail("control character in string");
      if (c != '\\') {
        out += c;
        continue;
      }
      if (at >= text.size()) return Fail("unterminated string");
      char e = text[at++];
      switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          unsigned code = 0;
          if (!Hex4(code)) return false;
          if (code >= 0xD800 && code < 0xDC00) {  // a surrogate pair
            unsigned low = 0;
            if (text.substr(at, 2) != "\\u") return Fail("lone surrogate");
            at += 2;
            if (!Hex4(low)) return false;
            if (low < 0xDC00 || low >= 0xE000) return Fail("lone surrogate");
            // Each half carries ten bits. D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
          } else if (code >= 0xDC00 && code < 0xE000) {
            return Fail("lone surrogate");
          }
          Put_Utf8(out, code);
          break;
        }
        default: return Fail("bad escape");
      }
    }
  }
  // Walks the JSON grammar by hand before converting, because from_chars alone would also take
  // forms such as ".5", "1." or "inf".
  bool Number(double& value) {
    size_t start = at;
    if (at < text.size() && text[at] == '-') ++at;
    auto digits = [&] {
      size_t from = at;
      while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
      return at > from;
    };
    // A leading zero stands alone: of "01" only the 0 is consumed, and the 1 then fails in the
    // caller as unexpected text.
    if (at < text.size() && text[at] == '0') ++at;
    else if (!digits()) return Fail("bad number");
    if (at < text.size() && text[at] == '.') {
      ++at;
      if (!digits()) return Fail("bad number");
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
      ++at;
      if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
      if (!digits()) return Fail("bad number");
    }
    auto r = std::from_chars(text.data() + start, text.data() + at, value);
    // A well-formed number can still be too large for a double, such as 1e999.
    if (r.ec != std::errc() || !std::isfinite(value)) return Fail("number out of range");
    return true;
  }
  bool Value(Json_Value& v, int depth) {
    // Bounds the recursion, and with it the stack used by deeply nested input; the outermost value
    // has depth 0.
    if (depth > Json_Max_Depth) return Fail("nesting too deep");
    Skip_Blanks();
    if (at >= text.size()) return Fail("missing value");
    v = Json_Value();
    char c = text[at];
    if (c == '{') {
      v.Kind = Json_Kind::Object;
      ++at;
      Skip_Blanks();
      if (at < text.size() && text[at] == '}') {
        ++at;
        return true;
      }
      while (true) {
        Skip_Blanks();
        if (at >= text.size() || text[at] != '"') return Fail("missing key");
        std::string key;
        if (!String(key)) return false;
        Skip_Blanks();
        if (at >= text.size() || text[at] != ':') return Fail("missing colon");
        ++at;
        // The member is appended first and its value parsed in place, which avoids copying
        // subtrees. The reference stays valid because the recursion only grows the new value's own
        // lists. Repeated keys are all kept.
        v.Members.emplace_back(std::move(key), Json_Value());
        if (!Value(v.Members.back().second, depth + 1)) return false;
        Skip_Blanks();
        if (at < text.size() && text[at] == ',') {
          ++at;
          // Back at the top a key is required, so a comma before the closing brace fails with
          // "missing key".
          continue;
        }
        if (at < text.size() && text[at] == '}') {
          ++at;
          return true;
        }
        return Fail("missing comma or brace");
      }
    }
    if (c == '[') {
      v.Kind = Json_Kind::Array;
      ++at;
      Skip_Blanks();
      if (at < text.size() && text[at] == ']') {
        ++at;
        return true;
      }
      while (true) {
        v.Items.emplace_back();
        if (!Value(v.Items.back(), depth + 1)) return false;
        Skip_Blanks();
        if (at < text.size() && text[at] == ',') {
          ++at;
          continue;
        }
        if (at < text.size() && text[at] == ']') {
          ++at;
          return true;
        }
        return Fail("missing comma or bracket");
      }
    }
    if (c == '"') {
      v.Kind = Json_Kind::String;
      return String(v.Text);
    }
    if (c == 't' || c == 'f') {
      v.Kind = Json_Kind::Bool;
      v.Bool = c == 't';
      return Literal(v.Bool ? "true" : "false");
    }
    // Only the word is checked; v stays as it was reset above.
    if (c == 'n') return Literal("null");
    // Any other character lands here, so stray input, such as the bracket in "[1,]", is reported
    // as "bad number".
    v.Kind = Json_Kind::Number;
    return Number(v.Number);
  }
};

}  // namespace

bool Parse_Json(std::string_view text, Json_Value& value, std::string& error) {
  Json_Reader r;
  r.text = text;
  bool ok = r.Value(value, 0);
  if (ok) {
    r.Skip_Blanks();
    if (r.at != text.size()) ok = r.Fail("text after the value");
  }
  if (!ok) {
    // Drops the partly built tree, so a failed parse leaves no half-read data behind. On success
    // error is not touched.
    value = Json_Value();
    error = r.error;
  }
  return ok;
}

// Searches in file order, so the first of several equal keys wins. The pointer refers into object
// and must not outlive it or a change to its members.
const Json_Value* Json_Member(const Json_Value& object, std::string_view key) {
  if (object.Kind != Json_Kind::Object) return nullptr;
  for (const auto& m : object.Members)
    if (m.first == key) return &m.second;
  return nullptr;
}

// Also takes numbers written as strings, such as " +5.2 ". Use number only when the result is
// true: "12abc" returns false but has already stored 12.
bool Json_Number(const Json_Value* value, double& number) {
  if (!value) return false;
  if (value->Kind == Json_Kind::Number) {
    number = value->Number;
    return true;
  }
  if (value->Kind != Json_Kind::String) return false;
  std::string_view s = value->Text;
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  // from_chars accepts a minus sign but no plus.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  auto r = std::from_chars(s.data(), s.data() + s.size(), number);
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(number);
}

std::string Json_Text(const Json_Value* value) {
  if (!value) return "";
  if (value->Kind == Json_Kind::String) return value->Text;
  if (value->Kind == Json_Kind::Number) {
    char buffer[32];
    // Writes the shortest text that reads back as the same double, so 7000 becomes "7000" but
    // 100000 becomes "1e+05". The longest such text fits the 32 bytes.
    auto r = std::to_chars(buffer, buffer + sizeof buffer, value->Number);
    return std::string(buffer, r.ptr);
  }
  return "";
}
