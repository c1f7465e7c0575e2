// The player control alone, maximised, showing the table movie: the process whose CPU time
// the control's CPU benchmark reads and whose first frame the start-up benchmark waits for.
// The player code is the module the program carries.
#include <QApplication>
#include <QFile>
#include <cstdio>

#include "player/host/PlayerCode.h"
#include "player/host/TFlashControl.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QFile code(QStringLiteral(QUINDRA_PLAYER_MODULE_FILE));
  QString error;
  if (!code.open(QIODevice::ReadOnly) || !quindra::host::RegisterPlayerCode(code, &error)) {
    std::fprintf(stderr, "quindra_control_window: no player code: %s\n", qPrintable(error));
    return 1;
  }
  quindra::host::TFlashControl control;
  QFile movie(QStringLiteral(QUINDRA_TABLE_MOVIE_FILE));
  if (!movie.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "quindra_control_window: cannot read the table movie\n");
    return 1;
  }
  control.LoadMovieFromStream(movie);
  control.showMaximized();
  return QApplication::exec();
}
