#pragma once
// The one output file of a picture: created at Open_Picture, written line by
// line with CR LF line ends, closed at Close_Picture.
//
// Writes are buffered. A write that the file system refuses (a full disk, a
// failing device) ends the run with the run-time error of the file system,
// naming the file and the cause; the handler set with Set_Output_Failure
// runs first (the device layer closes the screen there, so the message can
// be read).
#include <string>
#include <string_view>

using Output_Failure_Handler = void (*)();

void Set_Output_Failure(Output_Failure_Handler handler);

// Creates the file empty (through the system's output-file opening, which
// complains on the console when it cannot); false when it could not.
bool Output_Create(std::string_view name);
bool Output_Is_Open();
const std::string& Output_Name();

// The text unchanged, no line end.
void Output_Text(std::string_view text);
// The text and CR LF.
void Output_Line(std::string_view text);
// Writes what is buffered and closes the file; a failure ends the run.
void Output_Close();
