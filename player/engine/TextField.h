// A dynamic or input text field (DefineEditText, or one a script makes). Bound to a
// variable, it shows the text of that variable's value, looked up from the clip it sits in
// on every frame; otherwise, or while the variable does not exist, its own text. Its
// settings start as its definition's flags and may be changed by scripts; its text carries
// character formats, the first of which it is drawn in, line by line from the line
// scrolled to. HTML markup is shown as plain text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "player/engine/Characters.h"
#include "player/engine/DisplayObject.h"
#include "player/engine/TextFormat.h"
#include "player/engine/TextLayout.h"

namespace quindra::engine {

// Flash keeps text this far inside a field's bounds on every side, twips.
inline constexpr double kTextFieldGutter = 2 * kTwipsPerPixel;

// What a field draws under its text, in the field's twips.
struct FieldBorder {
  Path background;  // the field's bounds
  Path frame;       // a pixel wide, just inside them
};

// The background and frame of a field, over its bounds (twips).
FieldBorder fieldBorder(const RectF& bounds);

// Which edge of the field stays where it is when it fits itself to its text.
enum class AutoSize { None, Left, Center, Right };

struct FieldSettings {
  bool input = false;
  bool selectable = true;
  bool wordWrap = false;
  bool multiline = false;
  bool password = false;
  bool border = false;
  bool background = false;
  bool embedFonts = false;
  bool condenseWhite = false;
  std::uint32_t borderColor = 0x000000;      // 0xRRGGBB
  std::uint32_t backgroundColor = 0xFFFFFF;  // 0xRRGGBB
  std::optional<int> maxChars;               // none: any number
  std::optional<std::string> restrict;       // none: any character
  std::optional<double> tabIndex;
  AutoSize autoSize = AutoSize::None;
  bool operator==(const FieldSettings&) const = default;
};

class TextField final : public DisplayObject {
public:
  TextField(StageContext& context, std::uint16_t characterId, int nesting, const EditTextCharacter& field);
  // A field made by a script: empty, its settings and format the defaults, over bounds
  // (twips, from its origin).
  TextField(StageContext& context, int nesting, const RectF& bounds);
  ~TextField() override;

  const swf::DefineEditText& definition() const { return *m_field.definition; }
  // The variable the field shows: the file's until a script names another ("" for none);
  // one named so takes the field's text when it does not exist.
  const std::string& variablePath() const { return m_variablePath; }
  void setVariablePath(std::string path);
  // The field's own text is its initial text until a script sets another; an HTML field
  // keeps the plain text of its markup. New text takes the new text format.
  void setOwnText(std::string text);
  // Whether text given as HTML is read as markup: the file's until a script sets it.
  bool isHtml() const { return m_html; }
  void setHtml(bool html) { m_html = html; }
  // The markup last given to an HTML field, or its text when none was.
  const std::string& htmlSource() const { return m_htmlSource; }
  // Given as HTML: read as markup by an HTML field, as plain text by another.
  void setHtmlText(std::string html);
  // The text as it stands, and as shown (masked for a password field).
  std::string text() const;
  std::string shownText() const;
  // The box text is laid out in, twips, margins and gutter taken off.
  RectF textBox() const;

  const FieldSettings& settings() const { return m_settings; }
  void setSettings(const FieldSettings& settings);

  // The format the units of the text from begin up to end share; all open for a range
  // that holds none of the text.
  TextFormat textFormat(std::size_t begin, std::size_t end);
  // The members format sets, over the units from begin up to end.
  void setTextFormat(std::size_t begin, std::size_t end, const TextFormat& format);
  const TextFormat& newTextFormat() const { return m_newFormat; }
  void setNewTextFormat(const TextFormat& format);
  // The colour of the first character (0xRRGGBB); setting it colours all the text and new text.
  std::uint32_t textColor();
  void setTextColor(std::uint32_t color);

  // The text in lines as the field breaks it, measured.
  TextLayout layout();
  // Lines count from 1; the first shown, the last that can be, the last shown.
  int scroll();
  void setScroll(int line);
  int maxScroll();
  int bottomScroll();
  // Pixels the text is moved left by, and the most it can be.
  int hscroll() const { return m_hscroll; }
  void setHScroll(int pixels);
  int maxHScroll();

  RectF localBounds() const override { return m_bounds; }
  // A new size of its bounds (twips, its own), their top left kept: a field is resized,
  // not scaled, by its _width and _height.
  void resize(double width, double height);
  // A field placed with text gives it to its variable when that does not exist yet.
  void onPlaced() override;
  void draw(DrawSink& sink, const Transform& toStage, const ColorTransform& colors) override;
  // A field bound to a variable: marks itself changed when it would show another text than
  // it was last drawn with. Bound fields on the stage are listed in the context. True when
  // the drawn text stands until the variables of its clip are written (ScriptHost::
  // variablesStamp): it was read from them alone and is what the field still shows.
  bool checkBoundText();

protected:
  void markRemoved() override;

private:
  // The variable, when it does not exist, takes the field's own text.
  void giveVariableOwnText();
  void startWatching();
  void stopWatching();
  // Formats follow the text: a text of another length than they cover takes the new format.
  // Given the text, the caller read it already.
  void syncFormats() { syncFormats(text()); }
  void syncFormats(std::string_view text);
  // What the text is drawn in: the first character's format.
  TextFormat drawnFormat() { return drawnFormat(text()); }
  TextFormat drawnFormat(std::string_view text);
  // With autoSize, the bounds fitted to the text, the edge it names kept.
  void fitToText();
  // The text and the text as shown, with the stamp of the variables they were read from.
  std::string text(std::optional<std::uint64_t>& stamp) const;
  std::string shownText(std::optional<std::uint64_t>& stamp) const;
  // After a change of text, format or settings: fitted, scrolled within range, redrawn.
  void textChanged();
  int visibleLines(const TextLayout& layout) const;
  void keepScrollWithinText();
  TextLayout layOut(const TextFormat& format, const std::string& shown) const;
  int maxScrollOf(const TextLayout& lines) const;
  int maxHScrollOf(const TextLayout& lines) const;

  const EditTextCharacter& m_field;
  std::string m_variablePath;
  std::string m_ownText;
  bool m_html;
  std::string m_htmlSource;
  RectF m_bounds;
  FieldBorder m_border;  // over m_bounds
  FieldSettings m_settings;
  TextFormat m_newFormat;
  std::optional<std::string> m_startFontName;  // of the format the field started with
  FormatRuns m_formats;
  std::uint8_t m_textAlpha = 255;
  int m_scroll = 1;
  int m_hscroll = 0;
  std::string m_drawnText;  // as last drawn
  // The stamp of the variables m_drawnText was last found to be read from, when the scripts
  // can tell (ScriptHost::readVariable): while it stands, the text is still the same.
  std::optional<std::uint64_t> m_drawnTextStamp;
};

}  // namespace quindra::engine
