// Starting a program on Linux: fork and exec, with pipes for its standard streams.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <stdexcept>

#include "platform/process.h"

namespace quelta::platform {
namespace {

// Both descriptors are opened on construction and nothing closes them automatically: the child
// closes all six in StartChild, and the parent closes its unused ends in RunProcess and the rest
// through Exchange.
struct Pipe {
  int read = -1;
  int write = -1;
  Pipe() {
    int ends[2];
    if (pipe(ends) != 0)
      throw std::runtime_error("pipe failed");
    read = ends[0];
    write = ends[1];
  }
};

// Setting the descriptor to -1 makes a second call do nothing and tells Exchange's loop that this
// end is finished.
void CloseIfOpen(int& fd) {
  if (fd >= 0)
    close(fd);
  fd = -1;
}

[[noreturn]] void StartChild(const std::string& program, const std::vector<std::string>& arguments,
                             const ProcessOptions& options, Pipe& in, Pipe& out, Pipe& err) {
  dup2(in.read, STDIN_FILENO);
  dup2(out.write, STDOUT_FILENO);
  dup2(err.write, STDERR_FILENO);
  // The child keeps only descriptors 0 to 2; a copy of a write end left open here would keep the
  // parent from ever reading end of file.
  for (Pipe* pipe : {&in, &out, &err}) {
    close(pipe->read);
    close(pipe->write);
  }
  // Closed after the dup2 calls, so the program starts with descriptor 1 not open at all.
  if (options.closeStdout)
    close(STDOUT_FILENO);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments)
    argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  execv(program.c_str(), argv.data());
  // execv returns only on failure; 127 is the status a shell gives for a command it cannot run.
  _exit(127);
}

// Feeds standard input and drains both output pipes together, so that neither side can block
// the other however much is written.
void Exchange(const std::string& input, int& toChild, int& fromOut, int& fromErr,
              ProcessResult& result) {
  std::size_t sent = 0;
  // With nothing to send, the child sees end of file on its input at once.
  if (input.empty())
    CloseIfOpen(toChild);
  std::array<char, 4096> buffer;
  while (toChild >= 0 || fromOut >= 0 || fromErr >= 0) {
    // poll skips an entry whose descriptor is negative, so finished ends drop out while the array
    // keeps three slots.
    std::array<pollfd, 3> fds = {pollfd{toChild, POLLOUT, 0}, pollfd{fromOut, POLLIN, 0},
                                 pollfd{fromErr, POLLIN, 0}};
    if (poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR)
      throw std::runtime_error("poll");
    if (toChild >= 0 && fds[0].revents != 0) {
      ssize_t written = write(toChild, input.data() + sent, input.size() - sent);
      if (written > 0)
        sent += static_cast<std::size_t>(written);
      if (written <= 0 || sent == input.size())
        CloseIfOpen(toChild);
    }
    int* sources[] = {&fromOut, &fromErr};
    std::string* sinks[] = {&result.out, &result.err};
    for (int i = 0; i < 2; ++i) {
      if (*sources[i] < 0 || fds[i + 1].revents == 0)
        continue;
      // A count of 0 (the child closed its end) or -1 ends that stream.
      ssize_t count = read(*sources[i], buffer.data(), buffer.size());
      if (count > 0) {
        sinks[i]->append(buffer.data(), static_cast<std::size_t>(count));
      } else {
        CloseIfOpen(*sources[i]);
      }
    }
  }
}

}  // namespace

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const ProcessOptions& options) {
  // With SIGPIPE ignored, writing to a child that has stopped reading fails with EPIPE instead of
  // killing this process.
  signal(SIGPIPE, SIG_IGN);
  Pipe in, out, err;
  pid_t child = fork();
  if (child < 0)
    throw std::runtime_error("fork failed");
  if (child == 0)
    StartChild(program, arguments, options, in, out, err);
  close(in.read);
  close(out.write);
  close(err.write);
  ProcessResult result;
  Exchange(options.input, in.write, out.read, err.read, result);
  int status = 0;
  waitpid(child, &status, 0);
  // A child killed by signal 9 gives 128 + 9 = 137.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

}  // namespace quelta::platform
