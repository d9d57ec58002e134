#!/usr/bin/python3
"""Reads b5_cd.dbf and b5_int.dbf with dbfread (an independent dBase reader)
and checks their layout and a few well-known stars against published values
(Bright Star Catalogue, 5th revised edition), and every place of b5_cd.dbf
against the catalogue's own, converted here with exact fractions.
  check_bsc_tables.py TABLE_FOLDER CATALOG.DAT"""
import sys
from fractions import Fraction
from dbfread import DBF

folder = sys.argv[1]
catalogue = sys.argv[2]
failures = []


def check(what, got, want):
    if got != want:
        failures.append(f"{what}: {got!r}, expected {want!r}")


cd = DBF(f"{folder}/b5_cd.dbf", raw=False)
check("b5_cd version byte", cd.header.dbversion, 3)
names = cd.field_names
check("b5_cd field 1", names[0], "HR")
check("b5_cd field 5", names[4], "NAME")
check("b5_cd field 9", (names[8], cd.fields[8].length), ("A", 1))
for f in ("DE2CD", "RA2CD", "V", "VMX", "VMIN", "PARMS"):
    check(f"b5_cd has {f}", f in names, True)
rows = list(cd)
check("b5_cd records", len(rows), 9110)
check("HR = record number", all(r["HR"] == i + 1 for i, r in enumerate(rows)), True)
stars = {
    2491: dict(RA2CD=10129, DE2CD=-1672, V=-146, VMX=None, VMIN=None, PARMS=375, NAME="  9Alp CMa"),
    2061: dict(RA2CD=8879, DE2CD=741, V=50, VMX=40, VMIN=130, NAME=" 58Alp Ori"),
    424: dict(RA2CD=3795, DE2CD=8926, V=202, VMX=192, VMIN=207, NAME="  1Alp UMi"),
}
for hr, want in stars.items():
    for k, v in want.items():
        got = rows[hr - 1][k]
        if isinstance(got, str):  # dbfread drops the trailing blanks
            got, v = got.rstrip(), v.rstrip()
        check(f"b5_cd HR {hr} {k}", got, v)

# Variable stars whose remark names their own component ("ADS 4186B" on the
# B star) or writes the range without blanks ("3.80-3.86V").
for hr, want in {1894: (795, 852), 6554: (484, 491), 8086: (602, 609), 2095: (262, 270),
                 4511: (495, 512), 5849: (380, 386), 9049: (606, 630)}.items():
    check(f"b5_cd HR {hr} VMX, VMIN", (rows[hr - 1]["VMX"], rows[hr - 1]["VMIN"]), want)


def half_away(x):
    whole = int(abs(x))
    if abs(x) - whole >= Fraction(1, 2):
        whole += 1
    return -whole if x < 0 else whole


half_way = 0
with open(catalogue, encoding="latin-1") as f:
    for line in f:
        line = line.rstrip("\r\n").ljust(197)
        hr = int(line[0:4])
        if not line[75:90].strip():
            check(f"b5_cd HR {hr} without place", (rows[hr - 1]["RA2CD"], rows[hr - 1]["DE2CD"]), (None, None))
            continue
        ra = (int(line[75:77]) + Fraction(int(line[77:79]), 60) + Fraction(line[79:83]) / 3600) * 1500
        de = (int(line[84:86]) + Fraction(int(line[86:88]), 60) + Fraction(int(line[88:90]), 3600)) * 100
        if line[83] == "-":
            de = -de
        half_way += sum(1 for x in (ra, de) if abs(x) - int(abs(x)) == Fraction(1, 2))
        check(f"b5_cd HR {hr} place", (rows[hr - 1]["RA2CD"], rows[hr - 1]["DE2CD"]),
              (half_away(ra) % 36000, half_away(de)))
check("places half-way between hundredths", half_way, 633)

it = DBF(f"{folder}/b5_int.dbf", raw=False)
names = it.field_names
i = names.index("RH2")
check("b5_int RA fields", names[i:i + 3], ["RH2", "RM2", "RS2"])
i = names.index("DD2")
check("b5_int Dec fields", names[i:i + 3], ["DD2", "DM2", "DS2"])
check("b5_int NAME width", it.fields[names.index("NAME")].length, 10)
rows = list(it)
check("b5_int records", len(rows), 9110)
sirius = rows[2490]
check("b5_int Sirius", (sirius["RH2"], sirius["RM2"], sirius["RS2"], sirius["DD2"], sirius["DM2"], sirius["DS2"],
                        sirius["V"], sirius["B_V"]), (6, 45, 89, "-16", 42, 580, -1460, 0))

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("b5_cd.dbf and b5_int.dbf read by dbfread: 9110 records each, known stars as published, "
      f"every place exactly rounded ({half_way} half-way)")
