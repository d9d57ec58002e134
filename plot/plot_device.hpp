#pragma once
// The drawing interface of the graphics programs.
//
// A program fills Plot_Settings, opens a picture, draws in device units and
// closes the picture. Every element goes to the screen (the graphics screen
// or, in the batch build, the null screen) and, when an output file was
// chosen, the same element is appended to that file as HPGL, a LaTeX picture,
// Encapsulated PostScript or SVG.
//
// Device units: signed 32-bit, 1/16 of a screen pixel, origin at the top
// left of the picture, Y downward. Radii and semi-axes are unsigned 16-bit.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "plot/plot_records.hpp"

void Open_Picture(std::uint8_t x_percent, std::uint8_t y_percent);
void Close_Picture();

void Draw_Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
void Draw_Parallel(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                   std::int32_t px, std::int32_t py);
void Draw_Disc(std::int32_t x, std::int32_t y, std::uint16_t r);
void Draw_Circle(std::int32_t x, std::int32_t y, std::uint16_t r);
void Draw_Ellipse(std::int32_t x, std::int32_t y, double turn, double from, double to,
                  std::uint16_t a, std::uint16_t b);
void Draw_Star(std::int32_t x, std::int32_t y, std::int16_t star_class, std::int16_t radius,
               std::int16_t angle, bool variable, std::string_view comment);
void Draw_Text(std::int32_t x, std::int32_t y, std::string_view text, char letter,
               std::int16_t angle);
void Draw_Label(std::int32_t x, std::int32_t y, std::string_view prefix, std::string_view text,
                std::string_view suffix, char letter, std::int16_t angle, std::int16_t dx,
                std::int16_t dy);
// LaTeX and PostScript only: "% " and the text as one line; the text
// unchanged without a line end. SVG writes the comment as an XML comment
// and reads a raw PostScript fragment into its drawing state.
void Write_Comment(std::string_view text);
void Write_Raw(std::string_view text);
// True when the output file takes the programs' PostScript fragments
// (Encapsulated PostScript, and SVG, which reads them).
bool Takes_Postscript_Fragments();

// Millimetres per device unit at the screen's own scale (the full screen
// height is 184.32 mm), the scale a picture has without Paper_Unit_Mm.
double Screen_Unit_Mm();
// The name the output file gets: the one given (Plot_Settings.Output_Name),
// else the default of its kind ("screen.eps" and the like).
std::string_view Output_File_Name();

// The exit status of a run that ends after its picture: Exit_Failure when
// the picture's output file could not be created, else Exit_Ok.
int Picture_End_Status();

// Ends the program when a key was pressed (Q, X, Escape or an extended key
// close the picture first; any other key leaves the file without trailer).
void Poll_Quit();
// Ends the program for a key already read, as Poll_Quit does for a pressed
// one (a program that waits for a key with Read_Key hands it over here).
[[noreturn]] void Stop_On_Key(int key);
// False when no key was pressed; true when the pressed key is the given one
// (letters without regard to case); any other key ends the program as
// Poll_Quit does.
bool Poll_Key(char key);

// Reads the screen library's error result. A result of 0 with a message
// does nothing. Otherwise the screen is closed and, for a message, one line
// "message:  <number><error text>" and an empty line reach the console;
// the SVGA wish is dropped and the program goes on.
void Report_Graph_Error(std::string_view message);
