// A desktop of its own for one end-to-end test: an X server (Xvfb) on a free display, a
// session bus with the accessibility bus of AT-SPI, and a window manager (openbox), each
// started afresh and taken down with the session, in a private temporary folder. The program
// under test and the tools that drive it run inside it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/tests/ChildProcess.h"
#include "app/tests/ScreenView.h"
#include "testing/RunCommand.h"

namespace quindra::e2e {

class DesktopSession {
public:
  // Nothing, with the reason in error, when a part of the desktop does not come up in time.
  // logFolder receives the logs of the session's servers.
  static std::unique_ptr<DesktopSession> start(const std::filesystem::path& logFolder, std::string* error);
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
  testing_support::CommandResult run(const std::vector<std::string>& arguments) const;

private:
  DesktopSession() = default;
  bool startServers(const std::filesystem::path& logFolder, std::string* error);
  bool startXServer(const std::filesystem::path& logFolder, std::string* error);
  bool startSessionBus(const std::filesystem::path& logFolder, std::string* error);
  bool startAccessibilityBus(const std::filesystem::path& logFolder, std::string* error);
  bool startWindowManager(const std::filesystem::path& logFolder, std::string* error);
  // Starts a server that writes a line to its descriptor 3 once it is ready; line receives it.
  std::unique_ptr<ChildProcess> startAnnouncing(const std::vector<std::string>& arguments,
                                                const std::filesystem::path& log, std::string* line,
                                                std::string* error) const;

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

}  // namespace quindra::e2e
