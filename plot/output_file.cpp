#include "plot/output_file.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "common/console.hpp"

namespace {

constexpr std::size_t Buffer_Size = 1 << 16;

struct Output_State {
  std::FILE* file = nullptr;
  std::string name;
  std::string buffer;
  Output_Failure_Handler failure = nullptr;
};

Output_State Output;

[[noreturn]] void Fail(int error) {
  const std::string reason = error != 0 ? std::strerror(error) : "write error";
  std::FILE* file = Output.file;
  Output.file = nullptr;
  Output.buffer.clear();
  if (file != nullptr) std::fclose(file);
  if (Output.failure != nullptr) Output.failure(Output.name, reason);
  Console_Line();
  Console_Line("The output file >>" + Output.name + "<< cannot be written: " + reason + ".");
  Stop_Program(Exit_Failure);
}

void Flush_Buffer() {
  if (Output.buffer.empty()) return;
  errno = 0;
  const std::size_t written = std::fwrite(Output.buffer.data(), 1, Output.buffer.size(), Output.file);
  if (written != Output.buffer.size()) Fail(errno);
  Output.buffer.clear();
}

}  // namespace

void Set_Output_Failure(Output_Failure_Handler handler) { Output.failure = handler; }

bool Output_Create(std::string_view name) {
  Output.name.assign(name);
  Output.buffer.clear();
  Output.buffer.reserve(Buffer_Size + 512);
  Output.file = std::fopen(Output.name.c_str(), "wb");
  if (Output.file == nullptr) {
    Console_Line();
    Console_Line("The output file >>" + Output.name +
                 "<< cannot be opened. Wrong name (or disk full?).");
    return false;
  }
  // Our own buffer does the collecting; the stream passes blocks straight on.
  std::setvbuf(Output.file, nullptr, _IONBF, 0);
  return true;
}

bool Output_Is_Open() { return Output.file != nullptr; }

const std::string& Output_Name() { return Output.name; }

void Output_Text(std::string_view text) {
  if (Output.file == nullptr) return;
  Output.buffer.append(text);
  if (Output.buffer.size() >= Buffer_Size) Flush_Buffer();
}

void Output_Line(std::string_view text) {
  if (Output.file == nullptr) return;
  Output.buffer.append(text);
  Output.buffer.append("\r\n");
  if (Output.buffer.size() >= Buffer_Size) Flush_Buffer();
}

void Output_Close() {
  if (Output.file == nullptr) return;
  Flush_Buffer();
  std::FILE* file = Output.file;
  errno = 0;
  const int flushed = std::fflush(file);
  const int error = errno;
  Output.file = nullptr;
  if (std::fclose(file) != 0 || flushed != 0) {
    Output.file = nullptr;
    Fail(error != 0 ? error : errno);
  }
}
