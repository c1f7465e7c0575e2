// A main window for tests: a fixed clock, errors recorded instead of shown, and the real
// resources unless a test swaps them.
#pragma once

#include <QByteArray>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <memory>
#include <ostream>

#include "ui/MainUnit.h"

// GoogleTest prints texts of Qt as text.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace quindra::ui::testing {

// 12:34:56.789 UTC: the pair 5 x 2 at "0-10", 7 x 4 at "0-15", 1 x 1 at "0-3".
quiz::UtcTimeOfDay fixedTime();

struct TestWindow {
  QStringList errors;
  std::unique_ptr<TForm1> form;
};

// A cursor file: a 32 x 32 picture with its hotspot at the point given.
QByteArray cursorFile(QPoint hotspot);

// The window built with the clock at fixedTime(), errors going to errors; services gives
// the rest.
std::unique_ptr<TestWindow> makeWindow(FormServices services = {});

}  // namespace quindra::ui::testing
