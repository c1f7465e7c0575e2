#include "player/host/DeviceFonts.h"

#include <QByteArray>
#include <QCache>
#include <QFontMetricsF>
#include <QHashFunctions>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
#include <memory>

namespace quindra::host {

namespace {

constexpr int kMostMeasuredTexts = 256;

struct Substitute {
  std::string_view name;  // as a movie names it, matched without regard to case
  QFont::StyleHint hint;
  QFont::Weight weight;   // the weight the name itself implies
  std::array<const char*, 3> fallbacks;
};

// Flash's own generic names first, then the Windows fonts that movies name.
const std::array kSubstitutes = {
    Substitute{"_sans", QFont::SansSerif, QFont::Normal, {"Liberation Sans", "Arimo", "DejaVu Sans"}},
    Substitute{"_serif", QFont::Serif, QFont::Normal, {"Liberation Serif", "Tinos", "DejaVu Serif"}},
    Substitute{"_typewriter", QFont::TypeWriter, QFont::Normal, {"Liberation Mono", "Cousine", "DejaVu Sans Mono"}},
    Substitute{"Arial", QFont::SansSerif, QFont::Normal, {"Liberation Sans", "Arimo", "DejaVu Sans"}},
    Substitute{"Arial Black", QFont::SansSerif, QFont::Black, {"Liberation Sans", "Arimo", "DejaVu Sans"}},
    Substitute{"Times New Roman", QFont::Serif, QFont::Normal, {"Liberation Serif", "Tinos", "DejaVu Serif"}},
    Substitute{"Courier New", QFont::TypeWriter, QFont::Normal, {"Liberation Mono", "Cousine", "DejaVu Sans Mono"}},
};
constexpr Substitute kUnknown{"", QFont::SansSerif, QFont::Normal, {"Liberation Sans", "Arimo", "DejaVu Sans"}};

bool sameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return QChar::toLower(char16_t(x)) == QChar::toLower(char16_t(y)); });
}

const Substitute& substituteFor(std::string_view name) {
  const auto found = std::find_if(kSubstitutes.begin(), kSubstitutes.end(),
                                  [&](const Substitute& s) { return sameName(s.name, name); });
  return found == kSubstitutes.end() ? kUnknown : *found;
}

struct MeasureKey {
  QByteArray name;
  bool bold = false;
  bool italic = false;
  int pixelSize = 0;
  QString text;
  bool operator==(const MeasureKey&) const = default;
};

size_t qHash(const MeasureKey& key, size_t seed = 0) {
  return qHashMulti(seed, key.name, key.bold, key.italic, key.pixelSize, key.text);
}

}  // namespace

QFont deviceFont(std::string_view name, bool bold, bool italic, int pixelSize) {
  const Substitute& substitute = substituteFor(name);
  QStringList families;
  // A generic name is no family of its own.
  if (!name.starts_with('_')) families << QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
  for (const char* family : substitute.fallbacks) families << QString::fromLatin1(family);

  QFont font;
  font.setFamilies(families);
  font.setStyleHint(substitute.hint, QFont::StyleStrategy(QFont::PreferOutline | QFont::PreferAntialias));
  font.setWeight(bold ? std::max(substitute.weight, QFont::Bold) : substitute.weight);
  font.setItalic(italic);
  font.setPixelSize(std::max(pixelSize, 1));
  return font;
}

MeasuredText measuredText(std::string_view name, bool bold, bool italic, int pixelSize, const QString& text) {
  thread_local QCache<MeasureKey, MeasuredText> kept(kMostMeasuredTexts);
  MeasureKey key{QByteArray(name.data(), static_cast<qsizetype>(name.size())), bold, italic, pixelSize, text};
  if (const MeasuredText* found = kept.object(key)) return *found;
  auto measured = std::make_unique<MeasuredText>();
  measured->font = deviceFont(name, bold, italic, pixelSize);
  const QFontMetricsF metrics(measured->font);
  measured->advance = metrics.horizontalAdvance(text);
  measured->ascent = metrics.ascent();
  const MeasuredText result = *measured;
  kept.insert(std::move(key), measured.release());
  return result;
}

}  // namespace quindra::host
