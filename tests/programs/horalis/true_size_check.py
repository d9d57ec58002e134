#!/usr/bin/env python3
"""The true-size dial and its style data against plain vector geometry.

For a few planes the style height, the substyle and the point where the
style meets the plane are computed here from scratch: the polar axis and the
plane's normal in an east-north-zenith frame, the plane's own axes (Y up
the plane, X to the right as one faces it), and the line-plane
intersection. They are compared with what horalis-batch writes into its
coordinate file and on the console. Then lengths are measured in the
Encapsulated PostScript of a true-size dial (device units times the scale
of its prologue, points to millimetres) and compared with R given in
millimetres; every file written is rendered by Ghostscript.

usage: true_size_check.py HORALIS_BATCH
"""
import math
import os
import re
import subprocess
import sys
import tempfile

LATITUDE = 49.2
MM_PER_POINT = 25.4 / 72


def unit(v):
    n = math.sqrt(sum(c * c for c in v))
    return tuple(c / n for c in v)


def dot(a, b):
    return sum(x * y for x, y in zip(a, b))


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def plus(a, b, k=1.0):
    return tuple(x + k * y for x, y in zip(a, b))


class Plane:
    """A plane whose normal points to azimuth a (from north through east)
    and height h, degrees, at latitude LATITUDE; frame east, north, zenith."""

    def __init__(self, a, h, r):
        a, h, phi = math.radians(a), math.radians(h), math.radians(LATITUDE)
        self.r = r
        self.normal = (math.cos(h) * math.sin(a), math.cos(h) * math.cos(a), math.sin(h))
        self.pole = (0.0, math.cos(phi), math.sin(phi))
        self.meridian = (0.0, -math.sin(phi), math.cos(phi))  # equator on the meridian
        self.west = (-1.0, 0.0, 0.0)
        zenith = (0.0, 0.0, 1.0)
        up = plus(zenith, self.normal, -dot(zenith, self.normal))
        if math.sqrt(dot(up, up)) < 1e-12:  # level: up the plane is away from a
            up = (-math.sin(a), -math.cos(a), 0.0)
        self.y = unit(up)
        self.x = cross(tuple(-c for c in self.normal), self.y)
        self.nodus = tuple(r * c for c in self.normal)

    def style_height(self):
        return math.degrees(math.asin(abs(dot(self.pole, self.normal))))

    def substyle(self):
        along = plus(self.pole, self.normal, -dot(self.pole, self.normal))
        angle = math.degrees(math.atan2(dot(along, self.x), dot(along, self.y)))
        if angle <= -90:
            angle += 180
        if angle > 90:
            angle -= 180
        return angle

    def in_plane(self, point):
        return dot(point, self.x), dot(point, self.y)

    def pole_point(self):
        k = -self.r / dot(self.pole, self.normal)
        return self.in_plane(plus(self.nodus, self.pole, k))

    def shadow(self, hour_angle, declination):
        t, d = math.radians(hour_angle), math.radians(declination)
        sun = plus(plus(tuple(math.cos(d) * math.cos(t) * c for c in self.meridian),
                        tuple(math.cos(d) * math.sin(t) * c for c in self.west)),
                   tuple(math.sin(d) * c for c in self.pole))
        k = self.r / dot(sun, self.normal)
        return self.in_plane(plus(self.nodus, sun, -k))


FAILURES = []


def check(what, got, want, tolerance):
    if not abs(got - want) <= tolerance:
        FAILURES.append(f"{what}: got {got}, want {want} (+-{tolerance})")


def run(program, folder, args):
    done = subprocess.run([program] + args, cwd=folder, capture_output=True, text=True,
                          env=dict(os.environ, TZ="UTC"))
    if done.returncode != 0:
        FAILURES.append(f"{args}: exit status {done.returncode}")
    return done.stdout


def style_values(text):
    """Style height, substyle and nodus height from the style lines."""
    height = float(re.search(r"Style height \(angle between style and plane\) +(-?[\d.]+)", text).group(1))
    substyle = float(re.search(r"Substyle from the Y axis, positive towards \+X +(-?[\d.]+)", text).group(1))
    nodus = float(re.search(r"Nodus height \(distance from the plane\) +(-?[\d.]+)", text).group(1))
    return height, substyle, nodus


