// Draws the pictures of the two count panes (a sun for right answers, a monster for wrong ones)
// and the program's icon, and writes them as PNG files into the folder given. Developers run it
// by hand; the PNG files are committed and the normal build only reads them.

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QSet>
#include <QString>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <optional>
#include <random>
#include <vector>

namespace {

// The count panes swap every pixel of the colour of the picture's bottom-left pixel for their
// fill, so that colour may only be a sprinkle over the paper, or the picture would lose it.
constexpr QRgb kKeyColour = qRgb(255, 254, 255);
// What an accidental key-coloured pixel becomes instead.
constexpr QRgb kNotKeyColour = qRgb(255, 252, 255);
constexpr double kKeySprinkle = 0.01;
constexpr double kMaxKeyShare = 0.03;

// Paper: every channel between these, so it reads as white of slightly varying shades.
constexpr int kPaperLow = 245;
constexpr int kPaperHigh = 255;
// A pixel whose channels are all at least this much is paper, and may take the key colour.
constexpr int kPaperFloor = 240;
// What a crayon shape starts from, whatever was drawn there before.
constexpr QRgb kBlankPaper = qRgb(238, 238, 236);

constexpr QSize kSunSize(80, 76);
constexpr QSize kMonsterSize(80, 74);
constexpr int kIconSide = 32;

constexpr std::uint32_t kSunSeed = 1968;
constexpr std::uint32_t kMonsterSeed = 1977;

constexpr double kDegree = std::numbers::pi / 180.0;

// Seeded, so that every run draws the same pictures. The numbers come from the engine's own
// output: the standard distributions may differ between libraries.
class Dice {
 public:
  explicit Dice(std::uint32_t seed) : m_engine(seed) {}

  double unit() { return m_engine() / 4294967296.0; }
  double between(double low, double high) { return low + (high - low) * unit(); }
  int below(int count) { return static_cast<int>(unit() * count); }
  bool chance(double probability) { return unit() < probability; }

