// Writes tests/astro/data/planet_reference.txt: heliocentric and geocentric
// ecliptic places of the nine planets from an independent modern ephemeris
// (the npm package astronomy-engine: VSOP87 for Mercury to Neptune, a
// numerical integration for Pluto), for the planet series tests to compare
// with.
//
// Run once, from this folder:  npm install && npm run reference
//
// The places are geometric (no light time, no aberration), referred to the
// mean ecliptic and equinox of date, for Julian Dates in Terrestrial Time:
// the frame of the low-precision series. astronomy-engine gives the true
// ecliptic of date; nutation moves the equinox along the ecliptic, so the
// mean longitude is the true one minus the nutation in longitude and the
// latitude is the same.
import * as Astronomy from 'astronomy-engine';
import { writeFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import path from 'node:path';

const here = path.dirname(fileURLToPath(import.meta.url));
const output = path.resolve(here, '../../tests/astro/data/planet_reference.txt');

const J2000 = 2451545.0;
const Bodies = [
  Astronomy.Body.Mercury, Astronomy.Body.Venus, Astronomy.Body.Earth,
  Astronomy.Body.Mars, Astronomy.Body.Jupiter, Astronomy.Body.Saturn,
  Astronomy.Body.Uranus, Astronomy.Body.Neptune, Astronomy.Body.Pluto,
];

// Twelve dates spread over 1800 to 2100 at an uneven step, so that no planet
// is seen at the same phase twice, and J2000.0 itself.
const Dates = [];
for (let k = 0; k < 12; ++k) Dates.push(2378500.5 + k * 9957.25);
Dates.push(J2000);

function meanEclipticOfDate(vector, time) {
  const rotated = Astronomy.RotateVector(Astronomy.Rotation_EQJ_ECT(time), vector);
  const s = Astronomy.SphereFromVector(rotated);
  const dpsi = Astronomy.e_tilt(time).dpsi / 3600;  // degrees
  let lon = (s.lon - dpsi) % 360;
  if (lon < 0) lon += 360;
  return { lon, lat: s.lat, dist: s.dist };
}

function fixed(x, decimals, width) {
  return x.toFixed(decimals).padStart(width);
}

const lines = [];
lines.push('# Reference places of the nine planets from the npm package astronomy-engine 2.1.19,');
lines.push('# written by tools/planet_reference/make_planet_reference.mjs. Geometric places,');
lines.push('# mean ecliptic and equinox of date; JD in Terrestrial Time; angles in degrees,');
lines.push('# distances in AU. For the Earth the geocentric columns hold the Sun.');
lines.push('# jd_tt planet helio_lon helio_lat helio_r geo_lon geo_lat geo_dist');
for (const jd of Dates) {
  const time = Astronomy.AstroTime.FromTerrestrialTime(jd - J2000);
  const earth = Astronomy.HelioVector(Astronomy.Body.Earth, time);
  Bodies.forEach((body, index) => {
    const helio = Astronomy.HelioVector(body, time);
    const geo = new Astronomy.Vector(helio.x - earth.x, helio.y - earth.y, helio.z - earth.z, time);
    const h = meanEclipticOfDate(helio, time);
    const g = body === Astronomy.Body.Earth
      ? meanEclipticOfDate(new Astronomy.Vector(-earth.x, -earth.y, -earth.z, time), time)
      : meanEclipticOfDate(geo, time);
    lines.push([
      jd.toFixed(2).padStart(10), String(index + 1),
      fixed(h.lon, 7, 12), fixed(h.lat, 7, 11), fixed(h.dist, 8, 12),
      fixed(g.lon, 7, 12), fixed(g.lat, 7, 11), fixed(g.dist, 8, 12),
    ].join(' '));
  });
}
writeFileSync(output, lines.join('\n') + '\n');
console.log(`wrote ${output}: ${Dates.length} dates x ${Bodies.length} planets`);
