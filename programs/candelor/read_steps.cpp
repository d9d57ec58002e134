#include "programs/candelor/read_steps.hpp"

#include "common/convert.hpp"
#include "programs/candelor/number_text.hpp"
#include "programs/candelor/photometric.hpp"

int Read_Number(Read_Context& in, double& value) {
  std::string token;
  switch (in.source.Next_Number(value, token, in.comma_separates)) {
    case Number_Ok:
      return 0;
    case Number_Missing:
      return Early_End(in);
    case Number_Bad:
      break;
  }
  return Bad_Number(in, token);
}

int Bad_Number(Read_Context& in, std::string token) {
  if (token.size() > 40) token = token.substr(0, 40) + "...";
  in.out += "Invalid numeric format \"" + token + "\" in file " + in.name + "\n";
  return Exit_Bad_Number;
}

int Early_End(Read_Context& in) {
  in.out += "The file " + in.name + " ends before all its data were read.\n";
  return 1;
}

int Empty_File(std::string& out, const std::string& name) {
  out += "The file " + name + " is empty.\n";
  return Exit_Empty_Input;
}

namespace {

// The Non-integer and Non-positive complaints for one count.
bool Count_Fails(double x, const char* which, std::string& out) {
  if (Whole_Of(x) != x) {
    out += std::string("Non-integer ") + which + " angles count:" + Fixed(x, 6, 1) + "\n";
    return true;
  }
  if (x <= 0) {
    out += std::string("Non-positive ") + which + " angles count:" + Fixed(x, 6, 1) + "\n";
    return true;
  }
  return false;
}

}  // namespace

int Check_Counts(double nv, double nh_given, double nh, std::string& out) {
  if (Count_Fails(nv, "vert.", out) || Count_Fails(nh_given, "hori.", out) ||
      Count_Fails(nh, "hori.", out))
    return 1;
  if (nh > Max_Horizontal_Angles) {
    out += "Too many horizontal angles," + Fixed(nh, 4, 0) + ">" + Int_Text(Max_Horizontal_Angles, 4) + "\n";
    return 1;
  }
  if (nv > Max_Vertical_Angles) {
    // The horizontal limit is written in four columns, the vertical one plainly.
    out += "Too many vertical angles," + Fixed(nv, 4, 0) + ">" + Int_Text(Max_Vertical_Angles, 0) + "\n";
    return 1;
  }
  return 0;
}

int Read_Rising(Read_Context& in, int n, double offset, const char* complaint,
                std::vector<double>& angles) {
  angles.clear();
  for (int i = 0; i < n; ++i) {
    double a = 0;
    if (int status = Read_Number(in, a)) return status;
    a += offset;
    if (!angles.empty() && !(a > angles.back())) {
      in.out += std::string(complaint) + "\n";
      return 1;
    }
    angles.push_back(a);
  }
  return 0;
}

int Read_Intensities(Read_Context& in, int nh, int nv, std::vector<std::vector<double>>& table) {
  table.assign(nh, std::vector<double>(nv, 0.0));
  for (int h = 0; h < nh; ++h)
    for (int v = 0; v < nv; ++v)
      if (int status = Read_Number(in, table[h][v])) return status;
  return 0;
}
