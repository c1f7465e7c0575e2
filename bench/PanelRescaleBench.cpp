// The command panel of the real window: one rescale, the panel going from 400 to 700 pixels
// high and back, against a baseline that gives the same controls the same bounds, fonts and
// item heights directly, with the panel's rescaling off. After the run it prints the ratio,
// the time of one rescale, and how often the panel is painted for one resize of the window.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <array>
#include <chrono>
#include <climits>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/RatioReporter.h"
#include "testing/PaintCounter.h"
#include "ui/MainUnit.h"
#include "ui/ResizerPanel.h"

namespace {

using namespace quindra;
using testing_support::PaintCounter;

const char* const kRescale = "BM_PanelRescale";
const char* const kDirect = "BM_BoundsAndFontsDirectly";
constexpr int kPanelWidth = 272;
constexpr std::array<int, 2> kHeights = {400, 700};
constexpr std::array<int, 5> kWindowHeights = {400, 700, 240, 1000, 482};
constexpr double kMicrosecondsPerSecond = 1e6;

QApplication& application() {
  static int argc = 1;
  static char name[] = "panel_rescale_bench";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication instance(argc, argv);
  return instance;
}

struct Window {
  std::unique_ptr<ui::TForm1> form;
  ui::ResizerPanel* panel = nullptr;
};

Window& window() {
  static Window shown = [] {
    application();
    ui::InitializeMainUnit();
    ui::FormServices services;
    services.clock = [] { return quiz::UtcTimeOfDay(std::chrono::hours(12)); };
    services.showError = [](const QString& message) { std::fprintf(stderr, "%s\n", qPrintable(message)); };
    Window made;
    made.form = std::make_unique<ui::TForm1>(nullptr, std::move(services));
    made.form->show();
    QApplication::processEvents();
    made.panel = made.form->findChild<ui::ResizerPanel*>(QStringLiteral("Comandi"));
    return made;
  }();
  return shown;
}

// A control of the panel as a rescale leaves it.
struct Placed {
  QPointer<QWidget> widget;
  QRect bounds;
  bool ownFont = false;
  QFont font;
  QVariant itemHeight;
};

// The controls a rescale reaches: all inside the panel but windows and a combo box's parts.
std::vector<Placed> placedAt(int height) {
  ui::ResizerPanel& panel = *window().panel;
  panel.setActive(true);
  panel.resize(kPanelWidth, height);
  std::vector<Placed> placed;
  for (QWidget* widget : panel.findChildren<QWidget*>()) {
    if (widget->isWindow() || qobject_cast<QComboBox*>(widget->parentWidget())) continue;
    placed.push_back({widget, widget->geometry(), widget->testAttribute(Qt::WA_SetFont), widget->font(),
                      widget->property(ui::ResizerPanel::kItemHeightProperty)});
  }
  return placed;
}

void BM_PanelRescale(benchmark::State& state) {
  ui::ResizerPanel& panel = *window().panel;
  panel.setActive(true);
  std::size_t next = 0;
  for (auto _ : state) panel.resize(kPanelWidth, kHeights[next++ % kHeights.size()]);
}
BENCHMARK(BM_PanelRescale)->Unit(benchmark::kMicrosecond);

void BM_BoundsAndFontsDirectly(benchmark::State& state) {
  static const std::array<std::vector<Placed>, 2> plans = {placedAt(kHeights[0]), placedAt(kHeights[1])};
  ui::ResizerPanel& panel = *window().panel;
  panel.setActive(false);
  std::size_t next = 0;
  for (auto _ : state) {
    const std::size_t which = next++ % kHeights.size();
    panel.resize(kPanelWidth, kHeights[which]);
    for (const Placed& control : plans[which]) {
      control.widget->setGeometry(control.bounds);
      if (control.ownFont) control.widget->setFont(control.font);
      if (control.itemHeight.isValid()) control.widget->setProperty(ui::ResizerPanel::kItemHeightProperty, control.itemHeight);
    }
  }
  panel.setActive(true);
}
BENCHMARK(BM_BoundsAndFontsDirectly)->Unit(benchmark::kMicrosecond);

// The fewest and the most paints of the panel for one resize of the window, each resize's
// events handled before the next.
std::pair<int, int> paintsPerResize() {
  Window& shown = window();
  shown.panel->setActive(true);
  QApplication::processEvents();
  PaintCounter counter(*shown.panel);
  std::pair<int, int> range{INT_MAX, 0};
  for (int height : kWindowHeights) {
    counter.count = 0;
    shown.form->resize(shown.form->width(), height);
    QApplication::processEvents();
    range = {std::min(range.first, counter.count), std::max(range.second, counter.count)};
  }
  return range;
}

// The ratio reporter, keeping besides the rescale's own median time.
class PanelReporter : public bench::RatioReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if ((median || run.run_type == Run::RT_Iteration) && run.run_name.function_name == kRescale) {
        m_rescaleSeconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      }
    }
    RatioReporter::ReportRuns(runs);
  }
  double rescaleSeconds() const { return m_rescaleSeconds; }

private:
  double m_rescaleSeconds = 0;
};

}  // namespace

int main(int argc, char** argv) {
  window();
  PanelReporter reporter;
  bench::runInterleaved(argc, argv, reporter);
  const auto [fewest, most] = paintsPerResize();
  std::printf("rescale / bounds and fonts directly: %.2f (target at most 2)\n", reporter.ratio(kRescale, kDirect));
  std::printf("one rescale:                         %.1f us (target under 1000)\n",
              reporter.rescaleSeconds() * kMicrosecondsPerSecond);
  std::printf("paints of the panel per resize:      %d to %d (target 1)\n", fewest, most);
  window().form.reset();
  benchmark::Shutdown();
  return 0;
}
