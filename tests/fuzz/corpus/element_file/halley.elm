# 1P/Halley, the 1986 apparition
Q0.587 E0.9673 I162.24 AN58.86 PN111.87 PD1986-2-9.46   % perihelion 1986 February 9
Mh N3 B2 S5
