// pointsky: height, azimuth, hour angle, declination and air mass of up to
// twenty points of the sky for one moment and place.
#include <string>

#include "common/console.hpp"
#include "common/convert.hpp"
#include "programs/pointsky/pointsky_core.hpp"

int main(int argc, char** argv) {
  Open_Standard_Descriptors();
  Start_Pointsky();
  if (argc < 2) Pointsky_Help("", Exit_Ok);
  // Items are separated by blanks, also inside one argument.
  for (int a = 1; a < argc; ++a) {
    std::string text = Cut_Text(argv[a]);
    int count = Word_Count(text);
    for (int k = 1; k <= count; ++k) {
      std::string item = Word_At(k, text);
      if (!item.empty()) Pointsky_Item(item);
    }
  }
  Finish_Points();
  Stop_Program(Exit_Ok);
}
