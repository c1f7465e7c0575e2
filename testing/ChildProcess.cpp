#include "testing/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "testing/Polling.h"

namespace quindra::testing_support {
namespace {

constexpr std::chrono::milliseconds kStopGrace = 5s;
constexpr int kPassedFdNumber = 3;
constexpr int kExecFailed = 127;

std::vector<char*> pointersTo(const std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (const std::string& text : texts) pointers.push_back(const_cast<char*>(text.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

ChildExit fromStatus(int status) {
  if (WIFEXITED(status)) return {true, WEXITSTATUS(status)};
  return {false, WIFSIGNALED(status) ? WTERMSIG(status) : 0};
}

}  // namespace

std::string ChildExit::describe() const {
  if (exited) return "exit code " + std::to_string(code);
  return std::string("signal ") + std::to_string(code) + " (" + strsignal(code) + ")";
}

std::unique_ptr<ChildProcess> ChildProcess::start(const ChildOptions& options, std::string* error) {
  if (options.arguments.empty()) {
    *error = "no program given";
    return nullptr;
  }
  // Everything the child needs is made before fork: after it, only calls that are safe there.
  std::vector<char*> argv = pointersTo(options.arguments);
  std::vector<char*> envp = pointersTo(options.environment);
  const int output = open(options.output.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (output < 0) {
    *error = "cannot write " + options.output.string() + ": " + std::strerror(errno);
    return nullptr;
  }
  const std::string directory = options.workingDirectory.string();
  const pid_t parent = getpid();

  const pid_t child = fork();
  if (child < 0) {
    *error = std::string("fork failed: ") + std::strerror(errno);
    close(output);
    return nullptr;
  }
  if (child == 0) {
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(kExecFailed);  // the test ended before prctl took effect
    const int input = open("/dev/null", O_RDONLY);
    dup2(input, STDIN_FILENO);
    dup2(output, STDOUT_FILENO);
    dup2(output, STDERR_FILENO);
    if (options.passedFd >= 0) {
      if (options.passedFd == kPassedFdNumber) {
        fcntl(kPassedFdNumber, F_SETFD, 0);
      } else {
        dup2(options.passedFd, kPassedFdNumber);
      }
    }
    // The test's own descriptors (its X connection among them) stay with the test.
    close_range(options.passedFd >= 0 ? kPassedFdNumber + 1 : STDERR_FILENO + 1, ~0U, 0);
    if (!directory.empty() && chdir(directory.c_str()) != 0) _exit(kExecFailed);
    execvpe(argv[0], argv.data(), envp.data());
    _exit(kExecFailed);
  }
  close(output);
  // Set from both sides, so that the group exists whichever runs first.
  setpgid(child, child);
  return std::unique_ptr<ChildProcess>(new ChildProcess(child));
}

ChildProcess::~ChildProcess() { stop(); }

// The leader is looked at without being reaped: while it stays a zombie its number, and so the
// group's, cannot be taken by a new process, and the group can still be signalled safely.
std::optional<ChildExit> ChildProcess::exitState() {
  if (m_exit) return m_exit;
  siginfo_t info{};
  int result = 0;
  do {
    result = waitid(P_PID, static_cast<id_t>(m_pid), &info, WEXITED | WNOHANG | WNOWAIT);
  } while (result < 0 && errno == EINTR);
  if (result == 0 && info.si_pid == m_pid) {
    m_exit = info.si_code == CLD_EXITED ? ChildExit{true, info.si_status} : ChildExit{false, info.si_status};
  }
  return m_exit;
}

std::optional<ChildExit> ChildProcess::waitForExit(std::chrono::milliseconds timeout) {
  pollUntil(timeout, [&] { return exitState().has_value(); });
  return exitState();
}

void ChildProcess::stop() {
  if (m_reaped) return;
  // Whatever the child started stays in its group, the leader gone or not.
  kill(-m_pid, SIGTERM);
  if (!waitForExit(kStopGrace)) kill(-m_pid, SIGKILL);
  kill(-m_pid, SIGKILL);
  int status = 0;
  rusage usage{};
  pid_t reaped = 0;
  do {
    reaped = wait4(m_pid, &status, 0, &usage);
  } while (reaped < 0 && errno == EINTR);
  if (reaped == m_pid) {
    if (!m_exit) m_exit = fromStatus(status);
    m_peakResidentKiB = usage.ru_maxrss;
  }
  m_reaped = true;
}

}  // namespace quindra::testing_support
