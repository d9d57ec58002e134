// The null screen of the batch build: every operation of the graphics
// screen, drawing nothing and answering as a 640 x 480 VGA screen would for
// the picture's geometry, so that the plot layer writes the same files as
// the screen build without a display.
#include "common/console.hpp"
#include "plot/graph/graph.hpp"

namespace {
constexpr int Null_Max_X = 639;
constexpr int Null_Max_Y = 479;
// The batch build takes 16 as the largest colour number.
constexpr int Null_Max_Colour = 16;
constexpr int Null_Max_Mode = 1;
constexpr int Null_Text_Width = 10;
constexpr int Null_Text_Height = 1;
}  // namespace

int Graph_Install_Driver(std::string_view, int (*)()) { return 0; }
void Graph_Open(int, int, std::string_view) {}
int Graph_Result() { return Graph_Ok; }
std::string Graph_Error_Text(int) { return {}; }
int Graph_Max_Mode() { return Null_Max_Mode; }
void Graph_Set_Mode(int) {}
void Graph_Close() {}

int Graph_Max_X() { return Null_Max_X; }
int Graph_Max_Y() { return Null_Max_Y; }
int Graph_Max_Colour() { return Null_Max_Colour; }

void Graph_Line(int, int, int, int) {}
void Graph_Put_Pixel(int, int, int) {}
int Graph_Get_Pixel(int, int) { return 0; }
void Graph_Circle(int, int, int) {}
void Graph_Ellipse(int, int, int, int, int, int) {}
void Graph_Fill_Style(int, int) {}
void Graph_Flood_Fill(int, int, int) {}

std::size_t Graph_Image_Size(int, int, int, int) { return 0; }
void Graph_Get_Image(int, int, int, int, std::vector<unsigned char>& image) { image.clear(); }
void Graph_Put_Image(int, int, const std::vector<unsigned char>&, int) {}

void Graph_Text_Style(int, int, int) {}
void Graph_Set_User_Char_Size(int, int, int, int) {}
void Graph_Text_Justify(int, int) {}
void Graph_Get_Text_Settings(Graph_Text_Settings&) {}
int Graph_Text_Width(std::string_view) { return Null_Text_Width; }
int Graph_Text_Height(std::string_view) { return Null_Text_Height; }
void Graph_Out_Text_At(int, int, std::string_view) {}
// Status texts the programs place at the current point reach the console.
void Graph_Out_Text(std::string_view text) { Console_Line(text); }
bool Graph_Texts_To_Console() { return true; }
void Graph_Move_To(int, int) {}

void Graph_Set_Viewport(int, int, int, int, bool) {}
void Graph_Set_Colour(int) {}
int Graph_Colour() { return 0; }
void Graph_Set_Palette(int, int) {}
void Graph_Set_Rgb_Palette(int, int, int, int) {}
void Graph_Load_Dac_Block(std::span<const unsigned char>) {}

void Graph_Tone(int, int) {}
