#include "common/console.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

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

// The user's bytes (lines of an input file, names as typed) are no text of
// the system's code page: they pass unchanged on every console, while the
// system's text around them is transcoded on a UTF-8 terminal.
TEST_F(Console_Test, UserBytesAreNeverTranscoded) {
  // UTF-8 text as a user writes it ("°C ž"), and a byte of no UTF-8 form.
  static const char* const user = "\xC2\xB0" "C \xC5\xBE \xF8";
  struct Case {
    int terminal;
    bool utf8;
    const char* naming;  // Console_Line_Naming of "\xF8 >>", user, "<< \xF8"
  } cases[] = {
      {1, true, "\xC2\xB0 >>\xC2\xB0" "C \xC5\xBE \xF8<< \xC2\xB0\n"},
      {1, false, "\xF8 >>\xC2\xB0" "C \xC5\xBE \xF8<< \xF8\n"},
      {0, true, "\xF8 >>\xC2\xB0" "C \xC5\xBE \xF8<< \xF8\n"},
  };
  for (const Case& c : cases) {
    Console_Force_Terminal(c.terminal, c.utf8);
    EXPECT_EQ(Captured([] { Console_Write_User(user); }), user);
    EXPECT_EQ(Captured([] { Console_Line_Naming("\xF8 >>", user, "<< \xF8"); }), c.naming);
  }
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

// Descriptors 0, 1 and 2 closed at the start are open on /dev/null after
// Open_Standard_Descriptors, so the next file opened does not take their
// place; open ones are left alone.
TEST(Console_Output, ClosedStandardDescriptorsAreOpenedOnDevNull) {
  struct stat null_info {};
  ASSERT_EQ(::stat("/dev/null", &null_info), 0);
  const std::vector<std::vector<int>> closed_sets = {{0}, {1}, {2}, {0, 2}, {1, 2}, {0, 1, 2}};
  for (const std::vector<int>& closed : closed_sets) {
    EXPECT_EXIT(
        {
          // The death test's own standard error is kept aside for its report.
          const int report = ::dup(2);
          for (int fd : closed) ::close(fd);
          Open_Standard_Descriptors();
          int code = 0;
          for (int fd = 0; fd <= 2; ++fd) {
            struct stat info {};
            if (::fstat(fd, &info) != 0) code |= 1 << fd;
            const bool was_closed = std::find(closed.begin(), closed.end(), fd) != closed.end();
            if (was_closed && info.st_rdev != null_info.st_rdev) code |= 8 << fd;
          }
          const int next = ::open("/dev/null", O_RDONLY);
          if (next <= 2) code |= 64;
          if (code != 0) {
            const std::string text = "descriptor check " + std::to_string(code) + "\n";
            (void)!::write(report, text.data(), text.size());
          }
          std::_Exit(code);
        },
        testing::ExitedWithCode(0), "");
  }
}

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
