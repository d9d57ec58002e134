#include "programs/stellkart/star_pass.hpp"

// The catalogue is not read yet: the map is made without stars.
void Run_Star_Pass() {}
