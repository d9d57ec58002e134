#include "programs/candelor/report.hpp"

#include <cmath>
#include <cstdlib>

#include "common/convert.hpp"
#include "programs/candelor/number_text.hpp"

namespace {

constexpr double Tan_80 = 5.6712818196177066;

std::string Situation(const Sky_Settings& st, const Sky_Results& r, const char* indent) {
  std::string t;
  t += std::string("#") + indent + "Albedo =" + Fixed(st.albedo, 5, 2) + "\n";
  t += std::string("#") + indent + "Zenith Extinction =" + Fixed(st.zenith_extinction, 5, 2) + " mag" +
       " (i.e., direct light remaining" + Fixed(r.zenith_remaining, 4, 0) + " %)\n";
  t += std::string("#") + indent + "Indicatrix type =" + Int_Text(st.indicatrix, 0) +
       " (0: acc. to P.Morvane, 4..6: CIE sky types)\n";
  return t;
}

std::string Limits(const Sky_Settings& st, int w, int d) {
  return Fixed(st.xmin, w, d) + ":" + Fixed(st.xmax, w, d) + ":" + Fixed(st.ymin, w, d) + ":" +
         Fixed(st.ymax, w, d);
}

// The situation figures that the column headings and the summary share.
Sky_Results Situation_Figures(const Sky_Settings& st) {
  Sky_Results r;
  r.zenith_remaining = 100 * std::pow(10.0, -0.4 * st.zenith_extinction);
  r.distance = 5 / std::sin(st.limit_angle * 3.141592653589793 / 180);
  return r;
}

}  // namespace

std::string Light_Output_Text(const Sky_Results& r) { return Fixed(r.light_output, 6, 1); }

std::string Nonsense_Warning(const Sky_Results& r) {
  // The light output as printed decides, so that rounding noise (a
  // quotient of 100.00000000000001) never contradicts a printed 100.0.
  const double printed = std::strtod(Light_Output_Text(r).c_str(), nullptr);
  if (!(printed > 100)) return {};
  return "# NONSENSE SUMMARY RESULTS of Candelor: output flux is to be under 100 %!\n";
}

std::string Summary_Block(const Photometric_Data& d, const Sky_Results& r, const Sky_Settings& st,
                          const std::string& name) {
  std::string t;
  t += "# Source file: " + name + "\n";
  t += "# Luminaire flux =" + Fixed(r.flux, 6, 0);
  if (d.candela_multiplier != 1)
    t += " raw, for the given bulb(s) it would be" + Fixed(r.flux * d.candela_multiplier, 6, 0);
  t += " lx,\n";
  t += "#                 " + Light_Output_Text(r) + " % of the bulb flux\n";
  t += "# between 75 and 90: " + Fixed(r.percent75, 4, 1) + " % of the luminaire flux\n";
  t += "#  - this part causes just GLARE in case of road lighting and similar purposes\n";
  t += "# 80deg and above:  max" + Fixed(r.i80, 6, 1) + r.mark80 + "cd/1000lm ," +
       Fixed(r.percent80, 5, 1) + " % of the luminaire flux\n";
  t += "# 90deg and above:  max" + Fixed(r.i90, 6, 1) + r.mark90 + "cd/1000lm ," +
       Fixed(r.percent90, 5, 1) + r.mark_up + "% of the luminaire flux\n";
  t += std::string("# CutOff Type: ") + Cutoff_Name(r.category) + "\n";
  t += "#  Increase of Sky Luminance due to light going\n";
  t += "#    from the luminaire difectly above horizon, as compared with the\n";
  t += "#    luminance produced by the light dispersed from the ground:" + Fixed(r.ilp, 4, 0) +
       r.mark_up + "%\n";
  t += "#  Increase of Sky Luminance in Distant Places by light below" + Fixed(st.limit_angle, 5, 1) +
       " degrees\n";
  t += "#    due to light going from the luminaire directly above horizon:" + Fixed(r.idlp, 4, 0) +
       r.mark_up + "%\n";
  t += "#  (for the zenith luminance such an angle suits places up to" + Fixed(r.distance, 4, 0) +
       " km distance)\n";
  t += "#   The increases concern the following situation:\n";
  t += Situation(st, r, "    ");
  t += "#   (the downward-scattered part of lambertian uplight is" + Fixed(r.backscatter, 7, 4) +
       " then)\n";
  t += "\n";
  const Rectangle_Results& q = r.rectangle;
  if (q.computed) {
    t += "# Illumination of a rectangle of " + Limits(st, 3, 1) + " pole heights";
    if (q.limited)
      t += "\n#   -- but just within" + Fixed(Tan_80, 5, 2) + " pole heights:\n";
    else
      t += ":\n";
    t += "#  Per cent of luminaire output falling there:" + Fixed(q.useful_percent, 7, 1) + "\n";
    t += "#   for a unit case (glass at 1 m height, 1000 lm bulb) its illumination:\n";
    t += "#  Maximum: " + Fixed(q.maximum, 7, 1) + " lx\n";
    t += "#  Average: " + Fixed(q.average, 6, 1) + " lx\n";
    t += "#  Minimum: " + Fixed(q.minimum, 6, 1) + " lx\n";
    if (q.minimum > 0.1) t += "#  Average/Minimum: " + Fixed(q.average / q.minimum, 6, 1) + "\n";
    t += "\n";
  }
  return t;
}

