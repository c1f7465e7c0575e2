/*
 * Keeps a text field's text, formats, scroll and bounds in step and draws them. Most setters end
 * in textChanged, which fits the bounds before it limits the scroll, since the limits depend on
 * the bounds. A field with a variable path lists itself in the context, and checkBoundText
 * compares what it would show now with what draw recorded. The stamp of the variables spares that
 * comparison while none was written. Line layout is not stored but worked out at each request.
 */
#include "player/engine/TextField.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "player/avm1/Utf16.h"
#include "player/engine/HtmlText.h"
#include "player/engine/MovieClip.h"
#include "player/engine/SwfGeometry.h"

namespace quindra::engine {

namespace {

constexpr double kBorderWidth = kTwipsPerPixel;
constexpr double kPointsPerEm = kTwipsPerPixel;  // a format's size is in points, a run's in twips
// What a field of no named font, and one made by a script, is set in.
constexpr std::string_view kDefaultFontName = "Times New Roman";
constexpr double kDefaultFontSize = 12;

// The parts of a field's drawing: its first line of text, the box under it, its frame,
// then its further lines.
enum Part : std::uint32_t { kTextPart, kBackgroundPart, kFramePart, kFurtherLinesPart };

// Each call begins with a move, so a second call on the same path adds another contour and leaves
// the first in place.
void addRectangle(Path& path, const RectF& r) {
  using Verb = PathCommand::Verb;
  for (const auto& [verb, point] : {std::pair{Verb::MoveTo, Point{r.left, r.top}}, {Verb::LineTo, {r.right, r.top}},
                                    {Verb::LineTo, {r.right, r.bottom}}, {Verb::LineTo, {r.left, r.bottom}}}) {
    path.commands.push_back({verb, point, {}});
  }
}

// An alignment of 0 or of an unlisted number counts as left, as a missing layout does.
std::string_view alignName(const swf::DefineEditText& field) {
  if (!field.layout) return "left";
  switch (field.layout->align) {
    case 1: return "right";
    case 2: return "center";
    case 3: return "justify";
    default: return "left";
  }
}

TextAlign alignOf(const std::optional<std::string>& name) {
  if (name == "right") return TextAlign::Right;
  if (name == "center") return TextAlign::Center;
  if (name == "justify") return TextAlign::Justify;
  return TextAlign::Left;
}

// Takes 0xRRGGBB: 0xFF8000 gives 255, 128 and 0, and bits above the lowest 24 are cut off. The
// number has to fit an unsigned 32-bit integer, since the cast defines no result beyond that.
Color colorOf(double rgb, std::uint8_t alpha) {
  const auto value = static_cast<std::uint32_t>(rgb);
  return {static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
          static_cast<std::uint8_t>(value), alpha};
}

// One '*' per character (UTF-8 code point).
std::string masked(const std::string& text) {
  std::string out;
  for (const char c : text) {
    // Bytes of the form 10xxxxxx continue a character and add nothing: "é" takes two bytes in
    // UTF-8 and gives one '*'.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) out += '*';
  }
  return out;
}

FieldSettings settingsOf(const swf::DefineEditText& field) {
  FieldSettings settings;
  settings.input = !field.readOnly;
  settings.selectable = !field.noSelect;
  settings.wordWrap = field.wordWrap;
  settings.multiline = field.multiline;
  settings.password = field.password;
  // The flag asks for the white box and the black frame together.
  settings.border = field.border;
  settings.background = field.border;
  settings.embedFonts = field.useOutlines;
  // A limit of 0 in the file leaves maxChars open, which means no limit.
  if (field.maxLength && *field.maxLength > 0) settings.maxChars = *field.maxLength;
  if (field.autoSize) settings.autoSize = AutoSize::Left;
  return settings;
}

// Sets every member. Runs start from such a format and apply never opens a member, so one that
// textFormat returns open is one the range does not share, or the range holds no text.
TextFormat formatOf(const EditTextCharacter& character) {
  const swf::DefineEditText& field = *character.definition;
  const bool namesFont = field.fontId || field.fontClass;
  TextFormat format;
  format.font = character.fontName.empty() ? std::string(kDefaultFontName) : character.fontName;
  // The file's height is in twips: 240 gives 12 points. A field that names no font takes the
  // default size, whatever height it states.
  format.size = namesFont ? field.fontHeight / kPointsPerEm : kDefaultFontSize;
  // The alpha has no place in a format; the constructor keeps it in m_textAlpha.
  format.color = field.textColor ? (field.textColor->r << 16 | field.textColor->g << 8 | field.textColor->b) : 0;
  format.bold = character.bold;
  format.italic = character.italic;
  format.underline = false;
  format.url = "";
  format.target = "";
  format.align = std::string(alignName(field));
  const auto layout = field.layout.value_or(swf::EditTextLayout{});
  format.leftMargin = layout.leftMargin / kTwipsPerPixel;
  format.rightMargin = layout.rightMargin / kTwipsPerPixel;
  format.indent = layout.indent / kTwipsPerPixel;
  format.leading = layout.leading / kTwipsPerPixel;
  format.blockIndent = 0;
  format.bullet = false;
  format.tabStops = std::vector<double>{};
  return format;
}

// What a script's createTextField starts from: no variable, no text, a dynamic field in the
// default font.
const EditTextCharacter& scriptFieldCharacter() {
  // Both statics live to the end of the program, because each field made by a script keeps a
  // reference to the character, and the character a pointer to the definition.
  static const swf::DefineEditText definition = [] {
    swf::DefineEditText field;
    field.readOnly = true;
    return field;
  }();
  static const EditTextCharacter character{&definition, std::string(kDefaultFontName), false, false};
  return character;
}

}  // namespace

FieldBorder fieldBorder(const RectF& bounds) {
  FieldBorder border;
  addRectangle(border.background, bounds);
  border.background.bounds = bounds;
  // The outer rectangle and the inner one, filled even-odd: a frame. A field narrower
  // than two pixels is all frame.
  addRectangle(border.frame, bounds);
  const RectF inner = bounds.inflated(-kBorderWidth);
  if (!inner.isEmpty()) addRectangle(border.frame, inner);
  border.frame.bounds = bounds;
  return border;
}

// Members are initialised in the order the class declares them, and several read an earlier one:
// m_htmlSource reads m_ownText, m_border reads m_bounds, m_startFontName reads m_newFormat. The
// markup is stripped in the body, after m_htmlSource has copied it and before the formats are
// measured over the plain text.
TextField::TextField(StageContext& context, std::uint16_t characterId, int nesting, const EditTextCharacter& field)
    : DisplayObject(context, DisplayKind::TextField, characterId, nesting),
      m_field(field),
      m_variablePath(field.definition->variableName),
      m_ownText(field.definition->initialText.value_or("")),
      m_html(field.definition->html),
      m_htmlSource(m_ownText),
      m_bounds(toRect(field.definition->bounds)),
      m_border(fieldBorder(m_bounds)),
      m_settings(settingsOf(*field.definition)),
      m_newFormat(formatOf(field)),
      m_startFontName(m_newFormat.font) {
  if (field.definition->textColor) m_textAlpha = field.definition->textColor->a;
  if (m_html) m_ownText = plainTextOfHtml(m_ownText);
  m_formats.reset(avm1::utf16Length(m_ownText), m_newFormat);
  startWatching();
}

TextField::TextField(StageContext& context, int nesting, const RectF& bounds)
    : TextField(context, 0, nesting, scriptFieldCharacter()) {
  // The shared definition knows nothing of these bounds, so they and the border replace what the
  // other constructor set.
  m_bounds = bounds;
  m_border = fieldBorder(m_bounds);
}

// The context lists bare pointers, so a field has to leave the list before it dies. After
// markRemoved this finds nothing more to do.
TextField::~TextField() { stopWatching(); }

void TextField::markRemoved() {
  stopWatching();
  DisplayObject::markRemoved();
}

void TextField::onPlaced() {
  if (definition().initialText) giveVariableOwnText();
  // Fitting comes after the variable has its text, so that it measures what the field will show.
  fitToText();
}

void TextField::giveVariableOwnText() {
  MovieClip* scope = parentClip();
  if (!variablePath().empty() && scope && context().scripts) {
    context().scripts->initVariable(*scope, variablePath(), m_ownText);
  }
}

void TextField::setVariablePath(std::string path) {
  if (path == m_variablePath) return;
  // Must come before the path changes: stopWatching returns at once on an empty path, so a field
  // given "" first would stay in the list.
  stopWatching();
  m_variablePath = std::move(path);
  // A removed field remembers the new path but is not listed again.
  if (isRemoved()) return;
  startWatching();
  giveVariableOwnText();
  textChanged();
}

void TextField::startWatching() {
  if (variablePath().empty()) return;
  context().boundFields.push_back(this);
  // Goes up whenever the list changes, here and in stopWatching, so a reader that kept an older
  // number can tell.
  ++context().boundFieldsVersion;
}

void TextField::stopWatching() {
  if (variablePath().empty()) return;
  std::vector<TextField*>& watched = context().boundFields;
  const auto found = std::find(watched.begin(), watched.end(), this);
  if (found == watched.end()) return;
  *found = watched.back();
  // The last entry has moved into the freed place, so nothing else shifts, but the list does not
  // keep its order.
  watched.pop_back();
  ++context().boundFieldsVersion;
}

void TextField::setHtmlText(std::string html) {
  if (!m_html) {
    setOwnText(std::move(html));
    return;
  }
  std::string text = plainTextOfHtml(html);
  setOwnText(std::move(text));
  // Must follow setOwnText, which puts the plain text into m_htmlSource.
  m_htmlSource = std::move(html);
}

void TextField::setOwnText(std::string text) {
  m_htmlSource = text;
  m_formats.reset(avm1::utf16Length(text), m_newFormat);
  if (text == m_ownText) return;
  m_ownText = std::move(text);
  textChanged();
}

bool TextField::checkBoundText() {
  // A field already marked is due for drawing, and draw reads the text afresh.
  if (isChanged()) return false;
  MovieClip* scope = parentClip();
  // Nothing the drawn text was read from has been written since.
  if (m_drawnTextStamp && scope && m_drawnTextStamp == context().scripts->variablesStamp(*scope)) return true;
  std::optional<std::uint64_t> stamp;
  // Shown texts are compared, so a password variable going from "abc" to "xyz" is no change: both
  // show "***".
  if (shownText(stamp) != m_drawnText) {
    textChanged();
    return false;
  }
  // Something was written, yet the text is the same. Keeping the newer stamp lets the next call
  // return early.
  m_drawnTextStamp = stamp;
  return stamp.has_value();
}

std::string TextField::text() const {
  std::optional<std::uint64_t> stamp;
  return text(stamp);
}

std::string TextField::text(std::optional<std::uint64_t>& stamp) const {
  stamp.reset();
  MovieClip* scope = parentClip();
  if (!variablePath().empty() && scope) {
    ScriptHost::VariableReading bound = context().scripts->readVariable(*scope, variablePath());
    // Kept even when the reading holds no text: the field then shows its own text, and a later
    // write that creates the variable still makes the stamp differ.
    stamp = bound.stamp;
    if (bound.text) return std::move(*bound.text);
  }
  return m_ownText;
}

std::string TextField::shownText() const {
  std::optional<std::uint64_t> stamp;
  return shownText(stamp);
}

std::string TextField::shownText(std::optional<std::uint64_t>& stamp) const {
  std::string shown = text(stamp);
  return m_settings.password ? masked(shown) : shown;
}

// With bounds from 0 to 2000 twips and margins of 100 and 60, the gutter of 40 on each side leaves
// a box from 140 to 1900.
RectF TextField::textBox() const {
  RectF box = m_bounds.inflated(-kTextFieldGutter);
  const swf::DefineEditText& field = definition();
  if (field.layout) {
    box.left += field.layout->leftMargin;
    box.right -= field.layout->rightMargin;
  }
  return box;
}

void TextField::setSettings(const FieldSettings& settings) {
  if (settings == m_settings) return;
  m_settings = settings;
  textChanged();
}

void TextField::syncFormats(std::string_view text) {
  const std::size_t length = avm1::utf16Length(text);
  // Only lengths are compared: a bound text going from "cat" to "dog" keeps its formats, while
  // "cats" resets them all to the new format.
  if (m_formats.length() != length) m_formats.reset(length, m_newFormat);
}

TextFormat TextField::textFormat(std::size_t begin, std::size_t end) {
  syncFormats();
  return m_formats.shared(begin, end).value_or(TextFormat{});
}

void TextField::setTextFormat(std::size_t begin, std::size_t end, const TextFormat& format) {
  // A variable may have changed the text since the formats were last used, so they have to cover
  // the present text before a range of it is set.
  syncFormats();
  m_formats.apply(begin, end, format);
  textChanged();
}

void TextField::setNewTextFormat(const TextFormat& format) { m_newFormat.apply(format); }

std::uint32_t TextField::textColor() {
  return static_cast<std::uint32_t>(drawnFormat().color.value_or(0));
}

void TextField::setTextColor(std::uint32_t color) {
  TextFormat colored;
  colored.color = color;
  // The new format is coloured first because m_formats.length() is read before setTextFormat
  // syncs. If the runs cover 3 units and a bound text now has 5, the sync resets all 5 to the new
  // format, already coloured; the range from 0 to 3 alone would miss two.
  m_newFormat.apply(colored);
  setTextFormat(0, m_formats.length(), colored);
}

TextFormat TextField::drawnFormat(std::string_view text) {
  syncFormats(text);
  // An empty text has no runs, so the new format stands in and the layout still gets a size.
  return m_formats.first().value_or(m_newFormat);
}

TextLayout TextField::layout() { return layOut(drawnFormat(), shownText()); }

TextLayout TextField::layOut(const TextFormat& format, const std::string& shown) const {
  // Points and pixels both become twips here: a size of 12 gives 240.
  const double size = format.size.value_or(kDefaultFontSize) * kPointsPerEm;
  const double leading = format.leading.value_or(0) * kTwipsPerPixel;
  // A field of one line breaks only where its text does.
  const std::optional<double> wrapWidth =
      m_settings.wordWrap && m_settings.multiline ? std::optional<double>(textBox().width()) : std::nullopt;
  return layOutText(shown, size, leading, wrapWidth);
}

// A height of 400 twips less 80 of gutter leaves 320, which holds two lines of 150. A field lower
// than one line still counts as showing one.
int TextField::visibleLines(const TextLayout& layout) const {
  const double height = m_bounds.height() - 2 * kTextFieldGutter;
  return std::max(1, static_cast<int>(std::floor(height / layout.lineHeight)));
}

int TextField::maxScroll() { return maxScrollOf(layout()); }

int TextField::maxScrollOf(const TextLayout& lines) const {
  return std::max(1, static_cast<int>(lines.lines.size()) - visibleLines(lines) + 1);
}

// Limited on reading too, since a bound variable may have shortened the text after m_scroll was
// set.
int TextField::scroll() { return std::min(m_scroll, maxScroll()); }

void TextField::setScroll(int line) {
  const int scrolled = std::clamp(line, 1, maxScroll());
  if (scrolled == m_scroll) return;
  m_scroll = scrolled;
  markChanged();
}

int TextField::bottomScroll() {
  const TextLayout lines = layout();
  // Ten lines scrolled to 3 with four visible end at 6.
  return std::min(static_cast<int>(lines.lines.size()), scroll() + visibleLines(lines) - 1);
}

int TextField::maxHScroll() { return maxHScrollOf(layout()); }

int TextField::maxHScrollOf(const TextLayout& lines) const {
  if (m_settings.wordWrap) return 0;
  const double overflow = lines.width() - textBox().width();
  // An overflow of 250 twips is 12.5 pixels and rounds to 13; text narrower than its box gives 0.
  return std::max(0, static_cast<int>(std::round(overflow / kTwipsPerPixel)));
}

void TextField::setHScroll(int pixels) {
  const int scrolled = std::clamp(pixels, 0, maxHScroll());
  if (scrolled == m_hscroll) return;
  m_hscroll = scrolled;
  markChanged();
}

void TextField::keepScrollWithinText() {
  // Most fields never scroll: nothing to lay out for them.
  if (m_scroll == 1 && m_hscroll == 0) return;
  const TextLayout lines = layout();
  // Values are only lowered, as setScroll and setHScroll hold them at 1 and 0 or more. The
  // callers, textChanged and resize, mark the field changed afterwards.
  m_scroll = std::min(m_scroll, maxScrollOf(lines));
  m_hscroll = std::min(m_hscroll, maxHScrollOf(lines));
}

void TextField::resize(double width, double height) {
  const RectF resized{m_bounds.left, m_bounds.top, m_bounds.left + std::trunc(width), m_bounds.top + std::trunc(height)};
  if (resized == m_bounds) return;
  m_bounds = resized;
  // The border is built from the bounds and has to be rebuilt wherever they change.
  m_border = fieldBorder(m_bounds);
  keepScrollWithinText();
  markChanged();
}

void TextField::fitToText() {
  if (m_settings.autoSize == AutoSize::None) return;
  const TextLayout lines = layout();
  RectF fitted = m_bounds;
  // Bounds are whole twips, as the file gives them.
  fitted.bottom = fitted.top + std::trunc(lines.height() + 2 * kTextFieldGutter);
  if (!m_settings.wordWrap) {
    // The difference between bounds and text box is gutter and margins together: with 2000 and
    // 1760 it is 240, so text 500 wide needs a field of 740.
    const double width = std::trunc(lines.width() + m_bounds.width() - textBox().width());
    switch (m_settings.autoSize) {
      case AutoSize::Left: fitted.right = fitted.left + width; break;
      case AutoSize::Right: fitted.left = fitted.right - width; break;
      case AutoSize::Center:
        // Keeps the middle in place: bounds from 0 to 2000 fitted to 740 give 630 to 1370. The
        // shift of 630 then goes into the matrix, and the bounds end as 0 to 740.
        fitted.left = std::trunc((m_bounds.left + m_bounds.right - width) / 2);
        fitted.right = fitted.left + width;
        break;
      case AutoSize::None: break;
    }
  }
  if (fitted == m_bounds) return;
  // The field keeps its own left edge and moves in its parent instead, by whole twips.
  const double shift = fitted.left - m_bounds.left;
  if (shift != 0) {
    Transform placed = matrix();
    // The shift runs along the field's own x axis, so a and b alone take it to the parent: with a
    // at 0.5, 630 twips move the field 315.
    placed.tx += std::trunc(placed.a * shift);
    placed.ty += std::trunc(placed.b * shift);
    setMatrix(placed);
    fitted.left -= shift;
    fitted.right -= shift;
  }
  m_bounds = fitted;
  m_border = fieldBorder(m_bounds);
}

void TextField::textChanged() {
  // The stamp vouches for the text last drawn, which may no longer be what the field shows, even
  // with no variable written: switching password on is enough.
  m_drawnTextStamp.reset();
  fitToText();
  keepScrollWithinText();
  markChanged();
}

void TextField::draw(DrawSink& sink, const Transform& toStage, const ColorTransform& colors) {
  if (m_settings.background) {
    sink.fill(serial(), kBackgroundPart, m_border.background, colors.apply(colorOf(m_settings.backgroundColor, 255)),
              toStage);
  }
  if (m_settings.border) {
    sink.fill(serial(), kFramePart, m_border.frame, colors.apply(colorOf(m_settings.borderColor, 255)), toStage);
  }
  // Text and stamp come from one reading, and checkBoundText later relies on the two belonging
  // together.
  const std::string text = this->text(m_drawnTextStamp);
  m_drawnText = m_settings.password ? masked(text) : text;
  sink.words(serial(), kTextPart, m_drawnText, toStage, m_bounds);
  // The formats are looked up by the unmasked text, whose length they cover. A mask can be
  // shorter, as a character of two UTF-16 units gives one '*', and would reset them.
  const TextFormat format = drawnFormat(text);
  const TextLayout lines = layOut(format, m_drawnText);
  TextRun run;
  // A format still naming the font the field started with draws in the font its definition
  // names, or in the host's fallback when it names none.
  run.fontName = format.font == m_startFontName ? m_field.fontName : format.font.value_or("");
  run.bold = format.bold.value_or(false);
  run.italic = format.italic.value_or(false);
  run.size = std::round(format.size.value_or(kDefaultFontSize) * kPointsPerEm);
  run.align = alignOf(format.align);
  run.color = colors.apply(colorOf(format.color.value_or(0), m_textAlpha));
  run.box = textBox();
  if (!m_settings.wordWrap) {
    // Both edges move, so the box keeps its width and alignment within it holds: 5 pixels shift it
    // 100 twips to the left.
    run.box.left -= m_hscroll * kTwipsPerPixel;
    run.box.right -= m_hscroll * kTwipsPerPixel;
  }
  // The limit comes from the lines just laid out, which spares a second layout. Scrolled to 9 of
  // ten lines with four visible, it is 7, so indices 6 to 9 are drawn.
  const auto first = static_cast<std::size_t>(std::min(m_scroll, maxScrollOf(lines)) - 1);
  const std::size_t end = std::min(lines.lines.size(), first + static_cast<std::size_t>(visibleLines(lines)));
  for (std::size_t i = first; i < end; ++i) {
    run.text = lines.lines[i].text;
    // Parts count from the first line shown, not from the start of the text, so they stay the same
    // when the field scrolls. The second line shown gets kFurtherLinesPart + 1.
    const auto part = i == first ? kTextPart : kFurtherLinesPart + static_cast<std::uint32_t>(i - first);
    sink.text(serial(), part, run, toStage, m_bounds);
    run.box.top += lines.lineHeight;
    run.box.bottom += lines.lineHeight;
  }
}

}  // namespace quindra::engine
