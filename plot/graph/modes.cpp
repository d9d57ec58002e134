// Drivers, modes, opening and closing the screen, error results.
#include <algorithm>
#include <cctype>
#include <span>
#include <string>

#include "plot/graph/graph.hpp"
#include "plot/graph/raster.hpp"

// Holds the one shared screen record and takes it through opening, mode switches and closing. A
// driver number picks a table of modes, the mode's size and colour count go into Screen, the
// drawing state is reset from them, and only then is the window opened or resized. Screen.open is
// set last, and calls that need an open screen test it through Screen_Ready. Failures are not
// thrown: they are stored in one error record, which the caller reads with Graph_Result and can
// turn into words with Graph_Error_Text.
Graph_Screen Screen;

namespace {

// A mode number is the index into its driver's table, so reordering or inserting rows changes what
// existing mode numbers mean.
struct Mode_Entry {
  int width, height, max_colour;
};

constexpr Mode_Entry Vga_Modes[] = {{640, 200, 15}, {640, 350, 15}, {640, 480, 15}};
constexpr Mode_Entry Svga256_Modes[] = {{320, 200, 255},  {640, 400, 255},
                                        {640, 480, 255},  {800, 600, 255},
                                        {1024, 768, 255}, {1280, 1024, 255}};
constexpr Mode_Entry Svga16_Modes[] = {{800, 600, 15}, {1024, 768, 15}, {1280, 1024, 15}};

struct Driver_Entry {
  const char* name;
  int number;
  std::span<const Mode_Entry> modes;
};

constexpr Driver_Entry Drivers[] = {
    {"VGA", Graph_Vga, Vga_Modes},
    {"SVGA256", Graph_Svga256, Svga256_Modes},
    {"SVGA16", Graph_Svga16, Svga16_Modes},
    {"SVGA", Graph_Svga, Svga256_Modes},
};

struct Error_Entry {
  int code;
  const char* text;
};

constexpr Error_Entry Error_Texts[] = {
    {Graph_Ok, "No error"},
    {Graph_No_Init, "Graphics not initialized"},
    {Graph_Not_Detected, "Graphics hardware not detected"},
    {Graph_File_Not_Found, "Device driver not found"},
    {Graph_Invalid_Driver, "Invalid device driver"},
    {Graph_No_Load_Memory, "Not enough memory to load driver"},
    {Graph_No_Scan_Memory, "Out of memory in scan fill"},
    {Graph_No_Flood_Memory, "Out of memory in flood fill"},
    {Graph_Font_Not_Found, "Font file not found"},
    {Graph_No_Font_Memory, "Not enough memory to load font"},
    {Graph_Invalid_Mode, "Invalid graphics mode for selected driver"},
    {Graph_General_Error, "Graphics error"},
    {Graph_Io_Error, "Graphics I/O error"},
    {Graph_Invalid_Font, "Invalid font file"},
    {Graph_Invalid_Font_Number, "Invalid font number"},
};

// Reading the result resets only result; last_code and last_cause stay, so the text can still be
// asked for afterwards.
struct Error_State {
  int result = Graph_Ok;
  int last_code = Graph_Ok;  // the last failure, kept after the result is read
  std::string last_cause;
};

Error_State errors;

const Driver_Entry* Find_Driver(int number) {
  for (const Driver_Entry& driver : Drivers) {
    if (driver.number == number) return &driver;
  }
  return nullptr;
}

// Lengths are compared first, so "svga" matches SVGA but not SVGA256. The casts are needed because
// toupper is undefined for negative char values.
bool Same_Name(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) ==
                  std::toupper(static_cast<unsigned char>(y));
         });
}

// The EGA's 64 colours: bits 0–2 blue, green, red at 2/3, bits 3–5 at 1/3.
Rgb_Register Ega_Colour(int i) {
  auto level = [i](int high_bit, int low_bit) {
    return static_cast<std::uint8_t>(((i >> high_bit) & 1) * 42 + ((i >> low_bit) & 1) * 21);
  };
  return {level(2, 5), level(1, 4), level(0, 3)};
}

