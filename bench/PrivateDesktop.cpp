#include "bench/PrivateDesktop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

extern char** environ;

namespace quindra::bench {

namespace {

namespace fs = std::filesystem;
using std::chrono::steady_clock;

constexpr int kScreenDepth = 24;
constexpr unsigned kLeftButton = 1;
constexpr auto kStartTimeout = std::chrono::seconds(10);
constexpr auto kReadyPoll = std::chrono::milliseconds(5);

// Variables of the benchmark's own environment that would point a program at another display,
// bus, platform plugin or configuration.
bool pointsElsewhere(const std::string& entry) {
  static const std::array kNames = {"DISPLAY=",         "WAYLAND_DISPLAY=", "XAUTHORITY=",     "DBUS_SESSION_BUS_ADDRESS=",
                                    "XDG_RUNTIME_DIR=", "XDG_CONFIG_HOME=", "XDG_SESSION_TYPE="};
  for (const char* name : kNames) {
    if (entry.rfind(name, 0) == 0) return true;
  }
  return entry.rfind("QT_", 0) == 0;
}

// Starts arguments[0] (looked up in PATH) with environment, its output discarded.
pid_t spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& environment) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const std::string& entry : environment) envp.push_back(const_cast<char*>(entry.c_str()));
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return failed ? -1 : pid;
}

void end(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
}

// The display number that Xvfb writes to fd once it accepts clients; empty when it does not
// within the time allowed.
std::string readDisplayNumber(int fd) {
  std::string line;
  const auto deadline = steady_clock::now() + kStartTimeout;
  while (line.find('\n') == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - steady_clock::now());
    if (left.count() <= 0) return {};
    pollfd waiting{fd, POLLIN, 0};
    const int ready = poll(&waiting, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return {};
    char buffer[64];
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return {};  // the server ended before it was ready
    line.append(buffer, static_cast<std::size_t>(got));
  }
  return line.substr(0, line.find('\n'));
}

// The window, if any, that property of window names.
Window windowProperty(Display* display, Window window, const char* property) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long left = 0;
  unsigned char* data = nullptr;
  Window result = None;
  if (XGetWindowProperty(display, window, XInternAtom(display, property, False), 0, 1, False, XA_WINDOW, &type,
                         &format, &count, &left, &data) == Success &&
      type == XA_WINDOW && format == 32 && count == 1) {
    result = *reinterpret_cast<Window*>(data);
  }
  if (data) XFree(data);
  return result;
}

// A window manager names its check window on the root once it has taken the screen over (and
// the check window names itself): from then on it handles the windows that are mapped.
bool windowManagerRunning(Display* display) {
  const char* const kCheck = "_NET_SUPPORTING_WM_CHECK";
  const Window check = windowProperty(display, DefaultRootWindow(display), kCheck);
  return check != None && windowProperty(display, check, kCheck) == check;
}

// A window that goes while it is looked at is no reason to end the benchmark, as Xlib's own
// handler would: the call that failed returns nothing.
int ignoreError(Display*, XErrorEvent*) { return 0; }

}  // namespace

struct PrivateDesktop::Connection {
  Display* display = nullptr;
  ~Connection() {
    if (display) XCloseDisplay(display);
  }
};

std::unique_ptr<PrivateDesktop> PrivateDesktop::start(std::string* error, QSize screen) {
  std::unique_ptr<PrivateDesktop> desktop(new PrivateDesktop);
  std::string pattern = (fs::temp_directory_path() / "quindra-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    *error = std::string("cannot make a temporary folder: ") + std::strerror(errno);
    return nullptr;
  }
  desktop->m_folder = pattern;
  // Qt wants a private runtime folder; openbox reads its default configuration from an empty one.
  fs::create_directories(desktop->m_folder / "runtime");
  fs::permissions(desktop->m_folder / "runtime", fs::perms::owner_all, fs::perm_options::replace);
  fs::create_directories(desktop->m_folder / "config");
  if (!desktop->startServer(error, screen) || !desktop->startWindowManager(error)) return nullptr;
  return desktop;
}

PrivateDesktop::~PrivateDesktop() {
  end(m_windowManager);
  m_connection.reset();
  end(m_server);
  std::error_code ignored;
  fs::remove_all(m_folder, ignored);
}

