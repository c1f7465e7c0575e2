// An X server of the benchmark's own (Xvfb on a display it picks itself) with a window manager
// (openbox, which maximises windows), and a look at the screen's pixels as any other X client
// has it. Programs started through it run on that desktop.
#pragma once

#include <sys/types.h>

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quindra::bench {

class PrivateDesktop {
public:
  static constexpr QSize kDefaultScreen{1280, 1024};
  // Nothing, with the reason in error, when the server or the window manager does not come up.
  static std::unique_ptr<PrivateDesktop> start(std::string* error, QSize screen = kDefaultScreen);
  ~PrivateDesktop();
  PrivateDesktop(const PrivateDesktop&) = delete;
  PrivateDesktop& operator=(const PrivateDesktop&) = delete;

  // Starts program on this desktop, its output discarded; -1 when it cannot be started.
  pid_t launch(const std::string& program) const;
  // The colour shown at point of the screen, windows included.
  QColor pixel(QPoint point) const;
  // The pointer moved to point of the screen, as a mouse moves it; the window under it gets
  // the motion. Sent at once.
  void movePointer(QPoint point) const;
  // Where the window that has the focus shows its contents on the screen; nothing while
  // none has it.
  std::optional<QRect> activeWindow() const;
  // A press and release of the left button where the pointer is. False when the server
  // has no XTEST extension.
  bool click() const;

private:
  PrivateDesktop() = default;
  bool startServer(std::string* error, QSize screen);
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
