// The writers' shared pieces: numbers right-aligned in their columns and
// the escaping of comment texts.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "plot/output_writer.hpp"

namespace {

constexpr std::int64_t Numbers[] = {0,
                                    7,
                                    -7,
                                    42,
                                    -1234,
                                    99999,
                                    100000,
                                    -100000,
                                    2147483647,
                                    -2147483648LL,
                                    std::numeric_limits<std::int64_t>::max(),
                                    std::numeric_limits<std::int64_t>::min()};
constexpr int Widths[] = {0, 1, 4, 6, 19, 20, 21, 32, 33, 40};

// The C library's right-aligned field, the second method.
std::string Printed(std::int64_t n, int width) {
  char text[64];
  std::snprintf(text, sizeof text, "%*lld", width, static_cast<long long>(n));
  return text;
}

TEST(Output_Writer, NumbersRightAlignedInAtLeastTheirWidth) {
  for (const std::int64_t n : Numbers)
    for (const int width : Widths) {
      std::string out = "x";
      Append_Int(out, n, width);
      EXPECT_EQ(out, "x" + Printed(n, width)) << n << " in " << width;
    }
}

TEST(Output_Writer, ColumnNumbersKeepABlankInFront) {
  for (const std::int64_t n : Numbers)
    for (const int width : Widths) {
      std::string out = "x";
      Append_Column(out, n, width);
      std::string wanted = Printed(n, width);
      if (wanted.front() != ' ') wanted.insert(0, 1, ' ');
      EXPECT_EQ(out, "x" + wanted) << n << " in " << width;
    }
  std::string out;
  Append_Column(out, 1234, 4);
  Append_Column(out, 5, 4);
  EXPECT_EQ(out, " 1234   5");
}

TEST(Output_Writer, CommentTexts) {
  const struct {
    const char* text;
    const char* wanted;
  } cases[] = {
      {"", ""},
      {"abc  ", "abc  "},
      {"a\tb", "a\tb"},
      {"a\001b\177", "a b "},
      {"\f%x", " %x"},
      {"a\r\nb", "a\r\n% b"},
      {"a\rb", "a\r\n% b"},
      {"a\nb", "a\r\n% b"},
      {"a\r\r\nb", "a\r\n% \r\n% b"},
      {"a\n\nb", "a\r\n% \r\n% b"},
      {"a\n", "a\r\n"},
      {"a\n ", "a\r\n%  "},
      {"a\n%b", "a\r\n%b"},
      {"a\n  %b", "a\r\n  %b"},
      {"a\n%%b", "a\r\n% %%b"},
      {"a\n %%b", "a\r\n %%b"},
      {"\n%", "\r\n%"},
  };
  for (const auto& c : cases) {
    std::string out = "x";
    Append_Comment_Text(out, c.text);
    EXPECT_EQ(out, std::string("x") + c.wanted) << c.text;
  }
}

}  // namespace
