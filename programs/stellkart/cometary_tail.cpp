#include "programs/stellkart/cometary_tail.hpp"

// Placeholder until the tail simulation is merged: bodies with tail
// settings are drawn without particles. The tail simulation's own file
// replaces this one.
void Start_Tail_Pass(double) {}
void Particle_Step(const Tail_Step_Input&) {}
void End_Tail_Pass() {}
