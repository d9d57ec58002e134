#pragma once
// Flux zones, cutoff category, increase of sky luminance and the
// illumination of a rectangle of road, from one luminaire's data.
#include <string>
#include <vector>

#include "programs/candelor/photometric.hpp"

struct Tilt_Step {
  int axis;       // 1: around x (-tx), 2: around y (-t, -ty)
  double degrees;
};

struct Sky_Settings {
  double albedo = 0.10;
  double zenith_extinction = 0.30;  // magnitudes
  int indicatrix = 0;               // 0, 4, 5 or 6
  double limit_angle = 30;          // degrees, for distant places
  bool own_sky = false;             // -z or -la given: backscatter recomputed
  bool full_space = false;          // -f
  std::vector<Tilt_Step> tilts;
  bool rectangle = false;           // -u
  double xmin = -0.5, xmax = 1.5, ymin = -3, ymax = 3;  // pole heights
};

enum Cutoff {
  Full_Cutoff, Fully_Shielded, Cie_Cutoff, Ies_Cutoff, Cie_Semi_Cutoff, Ies_Semi_Cutoff,
  Non_Cutoff, Cutoff_Unknown
};

struct Rectangle_Results {
  bool computed = false;
  bool limited = false;     // a limit lies beyond tan 80 deg
  double useful_percent = 0;
  double maximum = 0, average = 0, minimum = 0;  // lx for 1000 lm at 1 m
};

struct Sky_Results {
  double flux = 0;            // luminaire flux in the file's units
  double divisor = 1;         // the Intensity_Divisor used
  double light_output = 0;    // per cent of the lamp flux
  double percent75 = 0, percent80 = 0, percent90 = 0;
  double i80 = 0, i90 = 0;    // cd/klm
  double ilp = 0, idlp = 0;   // per cent
  double backscatter = 0, backscatter_limited = 0;
  double zenith_remaining = 0;  // per cent
  double distance = 0;          // km
  Cutoff category = Non_Cutoff;
  char mark80 = ' ', mark90 = ' ', mark_up = ' ';
  Rectangle_Results rectangle;
};

// Pieces of the sky model, degrees in and out.
double Air_Mass_Of_Height(double height);
double Indicatrix(int type, double zenith_extinction, double elevation);
double Uplight_Weight(double gamma, double zenith_extinction, int type);
double Lambertian_Backscatter(double zenith_extinction, int type, double up_to);
// The built-in backscatter for Z = 0.30 and la = 30 (B, or B_la when limited).
double Builtin_Backscatter(int type, bool limited);

// The direction (azimuth H, vertical angle gamma, degrees) that a measured
// direction takes when the luminaire is tilted by the steps in order.
void Tilted_Direction(const std::vector<Tilt_Step>& tilts, double azimuth, double gamma,
                      double& turned_azimuth, double& turned_gamma);

Cutoff Cutoff_Category(double i80, double i90);
const char* Cutoff_Name(Cutoff category);  // 15 characters, blank-padded

Sky_Results Compute_Sky(const Photometric_Data& data, const Sky_Settings& settings);
