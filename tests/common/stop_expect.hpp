#pragma once
// Death tests of routines that end the run with a message on standard
// output: the child sends its standard output to standard error, which
// GoogleTest matches against the whole expected text.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

inline std::string Exact_Text_Pattern(const std::string& text) {
  std::string pattern = "^";
  for (char ch : text) {
    if (std::string("\\^$.|?*+()[]{}").find(ch) != std::string::npos) pattern += '\\';
    pattern += ch;
  }
  return pattern + "$";
}

// statement must end the run with the given status and exactly this output.
#define EXPECT_STOP(statement, status, output)                          \
  EXPECT_EXIT(                                                          \
      {                                                                 \
        dup2(2, 1);                                                     \
        statement;                                                      \
      },                                                                \
      testing::ExitedWithCode(status), Exact_Text_Pattern(output))
