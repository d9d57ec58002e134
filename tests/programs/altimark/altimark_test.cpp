// Altimark run as a program: its figures against PyEphem (reference.txt,
// written by reference.py) and its behaviour on input that is no table at
// all.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string Program = std::string(SKY_BIN_DIR) + "/altimark";
const std::string Here = std::string(SKY_SOURCE_DIR) + "/tests/programs/altimark";

struct Run_Result {
  int status = -1;
  std::string output;
};

Run_Result Run_Program(const std::string& arguments) {
  Run_Result result;
  std::FILE* pipe = ::popen((Program + " " + arguments + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[65536];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
  const int raw = ::pclose(pipe);
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  return result;
}

std::vector<std::string> Split_Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

class Altimark_Test : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/altimark_test_XXXXXX";
    dir_ = mkdtemp(pattern);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Put(const std::string& name, const std::string& content) {
    const fs::path path = dir_ / name;
    std::ofstream(path, std::ios::binary) << content;
    return path.string();
  }
  fs::path dir_;
};

// Azimuth and height against PyEphem at twelve moments and places from
// 1900 to 2100; the program writes one decimal.
TEST_F(Altimark_Test, AgreesWithPyEphem) {
  std::ifstream table(Here + "/reference.txt");
  std::string line;
  double worst_azimuth = 0, worst_height = 0;
  int cases = 0;
  while (std::getline(table, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string jd;
    double longitude, latitude, azimuth, height;
    fields >> jd >> longitude >> latitude >> azimuth >> height;
    const std::string input = Put("in.txt", jd + "\n");
    std::ostringstream arguments;
    arguments << input << " /L" << longitude << " -F" << latitude;
    const Run_Result run = Run_Program(arguments.str());
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_EQ(run.output.size(), jd.size() + 13) << run.output;
    const double got_azimuth = std::stod(run.output.substr(jd.size(), 6));
    const double got_height = std::stod(run.output.substr(jd.size() + 6, 6));
    double d_azimuth = std::fabs(got_azimuth - azimuth);
    d_azimuth = std::min(d_azimuth, 360.0 - d_azimuth);
    // Near the pole of the horizon the azimuth is ill-defined.
    if (std::fabs(height) < 85.0) worst_azimuth = std::max(worst_azimuth, d_azimuth);
    worst_height = std::max(worst_height, std::fabs(got_height - height));
    ++cases;
  }
  EXPECT_EQ(cases, 12);
  // Half a unit of the last decimal plus the series and model error.
  EXPECT_LT(worst_azimuth, 0.1);
  EXPECT_LT(worst_height, 0.1);
  std::printf("largest differences: azimuth %.3f, height %.3f degrees\n", worst_azimuth,
              worst_height);
}

// Every line comes back whole, followed by 12 characters, whatever it holds.
void Expect_Annotated(const std::string& input, const std::string& output) {
  std::vector<std::string> in_lines;
  std::size_t start = 0;
  while (start < input.size()) {
    std::size_t end = input.find('\n', start);
    if (end == std::string::npos) end = input.size();
    std::string l = input.substr(start, end - start);
    if (!l.empty() && l.back() == '\r') l.pop_back();
    in_lines.push_back(l);
    start = end + 1;
  }
  const std::vector<std::string> out_lines = Split_Lines(output);
  ASSERT_EQ(out_lines.size(), in_lines.size());
  for (std::size_t i = 0; i < in_lines.size(); ++i) {
    ASSERT_EQ(out_lines[i].size(), in_lines[i].size() + 12) << "line " << i + 1;
    EXPECT_EQ(out_lines[i].compare(0, in_lines[i].size(), in_lines[i]), 0) << "line " << i + 1;
  }
}

TEST_F(Altimark_Test, BinaryGarbageIsAnnotatedLineByLine) {
  std::mt19937 random(20261213);
  for (int round = 0; round < 20; ++round) {
    std::string garbage;
    const int size = 1 + static_cast<int>(random() % 20000);
    for (int i = 0; i < size; ++i) garbage.push_back(static_cast<char>(random() & 0xFF));
    if (garbage.back() == '\x1A') garbage.back() = 'z';
    const Run_Result run = Run_Program(Put("garbage.bin", garbage) + " /L0 /F0");
    ASSERT_EQ(run.status, 0) << "round " << round;
    Expect_Annotated(garbage, run.output);
  }
}

TEST_F(Altimark_Test, LongLinesAreWrittenWhole) {
  std::string input = "2451545.0 " + std::string(100000, 'x') + "\n";
  input += std::string(100000, '7') + "\n";
  input += "2451545.0\t" + std::string(300, 'y');  // no line end
  const Run_Result run = Run_Program(Put("long.txt", input) + " /L0 /F0");
  ASSERT_EQ(run.status, 0);
  Expect_Annotated(input, run.output);
  const std::vector<std::string> lines = Split_Lines(run.output);
  EXPECT_EQ(lines[0].substr(lines[0].size() - 12), lines[2].substr(lines[2].size() - 12));
}

TEST_F(Altimark_Test, UnreadableInputs) {
  struct Case {
    std::string name;
    std::string said;
  } cases[] = {
      {(dir_ / "absent.txt").string(), ""},
      {dir_.string(), ""},  // a directory
      {"", ""},             // options only
      {"/no_such_altimark_dir/log.txt", ""},  // an absolute name in no directory
  };
  for (const Case& c : cases) {
    const Run_Result run = Run_Program(c.name.empty() ? std::string("/L0") : c.name);
    EXPECT_EQ(run.status, 1) << c.name;
    EXPECT_EQ(run.output, "\nThere is no file >>" + c.name +
                              "<<. Spell the name correctly, please.\n");
  }
}

}  // namespace
