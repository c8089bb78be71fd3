// Starting a program on Windows: CreateProcess, with pipes for its standard streams.
#include <windows.h>

#include <stdexcept>
#include <thread>

#include "platform/process.h"

namespace quelta::platform {
namespace {

class Handle {
 public:
  Handle() = default;
  ~Handle() { Close(); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;

  HANDLE* Receive() { return &handle_; }
  HANDLE Get() const { return handle_; }
  void Close() {
    if (handle_ != nullptr)
      CloseHandle(handle_);
    handle_ = nullptr;
  }

 private:
  HANDLE handle_ = nullptr;
};

// A pipe whose one end the child inherits; the other end stays with this process only.
struct Pipe {
  Handle read;
  Handle write;
  explicit Pipe(bool childReads) {
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    if (!CreatePipe(read.Receive(), write.Receive(), &inheritable, 0))
      throw std::runtime_error("CreatePipe failed");
    HANDLE ours = childReads ? write.Get() : read.Get();
    if (!SetHandleInformation(ours, HANDLE_FLAG_INHERIT, 0))
      throw std::runtime_error("SetHandleInformation failed");
  }
};

// One argument as the C run time of the child splits its command line again: quoted when it
// holds blanks or quotes, with the backslashes before a quote doubled.
std::string QuoteArgument(const std::string& argument) {
  if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string::npos)
    return argument;
  std::string quoted = "\"";
  std::size_t backslashes = 0;
  for (char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    quoted.push_back(c);
  }
  quoted.append(2 * backslashes, '\\');
  quoted.push_back('"');
  return quoted;
}

std::string CommandLine(const std::string& program, const std::vector<std::string>& arguments) {
  std::string line = QuoteArgument(program);
  for (const std::string& argument : arguments)
    line += ' ' + QuoteArgument(argument);
  return line;
}

std::string ReadToEnd(HANDLE pipe) {
  std::string bytes;
  char buffer[4096];
  DWORD count = 0;
  while (ReadFile(pipe, buffer, sizeof buffer, &count, nullptr) && count > 0)
    bytes.append(buffer, count);
  return bytes;
}

void WriteAll(HANDLE pipe, const std::string& bytes) {
  std::size_t sent = 0;
  DWORD count = 0;
  while (sent < bytes.size() && WriteFile(pipe, bytes.data() + sent,
                                          static_cast<DWORD>(bytes.size() - sent), &count, nullptr))
    sent += count;
}

std::string WithLinuxLineEnds(const std::string& text) {
  std::string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
      result.push_back(text[i]);
  }
  return result;
}

}  // namespace

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const ProcessOptions& options) {
  Pipe in(true), out(false), err(false);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in.read.Get();
  startup.hStdOutput = options.closeStdout ? nullptr : out.write.Get();
  startup.hStdError = err.write.Get();
  std::string commandLine = CommandLine(program, arguments);
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                      nullptr, &startup, &process))
    throw std::runtime_error("CreateProcess failed for " + program);
  CloseHandle(process.hThread);
  // The child holds its own copies now; without closing ours the pipes would never end.
  in.read.Close();
  out.write.Close();
  err.write.Close();

  // Standard input is fed and standard error drained beside standard output, so that no side
  // can block the others however much is written.
  ProcessResult result;
  std::thread feeder([&] {
    WriteAll(in.write.Get(), options.input);
    in.write.Close();
  });
  std::thread errors([&] { result.err = ReadToEnd(err.read.Get()); });
  result.out = ReadToEnd(out.read.Get());
  feeder.join();
  errors.join();

  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD exitCode = 0;
  GetExitCodeProcess(process.hProcess, &exitCode);
  CloseHandle(process.hProcess);
  result.exitCode = static_cast<int>(exitCode & 0xFF);
  result.out = WithLinuxLineEnds(result.out);
  result.err = WithLinuxLineEnds(result.err);
  return result;
}

}  // namespace quelta::platform
