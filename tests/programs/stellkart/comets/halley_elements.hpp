#pragma once
// 1P/Halley at its 1986 return (Q0.587 E0.9673 I162.24 AN58.86 PN111.87
// PD1986-2-9.46, cometary exponent 4): the comet the tail tests and the tail
// bench follow.
#include "astro/angles.hpp"
#include "astro/calendar.hpp"
#include "programs/stellkart/comets/comet_settings.hpp"

inline Orbital_Elements_Record Halley_Elements() {
  Orbital_Elements_Record e;
  e.Q = 0.587;
  e.A = 0;
  e.E = 0.9673;
  e.I = Deg_To_Rad(162.24);
  e.AN = Deg_To_Rad(58.86);
  e.PN = Deg_To_Rad(111.87);
  e.PM = Julian_Date(1986, 2, 9) + 0.46 - 2400000.5;
  e.CE = 4;
  e.CE_Given = true;
  return e;
}
