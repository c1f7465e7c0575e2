// Where the table movie's two screens can be told apart on the screen: points of its 550 x 600
// stage inside broad flat areas (no text, no edge within several pixels) and the colours they
// show, and the mapping from the stage to the movie control's place on the screen.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <algorithm>
#include <cmath>
#include <vector>

namespace quindra::e2e {

struct Landmark {
  QPointF stage;
  QRgb colour;
};

// The start screen's pink panel: its upper-left band left of the title's second line, its
// middle band between the disc and the prompt, its lower-right band right of the prompt.
inline const std::vector<Landmark> kStartScreen = {
    {{40, 250}, qRgb(0xFB, 0xE4, 0xE0)},
    {{150, 420}, qRgb(0xFA, 0xD4, 0xD8)},
    {{510, 400}, qRgb(0xF8, 0xA8, 0xC4)},
};

// The table screen: the face of body cells below and left of their digits, clear of the
// bevel (row 0 column 0, row 7 column 7, row 15 column 15), and the blue panel's lower-right
// band right of the readout.
inline const std::vector<Landmark> kTableScreen = {
    {{60 - 6, 60 + 7}, qRgb(0xFC, 0xE5, 0xA8)},
    {{270 - 6, 270 + 7}, qRgb(0xFC, 0xE5, 0xA8)},
    {{510 - 6, 510 + 7}, qRgb(0xFC, 0xE5, 0xA8)},
    {{480, 560}, qRgb(0x06, 0x9F, 0xC6)},
};

// The readout line under the table: the five fields from the left of the row factor to the
// right of the product, in #003300 on the blue panel.
inline constexpr double kReadoutLeft = 164;
inline constexpr double kReadoutRight = 377;
inline constexpr double kReadoutTop = 531;
inline constexpr double kReadoutBottom = 577;
inline constexpr QRgb kReadoutInk = qRgb(0x00, 0x33, 0x00);

// The body cell of row r and column k has its centre at (60 + 30 k, 60 + 30 r).
inline QPointF bodyCellCentre(int row, int column) { return QPointF(60 + 30 * column, 60 + 30 * row); }

// The stage shown whole and centred in the control, its aspect kept.
class StageOnScreen {
public:
  static constexpr double kWidth = 550;
  static constexpr double kHeight = 600;

  explicit StageOnScreen(const QRect& control)
      : m_scale(std::min(control.width() / kWidth, control.height() / kHeight)),
        m_origin(control.x() + (control.width() - kWidth * m_scale) / 2,
                 control.y() + (control.height() - kHeight * m_scale) / 2) {}

  QPoint toScreen(QPointF stage) const {
    return QPoint(static_cast<int>(std::floor(m_origin.x() + stage.x() * m_scale)),
                  static_cast<int>(std::floor(m_origin.y() + stage.y() * m_scale)));
  }
  QRect toScreen(double left, double top, double right, double bottom) const {
    return QRect(toScreen({left, top}), toScreen({right, bottom}));
  }

private:
  double m_scale;
  QPointF m_origin;
};

inline bool closeTo(QRgb a, QRgb b, int tolerance) {
  return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
         std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

}  // namespace quindra::e2e
