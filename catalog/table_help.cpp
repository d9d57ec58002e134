#include "catalog/table_help.hpp"

#include <array>
#include <sys/stat.h>

#include "common/console.hpp"
#include "common/files.hpp"

namespace {

struct Table_Builder {
  std::string_view Table;
  std::string_view Script;
};

// The tables the set-up scripts make, and which script makes each.
constexpr std::array<Table_Builder, 10> Builders = {{
    {"b5_cd.dbf", "bsc-tables.sh"},
    {"b5_int.dbf", "bsc-tables.sh"},
    {"hip_main.dat", "map-tables.sh"},
    {"obj.dbf", "map-tables.sh"},
    {"planets.dbf", "map-tables.sh"},
    {"maps.dbf", "map-tables.sh"},
    {"conlines.dbf", "map-tables.sh"},
    {"connames.dbf", "map-tables.sh"},
    {"conbound.dbf", "map-tables.sh"},
    {"milkyway.dbf", "map-tables.sh"},
}};

std::string_view Builder_Script(std::string_view file_name) {
  const File_Name_Parts parts = Split_File_Name(file_name);
  const std::string base = parts.name + parts.ext;
  for (const Table_Builder& b : Builders)
    if (b.Table == base) return b.Script;
  return {};
}

// How the script is run: the installed copy when there is one beside the
// program, else the one of the source folder.
std::string Build_Command(std::string_view script) {
  const std::string installed = Installed_Data_Dir();
  if (!installed.empty()) {
    const std::string path = Join_Path(Join_Path(installed, "setup"), script);
    if (File_Exists(path)) return "bash " + path;
  }
  return "bash setup/" + std::string(script) + " (in the suite's source folder)";
}

}  // namespace

std::vector<Missing_Table_Line> Missing_Table_Lines(std::string_view file_name, std::string_view search_path) {
  const File_Name_Parts parts = Split_File_Name(file_name);
  std::string looked = parts.name + parts.ext + " in: ";
  const std::vector<std::string> dirs = Searched_Directories(file_name, search_path);
  for (std::size_t i = 0; i < dirs.size(); ++i) looked += (i == 0 ? "" : ", ") + dirs[i];
  std::vector<Missing_Table_Line> lines = {{"  looked for ", looked}};
  // A directory of the table's name is passed over by the search: say so,
  // or the user sees the name in a directory listed and wonders.
  for (const std::string& dir : dirs) {
    const std::string path = Join_Path(dir, parts.name + parts.ext);
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) lines.push_back({"  a directory, not a table: ", path});
  }
  const std::string_view script = Builder_Script(file_name);
  if (!script.empty()) lines.push_back({"  build it with: ", Build_Command(script)});
  return lines;
}

void Explain_Missing_Table(std::string_view file_name, std::string_view search_path) {
  for (const Missing_Table_Line& line : Missing_Table_Lines(file_name, search_path))
    Console_Line_Naming(line.Words, line.Names, "");
}
