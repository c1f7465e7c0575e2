// The CPU share of a shown player control: the control alone (quindra_control_window) on the
// table movie, maximised on a private X server of 1600 x 1000 with a window manager, while it
// stands on the start screen, stands on the table screen with the pointer still over the
// table, and while the pointer moves over the table 30 times a second (moved through the
// server, as a mouse moves it). Each share is the CPU time of the control's process, every
// thread, over the measured seconds, in per cent of one core. Not a ratio: what it prints is
// to be compared with the targets beside it, on a machine that is otherwise quiet.
//
//   control_cpu_bench [seconds per measurement, default 5]
#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>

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

#include "bench/PrivateDesktop.h"

namespace {

using namespace quindra;
using std::chrono::steady_clock;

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

void report(const char* what, double measured, double target) {
  std::printf("%-44s %6.2f %%   (target at most %.1f %%)\n", what, measured, target);
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : kDefaultSeconds;
  if (seconds <= 0) {
    std::fprintf(stderr, "usage: control_cpu_bench [seconds per measurement]\n");
    return 2;
  }
  std::string error;
  std::unique_ptr<bench::PrivateDesktop> desktop = bench::PrivateDesktop::start(&error, kScreen);
  if (!desktop) {
    std::fprintf(stderr, "control_cpu_bench: %s\n", error.c_str());
    return 1;
  }
  desktop->movePointer({0, 0});
  const pid_t control = desktop->launch(QUINDRA_CONTROL_WINDOW);
  if (control < 0) {
    std::fprintf(stderr, "control_cpu_bench: cannot start the control\n");
    return 1;
  }
  const auto deadline = steady_clock::now() + kWindowTimeout;
  std::optional<QRect> window;
  while (!(window = desktop->activeWindow()) && steady_clock::now() < deadline) std::this_thread::sleep_for(kPoll);
  int status = 0;
  if (!window) {
    std::fprintf(stderr, "control_cpu_bench: the control's window did not show\n");
    kill(control, SIGKILL);
    waitpid(control, &status, 0);
    return 1;
  }
  std::this_thread::sleep_for(kSettle);  // maximised by now
  const StageOnScreen stage(desktop->activeWindow().value_or(*window));

  std::printf("CPU share of the control, %.0f s each, on a %d x %d screen:\n", seconds, kScreen.width(),
              kScreen.height());
  report("start screen, still", share(control, seconds, still), 0.1);

  desktop->movePointer(stage.toScreen(kOnStartScreen));
  const bool clicked = desktop->click();
  desktop->movePointer(stage.toScreen(kOverTheTable));
  std::this_thread::sleep_for(kSettle);
  if (clicked) {
    report("table screen, pointer still", share(control, seconds, still), 0.3);
    const double moving = share(control, seconds, [&](steady_clock::time_point end) {
      const auto interval = std::chrono::duration_cast<steady_clock::duration>(std::chrono::seconds(1)) / kMovesPerSecond;
      double x = kSweepLeft;
      double step = kSweepStep;
      for (auto next = steady_clock::now(); next < end; next += interval) {
        std::this_thread::sleep_until(next);
        desktop->movePointer(stage.toScreen({x, kSweepRow}));
        if (x + step > kSweepRight || x + step < kSweepLeft) step = -step;
        x += step;
      }
    });
    report("pointer moving over the table, 30 a second", moving, 1.5);
  } else {
    std::fprintf(stderr, "control_cpu_bench: no XTEST on the server, so no click to the table screen\n");
  }
  kill(control, SIGTERM);
  waitpid(control, &status, 0);
  return clicked ? 0 : 1;
}
