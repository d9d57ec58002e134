#pragma once
// The layers from the optional dBase tables, in this order, each when its
// option is on: the outlines of the Milky Way (MW), the constellations'
// boundaries (CB), figures (CL) and names (CN, CNL) behind everything
// else, then the outlines of minor maps (IM), the deep-sky objects (O) and
// the north poles of the planets and of their orbits (IP).

// Draws the requested layers of the map; on cones the main run calls it
// once for each wrap side.
void Draw_Database_Layers();