 private:
  std::mt19937 m_engine;
};

QColor withAlpha(QColor colour, int alpha) {
  colour.setAlpha(alpha);
  return colour;
}

// A picture drawn as with crayons on paper: wobbly, semi-transparent strokes, several passes
// over the same place, the grain of the paper showing through. It keeps a mask of where crayon
// touched, so that the key colour is sprinkled on bare paper only.
class CrayonPicture {
 public:
  CrayonPicture(QSize size, Dice& dice)
      : m_picture(paper(size, dice)), m_mask(size, QImage::Format_Grayscale8), m_dice(dice) {
    m_mask.fill(0);
    m_painter.begin(&m_picture);
    m_painter.setRenderHint(QPainter::Antialiasing);
    m_maskPainter.begin(&m_mask);
    m_maskPainter.setPen(QPen(Qt::white, kMaskPen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    m_maskPainter.setBrush(Qt::white);
  }

  // Colours `shape` with a thin wash and hatching at a few angles around `angle` (degrees).
  void fill(const QPainterPath& shape, const QColor& colour, double angle) {
    constexpr int kWashAlpha = 120;
    constexpr int kPasses = 3;
    constexpr double kPassTurn = 55;
    constexpr double kSpacing = 1.7;
    m_maskPainter.drawPath(shape);
    m_painter.save();
    m_painter.setClipPath(shape);
    // Crayon covers what was drawn underneath, so the shape starts from paper.
    m_painter.fillPath(shape, QColor(kBlankPaper));
    m_painter.fillPath(shape, withAlpha(colour, kWashAlpha));
    const QRectF box = shape.boundingRect();
    const double reach = std::hypot(box.width(), box.height()) / 2 + 2;
    for (int pass = 0; pass < kPasses; ++pass) {
      const double turn = (angle + pass * kPassTurn + m_dice.between(-8, 8)) * kDegree;
      const QPointF along(std::cos(turn), std::sin(turn));
      const QPointF across(-along.y(), along.x());
      for (double offset = -reach; offset <= reach; offset += kSpacing + m_dice.between(-0.3, 0.5)) {
        const QPointF middle = box.center() + across * offset;
        // Pressure varies from stroke to stroke, which leaves streaks.
        const QColor pressed = colour.darker(static_cast<int>(m_dice.between(100, 118)));
        stroke({middle - along * reach, middle + along * reach}, pressed, m_dice.between(0.9, 1.6),
               static_cast<int>(m_dice.between(80, 170)));
      }
    }
    m_painter.restore();
  }

  // Traces the edge of `shape` a few times with a thin, slightly shifted line.
  void outline(const QPainterPath& shape, const QColor& colour, double width) {
    constexpr int kPasses = 2;
    for (const QPolygonF& polygon : shape.toSubpathPolygons()) {
      m_maskPainter.drawPolyline(polygon);
      for (int pass = 0; pass < kPasses; ++pass) {
        trace(polygon, colour, width * m_dice.between(0.8, 1.1), static_cast<int>(m_dice.between(150, 210)));
      }
    }
  }

  // Draws an open line through `points` a few times.
  void line(const QPolygonF& points, const QColor& colour, double width) {
    constexpr int kPasses = 2;
    m_maskPainter.drawPolyline(points);
    for (int pass = 0; pass < kPasses; ++pass) {
      trace(points, colour, width * m_dice.between(0.85, 1.1), static_cast<int>(m_dice.between(170, 230)));
    }
  }

  // A faint pencil line of the sketch underneath; it counts as paper.
  void sketch(const QLineF& line, const QColor& colour) {
    constexpr double kSketchWidth = 0.8;
    m_painter.setPen(QPen(colour, kSketchWidth));
    m_painter.drawLine(line);
  }

  // The picture as a pane takes it: 24-bit, with grain on the crayon, and the key colour on the
  // bottom-left pixel and a sprinkle of bare paper only.
  QImage finish() {
    constexpr double kGrain = 0.14;
    m_painter.end();
    m_maskPainter.end();
    QImage image = m_picture.convertToFormat(QImage::Format_RGB888);
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        QRgb pixel = image.pixel(x, y);
        const bool bare = qGray(m_mask.pixel(x, y)) == 0;
        if (!bare && m_dice.chance(kGrain)) {
          const double lift = m_dice.between(0.1, 0.3);
          const auto lighten = [lift](int channel) { return channel + static_cast<int>((255 - channel) * lift); };
          pixel = qRgb(lighten(qRed(pixel)), lighten(qGreen(pixel)), lighten(qBlue(pixel)));
        }
        if (pixel == kKeyColour) {
          pixel = kNotKeyColour;
        }
        if (bare && isPaper(pixel) && m_dice.chance(kKeySprinkle)) {
          pixel = kKeyColour;
        }
        image.setPixel(x, y, pixel);
      }
    }
    image.setPixel(0, image.height() - 1, kKeyColour);
    return image;
  }

 private:
  // Wide enough to cover the wobble and the soft edge of every stroke.
  static constexpr double kMaskPen = 3;

  static QImage paper(QSize size, Dice& dice) {
    constexpr int kTint = 2;
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
      for (int x = 0; x < size.width(); ++x) {
        const int shade = kPaperLow + kTint + dice.below(kPaperHigh - kPaperLow - kTint + 1);
        image.setPixel(x, y, qRgb(shade - dice.below(kTint + 1), shade - dice.below(kTint + 1),
                                  shade - dice.below(kTint + 1)));
      }
    }
    return image;
  }

  static bool isPaper(QRgb pixel) {
    return qRed(pixel) >= kPaperFloor && qGreen(pixel) >= kPaperFloor && qBlue(pixel) >= kPaperFloor;
  }

