/*
 * Checks the dBase reader against sample tables and against small tables built byte by byte,
 * covering lookup, opening, reading, refusal and printing. Table_Bytes makes a table image,
 * Write_File puts it on disk, and Find_Table then opens it into the global Table, from which
 * Field_Index, Read_Record and Field_Value answer. Only one table can be open at a time, so a test
 * that opens several has to call Close_Table in between. Captured collects the messages printed to
 * standard output, which are compared in full.
 */
#include "catalog/dbase.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "common/console.hpp"

namespace fs = std::filesystem;

namespace {

// Prefixed with the source directory because SetUp changes the working directory, where a bare
// relative path to the samples would no longer lead to them.
const std::string Samples = std::string(SKY_SOURCE_DIR) + "/tests/catalog/data/";

struct Field_Spec {
  std::string Name;
  int Width;
};

// The bytes of a dBase III table. header_length and record_length of 0 take
// the values the fields give.
std::string Table_Bytes(const std::vector<Field_Spec>& fields, const std::vector<std::string>& records,
                        int header_length = 0, int record_length = 0) {
  int hl = header_length ? header_length : static_cast<int>(32 + 32 * fields.size() + 1);
  // The record length starts at 1 for the deletion flag that precedes the fields: a single field
  // of width 4 gives records of 5 bytes.
  int rl = 1;
  for (const Field_Spec& f : fields) rl += f.Width;
  if (record_length) rl = record_length;
  // Zero filling pads short field names and the unused descriptor bytes. The larger of the two
  // sizes keeps the fixed 32 bytes in place even when the stated header length is only 20.
  std::string out(std::max<size_t>(hl, 32 + 32 * fields.size()), '\0');
  out[0] = 3;
  size_t n = records.size();
  // Record count, header length and record length are stored low byte first. Only the low 16 bits
  // of the count are written, enough for these small tables.
  out[4] = static_cast<char>(n & 0xFF);
  out[5] = static_cast<char>((n >> 8) & 0xFF);
  out[8] = static_cast<char>(hl & 0xFF);
  out[9] = static_cast<char>((hl >> 8) & 0xFF);
  out[10] = static_cast<char>(rl & 0xFF);
  out[11] = static_cast<char>((rl >> 8) & 0xFF);
  for (size_t i = 0; i < fields.size(); ++i) {
    for (size_t k = 0; k < fields[i].Name.size() && k < 11; ++k) out[32 + 32 * i + k] = fields[i].Name[k];
    out[32 + 32 * i + 11] = 'C';
    // The width takes a single byte of the descriptor, so 255 is the largest a spec can express;
    // 250 is stored as 0xFA.
    out[32 + 32 * i + 16] = static_cast<char>(fields[i].Width);
  }
  // A header length field below the descriptors' end still leaves them in
  // the file (only the field says otherwise).
  if (static_cast<size_t>(hl) >= out.size()) out.resize(hl, '\0');
  // The terminator is the last header byte: with one field the header is 65 bytes long and 0x0D
  // stands at offset 64. A header of 32 bytes or less has no room for it.
  if (hl > 32) out[hl - 1] = 0x0D;
  for (const std::string& r : records) {
    // The leading blank marks the record as not deleted. Resizing then pads or cuts to the record
    // length, so "1234" in a field of width 6 is stored as "1234" and two blanks.
    std::string rec = ' ' + r;
    rec.resize(rl, ' ');
    out += rec;
  }
  return out + '\x1A';
}

void Write_File(const std::string& path, const std::string& bytes) {
  // The temporary stream closes at the end of the statement, so the bytes are on disk before a
  // test opens the file.
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string Captured(const std::function<void()>& action) {
  testing::internal::CaptureStdout();
  action();
  // Flush while the capture is still active, so that text held by the console lands in this result
  // and not in later output.
  Console_Flush();
  return testing::internal::GetCapturedStdout();
}

// Each test runs in a scratch directory of its own.
class Dbase_Test : public testing::Test {
 protected:
  void SetUp() override {
    Console_Force_Terminal(0, false);
    old_dir = fs::current_path();
    // The process id keeps test processes running side by side apart; the removal below clears
    // what an earlier process with the same id may have left.
    dir = fs::temp_directory_path() / ("dbase_test_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::current_path(dir);
  }
  void TearDown() override {
    // Table outlives the test object, so a table left open here would make the next test's
    // Find_Table fail. The working directory is restored before the scratch directory is deleted.
    Close_Table();
    fs::current_path(old_dir);
    fs::remove_all(dir);
    Console_Force_Terminal(-1, false);
  }
  fs::path old_dir, dir;
};

TEST_F(Dbase_Test, ReadsAPublishedDbaseThreeTable) {
  ASSERT_TRUE(Find_Table("", Samples + "sids_foreign"));
  EXPECT_EQ(Table.File_Name, Samples + "sids_foreign.dbf");
  EXPECT_EQ(Table.Record_Count, 100);
  EXPECT_EQ(Table.Field_Count, 14);
  int name = Field_Index("name");
  ASSERT_EQ(name, 5);
  EXPECT_EQ(Field_Value(name), std::string(32, ' '));  // opened: widths, no record yet
  ASSERT_TRUE(Read_Record(1));
  EXPECT_EQ(Field_Value(name), "Ashe" + std::string(28, ' '));
  EXPECT_EQ(Field_Value(Field_Index("AREA")), "       0.114");
  EXPECT_EQ(Field_Value(Field_Index("NWBIR79")), "   19.000000");
  ASSERT_TRUE(Read_Record(100));
  EXPECT_FALSE(Read_Record(101));
  // Index 0 is also what Field_Index returns for an unknown name, so a failed lookup yields an
  // empty value.
  EXPECT_EQ(Field_Value(0), "");
}

TEST_F(Dbase_Test, ReadsADbaseFourTableWithMemoAsText) {
  ASSERT_TRUE(Find_Table("", Samples + "alltypes_dbase4_memo.dbf"));
  EXPECT_EQ(Table.Field_Count, 6);
  ASSERT_TRUE(Read_Record(1));
  EXPECT_EQ(Field_Value(Field_Index("DATE")), "19700101");
  EXPECT_EQ(Field_Value(Field_Index("LOGICAL")), "Y");
  // A memo field holds the number of a block in the separate memo file, right-aligned in ten
  // characters; the reader hands over that number, not the memo's text.
  EXPECT_EQ(Field_Value(Field_Index("MEMO")), "         1");
}

TEST_F(Dbase_Test, DefaultExtensionAndNamesWithTheirOwn) {
  Write_File("b5_cd.dbf", Table_Bytes({{"HR", 4}}, {"   1"}));
  Write_File("other.tab", Table_Bytes({{"HR", 4}}, {"   2"}));
  ASSERT_TRUE(Find_Table("", "b5_cd"));
  EXPECT_EQ(Table.File_Name, "b5_cd.dbf");
  Close_Table();
  ASSERT_TRUE(Find_Table("", "other.tab"));
  ASSERT_TRUE(Read_Record(1));
  EXPECT_EQ(Field_Value(1), "   2");
}

TEST_F(Dbase_Test, SearchesThePathListForNamesWithoutDirectory) {
  fs::create_directories("cats/b");
  Write_File("cats/b/stars.dbf", Table_Bytes({{"V", 4}}, {" 123"}));
  // Directories are separated by semicolons, missing ones are passed over, and a backslash counts
  // as a directory separator, so the third entry leads to cats/b.
  ASSERT_TRUE(Find_Table("nowhere;cats/a;cats\\b", "stars"));
  ASSERT_TRUE(Read_Record(1));
  EXPECT_EQ(Field_Value(1), " 123");
  Close_Table();
  // A name with a directory part is not searched along the list.
  EXPECT_EQ(Captured([] { EXPECT_FALSE(Find_Table("cats/b", "x/stars")); }), "dBase file x/stars.dbf not found\n");
}

TEST_F(Dbase_Test, ADirectoryOfTheTablesNameIsNoTable) {
  fs::create_directories("stars.dbf");
  fs::create_directories("cats");
  Write_File("cats/stars.dbf", Table_Bytes({{"V", 4}}, {" 123"}));
  ASSERT_TRUE(Find_Table("cats", "stars"));
  EXPECT_EQ(Table.File_Name, "cats/stars.dbf");
  Close_Table();
  EXPECT_EQ(Captured([] { EXPECT_FALSE(Find_Table("nowhere", "stars")); }), "dBase file stars.dbf not found\n");
  EXPECT_FALSE(Open_Table("stars.dbf"));
}

// A FIFO or a device bearing a table's name is found but is no table: the
// opening must not wait for a writer. (The alarm turns a hang into a
// failure.)
TEST_F(Dbase_Test, AFifoOrADeviceOfTheTablesNameIsNoDbaseFile) {
  alarm(20);
  fs::create_directories("cats");
  ASSERT_EQ(mkfifo("cats/stars.dbf", 0600), 0);
  ASSERT_EQ(mkfifo("here.dbf", 0600), 0);
  // A device that never runs out of zero bytes: a read from it would succeed, so the refusal
  // cannot depend on a short read.
  fs::create_symlink("/dev/zero", "zero.dbf");
  const struct {
    const char* path_list;
    const char* name;
    const char* said;
  } cases[] = {
      {"nowhere;cats", "stars", "the filecats/stars.dbf seems to be not a dBase one.\n"},
      {"", "cats/stars.dbf", "the filecats/stars.dbf seems to be not a dBase one.\n"},
      {"cats", "here", "the filehere.dbf seems to be not a dBase one.\n"},
      {"", "zero", "the filezero.dbf seems to be not a dBase one.\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Captured([&] { EXPECT_FALSE(Find_Table(c.path_list, c.name)); }), c.said) << c.name;
    EXPECT_FALSE(Table.Open);
  }
  // Cancels the pending alarm, which would otherwise kill the process during a later test.
  alarm(0);
}

TEST_F(Dbase_Test, MissingTableIsReportedByItsStoredName) {
  EXPECT_EQ(Captured([] { EXPECT_FALSE(Find_Table("nowhere", "nosuch")); }), "dBase file nosuch.dbf not found\n");
}

TEST_F(Dbase_Test, ZeroRecordsOpenAndReadNothing) {
  Write_File("empty.dbf", Table_Bytes({{"A", 3}}, {}));
  ASSERT_TRUE(Find_Table("", "empty"));
  EXPECT_EQ(Table.Record_Count, 0);
  EXPECT_FALSE(Read_Record(1));
}

TEST_F(Dbase_Test, RecordNumbersOutsideTheTableLeaveTheValues) {
  Write_File("t.dbf", Table_Bytes({{"N", 6}}, {"1234", "5"}));
  ASSERT_TRUE(Find_Table("", "t"));
  ASSERT_TRUE(Read_Record(1));
  EXPECT_EQ(Field_Value(1), "1234  ");  // as stored: neither trimmed nor converted
  EXPECT_FALSE(Read_Record(0));
  // Valid numbers run from 1 to the record count, here 2. A refused number must not touch the
  // record buffer, so the values of record 1 remain.
  EXPECT_FALSE(Read_Record(3));
  EXPECT_FALSE(Read_Record(-5));
  EXPECT_EQ(Field_Value(1), "1234  ");
}

TEST_F(Dbase_Test, FieldLookupByUpperCasedFirstTenCharacters) {
  Write_File("t.dbf", Table_Bytes({{"RA2", 2}, {"ABCDEFGHIJ", 1}, {"lower", 1}, {"V", 1}, {"V", 2}}, {"12xyzw"}));
  ASSERT_TRUE(Find_Table("", "t"));
  EXPECT_EQ(Field_Index("ra2"), 1);
  EXPECT_EQ(Field_Index("abcdefghijKLM"), 2);
  EXPECT_EQ(Field_Index("lower"), 0);  // stored in lower case: never found
  EXPECT_EQ(Field_Index("v"), 5);      // the last of equal names
  EXPECT_EQ(Field_Index("DE2"), 0);
}

// Tables this reader cannot hold are refused with the not-a-dBase line.
struct Refused_Case {
  const char* Why;
  std::string Bytes;
};

TEST_F(Dbase_Test, RefusesTablesItCannotHold) {
  std::vector<Field_Spec> sixty_one(61, {"F", 1});
  // Each case breaks one limit. Two fields of width 10 need 20 bytes and cannot fit a record of
  // 15; one field of width 10 needs 11 with the flag. Since 0 asks Table_Bytes for the derived
  // length, a true zero header length is patched into bytes 8 and 9 afterwards.
  const Refused_Case cases[] = {
      {"61 fields", Table_Bytes(sixty_one, {"x"})},
      {"header length below 32", Table_Bytes({}, {}, 20)},
      {"header length 0", Table_Bytes({}, {}, 0, 1).replace(8, 2, std::string(2, '\0'))},
      {"record longer than the buffer", Table_Bytes({{"A", 250}}, {"x"}, 0, 2049)},
      {"fields wider than the record", Table_Bytes({{"A", 10}, {"B", 10}}, {"x"}, 0, 15)},
      {"no room for the deletion flag", Table_Bytes({{"A", 10}}, {"x"}, 0, 10)},
  };
  for (const Refused_Case& c : cases) {
    Write_File("bad.dbf", c.Bytes);
    std::string out = Captured([] { EXPECT_FALSE(Find_Table("", "bad")); });
    EXPECT_EQ(out, "the filebad.dbf seems to be not a dBase one.\n") << c.Why;
    EXPECT_FALSE(Table.Open) << c.Why;
  }
  // Sixty fields are the most a table may have.
  Write_File("sixty.dbf", Table_Bytes(std::vector<Field_Spec>(60, {"F", 1}), {"x"}));
  EXPECT_TRUE(Find_Table("", "sixty"));
}

TEST_F(Dbase_Test, ASecondTableWhileOneIsOpenIsRefused) {
  Write_File("a.dbf", Table_Bytes({{"A", 1}}, {"x"}));
  Write_File("b.dbf", Table_Bytes({{"B", 1}}, {"y"}));
  ASSERT_TRUE(Find_Table("", "a"));
  EXPECT_EQ(Captured([] { EXPECT_FALSE(Find_Table("", "b")); }), "the fileb.dbf seems to be not a dBase one.\n");
  // The refusal leaves the first table open and current; b.dbf itself is sound, as it opens once
  // a.dbf is closed.
  EXPECT_EQ(Table.File_Name, "a.dbf");
  Close_Table();
  EXPECT_EQ(Table.Field_Count, 0);
  EXPECT_TRUE(Find_Table("", "b"));
}

TEST_F(Dbase_Test, ShortFilesStopTheRunAsReadErrors) {
  Write_File("short.dbf", std::string(10, '\x03'));
  // EXPECT_EXIT runs its statement in a child process, so the exit ends only the child and the
  // parent's Table stays as it was.
  EXPECT_EXIT(Find_Table("", "short"), testing::ExitedWithCode(1), "");
  std::string bytes = Table_Bytes({{"A", 100}}, {"x", "y"});
  // The full file has 65 header bytes, two records of 101 and the end mark, 268 in all. Cut to
  // 208, it still holds record 1, which ends at 166, but not record 2, which would end at 267.
  Write_File("cut.dbf", bytes.substr(0, bytes.size() - 60));
  ASSERT_TRUE(Find_Table("", "cut"));
  EXPECT_TRUE(Read_Record(1));
  EXPECT_EXIT(Read_Record(2), testing::ExitedWithCode(1), "");
  Write_File("nodesc.dbf", Table_Bytes({{"A", 1}, {"B", 1}}, {}).substr(0, 40));
  // The cut table is still open in this process; without closing it, the next Find_Table would
  // return false for a second table instead of reaching the short read.
  Close_Table();
  EXPECT_EXIT(Find_Table("", "nodesc"), testing::ExitedWithCode(1), "");
}

TEST_F(Dbase_Test, PrintRecordPutsNamesOverValues) {
  Write_File("t.dbf", Table_Bytes({{"HR", 4}, {"NAME", 10}, {"LONGNAME", 2}}, {std::string("  42") + " 42 Eri   " + "xy"}));
  ASSERT_TRUE(Find_Table("", "t"));
  ASSERT_TRUE(Read_Record(1));
  // A column is as wide as the longer of name and value, plus one blank: HR takes 4 + 1 from its
  // value, LONGNAME 8 + 1 from its name although its value has two characters.
  EXPECT_EQ(Captured([] { Print_Record(1); }),
            "The whole record No.1 is\n"
            "HR   NAME       LONGNAME \n"
            "  42  42 Eri    xy       \n");
}

}  // namespace
