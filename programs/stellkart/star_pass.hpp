#pragma once
// The stars of the chosen catalogue, sized by brightness, merged when they
// lie closer than the compounding distance, labelled and commented.

// Reads the catalogue once and draws its stars for the map's moment.
void Run_Star_Pass();
