// A desktop of its own for one end-to-end test or benchmark: an X server (Xvfb) on a free
// display, a session bus with the accessibility bus of AT-SPI, and a window manager (openbox),
// each started afresh and taken down with the session, in a private temporary folder. The
// program under test and the tools that drive it run inside it.
#pragma once

#include <QSize>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "testing/ChildProcess.h"
#include "testing/ScreenView.h"
#include "testing/TemporaryFolder.h"
#include "testing/RunCommand.h"

namespace quindra::testing_support {

struct DesktopOptions {
  QSize screen{1280, 1024};
  // Without it no session bus and no accessibility bus are started, and Qt programs do not
  // publish their accessible tree: what a benchmark wants, to measure the program alone.
  bool accessibility = true;
  // Where the logs of the session's servers go; empty: the session's own folder.
  std::filesystem::path logFolder;
};

class DesktopSession {
public:
  // Nothing, with the reason in error, when a part of the desktop does not come up in time.
  static std::unique_ptr<DesktopSession> start(const DesktopOptions& options, std::string* error);
  ~DesktopSession();
  DesktopSession(const DesktopSession&) = delete;
  DesktopSession& operator=(const DesktopSession&) = delete;

  const std::string& display() const { return m_display; }
  ScreenView& screen() { return *m_screen; }
  // A folder of the session's own, removed with it.
  const std::filesystem::path& folder() const { return m_folder; }

  // The environment of a program on this desktop: the test's own, less what points at another
  // display, bus or platform, with the session's display and buses and accessibility on.
  std::vector<std::string> environment() const;
  // Starts a program on this desktop in the background, output to log.
  std::unique_ptr<ChildProcess> launch(const std::vector<std::string>& arguments, const std::filesystem::path& log,
                                       const std::filesystem::path& workingDirectory, std::string* error) const;
  // Runs a tool on this desktop (xdotool, the AT-SPI probe) to its end.
  CommandResult run(const std::vector<std::string>& arguments) const;

private:
  DesktopSession() = default;
  bool startServers(std::string* error);
  bool startXServer(std::string* error);
  bool startSessionBus(std::string* error);
  bool startAccessibilityBus(std::string* error);
  bool startWindowManager(std::string* error);
  // Starts a server that writes a line to its descriptor 3 once it is ready; line receives it.
  std::unique_ptr<ChildProcess> startAnnouncing(const std::vector<std::string>& arguments,
                                                const std::filesystem::path& log, std::string* line,
                                                std::string* error) const;

  DesktopOptions m_options;
  // Made first and removed last, once every server is down.
  std::unique_ptr<TemporaryFolder> m_temporary;
  std::filesystem::path m_folder;
  std::string m_display;
  std::string m_sessionBus;
  // Declared in the order they start; taken down in reverse.
  std::unique_ptr<ChildProcess> m_xServer;
  std::unique_ptr<ScreenView> m_screen;
  std::unique_ptr<ChildProcess> m_sessionBusDaemon;
  std::unique_ptr<ChildProcess> m_accessibilityBus;
  std::unique_ptr<ChildProcess> m_windowManager;
};

}  // namespace quindra::testing_support
