// An X server of the benchmark's own (Xvfb on a display it picks itself) with a window manager
// (openbox, which maximises windows), and a look at the screen's pixels as any other X client
// has it. Programs started through it run on that desktop.
#pragma once

#include <sys/types.h>

#include <QColor>
#include <QPoint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace quindra::bench {

class PrivateDesktop {
public:
  // Nothing, with the reason in error, when the server or the window manager does not come up.
  static std::unique_ptr<PrivateDesktop> start(std::string* error);
  ~PrivateDesktop();
  PrivateDesktop(const PrivateDesktop&) = delete;
  PrivateDesktop& operator=(const PrivateDesktop&) = delete;

  // Starts program on this desktop, its output discarded; -1 when it cannot be started.
  pid_t launch(const std::string& program) const;
  // The colour shown at point of the screen, windows included.
  QColor pixel(QPoint point) const;

private:
  PrivateDesktop() = default;
  bool startServer(std::string* error);
  bool startWindowManager(std::string* error);
  std::vector<std::string> environment() const;

  std::filesystem::path m_folder;
  std::string m_display;
  pid_t m_server = -1;
  pid_t m_windowManager = -1;
  struct Connection;
  std::unique_ptr<Connection> m_connection;
};

}  // namespace quindra::bench
