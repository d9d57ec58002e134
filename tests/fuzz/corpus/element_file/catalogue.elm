& a body read from a catalogue line, with settings of its own
!Hale-Bopp:xephem_comets_sample.edb MA
