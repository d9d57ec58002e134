#include "programs/stellkart/twilight_layers.hpp"

// The layers of the first and last moments are not drawn yet.
void Draw_Twilight_Layers() {}
