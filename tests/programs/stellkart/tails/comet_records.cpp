// The comet records for the tests and the benchmark of the tail alone.
// Weak, so that the program's own definitions take their place wherever
// both are linked.
#include "programs/stellkart/comet_settings.hpp"

[[gnu::weak]] Orbital_Elements_Record Orbital_Elements;
[[gnu::weak]] Body_Settings_Record Body_Settings;
[[gnu::weak]] Tail_Settings_Record Tail_Settings;
