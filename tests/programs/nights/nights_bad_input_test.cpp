// Bad parameters for nights: a few thousand generated items (fixed seed) of
// every parameter form - empty values, letters only, numbers past 16 and 32
// bits, exponents like 1e4999, signs alone, 300-character items, bytes
// outside ASCII. Each run must end with one of the system's messages and a
// non-zero status: no crash, no hang, nothing on standard error.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "tests/common/run_program.hpp"

namespace {

// Runs nights with one item and no input, killing it after the time limit.
Run_Result Run_Nights(const std::string& item) {
  Run_Request request;
  request.program = SKY_BIN_DIR "/nights";
  request.args = {item};
  request.seconds = 20;
  return Run_Program(request);
}

// Generates bad items of every form with a fixed seed.
class Bad_Items {
 public:
  explicit Bad_Items(unsigned seed) : random_(seed) {}

  struct Item {
    std::string text;
    bool must_refuse;  // else it only must not crash or hang
  };

  Item Next() {
    static const char* const letters[] = {"N", "I", "H", "D", "UT", "L", "F"};
    std::string letter = letters[Pick(7)];
    if (Pick(3) == 0)  // lower case works as well
      for (char& c : letter) c = static_cast<char>(c - 'A' + 'a');
    const char* const prefix[] = {"", "/", "-"};
    lenient_ = false;
    const std::string value = Bad_Value(letter);
    return {prefix[Pick(3)] + letter + value, !lenient_};
  }

 private:
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

  std::string Digits(int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += static_cast<char>('0' + Pick(10));
    if (!s.empty() && s[0] == '0') s[0] = '7';
    return s;
  }

  std::string Bad_Value(const std::string& letter) {
    const bool date = letter == "D" || letter == "d";
    const bool counted = letter == "N" || letter == "n" || letter == "I" || letter == "i";
    const bool ranged = !date && !counted && letter != "H" && letter != "h";
    // Only an empty date and numbers past 16 bits are refused: any other
    // date text counts on.
    lenient_ = date;
    switch (Pick(9)) {
      case 0:
        lenient_ = false;
        return "";  // empty: refused by every reader
      case 1: {       // letters only
        std::string s;
        for (int n = 1 + Pick(8); n > 0; --n) s += static_cast<char>('A' + Pick(26));
        return s;
      }
      case 2:  // exponents past the limit
        return (Pick(2) ? "1e" : "-2.5E+") + std::to_string(4999 + Pick(100000));
      case 3:  // signs alone (the angle and zone readers take them as 0)
        lenient_ = lenient_ || ranged;
        return std::string(1 + Pick(2), "+-"[Pick(2)]);
      case 4: {  // 300 characters, digits with one stray character in the
                 // first 255 (the rest is cut off)
        std::string s = Digits(300);
        s[static_cast<size_t>(1 + Pick(240))] = "x:,; "[Pick(5)];
        return s;
      }
      case 5: {  // bytes outside ASCII (behind digits, a separator of a
                 // sexagesimal value for the angle and zone readers)
        std::string s = Pick(2) ? Digits(1 + Pick(3)) : "";
        lenient_ = lenient_ || (ranged && !s.empty());
        for (int n = 1 + Pick(4); n > 0; --n) s += static_cast<char>(0x80 + Pick(128));
        return s;
      }
      case 6:  // a number with trailing garbage; for the angle and zone
               // readers a sexagesimal form with too many minutes
        if (ranged) return Digits(1 + Pick(2)) + "#?x:"[Pick(4)] + std::to_string(60 + Pick(40));
        return Digits(1 + Pick(5)) + "#?x"[Pick(3)] + Digits(Pick(3));
      case 7:  // numbers past 16 and 32 bits: out of range for every reader here
        if (counted || ranged) return (Pick(2) ? "" : "-") + Digits(ranged ? 5 + Pick(30) : 7 + Pick(30));
        if (date) {  // as day, month or year
          lenient_ = false;
          const std::string big = (Pick(2) ? "" : "-") + std::string(1, "456789"[Pick(6)]) + Digits(4 + Pick(30));
          const std::string forms[] = {big, big + ".1.2024", "1." + big + ".2024", "1.1." + big};
          return forms[Pick(4)];
        }
        return "1e4999";
      default:  // a negative count, a real out of range
        if (counted) return "-" + Digits(1 + Pick(4));
        if (ranged) return "1e" + std::to_string(3 + Pick(300));
        return "..";
    }
  }