bool PrivateDesktop::startServer(std::string* error, QSize screen) {
  int ready[2];
  if (pipe2(ready, O_CLOEXEC) != 0) {
    *error = "cannot make a pipe";
    return false;
  }
  // Only Xvfb inherits the pipe's write end; once it is up, the parent's copy goes too.
  fcntl(ready[1], F_SETFD, 0);
  const std::string geometry =
      std::to_string(screen.width()) + "x" + std::to_string(screen.height()) + "x" + std::to_string(kScreenDepth);
  m_server = spawn({"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0", geometry, "-nolisten",
                    "tcp", "-br", "-noreset"},
                   environment());
  close(ready[1]);
  const std::string number = m_server > 0 ? readDisplayNumber(ready[0]) : std::string();
  close(ready[0]);
  if (number.empty()) {
    *error = "Xvfb did not come up (is the package xvfb installed?)";
    return false;
  }
  m_display = ":" + number;
  m_connection = std::make_unique<Connection>();
  m_connection->display = XOpenDisplay(m_display.c_str());
  if (!m_connection->display) {
    *error = "cannot connect to Xvfb at " + m_display;
    return false;
  }
  XSetErrorHandler(ignoreError);
  return true;
}

bool PrivateDesktop::startWindowManager(std::string* error) {
  m_windowManager = spawn({"openbox", "--sm-disable"}, environment());
  Display* display = m_connection->display;
  const auto deadline = steady_clock::now() + kStartTimeout;
  while (m_windowManager > 0 && !windowManagerRunning(display)) {
    if (steady_clock::now() > deadline || waitpid(m_windowManager, nullptr, WNOHANG) != 0) {
      *error = "the window manager openbox did not come up (is the package openbox installed?)";
      return false;
    }
    std::this_thread::sleep_for(kReadyPoll);
  }
  if (m_windowManager <= 0) {
    *error = "cannot start openbox (is the package openbox installed?)";
    return false;
  }
  return true;
}

std::vector<std::string> PrivateDesktop::environment() const {
  std::vector<std::string> result;
  for (char** entry = environ; *entry; ++entry) {
    if (!pointsElsewhere(*entry)) result.emplace_back(*entry);
  }
  result.push_back("XDG_RUNTIME_DIR=" + (m_folder / "runtime").string());
  result.push_back("XDG_CONFIG_HOME=" + (m_folder / "config").string());
  // A session bus that nobody answers: with no address at all, D-Bus would start one of its own
  // through the X server (autolaunch) that outlives it.
  result.push_back("DBUS_SESSION_BUS_ADDRESS=unix:path=" + (m_folder / "no-session-bus").string());
  if (!m_display.empty()) result.push_back("DISPLAY=" + m_display);
  result.push_back("QT_QPA_PLATFORM=xcb");
  return result;
}

pid_t PrivateDesktop::launch(const std::string& program) const { return spawn({program}, environment()); }

QColor PrivateDesktop::pixel(QPoint point) const {
  Display* display = m_connection->display;
  XImage* image = XGetImage(display, DefaultRootWindow(display), point.x(), point.y(), 1, 1, AllPlanes, ZPixmap);
  if (!image) return {};
  const unsigned long value = XGetPixel(image, 0, 0);
  const auto channel = [value](unsigned long mask) {
    int shift = 0;
    while (mask && !(mask & 1)) {
      mask >>= 1;
      ++shift;
    }
    return static_cast<int>(((value >> shift) & mask) * 255 / (mask ? mask : 1));
  };
  QColor colour(channel(image->red_mask), channel(image->green_mask), channel(image->blue_mask));
  XDestroyImage(image);
  return colour;
}

void PrivateDesktop::movePointer(QPoint point) const {
  Display* display = m_connection->display;
  XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, point.x(), point.y());
  XFlush(display);
}

std::optional<QRect> PrivateDesktop::activeWindow() const {
  Display* display = m_connection->display;
  const Window root = DefaultRootWindow(display);
  const Window active = windowProperty(display, root, "_NET_ACTIVE_WINDOW");
  XWindowAttributes attributes{};
  if (active == None || !XGetWindowAttributes(display, active, &attributes)) return std::nullopt;
  int x = 0;
  int y = 0;
  Window child = None;
  if (!XTranslateCoordinates(display, active, root, 0, 0, &x, &y, &child)) return std::nullopt;
  return QRect(x, y, attributes.width, attributes.height);
}

bool PrivateDesktop::click() const {
  Display* display = m_connection->display;
  int event = 0;
  int error = 0;
  int major = 0;
  int minor = 0;
  if (!XTestQueryExtension(display, &event, &error, &major, &minor)) return false;
  XTestFakeButtonEvent(display, kLeftButton, True, CurrentTime);
  XTestFakeButtonEvent(display, kLeftButton, False, CurrentTime);
  XFlush(display);
  return true;
}

}  // namespace quindra::bench
