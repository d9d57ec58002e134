#pragma once
// The graphics screen: the operations the plot layer, the star map and the
// sun dial printer draw through.
//
// Two modules implement this header: the software raster of the screen
// builds (plot/graph, target graph_screen: an indexed-colour framebuffer
// shown in an SDL2 window) and the null screen of the batch build (plot,
// target graph_null), which draws nothing and answers with fixed values.
// The header therefore holds only declarations and constants.
//
// Coordinates are whole pixels, origin at the top left of the current
// viewport, X to the right, Y downward. Colours are colour numbers
// 0 … Graph_Max_Colour(); a larger number is taken modulo the number of
// colours. Every operation is safe to call at any time: before the screen is
// open (or after it closed) it draws nothing, reads 0 and leaves the error
// result Graph_No_Init.
//
// Drivers and modes of the raster (Graph_Max_Mode is the highest mode number):
//
//   driver                      mode  pixels       colours
//   Graph_Vga (Graph_Detect)    0     640 x 200    16
//                               1     640 x 350    16
//                               2     640 x 480    16   (chosen by detection)
//   "SVGA256" and "SVGA"        0     320 x 200    256
//                               1     640 x 400    256
//                               2     640 x 480    256
//                               3     800 x 600    256
//                               4     1024 x 768   256
//                               5     1280 x 1024  256
//   "SVGA16"                    0     800 x 600    16
//                               1     1024 x 768   16
//                               2     1280 x 1024  16
//
// Colour model, as on the VGA: 256 colour registers (DAC) of red, green and
// blue 0–63. In 256-colour modes colour number i shows register i. In
// 16-colour modes colour number i shows the register that palette entry i
// points to (Graph_Set_Palette); the entries start as the EGA ones
// (0 1 2 3 4 5 20 7 56 57 … 63), so a program that loads registers 0–15
// also points entries 0–15 at them.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// ---------------------------------------------------------------- drivers

constexpr int Graph_Detect = 0;  // open: choose the driver and its best mode
constexpr int Graph_Vga = 9;
constexpr int Graph_Vga_Lo = 0;   // 640 x 200
constexpr int Graph_Vga_Med = 1;  // 640 x 350
constexpr int Graph_Vga_Hi = 2;   // 640 x 480
// Numbers that Graph_Install_Driver gives the SVGA drivers.
constexpr int Graph_Svga256 = 11;  // "SVGA256"
constexpr int Graph_Svga16 = 12;   // "SVGA16"
constexpr int Graph_Svga = 13;     // "SVGA" (256 colours, same modes)

// ---------------------------------------------------------- error results

constexpr int Graph_Ok = 0;
constexpr int Graph_No_Init = -1;           // screen not open
constexpr int Graph_Not_Detected = -2;      // no display to open
constexpr int Graph_File_Not_Found = -3;    // driver unknown
constexpr int Graph_Invalid_Driver = -4;
constexpr int Graph_No_Load_Memory = -5;
constexpr int Graph_No_Scan_Memory = -6;
constexpr int Graph_No_Flood_Memory = -7;
constexpr int Graph_Font_Not_Found = -8;
constexpr int Graph_No_Font_Memory = -9;
constexpr int Graph_Invalid_Mode = -10;
constexpr int Graph_General_Error = -11;    // bad argument
constexpr int Graph_Io_Error = -12;
constexpr int Graph_Invalid_Font = -13;
constexpr int Graph_Invalid_Font_Number = -14;

// ------------------------------------------------------------------ texts

// Fonts. All are stroked: the default font is a monospaced 8 x 8 pixel cell
// per unit of size; the others are proportional with size 4 as their
// natural size.
constexpr int Graph_Default_Font = 0;
constexpr int Graph_Triplex_Font = 1;
constexpr int Graph_Small_Font = 2;
constexpr int Graph_Sans_Serif_Font = 3;
constexpr int Graph_Gothic_Font = 4;

// Directions: horizontal, or turned 90 degrees anticlockwise (read upward).
constexpr int Graph_Horiz_Dir = 0;
constexpr int Graph_Vert_Dir = 1;

// Size 0 means the user character size (Graph_Set_User_Char_Size); 1 … 10
// are the fixed sizes.
constexpr int Graph_User_Size = 0;

// Justification of a text's box (its width along the text, and across it
// from the descender line to the cap line) at the given point. Horizontal:
// along the text; vertical: across it. For turned texts both keep their
// meaning in the text's own frame.
constexpr int Graph_Left_Text = 0;
constexpr int Graph_Centre_Text = 1;
constexpr int Graph_Right_Text = 2;
constexpr int Graph_Bottom_Text = 0;
constexpr int Graph_Top_Text = 2;

struct Graph_Text_Settings {
  int font = Graph_Default_Font;
  int direction = Graph_Horiz_Dir;
  int size = 1;
  int horizontal = Graph_Left_Text;
  int vertical = Graph_Top_Text;
};

// ------------------------------------------------------- images and fills

// How Graph_Put_Image combines an image with the screen.
constexpr int Graph_Copy_Put = 0;
constexpr int Graph_Xor_Put = 1;
constexpr int Graph_Or_Put = 2;
constexpr int Graph_And_Put = 3;
constexpr int Graph_Not_Put = 4;

// Fill patterns: empty fills with colour 0, solid with the fill colour.
constexpr int Graph_Empty_Fill = 0;
constexpr int Graph_Solid_Fill = 1;

// ------------------------------------------------- driver, open and close