  std::mt19937 random_;
  bool lenient_ = false;
};

// The system's messages for a bad parameter, each followed by the help
// where the readers of the observing parameters complain.
bool Known_Message(const std::string& out) {
  static const std::regex stop_message(
      "Parameter \"[^\\n]*\" gives no (number|integer) introduced by (character )?\"[^\\n]*\"\\n"
      " - the [0-9]+-th character is bad\\.\\n");
  static const std::regex complaint(
      "(The date is empty\\.|The date gives a number beyond <-32768,32767> \\(or the year "
      "-32000\\)\\.|The (UT|L|F|N|I) parameter [^\\n]*|The (UT|L|F) parameter is no "
      "valid [^\\n]*)\\n\\nEnds and starts of nights and further data on Sun motion in the "
      "sky:\\n[^\\0]*The parameters may begin as usually with / or -\\.\\n\\n");
  return std::regex_match(out, stop_message) || std::regex_match(out, complaint);
}

// Runs every item, a few at a time.
std::vector<Run_Result> Run_All(const std::vector<std::string>& items) {
  std::vector<Run_Result> results(items.size());
  std::atomic<size_t> next{0};
  std::vector<std::thread> workers;
  for (int w = 0; w < 4; ++w)
    workers.emplace_back([&] {
      for (size_t i; (i = next++) < items.size();) results[i] = Run_Nights(items[i]);
    });
  for (std::thread& worker : workers) worker.join();
  return results;
}

TEST(NightsBadInput, EveryBadItemEndsInItsMessage) {
  // The generated items; one that comes again is run once (the program
  // answers it the same way), refused if any of its draws must be refused.
  Bad_Items generator(20261213);
  std::vector<std::string> items;
  std::vector<bool> must_refuse;
  std::unordered_map<std::string, size_t> seen;
  for (int i = 0; i < 2000; ++i) {
    const Bad_Items::Item next = generator.Next();
    const auto [it, fresh] = seen.try_emplace(next.text, items.size());
    if (fresh) {
      items.push_back(next.text);
      must_refuse.push_back(next.must_refuse);
    } else if (next.must_refuse) {
      must_refuse[it->second] = true;
    }
  }
  const std::vector<Run_Result> results = Run_All(items);
  int refused = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    const std::string& item = items[i];
    const Run_Result& r = results[i];
    ASSERT_FALSE(r.timed_out) << "hangs: " << item;
    ASSERT_GE(r.status, 0) << "killed by a signal: " << item;
    EXPECT_TRUE(r.err.empty()) << item << "\n" << r.err;
    if (!must_refuse[i]) {
      if (r.status != 0) {
        EXPECT_EQ(r.status, 2) << item;
        EXPECT_TRUE(Known_Message(r.out)) << item << "\n" << r.out;
      }
      continue;
    }
    ++refused;
    EXPECT_EQ(r.status, 2) << item << "\n" << r.out;
    EXPECT_TRUE(Known_Message(r.out)) << item << "\n" << r.out;
  }
  std::printf("2000 generated items, %zu different ones run through nights, %d of them to be "
              "refused\n",
              items.size(), refused);
}

// The complaint names the file as typed, and the file system was asked for
// that name (its case kept, and its bytes on every console).
TEST(NightsBadInput, OutputFileThatCannotBeCreated) {
  for (const std::string name : {"/NO/SUCH/FOLDER/OUT.TXT", "/No/Such/Folder/Out.txt",
                                 "/tmp/no_such_nights_folder/M\xC4\x9B\xC5\x99" "en\xC3\xAD.txt"}) {
    const Run_Result r = Run_Nights("W" + name);
    EXPECT_EQ(r.status, 1) << name;
    EXPECT_EQ(r.out, "\nThe output file >>" + name +
                         "<< cannot be opened. Wrong name (or disk full?).\n");
  }
}

}  // namespace
