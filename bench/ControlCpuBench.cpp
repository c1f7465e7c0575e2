// The CPU share of a shown player control: the control alone (quindra_control_window) on the
// table movie, maximised on a private X server of 1600 x 1000 with a window manager, while it
// stands on the start screen, stands on the table screen with the pointer still over the
// table, and while the pointer moves over the table 30 times a second (moved through the
// server, as a mouse moves it). Each share is the CPU time of the control's process, every
// thread, over the measured seconds, in per cent of one core. An empty maximised Qt window
// (quindra_empty_window) goes through the same steps beside it: what Qt itself costs for the
// same wake-ups and pointer events, the floor under the control's figures; and the same
// window woken at the movie's frame rate by a timer that does nothing, the floor under a
// control that ticks. The shares are to be compared with the targets beside them, on a
// machine that is otherwise quiet.
//
//   control_cpu_bench [seconds per measurement, default 5]
#include <dirent.h>

#include <QColor>
#include <QRect>
#include <QRectF>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "testing/DesktopSession.h"

namespace {

using namespace quindra;
using std::chrono::steady_clock;
using testing_support::DesktopSession;
using testing_support::ScreenView;

constexpr QSize kScreen{1600, 1000};
constexpr QSizeF kStage{550, 600};
constexpr QPointF kOnStartScreen{275, 300};  // the click that builds the table
constexpr QPointF kOverTheTable{270, 150};
// The moving pointer sweeps along a row of body cells and back.
constexpr double kSweepLeft = 60;
constexpr double kSweepRight = 510;
constexpr double kSweepStep = 7;
constexpr double kSweepRow = 240;
constexpr int kMovesPerSecond = 30;
constexpr double kDefaultSeconds = 5;
constexpr auto kSettle = std::chrono::seconds(1);
constexpr auto kPoll = std::chrono::milliseconds(10);
constexpr auto kWindowTimeout = std::chrono::seconds(20);
constexpr double kNanosecondsPerSecond = 1e9;
constexpr double kPercent = 100;
constexpr const char* kDiscardedOutput = "/dev/null";
constexpr const char* kMovieFrameRate = "12";  // the table movie's

// The CPU time of every thread of the process so far, seconds.
double cpuSeconds(pid_t pid) {
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  DIR* folder = opendir(tasks.c_str());
  if (!folder) return 0;
  double total = 0;
  while (const dirent* entry = readdir(folder)) {
    if (entry->d_name[0] == '.') continue;
    std::ifstream stat(tasks + "/" + entry->d_name + "/schedstat");
    double runNanoseconds = 0;
    if (stat >> runNanoseconds) total += runNanoseconds / kNanosecondsPerSecond;
  }
  closedir(folder);
  return total;
}

// Where the window that has the focus shows its contents on the screen; nothing while none
// has it.
std::optional<QRect> activeClientRect(ScreenView& screen) {
  const std::optional<unsigned long> active = screen.activeWindow();
  if (!active) return std::nullopt;
  return screen.clientRect(*active);
}

// Where the stage sits on the screen when the window's client area is window: shown whole,
// centred.
class StageOnScreen {
public:
  explicit StageOnScreen(QRect window) : m_window(window) {
    m_scale = std::min(window.width() / kStage.width(), window.height() / kStage.height());
  }
  QPoint toScreen(QPointF stage) const {
    const QPointF centre = QRectF(m_window).center();
    return QPointF(centre.x() + (stage.x() - kStage.width() / 2) * m_scale,
                   centre.y() + (stage.y() - kStage.height() / 2) * m_scale)
        .toPoint();
  }

private:
  QRect m_window;
  double m_scale = 1;
};

// The share of one core the process takes over seconds while during runs at each moment.
template <typename During>
double share(pid_t pid, double seconds, During during) {
  const auto start = steady_clock::now();
  const double before = cpuSeconds(pid);
  const auto end = start + std::chrono::duration_cast<steady_clock::duration>(std::chrono::duration<double>(seconds));
  during(end);
  std::this_thread::sleep_until(end);
  const double elapsed = std::chrono::duration<double>(steady_clock::now() - start).count();
  return (cpuSeconds(pid) - before) / elapsed * kPercent;
}

void still(steady_clock::time_point) {}

// Moves the pointer along the sweep 30 times a second until end.
void sweep(ScreenView& screen, const StageOnScreen& stage, steady_clock::time_point end) {
  const auto interval = std::chrono::duration_cast<steady_clock::duration>(std::chrono::seconds(1)) / kMovesPerSecond;
  double x = kSweepLeft;
  double step = kSweepStep;
  for (auto next = steady_clock::now(); next < end; next += interval) {
    std::this_thread::sleep_until(next);
    screen.movePointer(stage.toScreen({x, kSweepRow}));
    if (x + step > kSweepRight || x + step < kSweepLeft) step = -step;
    x += step;
  }
}

// The shares of one window through the three steps; nothing if it did not show or could not
// be clicked.
struct Shares {
  double startScreen = 0;
  double tableStill = 0;
  double moving = 0;
};

std::optional<Shares> measure(DesktopSession& desktop, const std::vector<std::string>& command, double seconds) {
  std::string error;
  ScreenView& screen = desktop.screen();
  screen.movePointer({0, 0});
  const char* program = command.front().c_str();
  const auto window = desktop.launch(command, kDiscardedOutput, desktop.folder(), &error);
  if (!window) {
    std::fprintf(stderr, "control_cpu_bench: cannot start %s: %s\n", program, error.c_str());
    return std::nullopt;
  }
  const auto deadline = steady_clock::now() + kWindowTimeout;
  std::optional<QRect> shown;
  while (!(shown = activeClientRect(screen)) && steady_clock::now() < deadline) std::this_thread::sleep_for(kPoll);
  if (!shown) {
    std::fprintf(stderr, "control_cpu_bench: the window of %s did not show\n", program);
    return std::nullopt;
  }
  std::this_thread::sleep_for(kSettle);  // maximised by now
  const StageOnScreen stage(activeClientRect(screen).value_or(*shown));

  Shares shares;
  shares.startScreen = share(window->pid(), seconds, still);
  screen.movePointer(stage.toScreen(kOnStartScreen));
  const auto click = desktop.run({"xdotool", "click", "1"});
  if (click.exitCode != 0) {
    std::fprintf(stderr, "control_cpu_bench: xdotool could not click, so no table screen: %s\n", click.err.c_str());
    return std::nullopt;
  }
  screen.movePointer(stage.toScreen(kOverTheTable));
  std::this_thread::sleep_for(kSettle);
  shares.tableStill = share(window->pid(), seconds, still);
  shares.moving = share(window->pid(), seconds, [&](steady_clock::time_point end) { sweep(screen, stage, end); });
  return shares;
}

void report(const char* what, double control, double emptyWindow, double ticking, double target) {
  std::printf("%-44s %6.2f %%   %6.2f %%      %6.2f %%          %.1f %%\n", what, control, emptyWindow, ticking,
              target);
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : kDefaultSeconds;
  if (seconds <= 0) {
    std::fprintf(stderr, "usage: control_cpu_bench [seconds per measurement]\n");
    return 2;
  }
  std::string error;
  testing_support::DesktopOptions options;
  options.screen = kScreen;
  options.accessibility = false;
  const std::unique_ptr<DesktopSession> desktop = DesktopSession::start(options, &error);
  if (!desktop) {
    std::fprintf(stderr, "control_cpu_bench: %s\n", error.c_str());
    return 1;
  }
  const std::optional<Shares> control = measure(*desktop, {QUINDRA_CONTROL_WINDOW}, seconds);
  const std::optional<Shares> emptyWindow = measure(*desktop, {QUINDRA_EMPTY_WINDOW}, seconds);
  const std::optional<Shares> ticking = measure(*desktop, {QUINDRA_EMPTY_WINDOW, kMovieFrameRate}, seconds);
  if (!control || !emptyWindow || !ticking) return 1;

  std::printf("CPU share, %.0f s each, on a %d x %d screen:\n", seconds, kScreen.width(), kScreen.height());
  std::printf("%-44s %8s   %12s   %s   %s\n", "", "control", "empty window", "and 12 Hz timer",
              "target for the control");
  report("start screen, still", control->startScreen, emptyWindow->startScreen, ticking->startScreen, 0.1);
  report("table screen, pointer still", control->tableStill, emptyWindow->tableStill, ticking->tableStill, 0.3);
  report("pointer moving over the table, 30 a second", control->moving, emptyWindow->moving, ticking->moving, 1.5);
  return 0;
}