  // A straight stroke from `ends[0]` to `ends[1]`, bent a little every few pixels.
  void stroke(const QPolygonF& ends, const QColor& colour, double width, int alpha) {
    constexpr double kStep = 4;
    const QPointF span = ends[1] - ends[0];
    const double length = std::hypot(span.x(), span.y());
    const QPointF across(-span.y() / length, span.x() / length);
    QPolygonF points;
    const int steps = std::max(1, static_cast<int>(length / kStep));
    for (int step = 0; step <= steps; ++step) {
      points << ends[0] + span * (static_cast<double>(step) / steps) + across * m_dice.between(-0.35, 0.35);
    }
    draw(points, colour, width, alpha);
  }

  // `points` shifted as a whole and wobbled point by point.
  void trace(const QPolygonF& points, const QColor& colour, double width, int alpha) {
    const QPointF shift(m_dice.between(-0.35, 0.35), m_dice.between(-0.35, 0.35));
    QPolygonF wobbly;
    for (const QPointF& point : points) {
      wobbly << point + shift + QPointF(m_dice.between(-0.2, 0.2), m_dice.between(-0.2, 0.2));
    }
    draw(wobbly, colour, width, alpha);
  }

  void draw(const QPolygonF& points, const QColor& colour, double width, int alpha) {
    m_painter.setPen(QPen(withAlpha(colour, alpha), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawPolyline(points);
  }

  QImage m_picture;
  QImage m_mask;
  Dice& m_dice;
  QPainter m_painter;
  QPainter m_maskPainter;
};

// Why `image` cannot stand in a count pane, or nothing when it can.
std::optional<QString> countPictureFault(const QImage& image, QSize size) {
  if (image.size() != size) {
    return QStringLiteral("is %1 x %2, not %3 x %4")
        .arg(image.width())
        .arg(image.height())
        .arg(size.width())
        .arg(size.height());
  }
  if (image.format() != QImage::Format_RGB888) {
    return QStringLiteral("is not 24-bit colour without alpha");
  }
  if (image.pixel(0, image.height() - 1) != kKeyColour) {
    return QStringLiteral("has a bottom-left pixel other than RGB 255, 254, 255");
  }
  int keyPixels = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      keyPixels += image.pixel(x, y) == kKeyColour;
    }
  }
  const double share = static_cast<double>(keyPixels) / (image.width() * image.height());
  if (share > kMaxKeyShare) {
    return QStringLiteral("has %1% of its pixels in the colour of the bottom-left pixel").arg(share * 100, 0, 'f', 1);
  }
  return std::nullopt;
}

QPainterPath ellipse(QPointF centre, double rx, double ry) {
  QPainterPath path;
  path.addEllipse(centre, rx, ry);
  return path;
}

QPainterPath polygonPath(const QPolygonF& points) {
  QPainterPath path;
  path.addPolygon(points);
  path.closeSubpath();
  return path;
}

// A petal pointing right from `inner` to `outer`, `halfWidth` at its widest.
QPainterPath petal(double inner, double outer, double halfWidth) {
  const double reach = outer - inner;
  QPainterPath path;
  path.moveTo(inner, 0);
  path.cubicTo(inner + reach * 0.25, -halfWidth * 1.3, outer - reach * 0.3, -halfWidth, outer, 0);
  path.cubicTo(outer - reach * 0.3, halfWidth, inner + reach * 0.25, halfWidth * 1.3, inner, 0);
  return path;
}

