/*
 * Carries an end-to-end test from a fresh desktop through the running program and back down. SetUp
 * brings up the desktop, startProgram finds the program's window, and waitUntilReady holds the
 * test until input can reach it; the other waits need a started program. What the test learns
 * comes from polling the accessible tree or the screen, and each such wait stops early when the
 * program ends. Failures are added to the running test where they occur, while the return value
 * tells the caller whether to go on. Steps, screenshots and the program's output gather in one
 * folder for each test.
 */
#include "app/tests/ProgramOnDesktop.h"

#include <algorithm>
#include <fstream>
#include <iostream>

#include "testing/Polling.h"
#include "base/FileContents.h"

namespace quindra::e2e {
namespace {

using testing_support::kStartTimeout;
using testing_support::kStepTimeout;
using testing_support::pollUntil;

namespace fs = std::filesystem;

constexpr const char* kMovieName = "Tavola pitagorica";
constexpr const char* kAnswerName = "Risultato";
// Allowed difference for each colour channel: a landmark's red of 0xF8 (248) matches from 238 up.
constexpr int kColourTolerance = 10;

// Nothing for a file the test never came to write.
std::string readIfThere(const fs::path& path) {
  std::error_code ignored;
  return fs::exists(path, ignored) ? base::readFileText(path) : std::string();
}

}  // namespace

fs::path builtProgram() { return QUINDRA_PROGRAM; }

void ProgramOnDesktop::SetUp() {
  m_began = std::chrono::steady_clock::now();
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string folder = std::string(test->test_suite_name()) + "." + test->name();
  std::replace(folder.begin(), folder.end(), '/', '.');  // parameterised names hold slashes
  m_output = fs::path(QUINDRA_E2E_OUTPUT) / folder;
  std::error_code ignored;
  // steps.log is opened for appending, so a folder left by an earlier run would mix its steps with
  // the new ones.
  fs::remove_all(m_output, ignored);
  fs::create_directories(m_output);
  std::string error;
  testing_support::DesktopOptions options;
  options.logFolder = m_output;
  m_desktop = DesktopSession::start(options, &error);
  // A failed assertion here skips the test's body but not TearDown, which therefore checks
  // m_desktop before taking a screenshot.
  ASSERT_TRUE(m_desktop) << "no desktop for the test: " << error;
  note("desktop " + m_desktop->display() + " up");
}

void ProgramOnDesktop::note(const std::string& step) {
  const auto elapsed =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_began);
  // Opened and closed for each step, so the lines written so far are in the file even if the test
  // process dies.
  std::ofstream(m_output / "steps.log", std::ios::app) << elapsed.count() << " ms  " << step << "\n";
}

void ProgramOnDesktop::TearDown() {
  note("taking the desktop down");
  if (HasFailure() && m_desktop) {
    screenshot("at-failure");
    std::cout << "--- the program's output:\n" << readIfThere(m_output / "program.log") << "--- the last accessible tree:\n"
              << m_lastTree << "--- screenshots and logs in " << m_output.string() << "\n";
  }
  // The program goes before the desktop it runs on.
  m_program.reset();
  m_desktop.reset();
}

fs::path ProgramOnDesktop::scratchFolder(const std::string& name) {
  const fs::path folder = m_desktop->folder() / name;
  fs::create_directories(folder);
  return folder;
}

// The executable's own folder is the working directory.
bool ProgramOnDesktop::startProgram(const fs::path& executable) {
  std::string error;
  note("starting " + executable.string());
  m_program = m_desktop->launch({executable.string()}, m_output / "program.log", executable.parent_path(), &error);
  if (!m_program) {
    ADD_FAILURE() << "cannot start " << executable << ": " << error;
    return false;
  }
  const bool mapped = pollUntil(kStartTimeout, [&] {
    // An ended program also stops the poll with true, so the exit state has to be looked at before
    // mapped means anything.
    if (m_program->exitState()) return true;
    const auto found = m_desktop->screen().clientOf(m_program->pid());
    if (found && m_desktop->screen().isViewable(*found)) m_window = *found;
    // Zero stands for no window found yet; a window that is not viewable leaves it so and polling
    // goes on.
    return m_window != 0;
  });
  if (const auto ended = m_program->exitState()) {
    ADD_FAILURE() << "the program ended at start-up with " << ended->describe();
    return false;
  }
  if (!mapped) ADD_FAILURE() << "no window of the program was mapped in time";
  note(mapped ? "window mapped" : "no window");
  return mapped;
}

bool ProgramOnDesktop::waitUntilReady() {
  const bool active = pollUntil(kStartTimeout, [&] { return m_desktop->screen().activeWindow() == m_window; });
  if (!active) {
    ADD_FAILURE() << "the window manager did not make the window active";
    return false;
  }
  // The window's own accessible object standing where the X server has the window says that
  // the program has laid its controls out for the window's present size.
  return waitForTree("the answer box has the focus, the controls laid out", [&](const AccessibleTree& tree) {
           const AccessibleNode* focused = tree.focused();
           const AccessibleNode* frame = tree.topLevel();
           return focused && focused->name == kAnswerName && frame &&
                  frame->extents == m_desktop->screen().clientRect(m_window);
         }).has_value();
}

