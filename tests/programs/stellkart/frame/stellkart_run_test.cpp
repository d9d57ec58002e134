// Whole runs of the star map: refused values with their messages and
// status, the help pages and their prompts, the key wait, extreme values
// that still make a sound map, real readers of the written files
// (Ghostscript, pdflatex, hp2xx) and a few thousand generated command lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "run_program.hpp"
#include "tests/png_image.hpp"

namespace {

namespace fs = std::filesystem;

// SKY_BIN_DIR and SKY_SOURCE_DIR must be string literals set by the build, because they are joined
// to the text that follows at compile time. Batch is what the fixture runs unless a test names
// another program.
const std::string Batch = SKY_BIN_DIR "/stellkart-batch";
// This program may be absent: the test that needs it checks for the file first and skips itself.
const std::string Screen = SKY_BIN_DIR "/stellkart";
// Holds the font script and the style file that the pdflatex test brings into its folder before it
// compiles a map.
const std::string Stand_Ins = SKY_SOURCE_DIR "/tests/plot/device/stand_ins";
// A fixed moment at the home place (Velmora).
const std::vector<std::string> When = {"D24.12.2000", "T22", "UT1"};

// A run whose output ends with this line has printed the help to its end instead of stopping at a
// prompt. The comparison is byte for byte, so a new wording in the program must be copied here.
const char Last_Help_Line[] = "   (default 1, at most 5); MW- or MW0 none\n";
// The last line of the help of the orbital-element ("$") parameters, which
// their stops show.
const char Last_Comet_Help_Line[] = " which are given before the following ${@|!}file.\n";
// It has no newline at its end; the tests add one, since the program breaks the line after the
// prompt even when the key comes from a pipe.
const char Prompt[] =
    "                      ------------------ \n"
    " (press Q to quit, any other key to see the next page of explanation)";

// The first list is taken by value, so a shared list such as When stays unchanged. The order is
// kept, a before b, and it matters to callers because the program reads its items in turn.
std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The size test must come first: with a shorter text the unsigned subtraction would wrap round and
// compare would throw instead of giving false.
bool Ends_With(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Searching backwards from position 0 leaves one place where a match can begin, so the rest of a
// long output is not scanned.
bool Starts_With(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

// A PostScript file the program closed properly.
bool Complete_Eps(const std::string& text) {
  // The trailer is written when the picture is closed, so a file that was cut short or left open
  // fails on its end although its header is right. An empty text fails as well.
  return Starts_With(text, "%!PS-Adobe-3.0 EPSF-3.0\r\n") && Ends_With(text, "showpage\r\n%%EOF\r\n\r\n");
}

// True when the whole output is this one message. regex_match leaves no room for text before or
// after it, so a run that also printed the help gives false.
bool Stop_Message(const std::string& out) {
  // Static, so that the pattern is compiled once for the many calls. The quoted parts exclude
  // newlines, which holds the message to its two lines whatever bytes the bad item had.
  static const std::regex message(
      "Parameter \"[^\\n]*\" gives no (number|integer) introduced by (character )?\"[^\\n]*\"\\n"
      " - the [0-9]+-th character is bad\\.\\n");
  return std::regex_match(out, message);
}

// Runs a shell command in a folder; its exit status, its output in `said`.
int Shell(const fs::path& folder, const std::string& command, std::string& said) {
  // The log lies in the same folder and is overwritten by the next call, so a caller must look at
  // `said` before it runs another command with the same string.
  const std::string log = (folder / "shell.log").string();
  // The parentheses send the output of a whole chain such as "bash ... && cp ..." to the log;
  // without them the redirection would apply to its last command alone. If the cd fails, the
  // command is not run.
  const int status = std::system(("cd '" + folder.string() + "' && (" + command + ") > '" + log + "' 2>&1").c_str());
  said = Read_File(log);
  // system() returns a wait status, not an exit code, and WEXITSTATUS has a meaning only after a
  // normal exit. A shell ended by a signal gives -1, which no test takes for success.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Gives a test a folder of its own, in which the program runs and leaves its files. The folder
// lasts for the whole test, so a file from one run is still there at the next unless the test
// removes it.
class Run_Test : public testing::Test {
 protected:
  void SetUp() override {
    // The process number and the test name together keep apart tests that run at the same time in
    // several processes.
    folder_ = fs::temp_directory_path() /
              ("stellkart_run_" + std::to_string(::getpid()) + "_" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder_);
  }
  // Called after a failed ASSERT too, since that leaves just the test body; the folder goes away
  // in either case.
  void TearDown() override { fs::remove_all(folder_); }

  // Runs the program inside the test's folder, so a plain name after wP or @ refers to a file
  // there. With the default empty input a read of a key meets the end of the input at once, and
  // help prompts are passed without stopping.
  Run_Result Run(const std::vector<std::string>& args, const std::string& input = "",
                 const std::string& program = Batch) {
    Run_Request request;
    request.program = program;
    request.args = args;
    request.folder = folder_.string();
    request.input = input;
    // SDL then needs neither a display nor a sound device, which lets the screen build run on a
    // machine without them.
    request.environment = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};
    return Run_Program(request);
  }
  std::string File(const std::string& name) const { return Read_File((folder_ / name).string()); }

  fs::path folder_;
};

// ---------------------------------------------------------------- refusals

TEST_F(Run_Test, RefusedValuesEndWithTheirMessageTheHelpAndStatusTwo) {
  const std::string cone = "The cone normal should have angular height or |declination| from 1 to 89";
  const std::string not_f = "The F parameter (Latitude) is not in the <- 90, 90> interval.";
  // first_lines is everything printed before the first prompt, blank lines included. For DE the
  // text speaks of the F parameter and a note after it says that declination is meant.
  struct Case {
    std::string item, first_lines;
  };
  const Case cases[] = {
      {"Z14", "\nZenith extinction cannot be under 15 cmag.\n\n"},
      {"Kcone95", "\n" + cone + "\n\n"},
      {"Kcone0.4", "\n" + cone + "\n\n"},
      {"Kcone89.5", "\n" + cone + "\n\n"},
      {"Kxyz", "\nWrong kind of projection\n\n"},
      {"KE:Q", "\nWrong kind of projection\n\n"},
      {"R0", "\nThe R parameter (vertical radius of the field) is not in the <0.2,360> interval.\n\n"},
      {"R0.1", "\nThe R parameter (vertical radius of the field) is not in the <0.2,360> interval.\n\n"},
      {"R100000", "\nThe R parameter (vertical radius of the field) is not in the <0.2,360> interval.\n\n"},
      {"XS0", "\nThe XS parameter (side along X / 1 %) is not in the <1,255> interval.\n\n"},
      {"YS1000", "\nThe YS parameter (side along Y / 1 %) is not in the <1,255> interval.\n\n"},
      {"X1000.5", "\nThe X parameter (shift / 1 degree) is not in the <-1000,1000> interval.\n\n"},
      {"YP-2000", "\nThe YP parameter (shift / 1 % of the vertical radius) is not in the <-1000,1000> interval.\n\n"},
      {"TR0.4", "\nTransformation coefficient Tr cannot be 0.\n\n"},
      {"LL1e300", "\nThe LL parameter (length of line segments / 1 degree) is not in the <-1000,1000> interval.\n\n"},
      {"DE91", not_f + "\n\n(Declination is meant, in fact.)\n\n"},
      {"DEx", "The F parameter is no valid Latitude.\n\n(Declination is meant, in fact.)\n\n"},
      {"DE", "The F parameter (Latitude) is empty.\n\n(Declination is meant, in fact.)\n\n"},
      {"F91", not_f + "\n\n \n\n"},
      {"T25", "The T (Time) parameter is no hh.mi.ss\n\n \n\n"},
      {"TS25", "The TS parameter is no valid Sidereal Time.\n\n \n\n"},
      {"RA360.5", "The RA parameter (Right Ascension) is not in the <-360,360> interval.\n\n \n\n"},
      {"UT25", "The UT parameter is no valid Time-UTC.\n\n \n\n"},
      {"TT1x", "The TT parameter unit is unknown.\n\n \n\n"},
      {"PR0.01", "PR gives no valid pressure divided by 1013.25 Pa: PR0.01\n\n \n\n"},
  };
  for (const Case& c : cases) {
    // Without this a map left by an earlier run would make the check at the end of the loop fail
    // for the wrong item.
    fs::remove(folder_ / "map.eps");
    // The bad item stands before the fixed moment, so T25 and UT25 must be refused although a good
    // T22 and UT1 follow them.
    const Run_Result r = Run(Joined({c.item, "wPmap.eps", "Q"}, When));
    EXPECT_EQ(r.status, 2) << c.item;
    // The prompt is part of the expected start: it must follow the message directly, before the
    // first page of the help.
    EXPECT_TRUE(Starts_With(r.out, c.first_lines + Prompt + "\n")) << c.item << "\n" << r.out.substr(0, 300);
    EXPECT_TRUE(Ends_With(r.out, Last_Help_Line)) << c.item;
    EXPECT_EQ(r.err, "") << c.item;
    EXPECT_FALSE(fs::exists(folder_ / "map.eps")) << c.item;
  }
  // The limits themselves are accepted; R-5 is R- (texts not turned).
  for (const char* item : {"R-5", "Z15", "Kcone10", "Kcone0.5", "Kcone89", "R0.2", "R360", "XS1", "YS255", "X-1000", "TR0.5"}) {
    // Values on the border itself, or just inside it: R0.2 passes where R0.1 is refused, Z15 where
    // Z14 is, TR0.5 where TR0.4 is, and Kcone89 where Kcone89.5 is.
    const Run_Result r = Run(Joined({item, "wPmap.eps", "Q"}, When));
    EXPECT_EQ(r.status, 0) << item << "\n" << r.out.substr(0, 300);
    EXPECT_TRUE(Complete_Eps(File("map.eps"))) << item;
  }
}

TEST_F(Run_Test, EveryOptionWithABadNumberStopsWithTheStandardMessage) {
  // Besides letters after a number and missing numbers, the list has well-formed numbers that are
  // too large for their option: B99999 and M-99999 are refused, while B-32768 and M32767 are
  // accepted in the test of extreme values.
  const char* const items[] = {
      "M5x", "M:5", "B1x", "BG1x", "BF1x", "TR1x", "Z1x", "Q1x", "Q100:x", "Q100:50:x", "CW1x", "LS1x", "LSx",
      "LS1:x", "CS1:x", "CSx", "LL1x", "LL", "C1x", "CX", "HC1x", "S1x", "S1!x", "S1!1!x", "S1:x", "S1:1:x",
      "SC1x", "SCRx", "S:A1x", "R1x", "RO1x", "RO", "A1x", "AA1x", "AA", "E1x", "G1x", "X1x", "XP1x", "Y1x",
      "YPx", "XS1x", "YS", "PLN1x", "PLN", "PLN1:1x", "PLN1:xh", "PLN1:1:x", "PLB1x", "PLT1x", "PLT1:x",
      "GR1x", "GRx", "TE1x", "TM1x", "TBx", "TR", "PR1x", "PR", "CT1x", "RH1x", "SVGAx", "B99999", "M-99999",
      "Q1e3", "M\xe9", "Z\xff"};
  for (const char* item : items) {
    const Run_Result r = Run(Joined({item, "wPmap.eps", "Q"}, When));
    EXPECT_EQ(r.status, 2) << item;
    EXPECT_TRUE(Stop_Message(r.out)) << item << "\n" << r.out;
    EXPECT_EQ(r.err, "") << item;
  }
  // The position is counted after the introducing letters, and the item is shown in capitals. In
  // B4X the part after B is 4X, so the bad X is the 2nd character, not the 3rd.
  EXPECT_EQ(Run({"B4x"}).out,
            "Parameter \"B4X\" gives no integer introduced by character \"B\"\n - the 2-th character is bad.\n");
  // A later part of a colon list is reported on its own: of Q100:5X the message shows 5X, with an
  // empty introducer, and X is again the 2nd character.
  EXPECT_EQ(Run({"Q100:5x"}).out, "Parameter \"5X\" gives no number introduced by \"\"\n - the 2-th character is bad.\n");
  // No character is wrong here, the value is too large. The message then points at the last one:
  // 1E4999 has six characters after RO.
  EXPECT_EQ(Run({"RO1e4999"}).out,
            "Parameter \"RO1E4999\" gives no number introduced by \"RO\"\n - the 6-th character is bad.\n");
}

// ------------------------------------------------------------------- help

TEST_F(Run_Test, QAtAPromptEndsTheHelp) {
  // Help that was asked for ends with status 0, also when it is left at the first prompt; the
  // refusal further down ends with 2.
  const Run_Result r = Run({"?"}, "q");
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(Starts_With(r.out, "Stellkart h dDD[.MM[.YY]] { tHH[.MM[.SS]] | t{e|m|b}[#] } UT# \n"));
  EXPECT_TRUE(Ends_With(r.out, "(Hipparcos or Tycho catalogues are a slow alternative).\n" + std::string(Prompt) + "\n"))
      << r.out;
  // After a message the first prompt comes before the pages; the status
  // stays that of the refusal.
  const Run_Result refused = Run({"Z3"}, "Q");
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.out, "\nZenith extinction cannot be under 15 cmag.\n\n" + std::string(Prompt) + "\n");
  // Any other key goes on; the page before the last says so.
  const Run_Result two = Run({"-?"}, "xxxxxxxxxxq");
  // Ten x answer ten prompts and the q answers the eleventh, which announces the last page. A page
  // added to the help or taken from it changes the number of x needed here.
  EXPECT_EQ(two.status, 0);
  EXPECT_TRUE(Ends_With(two.out, " (press Q to quit, any other key to see the last page of explanation)\n")) << two.out;
  for (const char* item : {"--", "/?", "--x", "?x"}) {
    // Z3 alone would be refused with status 2. Status 0 and an output that starts with the help
    // show that the help item ends the run before Z3 is looked at.
    const Run_Result all = Run({"M500", item, "Z3"});
    EXPECT_EQ(all.status, 0) << item;
    EXPECT_TRUE(Starts_With(all.out, "Stellkart h ")) << item;
    EXPECT_TRUE(Ends_With(all.out, Last_Help_Line)) << item;
  }
}

TEST_F(Run_Test, HelpFileThatCannotBeCreated) {
  // A folder that already bears the name of the help file makes opening it for writing fail for
  // every user, which a mere lack of write permission would not do for root.
  fs::create_directories(folder_ / "Stellkart.hlp");
  const Run_Result r = Run({"h"});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(Starts_With(
      r.out, "\nThe output file >>Stellkart.hlp<< cannot be opened. Wrong name (or disk full?).\nStellkart h "))
      << r.out;
  // The help is not lost when its file cannot be made: it follows the message on the output, to
  // its last line.
  EXPECT_TRUE(Ends_With(r.out, Last_Help_Line));
}

// -------------------------------------------------------- parameter files

TEST_F(Run_Test, ParameterFiles) {
  // The output name and Q are valid, yet no map may appear: a missing parameter file ends the run.
  // The list of searched folders is part of the expected text, so a change of that list in the
  // program has to be made here as well.
  const Run_Result missing = Run(Joined({"@nowhere", "wPmap.eps", "Q"}, When));
  EXPECT_EQ(missing.status, 1);
  EXPECT_TRUE(Starts_With(missing.out,
                          "\n@ file >>nowhere<< not found in .\\ or c:\\d\\sol_syst;c:\\d\\j\\d\\sol_syst;c:\\d\\stars;"
                          "c:\\d\\stars\\atlas;/home/kestrup/public_html/data;/home/gue\n\n"))
      << missing.out;
  EXPECT_FALSE(fs::exists(folder_ / "map.eps"));
  // One with an extension that is not there: the file module names it first.
  const Run_Result named = Run({"@night.txt"});
  EXPECT_EQ(named.status, 1);
  EXPECT_TRUE(Starts_With(named.out, "\nThere is no file >>night.txt<< Spell the name correctly, please.\n\n@ file "
                                     ">>night.txt<< not found in .\\ or "))
      << named.out;
  // Options from a file make the same map as from the command line.
  std::ofstream(folder_ / "pole.cnf") << "P C10 % colures\r\nMo\n";
  // The file above is closed at the end of its statement, before the program reads it. The run
  // shows that @pole finds pole.cnf without its extension, that % starts a remark, and that lines
  // may end in CR LF or in LF alone.
  ASSERT_EQ(Run(Joined({"@pole", "wPfile.eps", "Q"}, When)).status, 0);
  ASSERT_EQ(Run(Joined({"P", "C10", "Mo", "wPline.eps", "Q"}, When)).status, 0);
  std::string from_file = File("file.eps"), from_line = File("line.eps");
  // The title line names the command line.
  from_file.erase(0, from_file.find("gsave"));
  from_line.erase(0, from_line.find("gsave"));
  EXPECT_EQ(from_file, from_line);
}

TEST_F(Run_Test, ParameterFileOfRandomBytes) {
  // A fixed seed, so that a failure comes back with the same bytes at the next run.
  std::mt19937 random(20261213);
  for (int n = 0; n < 20; ++n) {
    // Lengths from 2000 to 7700 bytes, in steps of 300.
    std::string bytes(2000 + n * 300, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    std::ofstream(folder_ / "noise.cnf", std::ios::binary) << bytes;
    fs::remove(folder_ / "map.eps");
    // The noise is read last, when the output file and Q are already set. Whatever options it
    // happens to spell, the run has a place for its map and does not wait for a key unless the
    // noise changes that.
    const Run_Result r = Run(Joined({"wPmap.eps", "Q", "@noise"}, When));
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.err, "");
    // Random bytes may pass as harmless options or contain a bad value, so both outcomes are
    // right. Status 1 is not, because the noise file itself exists.
    EXPECT_TRUE(r.status == 0 || r.status == 2) << r.status << "\n" << r.out.substr(0, 400);
    if (r.status == 2) {
      EXPECT_TRUE(Stop_Message(r.out) || Ends_With(r.out, Last_Help_Line)) << r.out.substr(0, 400);
    }
    // A refused run need not leave a map, so its absence is no failure; one that is there must
    // have been closed properly.
    if (fs::exists(folder_ / "map.eps")) {
      EXPECT_TRUE(Complete_Eps(File("map.eps")));
    }
  }
}

// --------------------------------------------------------- long and odd items

TEST_F(Run_Test, LongItemsAndBytesOutsideAscii) {
  // A 300-character name is cut to the 255 characters of an item.
  const std::string name(298, 'n');
  // The item has 300 characters, 2 of them wP. Cut to 255 it leaves 255 - 2 = 253 letters for the
  // name, which is the file looked for below.
  Run_Result r = Run(Joined({"wP" + name, "Q"}, When));
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(Complete_Eps(File(std::string(253, 'n'))));
  // The cut does not rescue a number: the 254 digits that remain are still far too large and are
  // refused.
  r = Run(Joined({"M" + std::string(299, '7'), "Q"}, When));
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(Stop_Message(r.out)) << r.out;
  r = Run(Joined({"LB" + std::string(300, 'b'), "LE" + std::string(300, 'e'), "wPmap.eps", "Q"}, When));
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(Complete_Eps(File("map.eps")));
  // Names keep their bytes; items of other bytes are ignored.
  r = Run(Joined({"wP\xe9t\xe9.eps", "\xff\xfe", "\x80M700", "M-1", "Q"}, When));
  EXPECT_EQ(r.status, 0);
  // The hex escapes end at the t and at the dot because neither is a hex digit. A letter from a to
  // f in that place would be taken into the escape and change the name.
  EXPECT_TRUE(Complete_Eps(File("\xe9t\xe9.eps")));
  // M-1 leaves the stars out, and with them the progress line that a star pass prints, so nothing
  // at all may appear.
  EXPECT_EQ(r.out, "");
}

// ------------------------------------------------- values at their extremes

TEST_F(Run_Test, ExtremeValuesMakeASoundMap) {
  const std::vector<std::vector<std::string>> lines = {
      {"RO1e9"},        {"LL0"},           {"LL1000"},     {"C0"},         {"HC1000"},    {"R0.2", "C"},
      {"R360", "HC5"},  {"XS1"},           {"YS255"},      {"XS1", "YS1"}, {"X1000"},     {"XP-1000", "YP1000"},
      {"E1e300"},       {"G-1e300"},       {"A1e300", "K3"}, {"AA-1e300", "Kcone"}, {"TR1e9"}, {"B-32768"},
      {"M32767", "Z32767"}, {"Q32767:32767:32767"}, {"LL-720", "C5", "IE"}, {"P", "C1", "LL1e-300"},
      {"GR", "BF1e6"},  {"GR", "BM", "LL-1000"}, {"RO-1000", "Kcone89"}, {"Kcone0.5", "K1"},
      {"K2", "R359"},   {"K1:cyl", "R1"},  {"TS24", "DE-90"}, {"DE90", "K3"}, {"PS", "Kcyl"}, {"BG1000"},
      {"D31.13.2000"},  {"D1.1.-4000", "FJ"}, {"D1.1.32767", "FG"}, {"T24"}, {"TT1e9"}, {"L359", "F-90"},
  };
  for (const auto& items : lines) {
    fs::remove(folder_ / "map.eps");
    // The extreme items come after the fixed moment, so a date or time among them, such as
    // D31.13.2000 or T24, is read later than the normal one.
    const Run_Result r = Run(Joined(Joined(When, items), {"wPmap.eps", "Q"}));
    const std::string name = items[0];
    // A hang or a broken file ends the test at once, since the remaining checks need a finished
    // run and a whole file; the other checks let the next line go on.
    ASSERT_FALSE(r.timed_out) << name;
    EXPECT_EQ(r.signal, 0) << name;
    EXPECT_EQ(r.err, "") << name;
    EXPECT_EQ(r.status, 0) << name << "\n" << r.out;
    const std::string eps = File("map.eps");
    ASSERT_TRUE(Complete_Eps(eps)) << name;
    std::string said;
    // The nullpage device interprets the whole file but draws no image. With -q Ghostscript prints
    // nothing on a good file, so any text in `said` is a complaint, even when the exit status is
    // 0.
    EXPECT_EQ(Shell(folder_, "gs -q -dBATCH -dNOPAUSE -dSAFER -sDEVICE=nullpage map.eps", said), 0) << name << said;
    EXPECT_EQ(said, "") << name;
  }
}

// ---------------------------------------------------------- the moment

// The cross at the ecliptic pole (the first one the map draws), as the
// middle of its two arms, in the file's coordinates.
bool Ecliptic_Pole_Cross(const std::string& eps, double& x, double& y) {
  const std::string comment = "% cross at the ecliptics pole, equinox J2000.0:\r\n";
  const std::size_t at = eps.find(comment);
  // On false x and y keep the values the caller gave them; they are set once both arms have been
  // read.
  if (at == std::string::npos) return false;
  std::istringstream lines(eps.substr(at + comment.size()));
  double sx = 0, sy = 0;
  for (int arm = 0; arm < 2; ++arm) {
    double x1, y1, x2, y2;
    std::string moveto, lineto;
    // An arm is read as "x1 y1 moveto x2 y2 lineto"; a missing number or another operator means
    // the file is not laid out as expected.
    if (!(lines >> x1 >> y1 >> moveto >> x2 >> y2 >> lineto) || moveto != "moveto" || lineto != "lineto") return false;
    std::string rest;
    // Drops what follows lineto on the same line, so that the second arm starts with its first
    // number.
    std::getline(lines, rest);
    // The middle of an arm is (x1 + x2) / 2, and the mean of two middles halves that again, hence
    // 4. Arms from x 100 to 140 and from 120 to 120 give 60 + 60 = 120.
    sx += (x1 + x2) / 4;
    sy += (y1 + y2) / 4;
  }
  x = sx;
  y = sy;
  return true;
}

// The moment of the map (given, or the Sun's depth of TE, TM, TB) turned
// into sidereal time and onto the map: the ecliptic pole against astropy
// (map_reference.py).
TEST_F(Run_Test, TheMapMomentAgreesWithAstropy) {
  std::ifstream reference(SKY_SOURCE_DIR "/tests/programs/stellkart/frame/map_reference.txt");
  ASSERT_TRUE(reference);
  std::string line;
  int cases = 0;
  while (std::getline(reference, line)) {
    // Blank lines and lines that start with # are not cases and do not count towards the total
    // checked after the loop.
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string name, item;
    double tolerance, x, y;
    // A line holds a name, the tolerance and the expected place, then the items of the command
    // line up to its end. The tolerance is in the file's coordinates, like x and y.
    fields >> name >> tolerance >> x >> y;
    std::vector<std::string> items = {"wPmap.eps", "Q"};
    while (fields >> item) items.push_back(item);
    // When is left out on purpose: the moment is what is tested, so it must come from the line
    // itself.
    const Run_Result r = Run(items);
    ASSERT_EQ(r.status, 0) << name << "\n" << r.out;
    double cx = 0, cy = 0;
    ASSERT_TRUE(Ecliptic_Pole_Cross(File("map.eps"), cx, cy)) << name;
    EXPECT_NEAR(cx, x, tolerance) << name;
    EXPECT_NEAR(cy, y, tolerance) << name;
    ++cases;
  }
  // Without this an empty or shortened reference file would pass with nothing compared. A line
  // added to the file needs a new number here.
  EXPECT_EQ(cases, 5);
  // A depth the Sun does not reach that day.
  fs::remove(folder_ / "map.eps");
  // At latitude 60 the midsummer Sun gets about 90 - 60 - 23.4 = 6.6 degrees below the horizon at
  // midnight, so the 18 degrees asked for cannot be reached.
  const Run_Result r = Run({"D21.6.2024", "UT2", "F60", "TE18", "wPmap.eps", "Q"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "The Sun does not reach  18.0 degrees below the horizon in the evening of that day.\n");
  EXPECT_FALSE(fs::exists(folder_ / "map.eps"));
}

// ------------------------------------------------------------- key wait

TEST_F(Run_Test, BatchRunsNeverWaitAndTheLastKeyDecidesTheTrailer) {
  // Q: the run ends although input stays open. Without stars (M-1), so
  // that no key is taken while they are drawn.
  Run_Request request;
  request.program = Batch;
  request.args = Joined({"wPq.eps", "M-1", "Q"}, When);
  request.folder = folder_.string();
  // With the input open and silent, a program that waits for a key would stay until the 20 seconds
  // are over and be reported as timed out; a closed input would hide the wait.
  request.keep_input_open = true;
  request.seconds = 20;
  Run_Result r = Run_Program(request);
  ASSERT_FALSE(r.timed_out);
  EXPECT_EQ(r.status, 0);
  // The batch build shows no map to leave on: no key hint.
  EXPECT_EQ(r.out, "");
  // Kept as the reference picture for the runs below, which differ from it in the key alone.
  const std::string with_q = File("q.eps");
  EXPECT_TRUE(Complete_Eps(with_q));
  // Without Q the program waits for a key: Q, X, Escape and extended keys
  // close the picture, any other key leaves the file without its trailer,
  // and the end of the input closes it.
  struct Case {
    std::string input;
    bool trailer;
  };
  // The null byte is built with a count because the literal "\0" would become an empty string and
  // test the end of the input a second time.
  for (const Case& c : {Case{"q", true}, Case{"X", true}, Case{"\x1b", true}, Case{std::string(1, '\0'), true},
                        Case{"", true}, Case{"a", false}, Case{" ", false}}) {
    fs::remove(folder_ / "k.eps");
    r = Run(Joined({"wPk.eps", "M-1"}, When), c.input);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    const std::string eps = File("k.eps");
    // The failure text names the key by its code, as several have no visible form; -1 stands for
    // the empty input.
    EXPECT_EQ(Complete_Eps(eps), c.trailer) << static_cast<int>(c.input.empty() ? -1 : c.input[0]);
    // The title and the moment of creation aside, the same picture.
    const std::string picture = eps.substr(std::min(eps.find("gsave"), eps.size()));
    const std::string whole = with_q.substr(with_q.find("gsave"));
    // A file left open must be a true beginning of the whole picture. The floor of 1000 bytes is
    // needed because an empty text is a beginning of everything and would pass.
    if (c.trailer)
      EXPECT_EQ(picture, whole);
    else
      EXPECT_TRUE(Starts_With(whole, picture) && picture.size() > 1000);
  }
  // NP: no status texts at all.
  r = Run(Joined({"NP", "Q"}, When));
  EXPECT_EQ(r.out, "");
  // The star pass's final progress line is the last word.
  r = Run(Joined({"wPs.eps", "Q"}, When));
  EXPECT_TRUE(Starts_With(r.out, "plotted/read: ")) << r.out;
  // One newline in all: the counts are not printed as a growing list of lines.
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
}

TEST_F(Run_Test, ScreenBuildTakesItsKeysFromInputWhenHeadless) {
  if (!fs::exists(Screen)) GTEST_SKIP() << "no screen build";
  Run_Result r = Run(Joined({"wPscreen.eps"}, When), "q", Screen);
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  r = Run(Joined({"wPbatch.eps"}, When), "q", Batch);
  EXPECT_EQ(r.status, 0);
  const std::string screen = File("screen.eps"), batch = File("batch.eps");
  // Makes sure that the file is whole before it is cut at gsave for the comparison; the headers
  // differ because the two output names do.
  ASSERT_TRUE(Complete_Eps(screen));
  EXPECT_EQ(screen.substr(screen.find("gsave")), batch.substr(batch.find("gsave")));
  // A stereo pair sounds its tone before the wait; any other key than the
  // closing ones leaves the file without its trailer.
  r = Run(Joined({"wPstereo.eps", "S"}, When), "a", Screen);
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(r.out, "");
  const std::string stereo = File("stereo.eps");
  // Checked together with the missing trailer below: the header shows that the map was started, so
  // the second check cannot pass on an absent file.
  EXPECT_TRUE(Starts_With(stereo, "%!PS-Adobe-3.0 EPSF-3.0\r\n"));
  EXPECT_FALSE(Complete_Eps(stereo));
}

// ----------------------------------------------------------- real readers

const char* Gs_Png = "gs -q -dBATCH -dNOPAUSE -dSAFER -sDEVICE=png16m -dEPSCrop -r72 ";

TEST_F(Run_Test, GhostscriptRendersEveryKindOfMap) {
  const std::vector<std::vector<std::string>> maps = {
      {"K0:P"},    {"K1:P"},    {"K2:P"},    {"K0:cone"}, {"K1:cone"}, {"K2:cone"},  {"K0:cyl"},
      {"K1:cyl"},  {"K2:cyl"},  {"C10", "HC30", "IE"},    {"P", "C10", "Mo"},      {"PS", "C10", "Mo", "IE"},
      {"GR", "Mo", "BM"},       {"GR", "Mo", "BF5"},      {"Kcone45", "C10"},      {"PN", "Kcone30:1"},
      {"Ho"},      {"E"},       {"G"},       {"LA", "BC", "BG20"},                 {"R-", "RO30", "X10", "YP20"},
  };
  for (const auto& items : maps) {
    std::string name;
    // All items go into the name, because several maps share their first one, such as GR.
    for (const std::string& item : items) name += item + " ";
    const Run_Result r = Run(Joined(Joined(When, items), {"wPmap.eps", "Q"}));
    ASSERT_EQ(r.status, 0) << name << r.out;
    std::string said;
    EXPECT_EQ(Shell(folder_, std::string(Gs_Png) + "-sOutputFile=map.png map.eps", said), 0) << name << said;
    EXPECT_EQ(said, "") << name;
    const Rgb_Image png = Read_Png((folder_ / "map.png").string());
    // A coarse floor that tells a drawn map from a blank or nearly blank page; it says nothing
    // about where the lines are.
    EXPECT_GT(png.Dark_In(0, 0, png.width - 1, png.height - 1), 1000) << name;
  }
}

// The default zenith map at 72 dpi: one point is one pixel, a device unit
// is 0.068031 pt; 40 units a degree, so the horizon is 3600 units (244.9
// pt) around the centre (5120, 3840) = (348.3, 261.3) pt.
TEST_F(Run_Test, TheZenithMapShowsItsHorizonAndCentralCross) {
  ASSERT_EQ(Run(Joined(When, {"wPmap.eps", "Q", "NB"})).status, 0);
  std::string said;
  ASSERT_EQ(Shell(folder_, std::string(Gs_Png) + "-sOutputFile=map.png map.eps", said), 0) << said;
  const Rgb_Image png = Read_Png((folder_ / "map.png").string());
  // Twice the centre: 2 x 348.3 = 696.6 and 2 x 261.3 = 522.6 points, rounded up to whole pixels.
  ASSERT_EQ(png.width, 697);
  ASSERT_EQ(png.height, 523);
  // Image rows count from the top and PostScript heights from the bottom, so heights are turned
  // over: 523 - 261 = row 262.
  const int cx = 348, cy = png.height - 261;
  // The central cross: 80 units (5.4 pt) long arms.
  EXPECT_GT(png.Dark_In(cx - 1, cy - 1, cx + 1, cy + 1), 0);
  EXPECT_GT(png.Dark_In(cx - 3, cy - 1, cx - 2, cy + 1), 0);
  EXPECT_GT(png.Dark_In(cx - 1, cy - 3, cx + 1, cy - 2), 0);
  // A square between two arms must be empty, or a filled blob in the centre would pass for a
  // cross.
  EXPECT_EQ(png.Dark_In(cx - 8, cy - 8, cx - 4, cy - 4), 0);
  // The horizon circle, radius 244.9 pt, at its four main points and at 45
  // degrees; nothing just inside or outside it there.
  auto at = [&](double dx, double dy, double r) {
    // Adding 0.5 before the cut rounds to the nearest pixel, which holds because the coordinates
    // are positive. For dx 1 and r 244.9 the column is 348.3 + 244.9 + 0.5 = 593.7, cut to 593.
    return std::pair{static_cast<int>(348.3 + dx * r + 0.5), png.height - static_cast<int>(261.3 + dy * r + 0.5)};
  };
  for (const auto& [dx, dy] : {std::pair{1.0, 0.0}, {-1.0, 0.0}, {0.0, 1.0}, {0.0, -1.0}, {0.7071, -0.7071}}) {
    const auto [x, y] = at(dx, dy, 244.9);
    // One pixel of play to each side takes up the rounding of a thin line.
    EXPECT_GT(png.Dark_In(x - 1, y - 1, x + 1, y + 1), 0) << dx << " " << dy;
  }
  // Where no line of this moment comes near.
  for (const auto& [dx, dy] : {std::pair{0.0, 1.0}, {0.0, -1.0}, {-0.7071, 0.7071}}) {
    // Radii 232 and 258 lie about 13 points inside and outside the circle. Together with the dark
    // points on it they show a line there and not a filled disc. Here the exact pixel is tested,
    // without play.
    const int xi = static_cast<int>(348.3 + dx * 232 + 0.5), yi = png.height - static_cast<int>(261.3 + dy * 232 + 0.5);
    EXPECT_FALSE(png.Dark(xi, yi)) << dx << " " << dy;
    const int xo = static_cast<int>(348.3 + dx * 258 + 0.5), yo = png.height - static_cast<int>(261.3 + dy * 258 + 0.5);
    EXPECT_FALSE(png.Dark(xo, yo)) << dx << " " << dy;
  }
}

TEST_F(Run_Test, PdflatexCompilesTheLatexMaps) {
  std::string said;
  // The font and the style must be in the folder before the compilations, as pdflatex is started
  // there and looks for them in its working folder.
  ASSERT_EQ(Shell(folder_, "bash '" + Stand_Ins + "/make_stars_font.sh' . && cp '" + Stand_Ins + "/rotate_m.sty' .", said), 0)
      << said;
  ASSERT_EQ(Run(Joined(When, {"wTzenith.ltx", "C10", "Q"})).status, 0);
  ASSERT_EQ(Run(Joined(When, {"wTpole.ltx", "PS", "Mo", "IE", "Q"})).status, 0);
  ASSERT_EQ(Run(Joined(When, {"wTcone.ltx", "Kcone45", "R-", "Q"})).status, 0);
  // The minus is not part of the name: the file is part.ltx. It is compiled through outer.tex,
  // which supplies the document around it.
  ASSERT_EQ(Run(Joined(When, {"wT-part.ltx", "GR", "BF", "Mo", "Q"})).status, 0);
  std::ofstream(folder_ / "outer.tex") << "\\documentclass{article}\n\\usepackage{rotate_m}\n\\begin{document}\n"
                                          "\\input{part.ltx}\n\\end{document}\n";
  for (const char* name : {"zenith.ltx", "pole.ltx", "cone.ltx", "outer.tex"}) {
    // With halt-on-error the first error ends the run with a status other than 0, and nonstopmode
    // keeps it from asking at the terminal. The error stands near the end of the log, so the last
    // 3000 characters are shown.
    EXPECT_EQ(Shell(folder_, std::string("pdflatex -interaction=nonstopmode -halt-on-error ") + name, said), 0)
        << name << "\n" << said.substr(said.size() > 3000 ? said.size() - 3000 : 0);
  }
}

TEST_F(Run_Test, Hp2xxReadsTheHpglMaps) {
  for (const std::vector<std::string>& items : {std::vector<std::string>{"C10"}, {"P", "Mo"}, {"Kcone45"}, {"GR", "BF"}}) {
    ASSERT_EQ(Run(Joined(Joined(When, items), {"wHmap.hpg", "Q"})).status, 0);
    std::string said;
    ASSERT_EQ(Shell(folder_, "hp2xx -m pbm -f map.pbm map.hpg", said), 0) << said;
    EXPECT_NE(said.find("Unexpected event(s):  0"), std::string::npos) << items[0] << said;
    // Leaves out the first letter to catch both Error and error.
    EXPECT_EQ(said.find("rror"), std::string::npos) << said;
  }
}

// ------------------------------------------------- generated command lines

// Command lines of random items of every option with every kind of value:
// none, signs, letters, large and small numbers, exponents, sexagesimal
// and colon lists, "!" lists, 300 characters, bytes outside ASCII. Each
// line starts with the output file and Q.
class Random_Lines {
 public:
  // The seed fixes the sequence for one build. Another standard library or compiler may give other
  // lines, as neither the distribution's method nor the order of the draws within a sum is laid
  // down by the language.
  explicit Random_Lines(unsigned seed) : random_(seed) {}

  std::vector<std::string> Next(const std::string& output) {
    std::vector<std::string> items = {"wP" + output, "Q", "D24.12.2000", "T22", "UT1"};
    // From 1 to 6 random items. The option list has no W, so none of them names a second output
    // file.
    for (int n = 1 + Pick(6); n > 0; --n) items.push_back(Item());
    return items;
  }

 private:
  // A number from 0 to n - 1; n must be at least 1, as the distribution has no meaning for an
  // empty range.
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

  std::string Digits(int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += static_cast<char>('0' + Pick(10));
    return s;
  }

  std::string Number() {
    switch (Pick(10)) {
      case 0: return Digits(1);
      case 1: return "-" + Digits(1 + Pick(3));
      // The second part may have no digits, which gives numbers that end in a point, such as 12.
      case 2: return Digits(1 + Pick(3)) + "." + Digits(Pick(3));
      case 3: return Digits(5 + Pick(6));
      // Exponents up to 399 go past the largest double, near 1e308, so overflow is tried as well
      // as large values that still fit. The small numbers further down do the same at the lower
      // end.
      case 4: return (Pick(2) ? "1e" : "-3.5E") + std::to_string(Pick(400));
      case 5: return "0";
      case 6: return Digits(1 + Pick(2)) + ":" + Digits(1 + Pick(2));
      case 7: return "." + Digits(1);
      case 8: return "1e-" + std::to_string(Pick(400));
      default: return Digits(2);
    }
  }

  // Mostly numbers (which make maps), now and then something bad.
  std::string Value() {
    // Two draws in three end here with a number, and a quarter of those with a pair such as 12:5.
    // Too many bad values would stop nearly every line before a map is drawn.
    if (Pick(3) != 0) {
      switch (Pick(4)) {
        case 0: return Number() + ":" + Number();
        default: return Number();
      }
    }
    // Ten of the fourteen draws have a case of their own; the other four fall through to a plain
    // number.
    switch (Pick(14)) {
      case 0: return "";
      case 1: return "-";
      case 2: return "+";
      case 3: {
        std::string s;
        for (int n = 1 + Pick(5); n > 0; --n) s += static_cast<char>('A' + Pick(26));
        return s;
      }
      case 4: return Number() + ":" + Number();
      case 5: return Number() + ":" + Number() + ":" + Number();
      case 6: return Number() + "!" + Number() + "!" + Number();
      // Longer than the 255 characters kept of an item, so the cut is exercised too.
      case 7: return Digits(300);
      case 8: {
        std::string s;
        // Bytes from 0x80 to 0xFF; a null byte cannot occur, which would end the argument early.
        for (int n = 1 + Pick(4); n > 0; --n) s += static_cast<char>(0x80 + Pick(128));
        return s;
      }
      case 9: return Number() + "xyz"[Pick(3)];
      default: return Number();
    }
  }

  std::string Kind() {
    static const char* const words[] = {"E", "0", "1", "2", "3", "CONF", "G", "P", "A", "CYL", "R", "S",
                                        "U20", "U-5", "CONE", "CONE45", "CONE0.4", "CONE89", "CX", "Z"};
    // The 20 must agree with the number of words, here and in the loop below: a smaller list would
    // be read past its end, and added words would not be drawn. A result looks like CONE45:1:P.
    std::string s = words[Pick(20)];
    for (int n = Pick(3); n > 0; --n) s += std::string(":") + words[Pick(20)];
    return s;
  }

  std::string Item() {
    static const char* const options[] = {
        "M",   "B",   "BR",  "BC",  "BM",  "BF",  "BG",  "TR",  "Z",   "Q",   "HF",  "CW",  "LS",  "CS",  "S:",
        "S",   "SC",  "SCR", "SM",  "SD",  "SVGA", "HI", "TI",  "LB",  "LE",  "LA",  "LL",  "P",   "PN",  "PS",
        "PL",  "PLN", "PLB", "PLT", "NP",  "IP",  "IM",  "O",   "IE",  "IB",  "NI",  "NE",  "ND",  "NG",  "CR",
        "C",   "HC",  "MO",  "GR",  "GRI", "GRO", "R",   "RO",  "K",   "HO",  "AA",  "A",   "E",   "G",   "X",
        "XP",  "Y",   "YP",  "XS",  "YS",  "D",   "T",   "TT",  "UT",  "L",   "F",   "FG",  "FJ",  "PR",  "CT",
        "RH",  "TE",  "TM",  "TB",  "TS",  "RA",  "DE",  "NR",  "$",   "$@",  "?",   "H",   "@",   "&",   "%"};
    constexpr int count = sizeof options / sizeof options[0];
    // The help and the help file end a run at once: rarely.
    int pick = Pick(count);
    // Relies on the five rare options being the last in the list, so new ones belong before "?".
    // Seven times in eight such a draw is replaced by one from the rest; with 90 options a given
    // first draw leads to a rare one in 5/90 x 1/8, or 1 in 144.
    if ((pick >= count - 5) && Pick(8) != 0) pick = Pick(count - 5);
    std::string option = options[pick];
    if (Pick(4) == 0)
      for (char& c : option) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string prefix[] = {"", "/", "-"};
    // The option may have been turned to small letters just before, hence both spellings. K takes
    // words rather than numbers, so four times in five it gets a value made for it.
    std::string value = option == "K" || option == "k" ? (Pick(5) ? Kind() : Value()) : Value();
    // A fixed name that is not in the folder, so the run ends with the message for a missing file
    // instead of depending on random characters.
    if (option == "@") value = "nofile";
    return prefix[Pick(3)] + option + value;
  }

  std::mt19937 random_;
};

TEST(Stellkart_Random_Lines, NoCrashNoHangNoBrokenFile) {
  constexpr int Lines = 2000;
  const fs::path root = fs::temp_directory_path() / ("stellkart_random_" + std::to_string(::getpid()));
  Random_Lines generator(20261213);
  std::vector<std::vector<std::string>> lines;
  // The lines are made before the threads start: the generator is not shared, and the lines do not
  // depend on which worker is faster.
  for (int i = 0; i < Lines; ++i) lines.push_back(generator.Next("out.eps"));
  // Sized in advance so that a worker writes to the element of its own line. Nothing grows while
  // the threads run, and no lock is needed.
  std::vector<Run_Result> results(lines.size());
  std::vector<std::string> files(lines.size());
  std::atomic<std::size_t> next{0};
  std::vector<std::thread> workers;
  for (int w = 0; w < 4; ++w) {
    // The worker number is copied because the loop goes on changing it; the rest may be taken by
    // reference, as the threads are joined before those variables go away.
    workers.emplace_back([&, w] {
      const fs::path folder = root / std::to_string(w);
      fs::create_directories(folder);
      // The atomic step hands an index to one worker alone. A worker stops at its first index past
      // the end, so slow lines do not hold up the others.
      for (std::size_t i; (i = next++) < lines.size();) {
        // A worker uses its folder again and again; an old file would be counted as the map of a
        // line that made none.
        fs::remove(folder / "out.eps");
        Run_Request request;
        request.program = Batch;
        request.args = lines[i];
        request.folder = folder.string();
        request.seconds = 60;
        results[i] = Run_Program(request);
        files[i] = Read_File((folder / "out.eps").string());
      }
    });
  }
  // The results are read after this point. The checks run in this one thread, so failures are
  // reported in the order of the lines.
  for (std::thread& worker : workers) worker.join();
  int maps = 0, refused = 0, read_by_gs = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string line;
    for (const std::string& item : lines[i]) line += item + " ";
    const Run_Result& r = results[i];
    ASSERT_FALSE(r.timed_out) << "hangs: " << line;
    ASSERT_EQ(r.signal, 0) << "killed by signal " << r.signal << ": " << line << "\n" << r.err;
    EXPECT_EQ(r.err, "") << line;
    // 0 is a finished map or help, 1 a run that could not be carried out, such as a missing file
    // or a depth the Sun does not reach, and 2 a refused value.
    EXPECT_TRUE(r.status == 0 || r.status == 1 || r.status == 2) << r.status << ": " << line;
    if (r.status == 2) {
      ++refused;
      EXPECT_TRUE(Stop_Message(r.out) || Ends_With(r.out, Last_Help_Line) || Ends_With(r.out, Last_Comet_Help_Line))
          << line << "\n" << r.out;
    }
    if (r.status == 1) {
      EXPECT_TRUE(Ends_With(r.out, Last_Help_Line) || Ends_With(r.out, Last_Comet_Help_Line) ||
                  r.out.find("The Sun does not reach") != std::string::npos)
          << line << "\n" << r.out;
    }
    // The status is not asked here: whenever a file has content, it must be complete.
    if (!files[i].empty()) {
      ++maps;
      EXPECT_TRUE(Complete_Eps(files[i])) << "broken file: " << line;
      // Some of them through Ghostscript.
      if (maps % 40 == 1) {
        const fs::path eps = root / "sample.eps";
        std::ofstream(eps, std::ios::binary) << files[i];
        std::string said;
        EXPECT_EQ(Shell(root, "gs -q -dBATCH -dNOPAUSE -dSAFER -sDEVICE=nullpage sample.eps", said), 0) << line << said;
        EXPECT_EQ(said, "") << line;
        ++read_by_gs;
      }
    }
  }
  // The totals are printed, not checked. They show whether the random lines still yield a fair
  // share of maps after a change to the generator.
  std::printf("%d generated command lines: %d maps (%d read by Ghostscript), %d refused\n", Lines, maps, read_by_gs,
              refused);
  fs::remove_all(root);
}

}  // namespace
