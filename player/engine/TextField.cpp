#include "player/engine/TextField.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "player/engine/HtmlText.h"
#include "player/engine/MovieClip.h"
#include "player/engine/SwfGeometry.h"

namespace quindra::engine {

namespace {

constexpr Color kDefaultTextColor{0, 0, 0, 255};
// A bordered field: white under its text, framed in black, as the file format describes it.
constexpr Color kBorderBackground{255, 255, 255, 255};
constexpr Color kBorderColor{0, 0, 0, 255};
constexpr double kBorderWidth = kTwipsPerPixel;

enum Part : std::uint32_t { kTextPart, kBackgroundPart, kFramePart };

void addRectangle(Path& path, const RectF& r) {
  using Verb = PathCommand::Verb;
  for (const auto& [verb, point] : {std::pair{Verb::MoveTo, Point{r.left, r.top}}, {Verb::LineTo, {r.right, r.top}},
                                    {Verb::LineTo, {r.right, r.bottom}}, {Verb::LineTo, {r.left, r.bottom}}}) {
    path.commands.push_back({verb, point, {}});
  }
}

TextAlign alignOf(const swf::DefineEditText& field) {
  if (!field.layout) return TextAlign::Left;
  switch (field.layout->align) {
    case 1: return TextAlign::Right;
    case 2: return TextAlign::Center;
    case 3: return TextAlign::Justify;
    default: return TextAlign::Left;
  }
}

// One '*' per character (UTF-8 code point).
std::string masked(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) out += '*';
  }
  return out;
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

TextField::TextField(StageContext& context, std::uint16_t characterId, int nesting, const EditTextCharacter& field)
    : DisplayObject(context, DisplayKind::TextField, characterId, nesting),
      m_field(field),
      m_variablePath(field.definition->variableName),
      m_ownText(field.definition->initialText.value_or("")),
      m_html(field.definition->html),
      m_htmlSource(m_ownText) {
  if (m_html) m_ownText = plainTextOfHtml(m_ownText);
  m_run.fontName = m_field.fontName;
  m_run.bold = m_field.bold;
  m_run.italic = m_field.italic;
  m_run.size = field.definition->fontHeight;
  m_run.align = alignOf(*field.definition);
  m_run.box = textBox();
  startWatching();
}

TextField::~TextField() { stopWatching(); }

void TextField::markRemoved() {
  stopWatching();
  DisplayObject::markRemoved();
}

void TextField::onPlaced() {
  if (definition().initialText) giveVariableOwnText();
}

void TextField::giveVariableOwnText() {
  MovieClip* scope = parentClip();
  if (!variablePath().empty() && scope && context().scripts) {
    context().scripts->initVariable(*scope, variablePath(), m_ownText);
  }
}

void TextField::setVariablePath(std::string path) {
  if (path == m_variablePath) return;
  stopWatching();
  m_variablePath = std::move(path);
  if (isRemoved()) return;
  startWatching();
  giveVariableOwnText();
  markChanged();
}

void TextField::startWatching() {
  if (!variablePath().empty()) context().boundFields.push_back(this);
}

void TextField::stopWatching() {
  if (variablePath().empty()) return;
  std::vector<TextField*>& watched = context().boundFields;
  const auto found = std::find(watched.begin(), watched.end(), this);
  if (found == watched.end()) return;
  *found = watched.back();
  watched.pop_back();
}

void TextField::setHtmlText(std::string html) {
  if (!m_html) {
    setOwnText(std::move(html));
    return;
  }
  std::string text = plainTextOfHtml(html);
  setOwnText(std::move(text));
  m_htmlSource = std::move(html);
}

void TextField::setOwnText(std::string text) {
  m_htmlSource = text;
  if (text == m_ownText) return;
  m_ownText = std::move(text);
  markChanged();
}

void TextField::checkBoundText() {
  if (!isChanged() && shownText() != m_run.text) markChanged();
}

std::string TextField::shownText() const {
  std::string text = m_ownText;
  MovieClip* scope = parentClip();
  if (!variablePath().empty() && scope) {
    if (std::optional<std::string> bound = context().scripts->variableText(*scope, variablePath())) {
      text = std::move(*bound);
    }
  }
  return definition().password ? masked(text) : text;
}

RectF TextField::localBounds() const { return toRect(definition().bounds); }

RectF TextField::textBox() const {
  const swf::DefineEditText& field = definition();
  RectF box = toRect(field.bounds).inflated(-kTextFieldGutter);
  if (field.layout) {
    box.left += field.layout->leftMargin;
    box.right -= field.layout->rightMargin;
  }
  return box;
}

void TextField::draw(DrawSink& sink, const Transform& toStage, const ColorTransform& colors) {
  const swf::DefineEditText& field = definition();
  if (m_field.border) {
    sink.fill(serial(), kBackgroundPart, m_field.border->background, colors.apply(kBorderBackground), toStage);
    sink.fill(serial(), kFramePart, m_field.border->frame, colors.apply(kBorderColor), toStage);
  }
  m_run.text = shownText();
  sink.words(serial(), kTextPart, m_run.text, toStage, toRect(field.bounds));
  m_run.color = colors.apply(field.textColor ? toColor(*field.textColor) : kDefaultTextColor);
  sink.text(serial(), kTextPart, m_run, toStage, toRect(field.bounds));
}

}  // namespace quindra::engine
