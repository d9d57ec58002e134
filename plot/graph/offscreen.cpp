// The window side of the raster for batch builds: there is no window. The
// framebuffer is drawn and read as on the screen; keys come from the key
// source the program installs (or the terminal and standard input), and the
// tone is silent.
#include "plot/graph/graph.hpp"
#include "plot/graph/raster.hpp"

bool Open_Window(std::string&) { return true; }
void Close_Window() {}
void Refresh_Window(bool) { Screen.dirty = false; }
void Graph_Tone(int, int) {}
