// Generated bad parameter items (fixed seed, bounded count) fed to every
// reader of the command line. Each reader runs in a child process of its
// own, so a stop, a crash or a hang is seen: every run must end either
// with the reader's result and at most its one complaint line, or with the
// two-line no-number message and the usage status.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "common/console.hpp"
#include "common/convert.hpp"
#include "common/datetext.hpp"
#include "common/observing.hpp"

// Children end by exit() in the middle of a run, where a leak check tells
// nothing and costs most of the time under the sanitizers: it runs only in
// the test process itself.
bool In_Child = false;
extern "C" int __lsan_is_turned_off() { return In_Child ? 1 : 0; }

namespace {

constexpr int Item_Count_Generated = 2000;
// Readers that stop the run cost a process per stop: each sees the fixed
// items and a slice of its own of the generated ones.
constexpr std::size_t Slice_For_Stopping_Readers = 60;
std::size_t Fixed_Items = 0;
constexpr unsigned Seed = 20261213;

std::vector<std::string> Generate_Items() {
  std::mt19937 rng(Seed);
  auto pick = [&](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
  auto text_of = [&](std::string_view alphabet, std::size_t length) {
    std::string s;
    for (std::size_t i = 0; i < length; ++i) s += alphabet[pick(alphabet.size())];
    return s;
  };
  const std::vector<std::string> fixed = {
      "", "+", "-", "+-", "-+", ".", "-.", "$", "-$", "e", "E5", "1e4999", "1E-4999", "9e9999",
      "1e308", "1e309", "-1e4998", "5e", "5e+", "5e-", "32767", "32768", "-32768", "-32769",
      "65535", "2147483647", "2147483648", "-2147483649", "99999999999999999999", "$FFFF",
      "$7FFFFFFF", "$80000000", "12:60", "24:00", "25", "360:59", "-0:30", "12.30", "1.2min",
      "1x", ":", "::::", "1:2:3:4:5", "\t", " ", "   5", "5   ", "0x10", "1,5", "\xF8", "\xFF\xFE"};
  std::vector<std::string> items(fixed);
  Fixed_Items = fixed.size();
  const std::string digits = "0123456789";
  const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  const std::string mixed = "0123456789.:+-eE$ \t/xX,;hmsd";
  while (items.size() < static_cast<std::size_t>(Item_Count_Generated)) {
    std::string s;
    switch (pick(8)) {
      case 0: s = text_of(letters, 1 + pick(12)); break;
      case 1: s = (pick(2) ? "-" : "") + text_of(digits, 6 + pick(35)); break;
      case 2: s = text_of(digits, 1 + pick(3)) + (pick(2) ? "e" : "E") + (pick(2) ? "-" : "") +
                  text_of(digits, 3 + pick(4));
        break;
      case 3: s = text_of(mixed + letters, 256 + pick(45)); break;
      case 4: {
        for (std::size_t n = 1 + pick(12); n > 0; --n)
          s += pick(2) ? static_cast<char>(128 + pick(128)) : digits[pick(10)];
        break;
      }
      case 5: s = text_of(mixed, 1 + pick(20)); break;
      case 6: s = text_of(digits, 1 + pick(3)) + ":" + text_of(digits, 1 + pick(3)) + ":" +
                  text_of(digits, 1 + pick(3));
        break;
      default: s = std::string(pick(2) ? "+" : "-") + (pick(2) ? "" : text_of(" .:", 1)); break;
    }
    items.push_back(s);
  }
  return items;
}

struct Reader {
  const char* prefix;      // letters put before the item
  int (*run)();            // 0 for true, 3 for false (a stop exits with 2)
  std::vector<std::string> complaints;  // allowed lines after a false result
  bool complaint_takes_param;           // the line ends with Current_Param
  bool may_stop;                        // a value that is no number ends the run
  bool needs_number = false;            // accepts only values that hold a number
};

// A value the ranged readers and the time reader may accept: a real, or a
// text with a digit (a hexadecimal one after "$"). A sign, "$" or blanks
// alone are no number.
bool Holds_Number(std::string_view value) {
  double v = 0;
  if (Scan_Real(value, v) == 0) return true;
  return value.find_first_of("0123456789ABCDEFabcdef") != std::string_view::npos;
}

int Result(bool ok) {
  for (double v : {Observing_Setup.Zone_Offset, Observing_Setup.Tt_Minus_Ut, Observing_Setup.Longitude,
                   Observing_Setup.Latitude, Observing_Setup.Sin_Latitude, Observing_Setup.Cos_Latitude,
                   Observing_Setup.Pressure, Observing_Setup.Temperature, Observing_Setup.Humidity})
    if (!std::isfinite(v)) return 4;
  return ok ? 0 : 3;
}

int Finite_Real(double v) { return std::isfinite(v) ? 0 : 4; }

const std::vector<Reader>& Readers() {
  static const std::vector<Reader> readers = {
      {"D", [] { return Result(Read_Date()); }, {"The date is empty.", Date_Out_Of_Range}, false, false},
      {"T", [] { return Result(Read_T_Family()); },
       {"The T parameter (Time) is empty.", "The T (Time) parameter is no hh.mi.ss",
        "The TT parameter (Time_Terestrique-UTC) is empty.", "The TT parameter unit is unknown.",
        "The TT parameter (Time_Terestrique-UTC) is out of range."},
       false, false, true},
      {"TT", [] { return Result(Read_Tt()); },
       {"The TT parameter (Time_Terestrique-UTC) is empty.", "The TT parameter unit is unknown.",
        "The TT parameter (Time_Terestrique-UTC) is out of range."},
       false, false},
      {"UT", [] { return Result(Read_Zone()); },
       {"The UT parameter (Time-UTC) is empty.", "The UT parameter is no valid Time-UTC.",
        "The UT parameter (Time-UTC) is not in the <- 24, 24> interval."},
       false, false, true},
      {"L", [] { return Result(Read_Longitude()); },
       {"The L parameter (Longitude) is empty.", "The L parameter is no valid Longitude.",
        "The L parameter (Longitude) is not in the <-360,360> interval."},
       false, false, true},
      {"F", [] { return Result(Read_Latitude()); },
       {"The F parameter (Latitude) is empty.", "The F parameter is no valid Latitude.",
        "The F parameter (Latitude) is not in the <- 90, 90> interval."},
       false, false, true},
      {"PR", [] { return Result(Read_Pressure()); },
       {"PR gives no valid pressure divided by 1013.25 Pa: "}, true, true},
      {"CT", [] { return Result(Read_Temperature()); },
       {"CT gives no valid Celsius temperature / 1 K: "}, true, true},
      {"RH", [] { return Result(Read_Humidity()); }, {"RH gives no valid relative humidity: "}, true, true},
      {"X", [] { return Finite_Real(Param_Real(Current_Param)); }, {}, false, true},
      {"N", [] { return (Param_Int(Current_Param), 0); }, {}, false, true},
      {"N", [] { return (Param_Long(Current_Param), 0); }, {}, false, true},
      {"XY", [] { return Finite_Real(Param_Real_At(Current_Param, 3)); }, {}, false, true},
      {"XY", [] { return (Param_Int_At(Current_Param, 3), 0); }, {}, false, true},
      {"XY", [] { return (Param_Long_At(Current_Param, 3), 0); }, {}, false, true},
  };
  return readers;
}

struct Outcome {
  int status = -1;  // exit status (0 true, 3 false, 2 stop), or 100 + signal
  std::string output;
};

// Runs reader on the parameters from index first on in one child process,
// until one of them ends the run; appends the outcome of each. A child that
// stops is followed by a new one from the next parameter, so only stops
// cost a process.
void Run_Batch(const Reader& reader, const std::vector<std::string>& params, std::size_t first,
               std::vector<Outcome>& outcomes) {
  int fds[2];
  if (pipe(fds) != 0) return;
  pid_t pid = fork();
  if (pid == 0) {
    In_Child = true;
    close(fds[0]);
    dup2(fds[1], 1);
    alarm(20);  // a hang ends as SIGALRM
    for (std::size_t i = first; i < params.size(); ++i) {
      Console_Write("\x01");
      Console_Flush();
      Init_Observing_Setup();
      Set_Current_Param(params[i]);
      int code = reader.run();
      Console_Write("\x02" + std::to_string(code) + "\n");
      Console_Flush();
    }
    _exit(0);
  }
  close(fds[1]);
  std::string stream;
  char buf[65536];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0) stream.append(buf, static_cast<std::size_t>(n));
  close(fds[0]);
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  // Every finished call is "\x01" output "\x02" code "\n"; an unfinished one
  // has only "\x01" and the output the run ended with.
  std::size_t at = 0;
  while (at < stream.size() && stream[at] == '\x01') {
    std::size_t end = stream.find('\x02', at + 1);
    Outcome o;
    if (end == std::string::npos) {
      o.output = stream.substr(at + 1);
      o.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 100 + WTERMSIG(wstatus);
      if (o.status == 0) o.status = -1;  // ended without finishing the call
      outcomes.push_back(o);
      return;
    }
    std::size_t line_end = stream.find('\n', end);
    o.output = stream.substr(at + 1, end - at - 1);
    o.status = std::stoi(stream.substr(end + 1, line_end - end - 1));
    outcomes.push_back(o);
    at = line_end + 1;
  }
  if (at != stream.size() || (WIFEXITED(wstatus) == 0)) outcomes.push_back(Outcome{});
}

std::vector<Outcome> Run_All(const Reader& reader, const std::vector<std::string>& params) {
  std::vector<Outcome> outcomes;
  while (outcomes.size() < params.size()) {
    std::size_t before = outcomes.size();
    Run_Batch(reader, params, before, outcomes);
    if (outcomes.size() == before) outcomes.push_back(Outcome{});  // no progress: count a failure
  }
  return outcomes;
}

// The two-line stop message for Current_Param p read from character k.
bool Is_Stop_Message(const std::string& out, const std::string& p, int k) {
  std::string head = "Parameter \"" + p + "\" gives no ";
  if (out.compare(0, head.size(), head) != 0) return false;
  std::string rest = out.substr(head.size());
  std::string intro = k == 2 ? "introduced by character \"" + p.substr(0, 1) + "\""
                             : "introduced by \"" + p.substr(0, static_cast<std::size_t>(k) - 1) + "\"";
  std::string kind;
  if (rest.rfind("number ", 0) == 0) kind = "number ";
  else if (rest.rfind("integer ", 0) == 0 && k == 2) kind = "integer ";
  else return false;
  rest = rest.substr(kind.size());
  if (rest.compare(0, intro.size(), intro) != 0) return false;
  rest = rest.substr(intro.size());
  static const std::regex tail("\n - the ([0-9]+)-th character is bad\\.\n");
  std::smatch m;
  if (!std::regex_match(rest, m, tail)) return false;
  long position = std::stol(m[1]);
  long part_length = static_cast<long>(p.size()) - (k - 1);
  return position >= 1 && position <= std::max(part_length, 0L) + 1;
}

TEST(Robustness, GeneratedBadItemsEndInTheirMessages) {
  Console_Force_Terminal(0, false);
  const auto items = Generate_Items();
  ASSERT_EQ(items.size(), static_cast<std::size_t>(Item_Count_Generated));
  int runs = 0, stops = 0, refusals = 0, failures = 0;
  std::size_t slice_start = Fixed_Items;
  for (const auto& reader : Readers()) {
    std::vector<std::string> chosen;
    if (reader.may_stop) {
      chosen.assign(items.begin(), items.begin() + static_cast<long>(Fixed_Items));
      for (std::size_t i = 0; i < Slice_For_Stopping_Readers; ++i)
        chosen.push_back(items[Fixed_Items + (slice_start - Fixed_Items + i) % (items.size() - Fixed_Items)]);
      slice_start += Slice_For_Stopping_Readers;
    } else {
      chosen = items;
    }
    std::vector<std::string> params;
    for (const auto& item : chosen) params.push_back(std::string(reader.prefix) + item);
    const std::vector<Outcome> outcomes = Run_All(reader, params);
    for (std::size_t i = 0; i < params.size(); ++i) {
      Set_Current_Param(params[i]);
      const std::string p = Current_Param;
      const int k = static_cast<int>(std::string_view(reader.prefix).size()) + 1;
      const Outcome& o = outcomes[i];
      ++runs;
      bool good = false;
      if (o.status == 0) {
        // A time after "TT" is a TT value, which reads a rest without a
        // number as 0.
        const bool tt = p.size() > 1 && p[0] == 'T' && p[1] == 'T';
        good = o.output.empty() &&
               (!reader.needs_number || tt || Holds_Number(std::string_view(p).substr(static_cast<std::size_t>(k) - 1)));
      } else if (o.status == 2) {
        ++stops;
        // Param readers read from character 2 or 3; PR, CT, RH from 3.
        good = Is_Stop_Message(o.output, p, k == 2 && reader.complaints.empty() ? 2 : 3);
      } else if (o.status == 3) {
        ++refusals;
        for (const auto& line : reader.complaints)
          if (o.output == line + (reader.complaint_takes_param ? p : "") + "\n") good = true;
      }
      if (!good && ++failures <= 20)
        ADD_FAILURE() << "reader " << reader.prefix << " item [" << chosen[i] << "] status "
                      << o.status << " output [" << o.output << "]";
    }
  }
  EXPECT_EQ(failures, 0);
  std::printf("%d runs: %d stops, %d refusals\n", runs, stops, refusals);
}

// The conversions that never stop, on the same items, in this process.
TEST(Robustness, ConversionsAcceptEveryItem) {
  for (const auto& item : Generate_Items()) {
    double v = 0;
    int bad = Scan_Real(item, v);
    EXPECT_TRUE(bad >= 0 && bad <= static_cast<int>(item.size()) + 1) << item;
    if (bad == 0) {
      EXPECT_TRUE(std::isfinite(v)) << item;
    }
    std::int32_t i32 = 0;
    bad = Scan_Int(item, i32);
    EXPECT_TRUE(bad >= 0 && bad <= static_cast<int>(item.size()) + 1) << item;
    (void)Text_Int(item);
    (void)Scaled_Int(item);
    std::int16_t a, b, c, d;
    (void)Sexa_Value(item, 'H', a, b, c, d, v);
    (void)Unit_Value(item, 'D', v);
    EXPECT_LE(Item_At(':', 2, item).size(), 255u);
    (void)Word_Count(item);
    std::int16_t y, m, day;
    Parse_Date(item, Date_Order::Day_First, y, m, day, v);
    Parse_Date(item, Date_Order::Year_First, y, m, day, v);
    std::uint16_t h, mi, s, cc;
    (void)Parse_Time(item, h, mi, s, cc);
    double x = Text_Real(item);
    EXPECT_LE(Real_Text(x, 10, 3).size(), 255u);
    EXPECT_LE(Sig_Text(x, 4).size(), 255u);
    (void)Hours_Text(x);
    (void)Hours_Split(x, a, b, c, d);
  }
}

}  // namespace
