#include "common/keyboard.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

namespace {

// Standard input replaced by a pipe holding the given bytes, then closed.
void Feed_Stdin(const char* bytes, std::size_t count) {
  int fds[2];
  if (pipe(fds) != 0) std::exit(3);
  if (write(fds[1], bytes, count) != static_cast<ssize_t>(count)) std::exit(3);
  close(fds[1]);
  dup2(fds[0], STDIN_FILENO);
  close(fds[0]);
}

TEST(Keyboard, PipedInputGivesItsBytesThenNoKeyAndNeverWaits) {
  EXPECT_EXIT(
      {
        Feed_Stdin("a\0H", 3);
        const bool ok = Key_Pressed() && Read_Key() == 'a' && Read_Key() == 0 &&
                        Read_Key() == 'H' && !Key_Pressed() && Read_Key() == Key_End &&
                        Read_Key() == Key_End;
        std::exit(ok ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

TEST(Keyboard, FlushKeepsScriptedKeys) {
  EXPECT_EXIT(
      {
        Feed_Stdin("q", 1);
        Flush_Keys();
        std::exit(Read_Key() == 'q' ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

bool Fake_Pressed() { return true; }
int Fake_Read() { return 'w'; }

TEST(Keyboard, AnInstalledSourceWins) {
  static const Key_Source window{Fake_Pressed, Fake_Read};
  Set_Key_Source(&window);
  EXPECT_TRUE(Key_Pressed());
  EXPECT_EQ(Read_Key(), 'w');
  Set_Key_Source(nullptr);
}

}  // namespace
