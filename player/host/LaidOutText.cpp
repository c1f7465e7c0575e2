#include "player/host/LaidOutText.h"

#include <QCache>
#include <QHashFunctions>
#include <QPaintDevice>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <memory>

namespace quindra::host {

namespace {

constexpr int kMostLaidOutTexts = 256;
// Text layouts place lines and glyphs in fixed point, 64 units to the pixel.
constexpr double kLayoutUnitsPerPixel = 64;
// Far below where those units run out of their 32 bits.
constexpr double kFarthestBaseline = 1 << 20;
// Wide enough for any one line, small enough for the layout's units.
constexpr double kLineWidth = 1 << 20;

// Characters that drawText shows otherwise than a laid-out line does: controls (tabs are
// set from another origin), line and paragraph breaks, and the soft hyphen, which a line
// shows as a hyphen where it ends.
bool drawnAlike(QChar c) {
  return c.category() != QChar::Other_Control && c != QChar::LineSeparator && c != QChar::ParagraphSeparator &&
         c != QChar::SoftHyphen;
}

bool onLayoutGrid(double y) {
  const double units = y * kLayoutUnitsPerPixel;
  return std::abs(y) < kFarthestBaseline && units == std::round(units);
}

struct LayoutKey {
  QString text;
  QFont font;
  int dpi = 0;  // the device's; fonts equal in every attribute may still be resolved for other devices
  Qt::LayoutDirection direction = Qt::LayoutDirectionAuto;
  bool operator==(const LayoutKey&) const = default;
};

size_t qHash(const LayoutKey& key, size_t seed = 0) {
  return qHashMulti(seed, key.text, key.font, key.dpi, static_cast<int>(key.direction));
}

}  // namespace

LaidOutText::LaidOutText(const QString& text, const QFont& font, Qt::LayoutDirection direction)
    : m_layout(text, font) {
  // As drawText lays out: the painter's direction, the line from its left end, unbroken.
  QTextOption option;
  option.setTextDirection(direction);
  option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
  option.setWrapMode(QTextOption::NoWrap);
  m_layout.setTextOption(option);
  // Without it the layout throws its shaping away once laid out, and shapes again to draw.
  m_layout.setCacheEnabled(true);
  m_layout.beginLayout();
  QTextLine line = m_layout.createLine();
  if (line.isValid()) line.setLineWidth(kLineWidth);
  m_layout.endLayout();
  m_drawable = !text.isEmpty() && std::all_of(text.begin(), text.end(), drawnAlike) && m_layout.lineCount() == 1 &&
               line.textLength() == text.size();
}

bool LaidOutText::draw(QPainter& painter, const QPointF& baseline) const {
  if (!m_drawable || !onLayoutGrid(baseline.y())) return false;
  const QTextLine line = m_layout.lineAt(0);
  // The line puts its baseline its ascent, in layout units, below the top it is given; with
  // the baseline on their grid that sum is exact, and the glyphs go where drawText puts them.
  line.draw(&painter, QPointF(baseline.x(), baseline.y() - line.ascent()));
  return true;
}

const LaidOutText& laidOutText(const QPainter& painter, const QString& text) {
  thread_local QCache<LayoutKey, LaidOutText> kept(kMostLaidOutTexts);
  const QPaintDevice* device = painter.device();
  LayoutKey key{text, painter.font(), device != nullptr ? device->logicalDpiY() : 0, painter.layoutDirection()};
  if (const LaidOutText* found = kept.object(key)) return *found;
  auto laidOut = std::make_unique<LaidOutText>(text, key.font, key.direction);
  const LaidOutText& result = *laidOut;
  kept.insert(std::move(key), laidOut.release());
  return result;
}

}  // namespace quindra::host
