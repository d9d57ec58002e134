#pragma once
// Steps that the IES and EULUMDAT readers share: numbers with their
// complaints, the angle counts and the rising angle lists.
//
// Every step appends its messages to `out` and returns 0 when it succeeded,
// else the exit status with which the run is to stop.
#include <string>
#include <vector>

#include "programs/candelor/text_source.hpp"

struct Read_Context {
  Text_Source& source;
  const std::string& name;  // the input file name as given
  std::string& out;         // the run's text so far
  bool comma_separates;     // IES files may separate numbers by commas
};

// The next free-format number.
int Read_Number(Read_Context& in, double& value);
// The message of a value that is no number.
int Bad_Number(Read_Context& in, std::string token);
// The messages of a file that ends early, of one that holds no byte.
int Early_End(Read_Context& in);
int Empty_File(std::string& out, const std::string& name);
// The vertical and horizontal angle counts: whole, positive and within
// the limits. `nh_given` is the horizontal count as the file states it
// (EULUMDAT: Mc), `nh` the number of planes stored.
int Check_Counts(double nv, double nh_given, double nh, std::string& out);
// n angles, each plus `offset`, strictly rising, else `complaint`.
int Read_Rising(Read_Context& in, int n, double offset, const char* complaint,
                std::vector<double>& angles);
// nh planes of nv intensities.
int Read_Intensities(Read_Context& in, int nh, int nv, std::vector<std::vector<double>>& table);
