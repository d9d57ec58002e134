// The comet records for the tests of the tail alone (the comet pass
// defines them in the program).
#include "programs/stellkart/comet_settings.hpp"

Orbital_Elements_Record Orbital_Elements;
Body_Settings_Record Body_Settings;
Tail_Settings_Record Tail_Settings;
