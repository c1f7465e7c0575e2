// The benchmarks' baseline: the least a Qt Widgets program does to show a window, maximised
// as the program's is. Given a frame rate, it also wakes at that rate as the player control's
// frame timer does, a precise single-shot timer started again each time, and does nothing
// else: the floor under a control that ticks a movie.
//
//   quindra_empty_window [frames per second]
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cmath>
#include <cstdlib>

namespace {

constexpr double kMillisecondsPerSecond = 1000;

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  QTimer frameTimer;
  const double framesPerSecond = argc > 1 ? std::atof(argv[1]) : 0;
  if (framesPerSecond > 0) {
    const int period = static_cast<int>(std::lround(kMillisecondsPerSecond / framesPerSecond));
    frameTimer.setSingleShot(true);
    frameTimer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&frameTimer, &QTimer::timeout, [&frameTimer, period] { frameTimer.start(period); });
    frameTimer.start(period);
  }
  window.showMaximized();
  return QApplication::exec();
}
