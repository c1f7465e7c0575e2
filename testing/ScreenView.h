// What a test sees of an X server, read through Xlib as a window manager's pager or a
// screenshot tool would: the clients and their properties, the work area, the screen's pixels
// and the pointer's cursor image (XFixes). It also asks the window manager to close a window,
// as a close box does, and moves the pointer.
#pragma once

#include <QColor>
#include <QImage>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace quindra::testing_support {

// The pointer's cursor as the X server shows it: size, hotspot and ARGB pixels.
struct CursorImage {
  int width = 0;
  int height = 0;
  QPoint hotspot;
  std::vector<unsigned int> pixels;  // premultiplied ARGB, row by row
  std::string name;                  // the name the cursor was given, if any

  bool operator==(const CursorImage& other) const = default;
};

class ScreenView {
public:
  // Nothing when no X server answers at display (":N").
  static std::unique_ptr<ScreenView> open(const std::string& display);
  ~ScreenView();
  ScreenView(const ScreenView&) = delete;
  ScreenView& operator=(const ScreenView&) = delete;

  // The managed top-level windows of process pid (_NET_CLIENT_LIST, _NET_WM_PID), the first
  // mapped first.
  std::vector<unsigned long> clientsOf(pid_t pid);
  std::optional<unsigned long> clientOf(pid_t pid);
  std::string windowTitle(unsigned long window);   // _NET_WM_NAME
  std::vector<std::string> windowStates(unsigned long window);  // _NET_WM_STATE, by name
  bool isViewable(unsigned long window);
  QRect clientRect(unsigned long window);          // on the screen
  QMargins frameExtents(unsigned long window);     // _NET_FRAME_EXTENTS
  std::optional<unsigned long> activeWindow();     // _NET_ACTIVE_WINDOW
  QRect workArea();                                // _NET_WORKAREA of the current desktop
  QRect screenRect();
  bool windowManagerRunning();                     // _NET_SUPPORTING_WM_CHECK
  // A small window of the test's own, mapped, to see the window manager take it; and gone.
  unsigned long mapProbeWindow();
  bool isManaged(unsigned long window);            // WM_STATE, which the manager sets
  void destroyWindow(unsigned long window);
  std::string rootText(const char* property);      // a text property of the root window

  QImage grab();
  // One point of the screen, windows included: far cheaper than a grab, for a close watch.
  QColor pixel(QPoint point);
  CursorImage cursor();
  QPoint pointer();
  // The pointer moved to point of the screen, as a mouse moves it: the window under it gets
  // the motion.
  void movePointer(QPoint point);
  // _NET_CLOSE_WINDOW, the request a taskbar or pager sends to the window manager.
  void requestClose(unsigned long window);

private:
  struct Connection;
  explicit ScreenView(std::unique_ptr<Connection> connection);
  std::unique_ptr<Connection> m_x;
};

}  // namespace quindra::testing_support
