// Start-up of the program (build/app/quindra) and of the player control alone (the control
// window of bench/) to their first painted frame, against a minimal Qt Widgets program that
// shows an empty maximised window, all on a private X server with a window manager. Each
// launch is watched from outside, as any X client sees the screen: one point inside the movie
// is read through the server until the start screen's pink shows there; for the empty window,
// until anything but the root's black does (its window has no background of the server's, so
// that is its first frame). The peak memory of a launch is the
// child's maximum resident set, read when it is ended right after that frame. After the run
// it prints the ratio of the medians and the memory above the baseline.
#include <benchmark/benchmark.h>

#include <QColor>
#include <QPoint>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "bench/RatioReporter.h"
#include "testing/DesktopSession.h"

namespace {

using namespace quindra;
using std::chrono::steady_clock;
using testing_support::DesktopSession;

// On the 1280 x 1024 screen the maximised program's movie fills the left; this point lies in the
// start screen's flat pink, clear of the lettering and the disc, and inside the empty window.
constexpr QPoint kWatched{160, 520};
// The control alone shows the stage centred, about 1.67 screen pixels to a stage pixel: this
// point is near stage (100, 150), in the same pink whatever the window manager's title bar.
constexpr QPoint kWatchedOnControl{350, 260};
const QColor kStartScreenPink(0xfb, 0xe4, 0xe0);
const QColor kRoot(Qt::black);
constexpr int kColourTolerance = 8;  // per channel
constexpr auto kPollInterval = std::chrono::microseconds(500);
constexpr auto kFrameTimeout = std::chrono::seconds(10);
constexpr int kLaunchesPerRepetition = 10;
constexpr double kKiBPerMiB = 1024;
constexpr const char* kDiscardedOutput = "/dev/null";

const char* const kEmptyWindow = "BM_EmptyWindowFirstFrame";
const char* const kProgram = "BM_ProgramFirstFrame";
const char* const kControl = "BM_ControlFirstFrame";
const char* const kPeakMemory = "peak_MiB";

bool near(const QColor& a, const QColor& b) {
  return std::abs(a.red() - b.red()) <= kColourTolerance && std::abs(a.green() - b.green()) <= kColourTolerance &&
         std::abs(a.blue() - b.blue()) <= kColourTolerance;
}

using Seen = std::function<bool(const QColor&)>;

// Waits until the point shows what seen accepts; false when it does not in time.
bool waitFor(DesktopSession& desktop, QPoint watched, const Seen& seen) {
  const auto deadline = steady_clock::now() + kFrameTimeout;
  while (!seen(desktop.screen().pixel(watched))) {
    if (steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
  return true;
}

bool emptyWindowDrawn(const QColor& colour) { return colour != kRoot; }
bool startScreenDrawn(const QColor& colour) { return near(colour, kStartScreenPink); }
bool bareScreen(const QColor& colour) { return colour == kRoot; }

struct Launch {
  double seconds = 0;
  double peakKiB = 0;
  const char* error = nullptr;
};

// A program and how its first frame shows.
struct Watched {
  const char* program;
  QPoint point;
  Seen drawn;
};

// Starts the program on the bare screen, waits for its first frame, ends it at once and waits
// until its window has gone again.
Launch launchOnce(DesktopSession& desktop, const Watched& watched) {
  std::string error;
  const auto start = steady_clock::now();
  const auto child = desktop.launch({watched.program}, kDiscardedOutput, desktop.folder(), &error);
  if (!child) return {.error = "cannot start the program"};
  const bool shown = waitFor(desktop, watched.point, watched.drawn);
  const auto shownAt = steady_clock::now();
  child->stop();
  if (!shown) return {.error = "the first frame did not show"};
  if (!waitFor(desktop, watched.point, bareScreen)) return {.error = "the window stayed on the screen"};
  return {.seconds = std::chrono::duration<double>(shownAt - start).count(),
          .peakKiB = static_cast<double>(child->peakResidentKiB())};
}

void firstFrame(benchmark::State& state, DesktopSession& desktop, const Watched& watched) {
  double peakKiB = 0;
  for (auto _ : state) {
    const Launch launch = launchOnce(desktop, watched);
    if (launch.error) {
      state.SkipWithError(launch.error);
      break;
    }
    state.SetIterationTime(launch.seconds);
    peakKiB += launch.peakKiB;
  }
  state.counters[kPeakMemory] = benchmark::Counter(peakKiB / kKiBPerMiB, benchmark::Counter::kAvgIterations);
}

bool warmUp(DesktopSession& desktop, const Watched& watched) {
  const Launch launch = launchOnce(desktop, watched);
  if (launch.error) std::fprintf(stderr, "startup_bench: %s: %s\n", watched.program, launch.error);
  return !launch.error;
}

void registerFirstFrame(const char* name, DesktopSession& desktop, const Watched& watched) {
  benchmark::RegisterBenchmark(name, [&desktop, watched](benchmark::State& state) {
    firstFrame(state, desktop, watched);
  })->UseManualTime()->Iterations(kLaunchesPerRepetition)->Unit(benchmark::kMillisecond);
}

// The ratio reporter's medians, kept by benchmark (the names it reports carry the iteration
// count and the manual timing), with the peak memory beside the time.
class StartupReporter : public bench::RatioReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (!median && run.run_type != Run::RT_Iteration) continue;
      Medians& medians = m_medians[run.run_name.function_name];
      medians.seconds = run.GetAdjustedRealTime();
      const auto memory = run.counters.find(kPeakMemory);
      if (memory != run.counters.end()) medians.peakMiB = memory->second.value;
    }
    RatioReporter::ReportRuns(runs);
  }
  // Each 0 when either did not run.
  double timeRatio(const std::string& name, const std::string& baseline) const {
    const auto [a, b] = medians(name, baseline);
    return a.seconds && b.seconds ? a.seconds / b.seconds : 0;
  }
  double peakRatio(const std::string& name, const std::string& baseline) const {
    const auto [a, b] = medians(name, baseline);
    return a.peakMiB && b.peakMiB ? a.peakMiB / b.peakMiB : 0;
  }
  double peakAbove(const std::string& name, const std::string& baseline) const {
    const auto [a, b] = medians(name, baseline);
    return a.peakMiB && b.peakMiB ? a.peakMiB - b.peakMiB : 0;
  }

private:
  struct Medians {
    double seconds = 0;
    double peakMiB = 0;
  };
  std::pair<Medians, Medians> medians(const std::string& name, const std::string& baseline) const {
    const auto a = m_medians.find(name);
    const auto b = m_medians.find(baseline);
    return {a == m_medians.end() ? Medians{} : a->second, b == m_medians.end() ? Medians{} : b->second};
  }

