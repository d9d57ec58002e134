#include "programs/stellkart/solar_system_pass.hpp"

// The bodies are not drawn yet: the map is made without them, and no
// moment is recorded.
void Draw_Solar_System_Pass() {}

bool Body_Moments_Recorded() { return false; }