constexpr std::uint8_t Ega_Palette[16] = {0,  1,  2,  3,  4,  5,  20, 7,
                                          56, 57, 58, 59, 60, 61, 62, 63};

// 256-colour modes: the sixteen standard colours, sixteen grays, a 6 x 6 x 6
// colour cube and eight blacks.
void Load_Default_256() {
  for (int i = 0; i < 16; ++i) Screen.dac[i] = Ega_Colour(Ega_Palette[i]);
  constexpr std::uint8_t Grays[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
  for (int i = 0; i < 16; ++i) Screen.dac[16 + i] = {Grays[i], Grays[i], Grays[i]};
  // Red changes slowest and blue fastest, in steps 0, 12, 25, 37, 50, 63. Example: i = 100 has
  // digits 2, 4, 4 and fills register 132 with 25, 50, 50.
  for (int i = 0; i < 216; ++i) {
    const auto step = [](int n) { return static_cast<std::uint8_t>(n * 63 / 5); };
    Screen.dac[32 + i] = {step(i / 36), step(i / 6 % 6), step(i % 6)};
  }
  for (int i = 248; i < 256; ++i) Screen.dac[i] = {};
}

// Checks the mode before writing anything, so a refused mode leaves Screen as it was.
bool Set_Mode_Geometry(const Driver_Entry& driver, int mode) {
  if (mode < 0 || mode >= static_cast<int>(driver.modes.size())) return false;
  const Mode_Entry& entry = driver.modes[mode];
  Screen.driver = driver.number;
  Screen.mode = mode;
  Screen.width = entry.width;
  Screen.height = entry.height;
  Screen.max_colour = entry.max_colour;
  return true;
}

}  // namespace

// Replaces the previous failure completely; without a cause the older cause is emptied, so it
// cannot be attached to the new code.
void Set_Graph_Error(int code, std::string cause) {
  errors.result = code;
  errors.last_code = code;
  errors.last_cause = std::move(cause);
}

bool Screen_Ready() {
  if (Screen.open) return true;
  Set_Graph_Error(Graph_No_Init);
  return false;
}

// Needs width, height and max_colour to be set already, since the framebuffer, viewport and
// default colours are derived from them.
void Reset_Screen_State() {
  Screen.pixels.assign(static_cast<std::size_t>(Screen.width) * Screen.height, 0);
  Screen.view_left = Screen.view_top = 0;
  Screen.view_right = Screen.width - 1;
  Screen.view_bottom = Screen.height - 1;
  Screen.clip = true;
  Screen.colour = Screen.max_colour;
  Screen.fill_pattern = Graph_Solid_Fill;
  Screen.fill_colour = Screen.max_colour;
  Screen.current_x = Screen.current_y = 0;
  Screen.text = Graph_Text_Settings{};
  Screen.user_mult_x = Screen.user_div_x = Screen.user_mult_y = Screen.user_div_y = 1;
  Screen.dac = {};
  if (Screen.max_colour == 255) {
    Load_Default_256();
  } else {
    // All 64 EGA colours go into the first registers, so a palette entry is at once a register
    // number and an EGA colour number.
    for (int i = 0; i < 64; ++i) Screen.dac[i] = Ega_Colour(i);
  }
  std::copy(std::begin(Ega_Palette), std::end(Ega_Palette), Screen.palette.begin());
  Screen.dirty = true;
}

// The name only selects a table row and the function pointer is ignored. An unknown name returns
// the error code in place of a driver number and also records it, quoting at most 40 characters of
// the name.
int Graph_Install_Driver(std::string_view name, int (*)()) {
  for (const Driver_Entry& driver : Drivers) {
    if (Same_Name(name, driver.name)) return driver.number;
  }
  Set_Graph_Error(Graph_File_Not_Found, "no driver named \"" + std::string(name.substr(0, 40)) + "\"");
  return Graph_File_Not_Found;
}

