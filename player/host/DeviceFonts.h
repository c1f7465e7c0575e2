// The system font a movie's device-font name stands for. A name the system has is used as
// it is; otherwise metric-compatible or look-alike families stand in ("Arial" → Liberation
// Sans, "Arial Black" → the heaviest weight of a sans), found through Qt's font matching,
// never by file.
#pragma once

#include <QFont>
#include <QString>
#include <string_view>

namespace quindra::host {

// pixelSize is the em height in the painter's units.
QFont deviceFont(std::string_view name, bool bold, bool italic, int pixelSize);

// A text in the device font of that name, with how far it advances and the font's ascent,
// in the font's pixels.
struct MeasuredText {
  QFont font;
  double advance = 0;
  double ascent = 0;
};

// The text measured in deviceFont's font. The last few hundred are kept, one set for each
// thread: a repaint draws the same texts again, and finding the font and shaping the text
// to measure it cost more than drawing it.
MeasuredText measuredText(std::string_view name, bool bold, bool italic, int pixelSize, const QString& text);

}  // namespace quindra::host