QImage drawSun() {
  const QColor kRay(250, 140, 25);
  const QColor kFace(255, 222, 40);
  const QColor kCheek(245, 120, 150);
  const QColor kOutline(70, 40, 25);
  const QColor kFeature(120, 45, 25);
  const QPointF kCentre(40, 38);
  constexpr double kFaceRadius = 19;
  constexpr int kRays = 12;

  Dice dice(kSunSeed);
  CrayonPicture crayon(kSunSize, dice);

  for (int ray = 0; ray < kRays; ++ray) {
    const double outer = ray % 2 == 0 ? 35.5 : 31.5;
    QTransform place;
    place.translate(kCentre.x(), kCentre.y());
    place.rotate(ray * 360.0 / kRays - 90 + dice.between(-3, 3));
    const QPainterPath shape = place.map(petal(kFaceRadius - 4, outer, 5.5));
    crayon.fill(shape, kRay, ray * 30);
    crayon.outline(shape, kOutline, 0.9);
  }

  const QPainterPath face = ellipse(kCentre, kFaceRadius, kFaceRadius);
  crayon.fill(face, kFace, 20);
  crayon.outline(face, kOutline, 1.0);

  for (const double side : {-1.0, 1.0}) {
    crayon.fill(ellipse(kCentre + QPointF(side * 10.5, 4.5), 4, 2.8), kCheek, 45);
    crayon.fill(ellipse(kCentre + QPointF(side * 6.5, -5), 1.6, 2.4), kOutline, 90);
  }
  crayon.line(QPolygonF{kCentre + QPointF(0.5, -1.5), kCentre + QPointF(-1.5, 2.5), kCentre + QPointF(1, 3)},
              kFeature, 1.1);
  QPainterPath smile;
  smile.moveTo(kCentre + QPointF(-6, 7.5));
  smile.quadTo(kCentre + QPointF(0, 14), kCentre + QPointF(6, 7.5));
  for (const QPolygonF& points : smile.toSubpathPolygons()) {
    crayon.line(points, kFeature, 1.3);
  }
  return crayon.finish();
}

QImage drawMonster() {
  const QColor kBody(250, 238, 150);
  const QColor kSpot(70, 150, 45);
  const QColor kLimb(80, 165, 55);
  const QColor kOutline(55, 50, 35);
  const QColor kCheek(250, 140, 115);
  const QColor kMouth(120, 25, 35);
  const QColor kSketch(190, 190, 205, 70);
  const QColor kEyeWhite(255, 255, 255);
  const QColor kPupil(30, 25, 30);

  // The monster is symmetric about this column, arms, legs and eyes mirrored.
  constexpr double kMiddle = 40;

  Dice dice(kMonsterSeed);
  CrayonPicture crayon(kMonsterSize, dice);

  // Faint construction lines of the sketch underneath.
  for (int line = 0; line < 7; ++line) {
    const QPointF from(dice.between(4, 76), dice.between(2, 30));
    const QPointF to(dice.between(4, 76), dice.between(44, 70));
    crayon.sketch({from, to}, kSketch);
  }

  // Legs, then arms, under the body.
  for (const double side : {-1.0, 1.0}) {
    const auto at = [side](double fromMiddle, double y) { return QPointF(kMiddle + side * fromMiddle, y); };
    const QPainterPath leg = polygonPath(QPolygonF{
        at(8, 52), at(16, 52), at(17, 64), at(21, 67),
        at(18, 68), at(19, 71), at(15, 68.5), at(13, 71.5),
        at(11.5, 68), at(8, 69), at(10, 64)});
    crayon.fill(leg, kLimb, 70);
    crayon.outline(leg, kOutline, 0.8);
    const QPainterPath arm = polygonPath(QPolygonF{
        at(18, 34), at(29, 30), at(32, 24), at(34, 25),
        at(33.5, 21), at(36, 23), at(37, 19), at(37.5, 26),
        at(34, 31), at(20, 41)});
    crayon.fill(arm, kLimb, 20);
    crayon.outline(arm, kOutline, 0.8);
  }

  QPainterPath body;
  body.moveTo(20, 22);
  const double spikes[][2] = {{22, 6}, {28, 15}, {33, 3}, {38, 13}, {43, 2}, {47, 13}, {52, 4}, {55, 15}, {60, 7}};
  for (const auto& spike : spikes) {
    body.lineTo(spike[0], spike[1]);
  }
  body.lineTo(60, 22);
  body.cubicTo(63, 36, 62, 52, 54, 57);
  body.cubicTo(46, 61, 34, 61, 26, 57);
  body.cubicTo(18, 52, 17, 36, 20, 22);
  body.closeSubpath();
  crayon.fill(body, kBody, 25);
  constexpr std::array<std::array<double, 3>, 6> kSpots = {
      {{25, 37, 2.2}, {57, 44, 2.3}, {30, 51, 2.0}, {52, 50, 2.3}, {40, 12, 1.8}, {57.5, 29, 1.5}}};
  for (const auto& [x, y, radius] : kSpots) {
    crayon.fill(ellipse({x, y}, radius, radius * 0.85), kSpot, 60);
  }
  crayon.outline(body, kOutline, 1.0);

  for (const double side : {-1.0, 1.0}) {
    const QPointF centre(kMiddle + side * 8, 25);
    const QPainterPath eye = ellipse(centre, 6.5, 6.5);
    crayon.fill(eye, kEyeWhite, 0);
    crayon.outline(eye, kOutline, 1.0);
    crayon.fill(ellipse(centre + QPointF(-side * 0.8, 0.8), 2.6, 2.6), kPupil, 45);
    crayon.fill(ellipse(centre + QPointF(side * 7.5, 11), 3.5, 2.4), kCheek, 45);
  }

  QPainterPath mouth;
  mouth.moveTo(28, 41);
  mouth.quadTo(40, 46, 52, 41);
  mouth.quadTo(41, 56, 28, 41);
  crayon.fill(mouth, kMouth, 10);
  QPolygonF teeth;
  for (int tooth = 0; tooth <= 8; ++tooth) {
    const double x = 29.5 + tooth * 2.6;
    teeth << QPointF(x, tooth % 2 == 0 ? 43.3 - std::abs(x - kMiddle) * 0.05 : 46.5);
  }
  crayon.line(teeth, kEyeWhite, 1.2);
  crayon.outline(mouth, kOutline, 0.9);
  return crayon.finish();
}

