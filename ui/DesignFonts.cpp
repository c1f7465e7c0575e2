/*
 * Names replacement families for two fonts and turns the point sizes set on a widget tree, root
 * included, into pixel heights.
 */
#include "ui/DesignFonts.h"

#include <QFont>
#include <cmath>

namespace quindra::ui {

void installFontSubstitutes() {
  QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
  QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
}

int designPixelHeight(double points) { return static_cast<int>(std::lround(points * kDesignPixelsPerInch / 72.0)); }

// 11 px is 8.25 points and gives 8 again.
int designPoints(int pixelHeight) { return static_cast<int>(std::lround(pixelHeight * 72.0 / kDesignPixelsPerInch)); }

void applyDesignFonts(QWidget& root) {
  const auto convert = [](QWidget& widget) {
    // Setting an inherited font here would pin its size.
    if (!widget.testAttribute(Qt::WA_SetFont)) return;
    QFont font = widget.font();
    // Qt reports -1 for a font sized in pixels, so a second pass changes nothing.
    if (font.pointSizeF() <= 0) return;
    font.setPixelSize(designPixelHeight(font.pointSizeF()));
    widget.setFont(font);
  };
  convert(root);
  for (QWidget* child : root.findChildren<QWidget*>()) convert(*child);
}

}  // namespace quindra::ui