// The tree returned is the very one the condition held for, so a caller may look up again, without
// a null check, what its condition has already found.
std::optional<AccessibleTree> ProgramOnDesktop::waitForTree(const std::string& what,
                                                            const std::function<bool(const AccessibleTree&)>& condition) {
  std::optional<AccessibleTree> last;
  note("waiting until " + what);
  const bool held = pollUntil(kStepTimeout, [&] {
    if (m_program->exitState()) return true;
    last = AccessibleTree::read(*m_desktop, m_program->pid());
    // Kept even when the condition does not hold, so that TearDown can print the last state seen.
    if (last) m_lastTree = last->dump();
    return last && condition(*last);
  });
  if (const auto ended = m_program->exitState()) {
    ADD_FAILURE() << "the program ended with " << ended->describe() << " while waiting until " << what;
    return std::nullopt;
  }
  if (!held) {
    ADD_FAILURE() << "AT-SPI: not in time: " << what;
    return std::nullopt;
  }
  note("  so it is");
  return last;
}

QImage ProgramOnDesktop::screenshot(const std::string& name) {
  const QImage image = m_desktop->screen().grab();
  image.save(QString::fromStdString((m_output / (name + ".png")).string()));
  return image;
}

std::optional<QImage> ProgramOnDesktop::waitForScreen(const std::string& name,
                                                      const std::function<bool(const QImage&)>& condition) {
  QImage last;
  note("waiting for the screen " + name);
  const bool held = pollUntil(kStepTimeout, [&] {
    if (m_program->exitState()) return true;
    last = m_desktop->screen().grab();
    return condition(last);
  });
  // Saved before the outcome is looked at, so a failed wait leaves its last picture too.
  last.save(QString::fromStdString((m_output / (name + ".png")).string()));
  if (const auto ended = m_program->exitState()) {
    ADD_FAILURE() << "the program ended with " << ended->describe() << " while waiting for the screen " << name;
    return std::nullopt;
  }
  if (!held) {
    ADD_FAILURE() << "the screen did not show " << name << " in time (see " << name << ".png)";
    return std::nullopt;
  }
  note("  so it does");
  return last;
}

// Reads the movie control's place afresh on each call, so a moved or resized window is followed.
std::optional<StageOnScreen> ProgramOnDesktop::stage() {
  const auto tree = waitForTree("the movie control has a place on the screen", [](const AccessibleTree& tree) {
    const AccessibleNode* movie = tree.find(kMovieName);
    return movie && !movie->extents.isEmpty();
  });
  if (!tree) return std::nullopt;
  return StageOnScreen(tree->find(kMovieName)->extents);
}

// A landmark that falls outside the image counts as not shown.
bool ProgramOnDesktop::showsAll(const QImage& image, const std::vector<Landmark>& landmarks) {
  const auto onScreen = stage();
  if (!onScreen) return false;
  for (const Landmark& landmark : landmarks) {
    // With the control at (100, 50) and 1100 x 1200 in size, the scale is 2 and the stage point
    // (40, 250) lands on (180, 550).
    const QPoint at = onScreen->toScreen(landmark.stage);
    if (!image.rect().contains(at) || !closeTo(image.pixel(at), landmark.colour, kColourTolerance)) return false;
  }
  return true;
}

// Not the opposite of showsAll: with one landmark of three matching, both are false, as they are
// when the stage has no place. A landmark outside the image counts as absent here.
bool ProgramOnDesktop::showsNone(const QImage& image, const std::vector<Landmark>& landmarks) {
  const auto onScreen = stage();
  if (!onScreen) return false;
  for (const Landmark& landmark : landmarks) {
    const QPoint at = onScreen->toScreen(landmark.stage);
    if (image.rect().contains(at) && closeTo(image.pixel(at), landmark.colour, kColourTolerance)) return false;
  }
  return true;
}

bool ProgramOnDesktop::xdotool(const std::vector<std::string>& arguments) {
  std::vector<std::string> command = {"xdotool"};
  command.insert(command.end(), arguments.begin(), arguments.end());
  std::string joined;
  for (const std::string& argument : arguments) joined += " " + argument;
  note("xdotool" + joined);
  const auto result = m_desktop->run(command);
  if (result.exitCode != 0) {
    ADD_FAILURE() << "xdotool" << joined << " failed (" << result.exitCode << "): " << result.err;
    return false;
  }
  return true;
}

bool ProgramOnDesktop::moveTo(QPoint at) {
  if (!xdotool({"mousemove", std::to_string(at.x()), std::to_string(at.y())})) return false;
  // Waits until the X server reports the pointer at exactly this point, so that a click that
  // follows lands there.
  const bool there = pollUntil(kStepTimeout, [&] { return m_desktop->screen().pointer() == at; });
  if (!there) ADD_FAILURE() << "the pointer did not reach " << at.x() << "," << at.y();
  return there;
}

// No click is sent when the pointer did not arrive.
bool ProgramOnDesktop::clickAt(QPoint at) { return moveTo(at) && xdotool({"click", "1"}); }

// The "--" ends xdotool's options, so a text such as "-5" is typed and not read as one.
bool ProgramOnDesktop::typeText(const std::string& text) { return xdotool({"type", "--", text}); }

bool ProgramOnDesktop::pressKeys(const std::string& keys) { return xdotool({"key", "--", keys}); }

// Running out of time adds no failure here; the empty result leaves the verdict to the caller.
std::optional<ChildExit> ProgramOnDesktop::waitForExit() {
  note("waiting for the program to end");
  const auto ended = m_program->waitForExit(kStepTimeout);
  note(ended ? "  ended with " + ended->describe() : "  still running");
  return ended;
}

}  // namespace quindra::e2e
