#include "plot/output_file.hpp"

#include <cerrno>
#include <cstdio>

#include "common/files.hpp"

namespace {

constexpr std::size_t Buffer_Size = 1 << 16;

struct Output_State {
  Text_File file;
  std::string buffer;
  Output_Failure_Handler failure = nullptr;
};

Output_State Output;

// The file system refused a write: the screen goes first, then the
// run-time error names the file and the cause and ends the run.
[[noreturn]] void Fail(int error) {
  Output.buffer.clear();
  if (Output.failure != nullptr) Output.failure();
  File_Runtime_Error(Output.file, 101, error);
}

void Flush_Buffer() {
  if (Output.buffer.empty()) return;
  errno = 0;
  const std::size_t size = Output.buffer.size();
  if (std::fwrite(Output.buffer.data(), 1, size, Output.file.handle) != size) Fail(errno);
  Output.buffer.clear();
}

}  // namespace

void Set_Output_Failure(Output_Failure_Handler handler) { Output.failure = handler; }

bool Output_Create(std::string_view name) {
  Output_Close();  // a picture left open keeps what it wrote
  Output.buffer.clear();
  if (!Create_Output(Output.file, name)) return false;
  Output.buffer.reserve(Buffer_Size + 1024);
  // Our own buffer collects the lines; the stream passes blocks straight on.
  std::setvbuf(Output.file.handle, nullptr, _IONBF, 0);
  return true;
}

bool Output_Is_Open() { return Output.file.handle != nullptr; }

const std::string& Output_Name() { return Output.file.name; }

void Output_Text(std::string_view text) {
  if (Output.file.handle == nullptr) return;
  Output.buffer.append(text);
  if (Output.buffer.size() >= Buffer_Size) Flush_Buffer();
}

void Output_Line(std::string_view text) {
  if (Output.file.handle == nullptr) return;
  Output.buffer.append(text);
  Output.buffer.append("\r\n");
  if (Output.buffer.size() >= Buffer_Size) Flush_Buffer();
}

void Output_Close() {
  if (Output.file.handle == nullptr) return;
  Flush_Buffer();
  errno = 0;
  if (std::fflush(Output.file.handle) != 0) Fail(errno);
  Close_File(Output.file);
}
