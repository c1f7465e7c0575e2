// The fixture of the end-to-end tests: a desktop of the test's own, the real executable on
// it, and what a pupil does (xdotool) and sees (screenshots, AT-SPI, the cursor). Screenshots
// and logs go to the test's output folder in the build tree; on a failure the program's
// output and the last accessible tree are printed too.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/tests/AccessibleTree.h"
#include "testing/ChildProcess.h"
#include "testing/DesktopSession.h"
#include "app/tests/MovieLandmarks.h"

namespace quindra::e2e {

using testing_support::ChildExit;
using testing_support::ChildProcess;
using testing_support::CursorImage;
using testing_support::DesktopSession;
using testing_support::ScreenView;

// The executable as the build makes it.
std::filesystem::path builtProgram();

class ProgramOnDesktop : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // Starts the executable on the desktop and waits for its window to be mapped; false (with
  // the reason added to the test's failures) when it does not come up.
  bool startProgram(const std::filesystem::path& executable = builtProgram());
  // Waits until the window is active and the answer box has the keyboard focus, as after
  // start-up's FormActivate.
  bool waitUntilReady();
  // The accessible tree once condition holds for it; nothing when it does not in time or the
  // program has ended. what names the condition in the failure.
  std::optional<AccessibleTree> waitForTree(const std::string& what,
                                            const std::function<bool(const AccessibleTree&)>& condition);
  // Takes screenshots until condition holds for one; the last is saved as name.png.
  std::optional<QImage> waitForScreen(const std::string& name, const std::function<bool(const QImage&)>& condition);
  QImage screenshot(const std::string& name);

  // The movie control's stage on the screen, from its accessible extents.
  std::optional<StageOnScreen> stage();
  bool showsAll(const QImage& image, const std::vector<Landmark>& landmarks);
  bool showsNone(const QImage& image, const std::vector<Landmark>& landmarks);

  // The pupil's hands.
  bool xdotool(const std::vector<std::string>& arguments);
  bool moveTo(QPoint at);
  bool clickAt(QPoint at);
  bool typeText(const std::string& text);
  bool pressKeys(const std::string& keys);

  // Waits for the program to end by itself.
  std::optional<ChildExit> waitForExit();

  DesktopSession& desktop() { return *m_desktop; }
  ChildProcess& program() { return *m_program; }
  unsigned long window() const { return m_window; }
  const std::filesystem::path& outputFolder() const { return m_output; }
  // A folder of the test's own outside the build tree, for copies of the executable.
  std::filesystem::path scratchFolder(const std::string& name);
  // A line in steps.log of the output folder, with the time since the test began.
  void note(const std::string& step);

private:
  std::filesystem::path m_output;
  std::unique_ptr<DesktopSession> m_desktop;
  std::unique_ptr<ChildProcess> m_program;
  unsigned long m_window = 0;
  std::string m_lastTree;
  std::chrono::steady_clock::time_point m_began;
};

}  // namespace quindra::e2e
