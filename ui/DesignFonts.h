// The design's fonts on this system. The design gives sizes in points at 96 pixels per
// inch; they become pixel heights in Qt's device-independent pixels, so that the layout is
// the design's at any screen scale and text is drawn at the screen's own pixels. Fonts the
// system lacks fall back to metric-compatible ones.
#pragma once

#include <QWidget>

namespace quindra::ui {

inline constexpr int kDesignPixelsPerInch = 96;

// Registers the stand-ins: "Courier New" → Liberation Mono, "MS Sans Serif" → Liberation
// Sans. Safe to call more than once.
void installFontSubstitutes();

// Every font that root or a widget inside it sets in points is given the same size as a
// pixel height at 96 pixels per inch (8 pt → 11 px, 14 pt → 19 px, 20 pt → 27 px).
void applyDesignFonts(QWidget& root);

// The pixel height of a size in points at 96 pixels per inch, and back; halves away from 0.
int designPixelHeight(double points);
int designPoints(int pixelHeight);

}  // namespace quindra::ui
