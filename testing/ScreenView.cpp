#include "testing/ScreenView.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>

namespace quindra::testing_support {
namespace {

// Windows come and go while the test looks at them: a request about a window that is gone
// answers nothing instead of ending the test.
int ignoreError(Display*, XErrorEvent*) { return 0; }

constexpr long kMaxPropertyItems = 1 << 16;
constexpr long kSourceIndicationPager = 2;

struct Property {
  std::vector<unsigned char> bytes;
  int format = 0;
  unsigned long items = 0;
};

Property readProperty(Display* display, Window window, const char* name, Atom type) {
  Property result;
  Atom actualType = None;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, kMaxPropertyItems, False, type,
                         &actualType, &result.format, &result.items, &after, &data) != Success) {
    return {};
  }
  if (data) {
    const int unit = result.format == 8 ? 1 : result.format == 16 ? sizeof(short) : sizeof(long);
    result.bytes.assign(data, data + result.items * unit);
    XFree(data);
  }
  return result;
}

// Format-32 properties come as longs, whatever their width.
std::vector<long> longsOf(const Property& property) {
  if (property.format != 32) return {};
  const long* values = reinterpret_cast<const long*>(property.bytes.data());
  return std::vector<long>(values, values + property.items);
}

int channel(unsigned long pixel, unsigned long mask) {
  if (mask == 0) return 0;
  int shift = 0;
  while (!(mask & 1)) {
    mask >>= 1;
    ++shift;
  }
  const unsigned long value = (pixel >> shift) & mask;
  return static_cast<int>(value * 255 / mask);
}

QRgb colourAt(XImage* image, int x, int y) {
  const unsigned long pixel = XGetPixel(image, x, y);
  return qRgb(channel(pixel, image->red_mask), channel(pixel, image->green_mask), channel(pixel, image->blue_mask));
}

}  // namespace

struct ScreenView::Connection {
  Display* display = nullptr;
  Window root = None;
  ~Connection() {
    if (display) XCloseDisplay(display);
  }
};

std::unique_ptr<ScreenView> ScreenView::open(const std::string& display) {
  auto connection = std::make_unique<Connection>();
  connection->display = XOpenDisplay(display.c_str());
  if (!connection->display) return nullptr;
  XSetErrorHandler(ignoreError);
  connection->root = DefaultRootWindow(connection->display);
  return std::unique_ptr<ScreenView>(new ScreenView(std::move(connection)));
}

ScreenView::ScreenView(std::unique_ptr<Connection> connection) : m_x(std::move(connection)) {}
ScreenView::~ScreenView() = default;

std::vector<unsigned long> ScreenView::clientsOf(pid_t pid) {
  std::vector<unsigned long> windows;
  for (long window : longsOf(readProperty(m_x->display, m_x->root, "_NET_CLIENT_LIST", XA_WINDOW))) {
    const auto pids = longsOf(readProperty(m_x->display, window, "_NET_WM_PID", XA_CARDINAL));
    if (!pids.empty() && pids.front() == pid) windows.push_back(static_cast<unsigned long>(window));
  }
  return windows;
}

std::optional<unsigned long> ScreenView::clientOf(pid_t pid) {
  const auto windows = clientsOf(pid);
  if (windows.empty()) return std::nullopt;
  return windows.front();
}

std::string ScreenView::windowTitle(unsigned long window) {
  const Property name =
      readProperty(m_x->display, window, "_NET_WM_NAME", XInternAtom(m_x->display, "UTF8_STRING", False));
  return std::string(name.bytes.begin(), name.bytes.end());
}

std::vector<std::string> ScreenView::windowStates(unsigned long window) {
  std::vector<std::string> names;
  for (long atom : longsOf(readProperty(m_x->display, window, "_NET_WM_STATE", XA_ATOM))) {
    if (char* name = XGetAtomName(m_x->display, static_cast<Atom>(atom))) {
      names.emplace_back(name);
      XFree(name);
    }
  }
  return names;
}

bool ScreenView::isViewable(unsigned long window) {
  XWindowAttributes attributes{};
  return XGetWindowAttributes(m_x->display, window, &attributes) && attributes.map_state == IsViewable;
}

QRect ScreenView::clientRect(unsigned long window) {
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(m_x->display, window, &attributes)) return {};
  int x = 0;
  int y = 0;
  Window child = None;
  XTranslateCoordinates(m_x->display, window, m_x->root, 0, 0, &x, &y, &child);
  return QRect(x, y, attributes.width, attributes.height);
}

QMargins ScreenView::frameExtents(unsigned long window) {
  const auto values = longsOf(readProperty(m_x->display, window, "_NET_FRAME_EXTENTS", XA_CARDINAL));
  if (values.size() < 4) return {};
  return QMargins(static_cast<int>(values[0]), static_cast<int>(values[2]), static_cast<int>(values[1]),
                  static_cast<int>(values[3]));
}

