#include "plot/svga_option.hpp"

#include <algorithm>
#include <cstdint>

#include "common/convert.hpp"
#include "plot/plot_device.hpp"

namespace {

constexpr std::size_t Driver_Name_Limit = 7;

// Modes are bytes; a number outside 0..255 is taken as 255, above every
// driver's highest mode, so that the screen reports it instead of opening
// some other mode.
std::uint8_t Mode_Byte(int mode) {
  return static_cast<std::uint8_t>(mode < 0 || mode > 255 ? 255 : mode);
}

}  // namespace

bool Read_Svga_Option(std::string_view param) {
  if (param.size() < 4 || param.substr(0, 4) != "SVGA") return false;
  Plot_Settings.Svga_Wanted = true;
  const std::size_t colon = param.find(':');
  if (colon != std::string_view::npos) {
    Plot_Settings.Svga_Mode = Mode_Byte(Text_Int(param.substr(colon + 1)));
    Plot_Settings.Svga_Driver = std::string(param.substr(0, std::min(colon, Driver_Name_Limit)));
  } else if (param.size() == 5) {
    Plot_Settings.Svga_Mode = Mode_Byte(Param_Int_At(param, 5));
  } else if (param.size() > 5) {
    Plot_Settings.Svga_Driver = std::string(param.substr(0, Driver_Name_Limit));
  }
  return true;
}