// Makes a driver known by name (case-insensitive; see the table above) and
// gives its number, or a negative error result (also kept for Graph_Result)
// when no such driver exists. The detection routine is kept for the
// driver's interface; the raster never needs to ask it.
int Graph_Install_Driver(std::string_view name, int (*detect)());
// Opens the screen in graphics mode: driver number (Graph_Detect chooses
// VGA, mode 2) and mode. The directory of driver files has no role here.
// Failure leaves the screen closed and an error result; with no display
// the result is Graph_Not_Detected and Graph_Error_Text names the cause.
void Graph_Open(int driver, int mode, std::string_view driver_directory);
// The error result of the last failed operation, Graph_Ok when none; reading
// it resets it to Graph_Ok.
int Graph_Result();
// A text for an error result; for the most recent failure it includes the
// cause the platform gave.
std::string Graph_Error_Text(int code);
// The highest mode number of the open driver.
int Graph_Max_Mode();
// Switches the open driver to another mode: the screen is cleared and
// colours, palette, viewport, text settings and current point are reset.
// An unknown mode gives Graph_Invalid_Mode and changes nothing.
void Graph_Set_Mode(int mode);
// Back to text mode: the window closes.
void Graph_Close();

// ---------------------------------------------------------------- queries

int Graph_Max_X();       // largest pixel column of the screen
int Graph_Max_Y();       // largest pixel row
int Graph_Max_Colour();  // 15 or 255

// ---------------------------------------------------------------- drawing

// Straight line in the current colour, both end points included.
void Graph_Line(int x1, int y1, int x2, int y2);
// One pixel in the given colour.
void Graph_Put_Pixel(int x, int y, int colour);
// The colour number at a pixel; 0 outside the screen.
int Graph_Get_Pixel(int x, int y);
// Circle outline in the current colour.
void Graph_Circle(int x, int y, int radius);
// Arc of an axis-parallel ellipse in the current colour, from start_angle
// anticlockwise to end_angle (whole degrees, 0 = to the right); 0 to 360
// is the whole ellipse.
void Graph_Ellipse(int x, int y, int start_angle, int end_angle,
                   int x_radius, int y_radius);
// Pattern (Graph_Empty_Fill or Graph_Solid_Fill) and colour of fills.
void Graph_Fill_Style(int pattern, int colour);
// Fills the area around the seed up to pixels of the border colour (or the
// viewport edge while clipping); a seed on the border fills nothing.
void Graph_Flood_Fill(int x, int y, int border);

// ----------------------------------------------------------------- images

// Size in bytes of the saved image of a rectangle (corners included).
std::size_t Graph_Image_Size(int left, int top, int right, int bottom);
// Saves a rectangle into image (resized to Graph_Image_Size); pixels
// outside the screen are saved as 0.
void Graph_Get_Image(int left, int top, int right, int bottom,
                     std::vector<unsigned char>& image);
// Puts a saved image with its top left at (left, top), combined by the put
// mode. An image not made by Graph_Get_Image gives Graph_General_Error.
void Graph_Put_Image(int left, int top, const std::vector<unsigned char>& image,
                     int put_mode);

// ------------------------------------------------------------------ texts

// Font, direction and size (Graph_User_Size or 1 … 10). An unknown font
// gives Graph_Invalid_Font_Number; a font whose strokes cannot be loaded
// gives Graph_Font_Not_Found, and the texts then keep their sizes but show
// no strokes.
void Graph_Text_Style(int font, int direction, int size);
// Scale of size Graph_User_Size relative to size 4: mult_x / div_x along
// the text, mult_y / div_y across it.
void Graph_Set_User_Char_Size(int mult_x, int div_x, int mult_y, int div_y);
// Horizontal and vertical justification of later texts.
void Graph_Text_Justify(int horizontal, int vertical);
// The current font, direction, size and justification.
void Graph_Get_Text_Settings(Graph_Text_Settings& settings);
// Length of a text along its direction, in pixels, in the current style.
// Texts are cut at 255 characters here and when drawn.
int Graph_Text_Width(std::string_view text);
// Height of the current font across the text (descender to cap line), in
// pixels; the same for every text.
int Graph_Text_Height(std::string_view text);
// Text justified at a point, in the current colour.
void Graph_Out_Text_At(int x, int y, std::string_view text);
// Text at the current point; a left-justified horizontal text moves the
// current point to its end.
void Graph_Out_Text(std::string_view text);
// True when texts at the current point reach the console as lines instead
// of a picture (the null screen): a status text that is updated as work
// goes on is then written once, when it is final.
bool Graph_Texts_To_Console();
// Sets the current point.
void Graph_Move_To(int x, int y);

// ------------------------------------------------- viewport and colours

// The rectangle (screen coordinates, corners included) that becomes the
// origin of later coordinates and, with clip, the limit of drawing. The
// current point moves to its origin. A rectangle not inside the screen
// gives Graph_General_Error and changes nothing.
void Graph_Set_Viewport(int left, int top, int right, int bottom, bool clip);
void Graph_Set_Colour(int colour);
int Graph_Colour();
// Points 16-colour palette entry index (0–15) at colour register colour
// (0–255). In 256-colour modes colour numbers show their registers directly
// and this does nothing.
void Graph_Set_Palette(int index, int colour);
// Loads colour register index with red, green and blue (each 0–63).
void Graph_Set_Rgb_Palette(int index, int red, int green, int blue);
// The video service that loads colour registers at once, from register 0:
// red, green, blue bytes (0–63) for each; at most 256 registers are taken.
void Graph_Load_Dac_Block(std::span<const unsigned char> rgb);

// ------------------------------------------------------------------ sound

// A tone of the given frequency (Hz) and length (ms), played to its end;
// the terminal bell where no sound device exists.
void Graph_Tone(int frequency, int milliseconds);
