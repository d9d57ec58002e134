#pragma once
// The finished screen picture as a bit image for needle printers: ESC/P
// 9- and 24-needle printers (printed turned by 90 degrees, strips of 8
// pixel columns) and the CS212-25 printer (strips of 8 pixel rows). A pixel
// of any colour but 0 is ink. The image is read back from the graphics
// screen, which must still be open.
#include <string>

// The image as it goes to a file: kind 9, 24 or 1 (CS212-25).
std::string Printer_Image(int kind);
// The CS212-25 image as it goes straight to the port: blank columns at
// both ends left out, a blank strip one byte 130.
std::string Port_Image();

// Bytes of one image slot of the file (for the current screen).
long Slot_Size(int kind);
// The image file name of a printer kind: Horalis.e9, Horalis.e24, Horalis.prn.
std::string Image_File_Name(int kind);

// The key at the end of the run: P (either case) or Ctrl+PrintScreen (0, 114)
// prints, a digit writes image slot digit; true when the key was one of them.
bool Printer_Key(int key, int extended, int kind);