// An open screen is closed before the arguments are checked, so a refused driver or mode leaves no
// screen open. Graph_Detect overrides the mode passed in.
void Graph_Open(int driver, int mode, std::string_view) {
  if (Screen.open) Graph_Close();
  if (driver == Graph_Detect) {
    driver = Graph_Vga;
    mode = Graph_Vga_Hi;
  }
  const Driver_Entry* entry = Find_Driver(driver);
  if (entry == nullptr) {
    Set_Graph_Error(Graph_Invalid_Driver);
    return;
  }
  if (!Set_Mode_Geometry(*entry, mode)) {
    Set_Graph_Error(Graph_Invalid_Mode);
    return;
  }
  Reset_Screen_State();
  std::string cause;
  if (!Open_Window(cause)) {
    // Graph_Close would return at once here because open is still false, so the framebuffer is
    // released directly.
    Screen.pixels.clear();
    Screen.pixels.shrink_to_fit();
    Set_Graph_Error(Graph_Not_Detected, cause);
    return;
  }
  Screen.open = true;
  Refresh_Window(true);
}

// Reading clears the result, so a second call returns Graph_Ok unless something failed in between.
// Successful calls do not clear it; an unread failure stays until it is read or replaced.
int Graph_Result() {
  const int result = errors.result;
  errors.result = Graph_Ok;
  return result;
}

// An unlisted code keeps the numbered fallback text. The cause is added only if the code is that
// of the latest failure: after a failed install of "foo" the text is: Device driver not found: no
// driver named "foo".
std::string Graph_Error_Text(int code) {
  std::string text = "Graphics error (" + std::to_string(code) + ")";
  for (const Error_Entry& entry : Error_Texts) {
    if (entry.code == code) text = entry.text;
  }
  if (code != Graph_Ok && code == errors.last_code && !errors.last_cause.empty()) {
    text += ": " + errors.last_cause;
  }
  return text;
}

bool Graph_Texts_To_Console() { return false; }

// Modes count from 0, so three VGA modes give 2. With no open screen the answer is also 0, and
// only the recorded error tells the two apart.
int Graph_Max_Mode() {
  if (!Screen_Ready()) return 0;
  const Driver_Entry* entry = Find_Driver(Screen.driver);
  return entry == nullptr ? 0 : static_cast<int>(entry->modes.size()) - 1;
}

// A wrong mode number leaves the current picture and settings alone; a valid one, even the current
// mode, clears the picture and resets the drawing state.
void Graph_Set_Mode(int mode) {
  if (!Screen_Ready()) return;
  const Driver_Entry* entry = Find_Driver(Screen.driver);
  if (entry == nullptr || mode < 0 || mode >= static_cast<int>(entry->modes.size())) {
    Set_Graph_Error(Graph_Invalid_Mode);
    return;
  }
  Set_Mode_Geometry(*entry, mode);
  Reset_Screen_State();
  std::string cause;
  if (!Open_Window(cause)) {  // only resizes the open window
    Graph_Close();
    Set_Graph_Error(Graph_Not_Detected, cause);
    return;
  }
  Refresh_Window(true);
}

// Does nothing when already closed. The size and driver stay in Screen, so the open flag, not the
// size, tells whether there is a screen.
void Graph_Close() {
  if (!Screen.open) return;
  Close_Window();
  Screen.open = false;
  Screen.pixels.clear();
  Screen.pixels.shrink_to_fit();
}

int Graph_Max_X() { return Screen_Ready() ? Screen.width - 1 : 0; }
int Graph_Max_Y() { return Screen_Ready() ? Screen.height - 1 : 0; }
int Graph_Max_Colour() { return Screen_Ready() ? Screen.max_colour : 0; }
