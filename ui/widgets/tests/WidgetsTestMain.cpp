// The widgets's tests run inside one application object, made before the first test and
// destroyed after the last, while Qt's own globals still stand. Without a display named,
// they draw offscreen, so that listing and running them by hand needs no window system.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
