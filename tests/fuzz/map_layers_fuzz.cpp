// Fuzz target: the star map's table layers over a damaged table: the
// minor maps of an atlas (IM, maps.dbf), the deep-sky objects (O, obj.dbf)
// and the planet poles (IP, planets.dbf), drawn on one PostScript map.
//
// The first byte chooses the layers (bit 0: minor maps, bit 1: objects,
// bit 2: poles; none set: all three) and the objects' set word (bits 3-4:
// "A", "B", "AB", "r"); the rest is the table, given to each chosen layer
// under the name that layer reads. A table that ends before its header says
// stops the run as a read error does (caught here: the input ends).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "catalog/dbase.hpp"
#include "programs/stellkart/map/map_options.hpp"
#include "programs/stellkart/layers/maps_pass.hpp"
#include "programs/stellkart/layers/objects_pass.hpp"
#include "programs/stellkart/layers/poles_pass.hpp"
#include "tests/fuzz/reader_run.hpp"
#include "tests/programs/stellkart/layers/map_layers.hpp"

namespace {

constexpr const char* Set_Words[] = {"A", "B", "AB", "r"};

// One map for the whole process, opened as the main run opens it, the
// picture written to /dev/null (a million inputs' labels would fill the
// disk).
void Open_Map() { Open_Layer_Map({"Ot", "IMt", "IP", "wP/dev/null"}); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Fuzz_Program_Console();
  // The layers look along the data directories too: none beside the
  // scratch folder.
  setenv("SKY_DATA_DIR", "/nonexistent", 1);
  const int status = Run_Until_Stop(Open_Map);
  if (status != -1) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const unsigned choice = data[0];
  const unsigned layers = (choice & 7) == 0 ? 7 : choice & 7;
  const std::string table(reinterpret_cast<const char*>(data + 1), size - 1);
  Map_Options.Objects_Maps = Set_Words[(choice >> 3) & 3];
  Write_Bytes(Fuzz_Scratch_Dir() + "/t.dbf", table);
  Write_Bytes(Fuzz_Scratch_Dir() + "/" + Poles_Table, table);
  Fuzz_Until_Stop([layers] {
    if (layers & 1) Maps_Pass();
    if (layers & 2) Objects_Pass();
    if (layers & 4) Poles_Pass();
  });
  // A stop in the middle of a table leaves it open; the next input opens
  // its own.
  Close_Table();
  return 0;
}
