#pragma once
// The small pieces of an SVG file: numbers, colours, escaped texts and
// comments. Pure routines on strings; the writer (plot/svg.hpp) puts them
// together.
#include <cstdint>
#include <string>
#include <string_view>

// A real with at most `decimals` decimals, trailing zeros and a lone
// decimal point dropped ("12", "3.5", "-0.25"); -0 is written as 0.
void Append_Svg_Number(std::string& out, double x, int decimals = 2);

// A colour of three parts in [0, 1] (clamped) as "#rrggbb".
std::string Svg_Colour(double red, double green, double blue);

// Text from outside as XML character data or attribute value: & < > " as
// entities; control characters (tab, CR and LF included, which an attribute
// would fold anyway) as blanks, since XML 1.0 allows no reference to most of
// them; bytes that form UTF-8 sequences as character references, any other
// byte above 127 read as Latin-1. The result is plain ASCII.
void Append_Xml_Text(std::string& out, std::string_view text);

// The inside of an XML comment: "--" never appears (a blank goes between
// the two hyphens), and a final hyphen gets a blank behind it, so that the
// comment cannot end early or run into its closing "-->". Line breaks stay
// (CR LF, CR or LF all become CR LF); other control characters become
// blanks; bytes above 127 become "?" (a comment takes no references).
void Append_Xml_Comment_Text(std::string& out, std::string_view text);

// The Unicode code point of a Symbol-font letter (a alpha, b beta, q theta,
// j phi, c chi, w omega, ...), or 0 for a byte that is no Greek letter.
std::uint32_t Symbol_To_Unicode(char letter);