def check_style(program, folder, name, a, h, r_mm):
    args = [f"A{a}", f"h{h}", f"G{r_mm}", "L16.6", "UT1", "Q", "W"]
    said = run(program, folder, args)
    table = open(os.path.join(folder, "Horalis.txt"), encoding="ascii", newline="").read()
    plane = Plane(a, h, r_mm)
    for source, text in (("console", said), ("file", table)):
        height, substyle, nodus = style_values(text)
        check(f"{name} {source} style height", height, plane.style_height(), 0.006)
        check(f"{name} {source} substyle", substyle, plane.substyle(), 0.006)
        check(f"{name} {source} nodus height", nodus, r_mm, 0.006)
        # Local time at 16.6 E is 6.4 min ahead of the zone time of 15 E.
        minutes = float(re.search(r"Longitude correction +(-?[\d.]+) min", text).group(1))
        check(f"{name} {source} longitude correction", minutes, 4 * (16.6 - 15), 0.05)
    pole = re.search(r"Pole X= *(-?\d+) Y= *(-?\d+)", table)
    if pole:  # hundredths of a millimetre
        want_x, want_y = plane.pole_point()
        check(f"{name} pole X mm", int(pole.group(1)) / 100, want_x, 0.01)
        check(f"{name} pole Y mm", int(pole.group(2)) / 100, want_y, 0.01)
        # The pole point lies on the substyle's line.
        if abs(want_x) + abs(want_y) > 1e-6:
            direction = math.degrees(math.atan(want_x / want_y)) if want_y != 0 else 90.0
            check(f"{name} pole on the substyle", direction, plane.substyle(), 0.01)


def eps_scale_mm(eps):
    """Millimetres per device unit from the prologue's scale."""
    return float(re.search(r"^ *([\d.]+) dup dup scale", eps, re.M).group(1)) * MM_PER_POINT


def segment(line):
    """x1, y1, x2, y2 of a line "x1 y1 moveto x2 y2 lineto stroke"."""
    words = line.split()
    return float(words[0]), float(words[1]), float(words[3]), float(words[4])


def check_lengths(program, folder):
    """A vertical south dial, R = 50 mm, on one large page."""
    r_mm = 50
    run(program, folder, [f"G{r_mm}", "Q", "W", "PPtrue.eps"])
    eps = open(os.path.join(folder, "true.eps"), encoding="ascii", newline="").read()
    mm = eps_scale_mm(eps)
    lines = eps.split("\r\n")
    marks = lines.index("% and of its distance from the plane as line segments at +-x, +-y:")
    # The sub-gnomon stroke, then the strokes at +R along X (stroke and tick).
    x1, y1, x2, _ = segment(lines[marks + 1])
    foot = ((x1 + x2) / 2, y1)
    x1, y1, x2, _ = segment(lines[marks + 2])
    check("gnomon mark at +R, mm", ((x1 + x2) / 2 - foot[0]) * mm, r_mm, 0.1)
    plane = Plane(180, 0, r_mm)
    pole_x, pole_y = plane.pole_point()
    circle = lines[lines.index("% the north pole:") + 1].split()
    px, py = float(circle[0]), float(circle[1])
    check("pole from the foot, mm", math.hypot(px - foot[0], py - foot[1]) * mm, math.hypot(pole_x, pole_y), 0.1)
    # The noon line runs from the pole to the summer solstice's point.
    noon = lines.index("% hour  12:")
    ax, ay, bx, by = segment(lines[lines.index("% line from pole:", noon) + 1])
    sx, sy = plane.shadow(0, 23.4)
    check("noon line length, mm", math.hypot(bx - ax, by - ay) * mm, math.hypot(sx - pole_x, sy - pole_y), 0.1)
    # The coordinate file in hundredths of a millimetre: the same pole.
    table = open(os.path.join(folder, "Horalis.txt"), encoding="ascii", newline="").read()
    check("R in the file, 0.01 mm", float(re.search(r"R= *([\d.]+)", table).group(1)), 100 * r_mm, 0.005)
    # The page holds the whole picture at true size: 12.8 R by 9.024 R.
    box = [float(v) for v in re.search(r"%%BoundingBox: (.*)", eps).group(1).split()]
    check("page width, mm", box[2] * MM_PER_POINT, 12.8 * r_mm, 0.2)
    check("page height, mm", box[3] * MM_PER_POINT, 7219 / 800 * r_mm, 0.2)


def check_renders(program, folder):
    run(program, folder, ["G30:T", "Q", "PPtile.eps"])
    files = sorted(f for f in os.listdir(folder) if f.endswith(".eps"))
    if "tile-4.eps" not in files:
        FAILURES.append(f"the tiles are missing: {files}")
    for name in files:
        done = subprocess.run(["gs", "-q", "-dSAFER", "-dNOPAUSE", "-dBATCH", "-sDEVICE=nullpage", name],
                              cwd=folder, capture_output=True)
        if done.returncode != 0:
            FAILURES.append(f"Ghostscript refuses {name}: {done.stderr.decode(errors='replace')}")


def main():
    program = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        for name, a, h in (("horizontal", 180, 90), ("vertical south", 180, 0),
                           ("vertical declining 30 W", 210, 0), ("inclined 45 to S", 180, 45),
                           ("inclined 30, declining 40 E", 140, 30)):
            check_style(program, folder, name, a, h, 50)
        check_lengths(program, folder)
        check_renders(program, folder)
    for failure in FAILURES:
        print(failure)
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
