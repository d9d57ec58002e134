#pragma once
// The simulated tail of a comet: particles of up to six species ejected at
// every position of the comet before the display moment, moved step by step
// under the Sun's gravity and repulsion (the plasma species up to the solar
// wind's speed) and drawn as faint star images at the display moment and
// every TM steps before it. The comet's track runs it during its backward
// pass; the settings are those of comet_settings.hpp.

#include "programs/stellkart/comet_settings.hpp"

// The working values of a backward pass with tail (step in days): the
// gravity and wind in AU per step, the ejection speeds, the split period,
// the orbit's pole; empties the ring of positions and the moments.
void Start_Tail_Pass(double step_days);

// Step k of the backward pass (k = 0 at the display moment), after the
// comet's own position there: the key check, the ring of the last three
// positions and the moment, and from k = 2 on the ejections at step k - 1,
// each carried to the display moment and drawn on the way.
void Particle_Step(const Tail_Step_Input& step);

// Releases the particles and the moments of the pass.
void End_Tail_Pass();
