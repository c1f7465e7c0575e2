#include "player/host/tests/HostTestSupport.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QTimerEvent>
#include <stdexcept>

#include "player/host/PlayerCode.h"

namespace quindra::host::testing {

namespace {

struct FakeState {
  FakePlayerScript script;
  std::vector<std::string> record;
};

FakeState& fakeState() {
  static FakeState state;
  return state;
}

}  // namespace

QByteArray readFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + path.toStdString());
  return file.readAll();
}

bool registerCodeFromBytes(const QByteArray& bytes) {
  QByteArray copy = bytes;
  QBuffer stream(&copy);
  stream.open(QIODevice::ReadOnly);
  return RegisterPlayerCode(stream);
}

bool registerCodeFromFile(const QString& path) { return registerCodeFromBytes(readFile(path)); }

FakePlayerScript& fakeScript() { return fakeState().script; }
std::vector<std::string>& fakeRecord() { return fakeState().record; }

void resetFake() {
  fakeState().script = FakePlayerScript{};
  fakeState().record.clear();
}

QTimer* frameTimer(TFlashControl& control) {
  return control.findChild<QTimer*>(TFlashControl::kFrameTimerName, Qt::FindDirectChildrenOnly);
}

bool fireFrameTimer(TFlashControl& control) {
  QTimer* timer = frameTimer(control);
  if (!timer || !timer->isActive()) return false;
  QTimerEvent due(timer->timerId());
  QCoreApplication::sendEvent(timer, &due);
  QCoreApplication::processEvents();
  return true;
}

bool runFrames(TFlashControl& control, ManualFrameClock& clock, int frames, double periodMilliseconds) {
  for (int i = 0; i < frames; ++i) {
    clock.advance(periodMilliseconds);
    if (!fireFrameTimer(control)) return false;
  }
  return true;
}

std::string colourAt(const QImage& image, int x, int y) {
  return image.pixelColor(x, y).name(QColor::HexRgb).toUpper().toStdString();
}

}  // namespace quindra::host::testing

extern "C" quindra::host::testing::FakePlayerScript* quindra_fake_player_script() {
  return &quindra::host::testing::fakeScript();
}

extern "C" void quindra_fake_player_record(const char* line) { quindra::host::testing::fakeRecord().emplace_back(line); }
