// Quindra: every step from the start of the process to the message loop, and back down, in
// the order written here. Nothing is set up by static initialisation.
#include <QApplication>
#include <cstdio>
#include <exception>

#include "app/FontConfigurationAhead.h"
#include "player/host/PlayerCode.h"
#include "ui/MainUnit.h"

int main(int argc, char** argv) {
  // The font configuration is read while the application object connects to the display;
  // the reading's thread is joined last, on the way out.
  const std::jthread fontConfiguration = quindra::app::readFontConfigurationAhead();

  // The application object comes first of the window units' set-up.
  QApplication application(argc, argv);

  // The player control unit's set-up: its default player code (one installed on the system,
  // where there is one) and its table of movie streams are ready once PlayerCode is linked;
  // nothing here needs running.

  // MainUnit's set-up: the player code the executable carries, registered before any window.
  try {
    quindra::ui::InitializeMainUnit();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "quindra: %s\n", error.what());
    return 1;
  }

  QApplication::setApplicationName(QString::fromUtf8(quindra::ui::kApplicationTitle));
  // Lets a desktop match the window to its menu entry.
  QGuiApplication::setDesktopFileName(QStringLiteral("example.quindra.Quindra"));

  int exitCode = 0;
  {
    // Form1 is set before the window's construction runs FormCreate.
    quindra::ui::TForm1 form(&quindra::ui::Form1);
    form.showMaximized();
    exitCode = QApplication::exec();
  }  // the window and its controls, the player among them, go first

  quindra::ui::FinalizeMainUnit();
  return exitCode;
}
