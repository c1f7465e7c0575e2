// The window's tests run inside one application object, made before the first test and
// destroyed after the last, with the player code the executable carries registered as the
// program registers it. Without a display named, they draw offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>

#include "ui/MainUnit.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
  quindra::ui::InitializeMainUnit();
  const int result = RUN_ALL_TESTS();
  quindra::ui::FinalizeMainUnit();
  return result;
}
