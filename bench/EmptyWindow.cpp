// The start-up benchmark's baseline: the least a Qt Widgets program does to show a window,
// maximised as the program's is.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.showMaximized();
  return QApplication::exec();
}
