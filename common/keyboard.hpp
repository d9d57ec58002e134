#pragma once
// The key source: the graphics window while one is open, else the terminal
// in raw mode when standard input is a terminal, else the bytes of standard
// input. Extended keys arrive as 0 followed by a second code.
//
// At the end of standard input no key is ever pending, and a wait for a key
// returns Key_End, which callers treat as "any other key": scripted runs
// never hang.

constexpr int Key_End = -1;

// A source of keys installed by the graphics window while it is open.
struct Key_Source {
  bool (*pressed)();  // a key is waiting
  int (*read)();      // the next key (waits); Key_End when none can come
};

// True when a key is waiting (does not wait).
bool Key_Pressed();
// The next key byte, waiting for it; Key_End at the end of input.
int Read_Key();
// Drops every key already waiting.
void Flush_Keys();
// Installs (or with nullptr removes) the graphics window's key source.
void Set_Key_Source(const Key_Source* source);