// The one line is read by position: every field keeps its own width, and
// a value that fills it touches the one before.
std::string Summary_Line(const Sky_Results& r, const Report_Settings& rs, const std::string& name) {
  std::string t = Light_Output_Text(r);
  t += Fixed(r.percent75, 5, 1);
  t += Fixed(r.i80, 7, 1) + r.mark80;
  t += Fixed(r.percent80, 5, 1);
  t += Fixed(r.i90, 7, 1) + r.mark90;
  t += Fixed(r.percent90, 5, 1) + r.mark_up;
  t += Fixed(rs.distant ? r.idlp : r.ilp, 4, 0) + r.mark_up;
  t += std::string("  ") + Cutoff_Name(r.category) + " " + name;
  if (name.size() < 12) t.append(12 - name.size(), ' ');
  const Rectangle_Results& q = r.rectangle;
  if (q.computed) {
    t += Fixed(q.useful_percent, 7, 1);
    t += Fixed(q.maximum, 7, 1);
    t += Fixed(q.average, 6, 1);
    t += Fixed(q.minimum, 5, 1);
    if (q.minimum > 0.1) t += Fixed(q.average / q.minimum, 6, 1);
  }
  return t + "\n";
}

std::string Column_Headings(const Sky_Settings& st, const Report_Settings& rs) {
  const Sky_Results r = Situation_Figures(st);
  std::string t;
  if (rs.distant) {
    t += "#  % of Increase of Sky Luminance in Distant Places by light below" +
         Fixed(st.limit_angle, 5, 1) + " degrees\n";
    t += "#  (for the zenith luminance such an angle suits places up to" + Fixed(r.distance, 4, 0) +
         " km distance)\n";
  } else {
    t += "#  % of Increase of Sky Luminance\n";
  }
  t += "#   due to light going from the luminaire above horizon, as compared\n";
  t += "#   with the luminance produced by the light dispersed from the ground\n";
  t += "#   concerns the following situation:\n";
  t += Situation(st, r, "  ");
  t += "\n";
  if (st.rectangle) {
    t += "#  (Calculation of the useful fraction of the outcoming luminous flux\n";
    t += "#   concerns rectangle of " + Limits(st, 4, 2) + " pole heights)\n";
    const bool limited = std::fabs(st.xmin) > Tan_80 || std::fabs(st.xmax) > Tan_80 ||
                         std::fabs(st.ymin) > Tan_80 || std::fabs(st.ymax) > Tan_80;
    if (limited) t += "#   -- but just within" + Fixed(Tan_80, 5, 2) + " pole heights\n\n";
  }
  t += "#FiOut 75-90 >= 80degrees    >= 90degrees      CutOff?        filename";
  if (st.rectangle) t += "  useful/Out Illum/lx(1m,1klm)";
  t += "\n";
  t += "#  %    %    cd/klm % Out  cd/klm % Out";
  t += rs.distant ? " % I.D.L.P." : " % I.L.P. ";
  if (st.rectangle) t += "                            %    max   av   min  av/min";
  t += "\n";
  return t;
}

std::string Intensity_Table(const Photometric_Data& d, double divisor, const Report_Settings& rs) {
  std::string t;
  t += "# The following table gives luminous intensities which would be produced\n";
  t += "# using a hypotetic bulb giving a luminous flux of 1000 lm (i.e., cd/klm):\n";
  // Fixed columns, read by position like the one line.
  if (d.nh > 1) {
    std::string angles = "#  H:";
    for (double h : d.horizontal) angles += Fixed(h, 6, 1);
    t += angles + "\n#V:  \n";
  }
  for (int v = 0; v < d.nv; ++v) {
    // Radians get three decimals in the same five columns: one decimal
    // would put several rows at the same angle.
    std::string row = rs.radians ? Fixed(d.vertical[v] / 57.29578, 5, 3) : Fixed(d.vertical[v], 5, 1);
    for (int h = 0; h < d.nh; ++h) row += Fixed(d.intensity[h][v] / divisor, 6, 1);
    t += row + "\n";
  }
  return t;
}
