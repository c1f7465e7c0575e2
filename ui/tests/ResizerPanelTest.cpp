/*
 * Builds a command panel of fourteen controls at its design size, changes its height and checks
 * where everything lands. makeControl and DesignPanel turn the kDesign table into real widgets,
 * and layoutOf takes a snapshot of bounds, font heights and inner parts by control name. Results
 * are compared with fixed numbers, with an earlier snapshot, or with a new panel brought to the
 * same height in one step, which shows whether the route taken left a trace. The closing test
 * repeats that last comparison inside the application's window.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QResizeEvent>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "testing/PaintCounter.h"
#include "ui/DesignFonts.h"
#include "ui/PanelScaling.h"
#include "ui/ResizerPanel.h"
#include "ui/tests/WindowTestSupport.h"
#include "ui/widgets/CalcEdit.h"
#include "ui/widgets/FlatButton.h"
#include "ui/widgets/NumericEdit.h"
#include "ui/widgets/RecessedLabel.h"
#include "ui/widgets/SpinEdit.h"
#include "ui/widgets/StatusPane.h"

namespace quindra::ui {
namespace {

using testing_support::PaintCounter;

constexpr QSize kDesignSize(272, 481);
constexpr QSize kPictureSize(80, 76);
// Beyond the panel's right edge at 272. The left fraction of SceltaLingua is therefore 443/272,
// about 1.63, and must not be cut to 1.
constexpr int kOutsideLeft = 443;
constexpr int kLivelloItemHeight = 22;
constexpr int kSceltaLinguaItemHeight = 21;

enum class Kind { Pane, Label, Button, Calculator, Numeric, Spin, Combo };

struct DesignControl {
  const char* name;
  Kind kind;
  QRect bounds;
  int pixelHeight;
  bool bold;
  // Used for labels, buttons and SceltaLingua. The other kinds ignore it in makeControl, and
  // Livello shows "0-10" because item 2 of its list is selected.
  const char* text;
};

// The command panel as designed, in creation order.
const DesignControl kDesign[] = {
    {"Esatte", Kind::Pane, {8, 304, 257, 81}, 19, true, ""},
    {"Sbagliate", Kind::Pane, {7, 392, 257, 81}, 19, true, ""},
    {"Per", Kind::Label, {70, 180, 16, 31}, 27, true, "X"},
    {"Uguale", Kind::Label, {159, 180, 16, 31}, 27, true, "="},
    {"EvidenziaRisultato", Kind::Label, {8, 271, 16, 31}, 27, true, ""},
    {"SceltaLingua", Kind::Combo, {443, 146, 145, 29}, 19, false, "SceltaLingua"},
    {"Esci", Kind::Button, {120, 8, 145, 33}, 19, true, "ESCI"},
    {"Calcolatrice", Kind::Calculator, {8, 8, 105, 33}, 27, true, ""},
    {"Numero1", Kind::Numeric, {8, 176, 49, 39}, 27, true, "0"},
    {"Numero2", Kind::Numeric, {96, 176, 49, 39}, 27, true, "0"},
    {"Risultato", Kind::Spin, {184, 176, 81, 39}, 27, true, "0"},
    {"Verifica", Kind::Button, {7, 224, 258, 41}, 19, true, "VERIFICA"},
    {"Livello", Kind::Combo, {120, 56, 145, 30}, 19, true, "0-10"},
    {"Azzera", Kind::Button, {192, 272, 73, 25}, 16, true, "AZZERA"},
};

// Every pixel its own colour, so that where the picture lands and at what scale can be read
// back from a drawing of the pane.
QPixmap distinctPicture() {
  QImage image(kPictureSize, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    // The highest values are 3 x 79 = 237 for red and 3 x 75 = 225 for green, so no component
    // wraps past 255 and no colour occurs twice. A side of more than 86 pixels would break this.
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(3 * x, 3 * y, 77));
  }
  return QPixmap::fromImage(image);
}

// The widget belongs to the panel through its Qt parent, so callers do not delete it. Its object
// name is the key under which DesignPanel::control and layoutOf find it again.
QWidget* makeControl(const DesignControl& design, QWidget& panel) {
  QWidget* widget = nullptr;
  switch (design.kind) {
    case Kind::Pane: {
      auto* pane = new StatusPane(&panel);
      pane->setGlyph(distinctPicture());
      pane->setGlyphOffset(4);
      // The fill's blue of 192 differs from the picture's 77, so pictureOrigin cannot take the
      // background for the picture.
      pane->setFillColor(QColor(192, 220, 192));
      widget = pane;
      break;
    }
    case Kind::Label: {
      auto* label = new RecessedLabel(&panel);
      label->setText(QString::fromLatin1(design.text));
      widget = label;
      break;
    }
    case Kind::Button: {
      auto* button = new FlatButton(&panel);
      button->setText(QString::fromLatin1(design.text));
      widget = button;
      break;
    }
    case Kind::Calculator:
      widget = new CalcEdit(&panel);
      break;
    case Kind::Numeric:
      widget = new NumericEdit(&panel);
      break;
    case Kind::Spin:
      widget = new SpinEdit(&panel);
      break;
    case Kind::Combo: {
      auto* box = new QComboBox(&panel);
      box->setEditable(true);
      box->setMaxVisibleItems(8);
      if (qstrcmp(design.name, "Livello") == 0) {
        box->addItems({"0-3", "0-5", "0-10", "0-15"});
        box->setCurrentIndex(2);
        box->setProperty(ResizerPanel::kItemHeightProperty, kLivelloItemHeight);
      } else {
        box->setEditText(QString::fromLatin1(design.text));
        box->setProperty(ResizerPanel::kItemHeightProperty, kSceltaLinguaItemHeight);
      }
      widget = box;
      break;
    }
  }
  widget->setObjectName(QString::fromLatin1(design.name));
  widget->setGeometry(design.bounds);
  QFont font(QStringLiteral("Courier New"));
  // The size is given in pixels because Qt's pixelSize(), which the checks read, is -1 for a font
  // set in points.
  font.setPixelSize(design.pixelHeight);
  font.setBold(design.bold);
  widget->setFont(font);
  return widget;
}

// The panel built as the window's design builds it, bounds first and then its controls,
// in a window of its own, shown.
struct DesignPanel {
  DesignPanel() {
    installFontSubstitutes();
    window.resize(kDesignSize.width(), 1000);
    panel = new ResizerPanel(&window);
    panel->setObjectName(QStringLiteral("Comandi"));
    panel->setGeometry(QRect(QPoint(0, 0), kDesignSize));
    panel->setColor(QColor(240, 202, 166));
    for (const DesignControl& design : kDesign) makeControl(design, *panel);
    // A hidden Qt widget holds back its resize event until it is shown. With the window visible,
    // resizeTo delivers the event at once and the tests can read the new geometry on the next
    // line.
    window.show();
    QApplication::processEvents();
  }

  template <typename T = QWidget>
  T& control(const char* name) const {
    auto* widget = panel->findChild<T*>(QString::fromLatin1(name));
    if (!widget) throw std::runtime_error(std::string("no control ") + name);
    return *widget;
  }

  void resizeTo(int height) const { panel->resize(kDesignSize.width(), height); }

  // Owns the panel and, through it, the controls; the pointer below only refers into this tree and
  // must not be deleted.
  QWidget window;
  ResizerPanel* panel = nullptr;
};

int points(const QWidget& widget) { return designPoints(widget.font().pixelSize()); }

bool sizesItself(const DesignControl& design) { return design.kind == Kind::Label; }

// What a control stands at, with the name of the control in the panel.
struct Layout {
  std::map<std::string, QRect> bounds;
  std::map<std::string, int> pixelHeights;
  std::map<std::string, QRect> innerBounds;  // of the parts of compound controls
};

Layout layoutOf(const QWidget& panel) {
  Layout layout;
  for (const DesignControl& design : kDesign) {
    const auto* widget = panel.findChild<QWidget*>(QString::fromLatin1(design.name));
    // A control that is not found leaves no entry, so a comparison with a complete layout fails on
    // the missing key.
    if (!widget) continue;
    layout.bounds[design.name] = widget->geometry();
    layout.pixelHeights[design.name] = widget->font().pixelSize();
    int part = 0;
    for (const QWidget* inner : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      // The number goes up only for parts that are counted, so a key such as "Risultato.0" does
      // not shift when a control also has a child that is a window.
      if (!inner->isWindow()) layout.innerBounds[std::string(design.name) + "." + std::to_string(part++)] = inner->geometry();
    }
  }
  return layout;
}

void expectSameLayout(const Layout& actual, const Layout& expected) {
  EXPECT_EQ(actual.bounds, expected.bounds);
  EXPECT_EQ(actual.pixelHeights, expected.pixelHeights);
  EXPECT_EQ(actual.innerBounds, expected.innerBounds);
}

// Compares with the kDesign table itself, not with a snapshot. Inner parts are not looked at, so
// tests that care about them also call expectSameLayout with a layout taken before the first
// resize.
void expectDesign(const DesignPanel& design) {
  for (const DesignControl& c : kDesign) {
    SCOPED_TRACE(c.name);
    const QWidget& widget = design.control(c.name);
    if (sizesItself(c)) {
      EXPECT_EQ(widget.pos(), c.bounds.topLeft());
      EXPECT_EQ(widget.height(), c.bounds.height());
    } else {
      EXPECT_EQ(widget.geometry(), c.bounds);
    }
    EXPECT_EQ(widget.font().pixelSize(), c.pixelHeight);
  }
  EXPECT_EQ(design.control("Livello").property(ResizerPanel::kItemHeightProperty).toInt(), kLivelloItemHeight);
}

TEST(ResizerPanel, TheFirstRescaleAtTheDesignSizeKeepsTheDesign) {
  DesignPanel design;
  const Layout designed = layoutOf(*design.panel);
  // Qt sends no resize event when the size stays the same, so the panel goes one pixel away and
  // back to get a rescale that ends at the design size.
  design.resizeTo(482);
  design.resizeTo(481);
  expectDesign(design);
  expectSameLayout(layoutOf(*design.panel), designed);
}

struct Placement {
  const char* name;
  int top;
  int height;  // 0: not given
  int points;  // 0: not given
};

struct HeightCase {
  int panelHeight;
  std::vector<Placement> placements;
};

TEST(ResizerPanel, TopsHeightsAndFontsAtTheHeightsOfAWindow) {
  const HeightCase cases[] = {
      {700,
       {{"Calcolatrice", 12, 48, 20},
        {"Esci", 12, 48, 14},
        {"Livello", 81, 44, 14},
        {"Numero1", 256, 57, 20},
        {"Numero2", 256, 57, 20},
        {"Risultato", 256, 57, 20},
        {"Per", 262, 45, 20},
        {"Uguale", 262, 45, 20},
        {"Verifica", 326, 60, 14},
        {"EvidenziaRisultato", 394, 45, 20},
        {"Azzera", 396, 36, 12},
        {"Esatte", 442, 118, 14},
        {"Sbagliate", 570, 118, 14}}},
      {400,
       {{"Verifica", 186, 34, 11},
        {"Esatte", 253, 67, 11},
        {"Sbagliate", 326, 67, 11},
        {"Per", 150, 0, 16},
        {"Uguale", 150, 0, 16},
        {"Azzera", 226, 21, 10}}},
      {240, {{"Verifica", 112, 20, 6}, {"Esatte", 152, 40, 6}, {"Sbagliate", 196, 40, 6}}},
  };
  for (const HeightCase& c : cases) {
    SCOPED_TRACE(c.panelHeight);
    // A new panel for each height, so the numbers come from a single step out of 481. Azzera at
    // 400: top 272 x 400/481 = 226.2 gives 226, height 25 x 400/481 = 20.8 gives 21, and the font
    // 12 x 21/25 = 10.08 gives 10. At 700 the fonts keep their size, since the unchanged width is
    // the limit.
    DesignPanel design;
    design.resizeTo(c.panelHeight);
    for (const Placement& p : c.placements) {
      SCOPED_TRACE(p.name);
      const QWidget& widget = design.control(p.name);
      EXPECT_EQ(widget.y(), p.top);
      if (p.height != 0) {
        EXPECT_EQ(widget.height(), p.height);
      }
      EXPECT_EQ(points(widget), p.points);
    }
    // Lefts and widths as designed, but for the labels that fit their width to their text.
    for (const DesignControl& d : kDesign) {
      SCOPED_TRACE(d.name);
      EXPECT_EQ(design.control(d.name).x(), d.bounds.x());
      if (!sizesItself(d)) {
        EXPECT_EQ(design.control(d.name).width(), d.bounds.width());
      }
    }
  }
}

TEST(ResizerPanel, ResizingBackAndForthEndsExactlyAtTheDesign) {
  DesignPanel design;
  const Layout designed = layoutOf(*design.panel);
  // Working from rounded bounds instead of kept fractions would lose a pixel here: Verifica's
  // height of 41 would become 20 at 240, 58 at 700 and 40 back at 481.
  for (int height : {240, 700, 481}) design.resizeTo(height);
  expectDesign(design);
  expectSameLayout(layoutOf(*design.panel), designed);
}

TEST(ResizerPanel, NoDriftAfterAHundredResizes) {
  DesignPanel design;
  std::mt19937 heights(20240611);
  std::uniform_int_distribution<int> between(150, 1200);
  for (int i = 0; i < 100; ++i) {
    const int height = between(heights);
    design.resizeTo(height);
    // Every tenth height is compared with a panel that went there directly from the design;
    // rounding errors piled up over the steps would show as a difference.
    if (i % 10 == 9) {
      SCOPED_TRACE(height);
      DesignPanel fresh;
      fresh.resizeTo(height);
      expectSameLayout(layoutOf(*design.panel), layoutOf(*fresh.panel));
    }
  }
  design.resizeTo(481);
  expectDesign(design);
}

TEST(ResizerPanel, WithoutHeightEverythingIsFlatAndComesBackFromTheSameFractions) {
  DesignPanel design;
  design.control<RecessedLabel>("EvidenziaRisultato").setText(QStringLiteral("ESATTO!"));
  design.resizeTo(400);
  const Layout at400 = layoutOf(*design.panel);
  // Tops and heights become fraction x 0 = 0, while fonts stop at 1 point. Nothing can be worked
  // out from these flat bounds, so the exact return to the layout at 400 shows that the fractions
  // were not taken anew at height 0.
  design.resizeTo(0);
  for (const DesignControl& c : kDesign) {
    SCOPED_TRACE(c.name);
    const QWidget& widget = design.control(c.name);
    EXPECT_EQ(widget.y(), 0);
    if (!sizesItself(c)) {
      EXPECT_EQ(widget.height(), 0);
    }
    EXPECT_EQ(points(widget), 1);
  }
  EXPECT_EQ(design.control("Livello").property(ResizerPanel::kItemHeightProperty).toInt(), 0);
  design.resizeTo(400);
  expectSameLayout(layoutOf(*design.panel), at400);
  design.resizeTo(481);
  // The verdict's text no longer matches the table, which does not matter here because
  // expectDesign leaves out the width of labels.
  expectDesign(design);
}

TEST(ResizerPanel, SceltaLinguaStaysOutsideThePanelAtEverySize) {
  DesignPanel design;
  for (int height : {700, 0, 240, 1, 400, 2000, 481}) {
    SCOPED_TRACE(height);
    design.resizeTo(height);
    const QWidget& box = design.control("SceltaLingua");
    EXPECT_EQ(box.x(), kOutsideLeft);
    EXPECT_GE(box.x(), design.panel->width());
  }
}

// Where the pane shows its picture, found by the colour of the picture's pixel (1, 1).
std::optional<QPoint> pictureOrigin(const QImage& pane, const QImage& picture) {
  // In distinctPicture this pixel is (3, 3, 77). Rows are read from the top and the first match
  // counts; subtracting 1 gives the place of pixel (0, 0), which may lie at -1, just outside the
  // pane.
  const QRgb marker = picture.pixel(1, 1);
  for (int y = 0; y < pane.height(); ++y) {
    for (int x = 0; x < pane.width(); ++x) {
      if (pane.pixel(x, y) == marker) return QPoint(x - 1, y - 1);
    }
  }
  return std::nullopt;
}

TEST(ResizerPanel, ThePicturesOfTheStatusPanesAreNeverScaled) {
  DesignPanel design;
  const QImage picture = distinctPicture().toImage();
  for (int height : {700, 400, 240, 1200}) {
    SCOPED_TRACE(height);
    design.resizeTo(height);
    for (const char* name : {"Esatte", "Sbagliate"}) {
      SCOPED_TRACE(name);
      auto& pane = design.control<StatusPane>(name);
      EXPECT_EQ(pane.glyph().size(), kPictureSize);
      EXPECT_TRUE(pane.findChildren<QWidget*>().isEmpty());
      QImage drawn(pane.size(), QImage::Format_RGB32);  // in the pane's own pixels at any screen scale
      pane.render(&drawn);
      const auto origin = pictureOrigin(drawn, picture);
      ASSERT_TRUE(origin.has_value());
      // Pixel for pixel wherever it is shown: not stretched across nor down.
      const int shownRows = std::min(kPictureSize.height(), drawn.height() - origin->y() - 2);
      // At 240 the pane is 40 high and the picture 76, so part of it is cut off; shownRows limits
      // the check to rows inside the pane, less its last two. Starting at 1 keeps the reads inside
      // the drawing even when the origin is -1.
      for (int y = 1; y < shownRows; y += 3) {
        for (int x = 1; x < kPictureSize.width(); x += 3) {
          ASSERT_EQ(drawn.pixel(origin->x() + x, origin->y() + y), picture.pixel(x, y)) << x << ", " << y;
        }
      }
      // The column just right of the picture must not repeat its last one, as it could if the
      // picture were drawn wider.
      EXPECT_NE(drawn.pixel(origin->x() + kPictureSize.width(), origin->y() + 1), picture.pixel(kPictureSize.width() - 1, 1));
    }
  }
}

TEST(ResizerPanel, AMoveAloneRescalesNothing) {
  DesignPanel design;
  design.resizeTo(400);
  QWidget& verifica = design.control("Verifica");
  const QRect scaled = verifica.geometry();
  const QRect byCode(20, 20, 100, 20);
  verifica.setGeometry(byCode);
  design.panel->move(30, 40);
  EXPECT_EQ(verifica.geometry(), byCode);
  // Bounds that code gives last until the next rescale, which starts from the same fractions.
  design.resizeTo(401);
  // The panel already stood at 400 before the detour to 401; asking for 400 straight away would
  // change nothing and cause no rescale.
  design.resizeTo(400);
  EXPECT_EQ(verifica.geometry(), scaled);
}

TEST(ResizerPanel, ControlsPutInLaterAreKeptInProportionFromTheNextRescale) {
  DesignPanel design;
  design.resizeTo(400);
  // Its fractions come from the panel's height before the next resize, 400, not from the design:
  // 100/400 x 800 = 200 and 20/400 x 800 = 40.
  auto* late = new FlatButton(design.panel);
  late->setGeometry(10, 100, 50, 20);
  design.resizeTo(800);
  EXPECT_EQ(late->geometry(), QRect(10, 200, 50, 40));
  design.resizeTo(400);
  EXPECT_EQ(late->geometry(), QRect(10, 100, 50, 20));
  delete late;
  design.resizeTo(500);  // a control gone is forgotten
  // 500 x 224/481 = 232.85, so 233. The cast to float matches the single precision in which
  // PanelScaling keeps its fractions.
  EXPECT_EQ(design.control("Verifica").y(), scaling::roundHalfEven(500.0L * static_cast<float>(224.0L / 481)));
}

TEST(ResizerPanel, WhatLiesInAParentWithoutSizeIsNeverMoved) {
  DesignPanel design;
  design.resizeTo(400);
  auto* empty = new QWidget(design.panel);
  // A parent of 0 x 0 offers nothing to divide by, so there are no fractions for the child inside
  // and it stays where it was put.
  empty->setGeometry(5, 5, 0, 0);
  auto* inside = new QWidget(empty);
  inside->setGeometry(1, 2, 3, 4);
  QFont font(QStringLiteral("Courier New"));
  font.setPixelSize(19);
  empty->setFont(font);
  for (int height : {800, 200, 400}) {
    design.resizeTo(height);
    EXPECT_EQ(inside->geometry(), QRect(1, 2, 3, 4));
    EXPECT_EQ(empty->font().pixelSize(), 19);  // a control without client area keeps its font
  }
}

TEST(ResizerPanel, WithAllowChangesTheBoundsOfTheMomentAreKept) {
  DesignPanel design;
  // With this set, bounds given by code become the new basis: 100/400 x 800 = 200 and 20/400 x 800
  // = 40. Otherwise the next rescale would go back to the earlier fractions, as
  // AMoveAloneRescalesNothing shows.
  design.panel->setAllowChanges(true);
  design.resizeTo(400);
  QWidget& verifica = design.control("Verifica");
  verifica.setGeometry(20, 100, 100, 20);
  design.resizeTo(800);
  EXPECT_EQ(verifica.geometry(), QRect(20, 200, 100, 40));
}

TEST(ResizerPanel, AnInactivePanelRescalesNothing) {
  DesignPanel design;
  design.panel->setActive(false);
  design.resizeTo(700);
  expectDesign(design);
}

TEST(ResizerPanel, TheInnerPartsOfCompoundControlsFollowTheirControl) {
  DesignPanel design;
  struct Part {
    const char* control;
    QWidget* widget;
    QRect designed;
  };
  auto& spin = design.control<SpinEdit>("Risultato");
  auto& calculator = design.control<CalcEdit>("Calcolatrice");
  // The designed rectangles are copied here, before the first resize; taken later they would
  // already be scaled.
  const Part parts[] = {
      {"Risultato", spin.upButton(), spin.upButton()->geometry()},
      {"Risultato", spin.downButton(), spin.downButton()->geometry()},
      {"Calcolatrice", calculator.calculatorButton(), calculator.calculatorButton()->geometry()},
  };
  const QSize spinDesigned = spin.size();
  const QSize calculatorDesigned = calculator.size();
  for (int height : {700, 400, 1000}) {
    SCOPED_TRACE(height);
    design.resizeTo(height);
    for (const Part& part : parts) {
      SCOPED_TRACE(part.control);
      const QWidget& owner = *part.widget->parentWidget();
      const QSize designedOwner = &owner == &spin ? spinDesigned : calculatorDesigned;
      // Parts are scaled against their owner's size, not the panel's. That size is already
      // rounded, so Risultato's buttons at 700 work from a height of 57, not from 56.76.
      const auto fractions = scaling::boundsFractions({part.designed.x(), part.designed.y(), part.designed.width(), part.designed.height()},
                                                      {designedOwner.width(), designedOwner.height()});
      ASSERT_TRUE(fractions.has_value());
      const scaling::Bounds expected = scaling::scaledBounds(*fractions, {owner.width(), owner.height()});
      EXPECT_EQ(part.widget->geometry(), QRect(expected.left, expected.top, expected.width, expected.height));
    }
  }
  // The calculator's popup is a window of its own, not part of the panel's layout.
  EXPECT_FALSE(calculator.findChildren<QWidget*>().isEmpty());
}

TEST(ResizerPanel, QtsOwnPartsOfAComboBoxAreLeftToIt) {
  DesignPanel design;
  design.resizeTo(700);
  auto& box = design.control<QComboBox>("Livello");
  ASSERT_NE(box.lineEdit(), nullptr);
  // Qt sets this attribute when a widget is given a font of its own. Its absence shows that the
  // edit inherits the box's font and was not written to directly.
  EXPECT_FALSE(box.lineEdit()->testAttribute(Qt::WA_SetFont));
  EXPECT_EQ(box.lineEdit()->font(), box.font());
  // Where the box itself puts it when told its size again.
  const QRect placed = box.lineEdit()->geometry();
  // A resize event makes QComboBox place its line edit again, even with equal sizes; an edit moved
  // by the panel would jump and fail the comparison.
  QResizeEvent again(box.size(), box.size());
  QApplication::sendEvent(&box, &again);
  EXPECT_EQ(box.lineEdit()->geometry(), placed);
}

TEST(ResizerPanel, ComboBoxListsShowTheScaledItemHeight) {
  DesignPanel design;
  auto& box = design.control<QComboBox>("Livello");
  struct Case {
    int panelHeight;
    int itemHeight;
  };
  // The item height follows the box, not the panel: at 400 the box is 30 x 400/481 = 24.9, so 25
  // high, and 22/30 x 25 = 18.3 gives 18.
  for (const Case c : {Case{700, 32}, Case{481, 22}, Case{400, 18}, Case{240, 11}, Case{0, 0}}) {
    SCOPED_TRACE(c.panelHeight);
    design.resizeTo(c.panelHeight);
    EXPECT_EQ(box.property(ResizerPanel::kItemHeightProperty).toInt(), c.itemHeight);
    const int line = QFontMetrics(box.view()->font()).height();
    EXPECT_EQ(box.view()->sizeHintForRow(0), std::max(c.itemHeight, line));
  }
}

TEST(ResizerPanel, VerdictsDigitsAndItemsStayReadableAtEveryHeight) {
  DesignPanel design;
  auto& verdict = design.control<RecessedLabel>("EvidenziaRisultato");
  const char* const edits[] = {"Calcolatrice", "Numero1", "Numero2", "Risultato", "Livello"};
  for (int height = 240; height <= 1000; height += 19) {
    SCOPED_TRACE(height);
    for (const char* text : {"SBAGLIATO!", "ESATTO!"}) {
      verdict.setText(QString::fromLatin1(text));
      design.resizeTo(height);
      const QFontMetrics metrics(verdict.font());
      EXPECT_GE(verdict.width(), metrics.horizontalAdvance(verdict.text()));
      EXPECT_GE(verdict.height(), metrics.height());
      // Leaves the height so that the resize for the next verdict is a real change. The edits
      // below are therefore measured at height + 7.
      design.resizeTo(height + 7);
    }
    for (const char* name : edits) {
      SCOPED_TRACE(name);
      const QWidget& edit = design.control(name);
      const int designed = std::find_if(std::begin(kDesign), std::end(kDesign), [&](const DesignControl& d) {
                             return qstrcmp(d.name, name) == 0;
                           })->bounds.height();
      // The smaller limit counts: where a control asks for more than its designed height, the
      // designed height is enough.
      EXPECT_GE(edit.height(), std::min(edit.minimumSizeHint().height(), designed));
    }
  }
}

TEST(ResizerPanel, ThePanelIsDrawnOncePerResize) {
  DesignPanel design;
  PaintCounter counter(*design.panel);
  for (int height : {700, 400, 240, 0, 481}) {
    SCOPED_TRACE(height);
    counter.count = 0;
    design.resizeTo(height);
    // Resizing only schedules the painting; the updates caused by moving the controls should merge
    // into one paint here. A panel of no height has nothing to paint, hence the 0.
    QApplication::processEvents();
    EXPECT_EQ(counter.count, height == 0 ? 0 : 1);
  }
}

// --- Through the real window.

ResizerPanel& panelOf(TForm1& form) { return *form.findChild<ResizerPanel*>(QStringLiteral("Comandi")); }

// The window's panel at its height against a panel of the design resized there at once.
void expectArithmeticAtThisHeight(TForm1& form) {
  ResizerPanel& panel = panelOf(form);
  SCOPED_TRACE(panel.height());
  DesignPanel fresh;
  // The fresh panel keeps the width of 272 and the texts of kDesign, so the window's panel must
  // have the same width and label texts for the bounds to agree.
  fresh.resizeTo(panel.height());
  const Layout expected = layoutOf(*fresh.panel);
  const Layout actual = layoutOf(panel);
  EXPECT_EQ(actual.bounds, expected.bounds);
  EXPECT_EQ(actual.pixelHeights, expected.pixelHeights);
  EXPECT_EQ(actual.innerBounds, expected.innerBounds);
  EXPECT_EQ(panel.findChild<QWidget*>(QStringLiteral("SceltaLingua"))->x(), kOutsideLeft);
}

TEST(ResizerPanelInTheWindow, MaximisingRestoringAndDraggingTheFrameKeepTheArithmetic) {
  auto window = testing::makeWindow();
  TForm1& form = *window->form;
  form.show();
  QApplication::processEvents();
  EXPECT_TRUE(panelOf(form).isVisible());
  expectArithmeticAtThisHeight(form);
  form.showMaximized();
  // The window system decides how large a maximised window gets, so the check reads the panel's
  // height instead of expecting a fixed number.
  QApplication::processEvents();
  expectArithmeticAtThisHeight(form);
  form.showNormal();
  QApplication::processEvents();
  expectArithmeticAtThisHeight(form);
  // The frame dragged down and up in small steps, and a hundred resizes in all.
  int height = form.height();
  for (int step = 0; step < 100; ++step) {
    // Fifty steps of -3 and fifty of +7 end 200 above the start, while the width wavers by a
    // pixel. The layout is compared after steps 24, 49, 74 and 99, counted from 0, without
    // processing events in between, so each resize has to take effect at once.
    height += step < 50 ? -3 : 7;
    form.resize(form.width() + (step % 3) - 1, height);
    if (step % 25 == 24) expectArithmeticAtThisHeight(form);
  }
  form.resize(635, 481);
  expectArithmeticAtThisHeight(form);
  EXPECT_TRUE(window->errors.isEmpty());
}

}  // namespace
}  // namespace quindra::ui