// The icon's colours: the standard 16-colour palette, at the same indexes, then transparency.
const QList<QRgb> kStandardPalette = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
enum IconColour : std::uint8_t {
  kBlack = 0, kNavy = 4, kPurple = 5, kSilver = 7, kGrey = 8, kMagenta = 13, kWhite = 15, kClear = 16
};

QImage drawIcon() {
  QImage icon(kIconSide, kIconSide, QImage::Format_Indexed8);
  QList<QRgb> table = kStandardPalette;
  table << qRgba(0, 0, 0, 0);
  icon.setColorTable(table);
  icon.fill(kSilver);

  constexpr int kLast = kIconSide - 1;
  for (int i = 0; i < kIconSide; ++i) {
    for (const auto& [x, y] : {std::pair{i, 0}, {i, kLast}, {0, i}, {kLast, i}}) {
      icon.setPixel(x, y, kBlack);
    }
  }
  for (int i = 1; i < kLast; ++i) {
    icon.setPixel(i, 1, kWhite);
    icon.setPixel(1, i, kWhite);
    icon.setPixel(i, kLast - 1, kGrey);
    icon.setPixel(kLast - 1, i, kGrey);
  }
  for (const auto& [x, y] : {std::pair{0, 0}, {kLast, 0}, {0, kLast}, {kLast, kLast}}) {
    icon.setPixel(x, y, kClear);
  }

  // The cross: two bars along the diagonals, measured from pixel centres.
  constexpr double kNear = 7.5;
  constexpr double kFar = 24.5;
  constexpr double kHalfWidth = 3.3;
  constexpr double kEdge = 1.0;
  // Highlights lie towards the four ends, away from where the bars cross.
  constexpr double kArmMiddle = (kFar - kNear) / 2;
  const auto bar = [](double x, double y, bool falling, double& along, double& across) {
    const double u = falling ? x - kNear : kFar - x;
    const double v = y - kNear;
    along = std::clamp((u + v) / 2, 0.0, kFar - kNear);
    across = (u - v) / std::numbers::sqrt2;
    const double du = u - along;
    const double dv = v - along;
    return std::hypot(du, dv);
  };
  // Distance from the cross and the bar's own coordinates at the point nearest to it.
  struct Place {
    double distance;
    double along;
    double across;
    bool falling;
  };
  const auto place = [&bar](double x, double y) {
    Place best{1e9, 0, 0, false};
    for (const bool falling : {true, false}) {
      double along = 0;
      double across = 0;
      const double distance = bar(x, y, falling, along, across);
      if (distance < best.distance) {
        best = {distance, along, across, falling};
      }
    }
    return best;
  };
  constexpr int kShadowDepth = 3;
  for (int y = 2; y < kLast - 1; ++y) {
    for (int x = 2; x < kLast - 1; ++x) {
      const double cx = x + 0.5;
      const double cy = y + 0.5;
      const Place here = place(cx, cy);
      if (here.distance <= kHalfWidth) {
        const bool edge = here.distance > kHalfWidth - kEdge;
        const bool highlight = !edge && here.across > 0.3 &&
                               here.across < 1.6 && std::abs(here.along - kArmMiddle) > kArmMiddle - 5.5;
        icon.setPixel(x, y, edge ? kMagenta : highlight ? kWhite : kPurple);
        continue;
      }
      for (int depth = 1; depth <= kShadowDepth; ++depth) {
        if (place(cx - depth, cy - depth).distance <= kHalfWidth) {
          icon.setPixel(x, y, depth <= 2 ? kNavy : kGrey);
          break;
        }
      }
    }
  }
  return icon;
}

