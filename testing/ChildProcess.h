// A program started in the background for an end-to-end test: its own process group, so that
// stopping it takes down whatever it started too, and killed with the test process should the
// test itself be killed (a time-out), so that no X server or bus outlives a run.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quindra::testing_support {

struct ChildOptions {
  std::vector<std::string> arguments;    // looked up on PATH when the name has no slash
  std::vector<std::string> environment;  // NAME=value, the whole environment
  std::filesystem::path output;          // standard output and standard error go here
  std::filesystem::path workingDirectory;
  int passedFd = -1;                     // given to the child as its file descriptor 3
};

// How a child ended.
struct ChildExit {
  bool exited = false;  // false: ended by a signal
  int code = 0;         // the exit code, or the signal's number
  std::string describe() const;
};

class ChildProcess {
public:
  // Nothing, with the reason in error, when the program cannot be started.
  static std::unique_ptr<ChildProcess> start(const ChildOptions& options, std::string* error);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return m_pid; }
  // How it ended, once it has; without waiting.
  std::optional<ChildExit> exitState();
  // Waits at most timeout for it to end.
  std::optional<ChildExit> waitForExit(std::chrono::milliseconds timeout);
  // Asks the whole process group to end, kills what is left after a grace period, and reaps
  // the child.
  void stop();
  // The largest resident set the child had, in KiB; 0 until it is stopped.
  long peakResidentKiB() const { return m_peakResidentKiB; }

private:
  explicit ChildProcess(pid_t pid) : m_pid(pid) {}

  pid_t m_pid;
  std::optional<ChildExit> m_exit;
  bool m_reaped = false;
  long m_peakResidentKiB = 0;
};

}  // namespace quindra::testing_support
