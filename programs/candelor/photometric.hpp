#pragma once
// One luminaire's luminous-intensity distribution as the readers fill it.
#include <string>
#include <vector>

constexpr int Max_Vertical_Angles = 73;
constexpr int Max_Horizontal_Angles = 100;

// Candelor's own exit statuses besides 0, 1 and 2.
constexpr int Exit_No_Tilt = 1;         // an IES file without a "TILT=" line
constexpr int Exit_Empty_Input = 20;    // the input file holds no byte
constexpr int Exit_Bad_Number = 106;    // a value of the file is no number

struct Photometric_Data {
  double lamp_count = 1;
  double lumens_per_lamp = 1000;
  double candela_multiplier = 1;
  int nv = 0;
  int nh = 0;
  double photometric_type = 1;  // 1 = type C, 2 = type B, 3 = type A
  double units_type = 0;
  double width = 0;
  double length = 0;
  double height = 0;
  double ballast_factor = 1;
  double ballast_lamp_factor = 1;
  double input_watts = 0;
  std::vector<double> vertical;                // gamma, degrees, rising
  std::vector<double> horizontal;              // degrees, rising
  std::vector<std::vector<double>> intensity;  // [h][v] as stored in the file
  // The file's intensities divided by this give cd/klm.
  double divisor = 1;
  // The file gives no lamp flux (LM-63-2002 absolute photometry, lumens
  // per lamp -1): the figures are then taken per 1000 lm of the
  // luminaire's own flux, and the divisor is set after integration.
  bool absolute = false;
};

// What the readers take from the command line.
struct Reader_Options {
  bool include_comments = false;    // -ic
  bool compute_multiplier = false;  // -m
};

// Header texts and lamp data of a EULUMDAT file, kept for the comment
// lines and the almost-IES copy.
struct Eulumdat_Header {
  std::string manufacturer;  // line 1
  std::string report;        // line 8
  std::string luminaire;     // line 9
  std::string number;        // line 10
  std::string date;          // line 12
  std::string down_given;    // line 22
  std::string out_given;     // line 23
  std::string tilt;          // line 25
  std::string lamp_type;     // last 26b
  int symmetry = 0;
  int planes = 0;            // Mc
  double area_length = 0;    // line 16, mm
  double area_width = 0;     // line 17, mm
  double opening_height = 0; // largest of lines 18 to 21, mm
  double lamp_count = 0;     // last 26a
  double lamp_flux = 0;      // last 26c
  double watts = 0;          // last 26f
};