std::optional<unsigned long> ScreenView::activeWindow() {
  const auto values = longsOf(readProperty(m_x->display, m_x->root, "_NET_ACTIVE_WINDOW", XA_WINDOW));
  if (values.empty() || values.front() == None) return std::nullopt;
  return static_cast<unsigned long>(values.front());
}

QRect ScreenView::workArea() {
  const auto desktops = longsOf(readProperty(m_x->display, m_x->root, "_NET_CURRENT_DESKTOP", XA_CARDINAL));
  const long current = desktops.empty() ? 0 : desktops.front();
  const auto areas = longsOf(readProperty(m_x->display, m_x->root, "_NET_WORKAREA", XA_CARDINAL));
  const std::size_t at = static_cast<std::size_t>(current) * 4;
  if (areas.size() < at + 4) return {};
  return QRect(static_cast<int>(areas[at]), static_cast<int>(areas[at + 1]), static_cast<int>(areas[at + 2]),
               static_cast<int>(areas[at + 3]));
}

QRect ScreenView::screenRect() {
  const int screen = DefaultScreen(m_x->display);
  return QRect(0, 0, DisplayWidth(m_x->display, screen), DisplayHeight(m_x->display, screen));
}

bool ScreenView::windowManagerRunning() {
  const auto check = longsOf(readProperty(m_x->display, m_x->root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW));
  if (check.empty()) return false;
  // The check window names itself too, once the manager is up.
  const auto self = longsOf(readProperty(m_x->display, check.front(), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW));
  return !self.empty() && self.front() == check.front();
}

unsigned long ScreenView::mapProbeWindow() {
  constexpr unsigned kProbeSize = 10;
  const Window window = XCreateSimpleWindow(m_x->display, m_x->root, 0, 0, kProbeSize, kProbeSize, 0, 0, 0);
  XMapWindow(m_x->display, window);
  XFlush(m_x->display);
  return window;
}

bool ScreenView::isManaged(unsigned long window) {
  const Atom state = XInternAtom(m_x->display, "WM_STATE", False);
  return readProperty(m_x->display, window, "WM_STATE", state).items > 0;
}

void ScreenView::destroyWindow(unsigned long window) {
  XDestroyWindow(m_x->display, window);
  XSync(m_x->display, False);
}

std::string ScreenView::rootText(const char* property) {
  const Property text = readProperty(m_x->display, m_x->root, property, AnyPropertyType);
  if (text.format != 8) return {};
  return std::string(text.bytes.begin(), text.bytes.end());
}

QImage ScreenView::grab() {
  const QRect screen = screenRect();
  XImage* image =
      XGetImage(m_x->display, m_x->root, 0, 0, screen.width(), screen.height(), AllPlanes, ZPixmap);
  if (!image) return {};
  QImage result(screen.size(), QImage::Format_RGB32);
  for (int y = 0; y < screen.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
    for (int x = 0; x < screen.width(); ++x) line[x] = colourAt(image, x, y);
  }
  XDestroyImage(image);
  return result;
}

QColor ScreenView::pixel(QPoint point) {
  XImage* image = XGetImage(m_x->display, m_x->root, point.x(), point.y(), 1, 1, AllPlanes, ZPixmap);
  if (!image) return {};
  const QColor colour = colourAt(image, 0, 0);
  XDestroyImage(image);
  return colour;
}

CursorImage ScreenView::cursor() {
  CursorImage result;
  XFixesCursorImage* image = XFixesGetCursorImage(m_x->display);
  if (!image) return result;
  result.width = image->width;
  result.height = image->height;
  result.hotspot = QPoint(image->xhot, image->yhot);
  result.name = image->name ? image->name : "";
  const std::size_t count = static_cast<std::size_t>(image->width) * image->height;
  result.pixels.reserve(count);
  for (std::size_t i = 0; i < count; ++i) result.pixels.push_back(static_cast<unsigned int>(image->pixels[i]));
  XFree(image);
  return result;
}

QPoint ScreenView::pointer() {
  Window root = None;
  Window child = None;
  int x = 0;
  int y = 0;
  int windowX = 0;
  int windowY = 0;
  unsigned int mask = 0;
  XQueryPointer(m_x->display, m_x->root, &root, &child, &x, &y, &windowX, &windowY, &mask);
  return QPoint(x, y);
}

void ScreenView::movePointer(QPoint point) {
  XWarpPointer(m_x->display, None, m_x->root, 0, 0, 0, 0, point.x(), point.y());
  XFlush(m_x->display);
}

void ScreenView::requestClose(unsigned long window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(m_x->display, "_NET_CLOSE_WINDOW", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = CurrentTime;
  event.xclient.data.l[1] = kSourceIndicationPager;
  XSendEvent(m_x->display, m_x->root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(m_x->display);
}

}  // namespace quindra::testing_support
