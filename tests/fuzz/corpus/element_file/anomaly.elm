# (1) Ceres by its mean anomaly, without a perihelion date
A2.7675 E0.0785 I10.587 AN80.31 PN73.60 AD2019-4-27 MA77.37 DM0.2141 FA340
