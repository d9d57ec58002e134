#include "common/console.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string Captured(void (*write)()) {
  testing::internal::CaptureStdout();
  write();
  Console_Flush();
  return testing::internal::GetCapturedStdout();
}

class Console_Test : public testing::Test {
 protected:
  void TearDown() override { Console_Force_Terminal(-1, false); }
};

TEST_F(Console_Test, PipesKeepTheSystemBytesAndNoAttributes) {
  Console_Force_Terminal(0, true);
  EXPECT_EQ(Captured([] { Console_Bold_Line("49\xF8 N"); }), "49\xF8 N\n");
}

TEST_F(Console_Test, Utf8TerminalShowsDegreeSignAndCzechLetters) {
  Console_Force_Terminal(1, true);
  EXPECT_EQ(Captured([] { Console_Line("49\xF8 \x80\x87"); }), "49° Čč\n");
  EXPECT_EQ(Captured([] { Console_Bold_Line("x"); }), "\x1b[1mx\x1b[22m\n");
}

TEST_F(Console_Test, OtherTerminalsGetTheRawBytes) {
  Console_Force_Terminal(1, false);
  EXPECT_EQ(Captured([] { Console_Line("\xF8"); }), "\xF8\n");
}

TEST_F(Console_Test, StatusLinesAreRewrittenOnlyOnATerminal) {
  Console_Force_Terminal(0, false);
  EXPECT_EQ(Captured([] {
              Console_Status("10 %");
              Console_Status("20 %");
              Console_Status_End();
            }),
            "20 %\n");
  Console_Force_Terminal(1, false);
  EXPECT_EQ(Captured([] {
              Console_Status("10 %");
              Console_Line("done");
            }),
            "\r10 %\ndone\n");
  // Other output after a status: the last status is kept as its own line.
  Console_Force_Terminal(0, false);
  EXPECT_EQ(Captured([] {
              Console_Status("10 %");
              Console_Status("20 %");
              Console_Line("done");
              Console_Status_End();
            }),
            "20 %\ndone\n");
}

TEST_F(Console_Test, StopProgramFlushesAndExitsWithItsStatus) {
  EXPECT_EXIT(
      {
        Console_Write("partial");
        Stop_Program(Exit_Usage);
      },
      testing::ExitedWithCode(2), "");
}

}  // namespace

namespace {

TEST(Console_Output, AFailedWriteEndsTheRunWithAFailure) {
  EXPECT_EXIT(
      {
        if (std::freopen("/dev/full", "w", stdout) == nullptr) std::exit(3);
        Console_Line("lost on a full disk");
        std::exit(0);
      },
      testing::ExitedWithCode(1), "Standard output could not be written: No space left on device");
}

}  // namespace