  std::map<std::string, Medians> m_medians;
};

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  testing_support::DesktopOptions options;
  options.accessibility = false;
  const std::unique_ptr<DesktopSession> session = DesktopSession::start(options, &error);
  if (!session) {
    std::fprintf(stderr, "startup_bench: %s\n", error.c_str());
    return 1;
  }
  const std::map<const char*, Watched> launched = {
      {kEmptyWindow, {QUINDRA_EMPTY_WINDOW, kWatched, emptyWindowDrawn}},
      {kProgram, {QUINDRA_PROGRAM, kWatched, startScreenDrawn}},
      {kControl, {QUINDRA_CONTROL_WINDOW, kWatchedOnControl, startScreenDrawn}},
  };
  // Each once untimed, so that no measured launch is the first to read the libraries from disk.
  for (const auto& [name, watched] : launched) {
    if (!warmUp(*session, watched)) return 1;
  }
  for (const auto& [name, watched] : launched) registerFirstFrame(name, *session, watched);
  StartupReporter reporter;
  bench::runInterleaved(argc, argv, reporter);
  std::printf("first frame / empty window:        %.2f  (target at most 1.3)\n", reporter.timeRatio(kProgram, kEmptyWindow));
  std::printf("peak memory / empty window:         %.2f  (%.1f MiB above it, target at most 15)\n",
              reporter.peakRatio(kProgram, kEmptyWindow), reporter.peakAbove(kProgram, kEmptyWindow));
  std::printf("control's first frame / empty window: %.2f  (target at most 1.2)\n",
              reporter.timeRatio(kControl, kEmptyWindow));
  std::printf("control's peak memory / empty window:  %.2f  (%.1f MiB above it)\n",
              reporter.peakRatio(kControl, kEmptyWindow), reporter.peakAbove(kControl, kEmptyWindow));
  benchmark::Shutdown();
  return 0;
}
