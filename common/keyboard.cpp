#include "common/keyboard.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <csignal>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Terminal escape sequences and the extended-key codes they stand for.
struct Escape_Key {
  const char* sequence;  // bytes after ESC
  int code;              // second byte after the 0 of an extended key
};

constexpr Escape_Key Escape_Keys[] = {
    {"[A", 72},  {"[B", 80},  {"[C", 77},  {"[D", 75},  {"[H", 71},  {"[F", 79},
    {"OA", 72},  {"OB", 80},  {"OC", 77},  {"OD", 75},  {"OH", 71},  {"OF", 79},
    {"[1~", 71}, {"[2~", 82}, {"[3~", 83}, {"[4~", 79}, {"[5~", 73}, {"[6~", 81},
    {"OP", 59},  {"OQ", 60},  {"OR", 61},  {"OS", 62},  {"[15~", 63}, {"[17~", 64},
    {"[18~", 65}, {"[19~", 66}, {"[20~", 67}, {"[21~", 68},
};

struct Key_State {
  const Key_Source* source = nullptr;
  bool checked = false;
  bool terminal = false;
  bool raw = false;
  bool ended = false;
  termios saved{};
  std::deque<int> pending;
};

Key_State keys;

void Restore_Terminal() {
  if (keys.raw) tcsetattr(STDIN_FILENO, TCSANOW, &keys.saved);
  keys.raw = false;
}

// Signals that end the run while it waits at a raw terminal (Ctrl-C,
// Ctrl-\, a closed terminal, kill): the terminal gets its modes back first
// (else the shell is left without echo), then the signal ends the run as it
// would have.
constexpr int Ending_Signals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};

void Restore_Then_End(int signal_number) {
  // tcsetattr is safe in a signal handler; the handler is reset to the
  // default on entry, so the signal raised again ends the run.
  tcsetattr(STDIN_FILENO, TCSANOW, &keys.saved);
  std::raise(signal_number);
}

void Catch_Ending_Signals() {
  for (const int signal_number : Ending_Signals) {
    struct sigaction old {};
    // A signal the caller ignores, or one already handled, stays as it is.
    if (sigaction(signal_number, nullptr, &old) != 0 || old.sa_handler != SIG_DFL) continue;
    struct sigaction restore {};
    restore.sa_handler = Restore_Then_End;
    sigemptyset(&restore.sa_mask);
    restore.sa_flags = SA_RESETHAND;
    sigaction(signal_number, &restore, nullptr);
  }
}

// Puts a terminal on standard input into raw mode once, for the whole run.
void Check_Input() {
  if (keys.checked) return;
  keys.checked = true;
  keys.terminal = isatty(STDIN_FILENO) == 1;
  if (!keys.terminal || tcgetattr(STDIN_FILENO, &keys.saved) != 0) return;
  termios raw = keys.saved;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  Catch_Ending_Signals();
  if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0) {
    keys.raw = true;
    std::atexit(Restore_Terminal);
  }
}

bool Input_Ready(int timeout_ms) {
  pollfd fd{STDIN_FILENO, POLLIN, 0};
  return poll(&fd, 1, timeout_ms) > 0;
}

// One byte of standard input; Key_End at its end.
int Read_Byte() {
  unsigned char byte = 0;
  for (;;) {
    const ssize_t got = read(STDIN_FILENO, &byte, 1);
    if (got == 1) return byte;
    if (got < 0 && errno == EINTR) continue;
    keys.ended = true;
    return Key_End;
  }
}

// After ESC on a terminal: the rest of an escape sequence, if one follows at
// once, becomes an extended key; a lone ESC stays ESC.
void Decode_Escape() {
  std::string tail;
  while (tail.size() < 5 && Input_Ready(30)) {
    const int byte = Read_Byte();
    if (byte == Key_End) break;
    tail.push_back(static_cast<char>(byte));
    for (const Escape_Key& key : Escape_Keys) {
      if (tail == key.sequence) {
        keys.pending.push_back(0);
        keys.pending.push_back(key.code);
        return;
      }
    }
    if (byte >= 0x40 && byte <= 0x7e && tail.size() > 1) break;  // final byte
  }
  keys.pending.push_back(27);
  for (char c : tail) keys.pending.push_back(static_cast<unsigned char>(c));
}

// Reads one key from standard input into the pending queue.
void Fetch_Key() {
  const int byte = Read_Byte();
  if (byte == Key_End) return;
  if (byte == 27 && keys.terminal) {
    Decode_Escape();
    return;
  }
  if (byte == 127 && keys.terminal) {
    keys.pending.push_back(8);  // the terminal's backspace
    return;
  }
  keys.pending.push_back(byte == '\n' && keys.terminal ? '\r' : byte);
}

}  // namespace

void Set_Key_Source(const Key_Source* source) { keys.source = source; }

bool Key_Pressed() {
  if (keys.source != nullptr) return keys.source->pressed();
  if (!keys.pending.empty()) return true;
  Check_Input();
  if (keys.ended || !Input_Ready(0)) return false;
  Fetch_Key();
  return !keys.pending.empty();
}

int Read_Key() {
  if (keys.source != nullptr) return keys.source->read();
  Check_Input();
  if (keys.pending.empty() && !keys.ended) Fetch_Key();
  if (keys.pending.empty()) return Key_End;
  const int key = keys.pending.front();
  keys.pending.pop_front();
  return key;
}

void Flush_Keys() {
  // Scripted input is never thrown away: only typed-ahead keys are.
  keys.pending.clear();
  Check_Input();
  if (keys.source == nullptr && !keys.terminal) return;
  while (Key_Pressed()) {
    if (Read_Key() == Key_End) break;
  }
}
