// Altimark run as a program: its figures against PyEphem (reference.txt,
// written by reference.py) and its behaviour on input that is no table at
// all.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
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

// What a run wrote on standard output (counted, with its first and last
// bytes kept) and the most memory it held.
struct Streamed_Run {
  int status = -1;
  long long bytes = 0;
  std::string head, tail;
  long max_rss_kib = 0;
};

Streamed_Run Run_Streamed(const std::vector<std::string>& arguments) {
  Streamed_Run run;
  int out[2];
  if (::pipe(out) != 0) return run;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out[1], 1);
    ::close(out[0]);
    ::close(out[1]);
    std::vector<char*> argv{const_cast<char*>(Program.c_str())};
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(Program.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  std::vector<char> buffer(1 << 20);
  ssize_t n;
  while ((n = ::read(out[0], buffer.data(), buffer.size())) > 0) {
    if (run.head.size() < 64) run.head.append(buffer.data(), std::min<std::size_t>(64, n));
    run.tail.append(buffer.data(), static_cast<std::size_t>(n));
    if (run.tail.size() > 64) run.tail.erase(0, run.tail.size() - 64);
    run.bytes += n;
  }
  ::close(out[0]);
  int raw = 0;
  rusage usage{};
  ::wait4(pid, &raw, 0, &usage);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  run.max_rss_kib = usage.ru_maxrss;
  return run;
}

// A line far longer than the memory the run may hold passes whole, and its
// JD is taken from its start: 128 MiB without a line end (a sparse file of
// zero bytes behind the JD), where a run holding the line would need more
// than 128 MiB.
TEST_F(Altimark_Test, AnyLineLengthPassesInBoundedMemory) {
  const std::string start = "2451545.0 ";
  const long long size = 128LL << 20;
  const std::string name = Put("huge.txt", start);
  ASSERT_EQ(::truncate(name.c_str(), size), 0);
  const Streamed_Run huge = Run_Streamed({name, "/L0", "/F0"});
  const Run_Result short_line = Run_Program(Put("short.txt", start + "\n") + " /L0 /F0");
  ASSERT_EQ(huge.status, 0);
  ASSERT_EQ(short_line.status, 0);
  EXPECT_EQ(huge.bytes, size + 12 + 1);
  EXPECT_EQ(huge.head.substr(0, start.size()), start);
  // The same azimuth and height as the short line of the same JD.
  EXPECT_EQ(huge.tail.substr(huge.tail.size() - 13), short_line.output.substr(start.size()));
  EXPECT_EQ(huge.tail.substr(0, 51), std::string(51, '\0'));
  EXPECT_LT(huge.max_rss_kib, 64 * 1024) << "KiB held";
  std::printf("a %lld-byte line passed with at most %ld KiB held\n", size, huge.max_rss_kib);
}

// On a UTF-8 terminal the lines of the user's file keep their bytes: UTF-8
// text stays UTF-8 and no byte is read as the console code page.
TEST_F(Altimark_Test, LinesKeepTheirBytesOnAUtf8Terminal) {
  const std::string line = "2451545.0 \xC2\xB0" "C \xC5\xBE \xF8";
  const std::string input = Put("utf8.txt", line + "\n");
  const Run_Result plain = Run_Program(input + " /L0 /F0");
  int master = -1;
  termios raw_mode{};
  ::cfmakeraw(&raw_mode);  // no CR added to the line feed
  const pid_t pid = ::forkpty(&master, nullptr, &raw_mode, nullptr);
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_CTYPE");
    ::setenv("LANG", "C.UTF-8", 1);
    ::execl(Program.c_str(), Program.c_str(), input.c_str(), "/L0", "/F0", nullptr);
    ::_exit(127);
  }
  std::string shown;
  char buffer[4096];
  ssize_t n;
  while ((n = ::read(master, buffer, sizeof buffer)) > 0) shown.append(buffer, static_cast<std::size_t>(n));
  ::close(master);
  int raw = 0;
  ::waitpid(pid, &raw, 0);
  ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0);
  ASSERT_EQ(plain.status, 0);
  EXPECT_EQ(shown, plain.output);
  EXPECT_EQ(shown.substr(0, line.size()), line);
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
