#pragma once
// One fuzz input as a catalogue file of orbital elements (XEphem or MPC,
// told by the file's name): first as a body's catalogue reference, which
// takes the first line that matches the empty search, then line by line
// (the first 8: the cost of an input stays small), each line's elements
// completed and placed at the map's moment as the comet pass places a body.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/files.hpp"
#include "tests/fuzz/orbit_body.hpp"
#include "tests/fuzz/reader_run.hpp"

inline void Fuzz_Catalogue_Lines(const std::string& file_name, const uint8_t* data, size_t size) {
  const std::string path = Fuzz_Scratch_Dir() + "/" + file_name;
  Write_Bytes(path, data, size);
  Fuzz_Until_Stop([&] {
    Fuzz_Fresh_Map("");
    Map_Options.Comet_Items = {{"$!:" + file_name, true}};
    if (!Find_Next_Body(0)) return;
    Apply_Body_Params(0);
    Fuzz_Place_Body();
  });
  const Catalogue_Format format = Format_Of(file_name);
  Text_File file;
  if (!Open_Found("", file, path)) return;
  std::string line, more;
  bool complete = true;
  Fuzz_Fresh_Map("");
  for (int n = 0; n < 8 && Read_Line_Start(file, line, 4096, complete); ++n) {
    while (!complete) Read_Line_More(file, more, 4096, complete);
    // Nothing here writes a file: the stop is caught without the move into
    // the scratch folder.
    Run_Until_Stop([&] {
      Orbital_Elements = Orbital_Elements_Record();
      Reset_Elements();
      if (Read_Catalogue_Record(format, line, "")) Fuzz_Place_Body(false);
    });
  }
  Close_File(file);
}
