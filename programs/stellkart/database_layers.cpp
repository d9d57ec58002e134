#include "programs/stellkart/database_layers.hpp"

// The table passes are not written yet: the map is made without them.
void Draw_Database_Layers() {}
