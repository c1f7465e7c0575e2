#include "testing/DesktopSession.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "testing/Polling.h"

extern char** environ;

namespace quindra::testing_support {
namespace {

namespace fs = std::filesystem;

constexpr int kScreenDepth = 24;
constexpr std::chrono::milliseconds kOrphanReapTimeout = 5s;
constexpr int kLooksBeforeAnotherProbe = 4;
constexpr std::array kAccessibilityBusLaunchers = {
    "/usr/libexec/at-spi-bus-launcher",
    "/usr/lib/at-spi2-core/at-spi-bus-launcher",
    "/usr/lib/at-spi2/at-spi-bus-launcher",
};

// Variables of the test's own environment that would point a program elsewhere.
bool pointsElsewhere(const std::string& entry) {
  static const std::array kNames = {"DISPLAY=", "WAYLAND_DISPLAY=", "XAUTHORITY=", "DBUS_SESSION_BUS_ADDRESS=",
                                    "AT_SPI_BUS_ADDRESS=", "XDG_RUNTIME_DIR=", "XDG_CONFIG_HOME=",
                                    "XDG_SESSION_TYPE=", "NO_AT_BRIDGE="};
  for (const char* name : kNames) {
    if (entry.rfind(name, 0) == 0) return true;
  }
  return entry.rfind("QT_", 0) == 0;
}

// Reads one line that a server writes to a pipe once it is ready (Xvfb's display number, the
// bus daemon's address), waiting at most timeout.
std::string readReadyLine(int fd, std::chrono::milliseconds timeout) {
  std::string line;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (line.find('\n') == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return {};
    pollfd waiting{fd, POLLIN, 0};
    const int ready = poll(&waiting, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return {};
    char buffer[256];
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return {};  // the server ended without saying it was ready
    line.append(buffer, static_cast<std::size_t>(got));
  }
  return line.substr(0, line.find('\n'));
}

class Pipe {
public:
  Pipe() {
    if (pipe2(m_fds, O_CLOEXEC) != 0) m_fds[0] = m_fds[1] = -1;
  }
  ~Pipe() {
    for (int fd : m_fds) {
      if (fd >= 0) close(fd);
    }
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  bool ok() const { return m_fds[0] >= 0; }
  int readEnd() const { return m_fds[0]; }
  int writeEnd() const { return m_fds[1]; }
  // The parent's copy of the write end goes, so that a server that dies closes the pipe.
  void closeWriteEnd() {
    close(m_fds[1]);
    m_fds[1] = -1;
  }

private:
  int m_fds[2];
};

std::string findAccessibilityBusLauncher() {
  for (const char* path : kAccessibilityBusLaunchers) {
    if (access(path, X_OK) == 0) return path;
  }
  return {};
}

}  // namespace

std::unique_ptr<DesktopSession> DesktopSession::start(const DesktopOptions& options, std::string* error) {
  // The servers' own children (the accessibility bus, its registry) come back to the test
  // when their parents end, to be reaped here rather than left as zombies on a machine whose
  // first process does not reap.
  prctl(PR_SET_CHILD_SUBREAPER, 1);
  std::unique_ptr<DesktopSession> session(new DesktopSession);
  session->m_options = options;
  try {
    session->m_temporary = std::make_unique<TemporaryFolder>("quindra-desktop");
  } catch (const std::runtime_error& failure) {
    *error = failure.what();
    return nullptr;
  }
  session->m_folder = session->m_temporary->path();
  fs::create_directories(session->m_folder / "runtime");
  fs::permissions(session->m_folder / "runtime", fs::perms::owner_all, fs::perm_options::replace);
  fs::create_directories(session->m_folder / "config");
  if (session->m_options.logFolder.empty()) session->m_options.logFolder = session->m_folder;
  if (!session->startServers(error)) return nullptr;
  return session;
}

std::unique_ptr<ChildProcess> DesktopSession::startAnnouncing(const std::vector<std::string>& arguments,
                                                              const fs::path& log, std::string* line,
                                                              std::string* error) const {
  Pipe ready;
  if (!ready.ok()) {
    *error = "cannot make a pipe";
    return nullptr;
  }
  ChildOptions options;
  options.arguments = arguments;
  options.environment = environment();
  options.output = log;
  options.passedFd = ready.writeEnd();
  auto server = ChildProcess::start(options, error);
  if (!server) return nullptr;
  ready.closeWriteEnd();
  *line = readReadyLine(ready.readEnd(), kStartTimeout);
  if (line->empty()) {
    *error = arguments.front() + " did not come up (is it installed? see " + log.filename().string() + ")";
    return nullptr;
  }
  return server;
}

bool DesktopSession::startServers(std::string* error) {
  if (!startXServer(error)) return false;
  if (m_options.accessibility && !(startSessionBus(error) && startAccessibilityBus(error))) return false;
  return startWindowManager(error);
}

bool DesktopSession::startXServer(std::string* error) {
  // Xvfb picks a free display itself and names it once it accepts clients, so that tests
  // running side by side never race for a number.
  const std::string geometry = std::to_string(m_options.screen.width()) + "x" +
                               std::to_string(m_options.screen.height()) + "x" + std::to_string(kScreenDepth);
  std::string number;
  m_xServer = startAnnouncing({"Xvfb", "-displayfd", "3", "-screen", "0", geometry, "-nolisten", "tcp", "-noreset"},
                              m_options.logFolder / "xvfb.log", &number, error);
  if (!m_xServer) return false;
  m_display = ":" + number;
  m_screen = ScreenView::open(m_display);
  if (!m_screen) {
    *error = "cannot connect to Xvfb at " + m_display;
    return false;
  }
  // The X server gives the core keyboard the keymap of the device that typed last. The first
  // key that xdotool sends (through the XTest device) thus changes the keymap, and a window
  // manager that is told so drops and takes again its key bindings: a key combination sent in
  // between reaches the program instead. One key here, before any other client, settles it.
  const auto settled = run({"xdotool", "key", "shift"});
  if (settled.exitCode != 0) {
    *error = "xdotool does not work on the new display: " + settled.err;
    return false;
  }
  return true;
}

bool DesktopSession::startSessionBus(std::string* error) {
  const std::string address = "unix:path=" + (m_folder / "session-bus").string();
  m_sessionBusDaemon = startAnnouncing({"dbus-daemon", "--session", "--nofork", "--nosyslog", "--address=" + address,
                                        "--print-address=3"},
                                       m_options.logFolder / "session-bus.log", &m_sessionBus, error);
  return m_sessionBusDaemon != nullptr;
}

bool DesktopSession::startAccessibilityBus(std::string* error) {
  // Qt joins the accessibility bus only once it is there, and does not start it itself.
  const std::string launcher = findAccessibilityBusLauncher();
  if (launcher.empty()) {
    *error = "at-spi-bus-launcher not found (package at-spi2-core)";
    return false;
  }
  m_accessibilityBus =
      launch({launcher, "--launch-immediately"}, m_options.logFolder / "accessibility-bus.log", m_folder, error);
  if (!m_accessibilityBus) return false;
  if (!pollUntil(kStartTimeout, [&] { return !m_screen->rootText("AT_SPI_BUS").empty(); })) {
    *error = "the accessibility bus did not come up (see accessibility-bus.log)";
    return false;
  }
  return true;
}

bool DesktopSession::startWindowManager(std::string* error) {
  m_windowManager = launch({"openbox", "--sm-disable"}, m_options.logFolder / "openbox.log", m_folder, error);
  if (!m_windowManager) return false;
  if (!pollUntil(kStartTimeout, [&] { return m_screen->windowManagerRunning(); })) {
    *error = "openbox did not come up (see openbox.log; is the package openbox installed?)";
    return false;
  }
  // openbox names its check window before it has finished starting, and a window mapped in
  // between is not managed: one of the test's own, taken, shows it is ready. While none is,
  // another is mapped now and then.
  std::vector<unsigned long> probes = {m_screen->mapProbeWindow()};
  int looks = 0;
  const bool taken = pollUntil(kStartTimeout, [&] {
    for (unsigned long probe : probes) {
      if (m_screen->isManaged(probe)) return true;
    }
    if (++looks % kLooksBeforeAnotherProbe == 0) probes.push_back(m_screen->mapProbeWindow());
    return false;
  });
  for (unsigned long probe : probes) m_screen->destroyWindow(probe);
  if (!taken) {
    *error = "openbox does not manage windows (see openbox.log)";
    return false;
  }
  return true;
}

DesktopSession::~DesktopSession() {
  m_windowManager.reset();
  m_accessibilityBus.reset();
  m_sessionBusDaemon.reset();
  // The test's connection goes before the server, or Xlib would end the test when it drops.
  m_screen.reset();
  m_xServer.reset();
  pollUntil(kOrphanReapTimeout, [] {
    pid_t reaped = 0;
    while ((reaped = waitpid(-1, nullptr, WNOHANG)) > 0) {
    }
    return reaped < 0 && errno == ECHILD;
  });
}

std::vector<std::string> DesktopSession::environment() const {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry; ++entry) {
    if (!pointsElsewhere(*entry)) entries.emplace_back(*entry);
  }
  entries.push_back("XDG_RUNTIME_DIR=" + (m_folder / "runtime").string());
  // No settings of the user's own: openbox and Qt read only the system's defaults.
  entries.push_back("XDG_CONFIG_HOME=" + (m_folder / "config").string());
  if (!m_display.empty()) entries.push_back("DISPLAY=" + m_display);
  if (m_options.accessibility) {
    if (!m_sessionBus.empty()) entries.push_back("DBUS_SESSION_BUS_ADDRESS=" + m_sessionBus);
    // Qt publishes its accessibility tree on Linux only when asked to, as a screen reader does.
    entries.push_back("QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1");
  } else {
    // A bus that nobody answers: with no address at all, D-Bus would start one of its own
    // through the X server (autolaunch), which outlives the session.
    entries.push_back("DBUS_SESSION_BUS_ADDRESS=unix:path=" + (m_folder / "no-session-bus").string());
  }
  entries.push_back("QT_QPA_PLATFORM=xcb");
  return entries;
}

std::unique_ptr<ChildProcess> DesktopSession::launch(const std::vector<std::string>& arguments, const fs::path& log,
                                                     const fs::path& workingDirectory, std::string* error) const {
  ChildOptions options;
  options.arguments = arguments;
  options.environment = environment();
  options.output = log;
  options.workingDirectory = workingDirectory;
  return ChildProcess::start(options, error);
}

CommandResult DesktopSession::run(const std::vector<std::string>& arguments) const {
  std::vector<std::string> command = {"env", "-i"};
  const std::vector<std::string> entries = environment();
  command.insert(command.end(), entries.begin(), entries.end());
  command.insert(command.end(), arguments.begin(), arguments.end());
  return runCommand(command);
}

}  // namespace quindra::testing_support
