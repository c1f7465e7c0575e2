// What the host's tests share: registering code from a built file, the fake player's script
// and record, and frames timed by a clock the test sets. The application object lives in the
// tests' main().
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QTimer>
#include <string>
#include <vector>

#include "player/host/FrameSchedule.h"
#include "player/host/TFlashControl.h"
#include "player/host/tests/FakePlayer.h"

namespace quindra::host::testing {

QByteArray readFile(const QString& path);
// Registers the bytes of the file as the player code; false when they were refused.
bool registerCodeFromFile(const QString& path);
bool registerCodeFromBytes(const QByteArray& bytes);

// What the fake player module does, and the lines it wrote; reset() between tests.
FakePlayerScript& fakeScript();
std::vector<std::string>& fakeRecord();
void resetFake();

// A frame clock that stands still until the test moves it.
class ManualFrameClock {
public:
  FrameClock reading() {
    return [this] { return m_now; };
  }
  void advance(double milliseconds) { m_now += milliseconds; }

private:
  double m_now = 0;
};

// The control's frame timer, for a test that times the frames itself.
QTimer* frameTimer(TFlashControl& control);

// Fires the frame timer as the event loop does once it is due, and delivers the paint events
// that follow; false when the timer was not running.
bool fireFrameTimer(TFlashControl& control);

// Frame periods one after another, the timer fired at the end of each; false when it stopped.
bool runFrames(TFlashControl& control, ManualFrameClock& clock, int frames, double periodMilliseconds);

// "#RRGGBB" of the pixel, for readable failures.
std::string colourAt(const QImage& image, int x, int y);

}  // namespace quindra::host::testing