// Why `icon` cannot be the program's icon, or nothing when it can.
std::optional<QString> iconFault(const QImage& icon) {
  if (icon.size() != QSize(kIconSide, kIconSide)) {
    return QStringLiteral("is not %1 x %1").arg(kIconSide);
  }
  const QSet<QRgb> palette(kStandardPalette.begin(), kStandardPalette.end());
  for (int y = 0; y < icon.height(); ++y) {
    for (int x = 0; x < icon.width(); ++x) {
      const QRgb pixel = icon.pixel(x, y);
      const bool corner = (x == 0 || x == kIconSide - 1) && (y == 0 || y == kIconSide - 1);
      if (corner != (qAlpha(pixel) == 0)) {
        return QStringLiteral("is transparent elsewhere than at its four corners (%1, %2)").arg(x).arg(y);
      }
      if (!corner && !palette.contains(pixel)) {
        return QStringLiteral("has a colour outside the standard 16 at (%1, %2)").arg(x).arg(y);
      }
    }
  }
  return std::nullopt;
}

struct Picture {
  QString name;
  QImage image;
  std::optional<QString> fault;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\nwrites sun.png, monster.png and icon.png into FOLDER\n", argv[0]);
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  if (!folder.exists()) {
    std::fprintf(stderr, "no folder %s\n", argv[1]);
    return 2;
  }
  const QImage sun = drawSun();
  const QImage monster = drawMonster();
  const QImage icon = drawIcon();
  const std::vector<Picture> pictures = {{"sun.png", sun, countPictureFault(sun, kSunSize)},
                                         {"monster.png", monster, countPictureFault(monster, kMonsterSize)},
                                         {"icon.png", icon, iconFault(icon)}};
  // All or none, so the folder never holds pictures from two versions of this program.
  bool usable = true;
  for (const Picture& picture : pictures) {
    if (picture.fault) {
      std::fprintf(stderr, "%s %s\n", qPrintable(picture.name), qPrintable(*picture.fault));
      usable = false;
    }
  }
  if (!usable) {
    std::fprintf(stderr, "nothing written\n");
    return 1;
  }
  for (const Picture& picture : pictures) {
    const QString path = folder.filePath(picture.name);
    if (!picture.image.save(path, "PNG")) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
      return 1;
    }
  }
  return 0;
}
