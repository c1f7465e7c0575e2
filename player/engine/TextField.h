// A dynamic text field (DefineEditText). Bound to a variable, it shows the text of that
// variable's value, looked up from the clip it sits in on every frame; otherwise, or while
// the variable does not exist, its own text. One line, in the named device font, aligned
// in its box; HTML markup is shown as it stands.
#pragma once

#include <string>

#include "player/engine/Characters.h"
#include "player/engine/DisplayObject.h"

namespace quindra::engine {

// Flash keeps text this far inside a field's bounds on every side, twips.
inline constexpr double kTextFieldGutter = 2 * kTwipsPerPixel;

// The background and frame of a field with the border flag, over its bounds (twips).
FieldBorder fieldBorder(const RectF& bounds);

class TextField final : public DisplayObject {
public:
  TextField(StageContext& context, std::uint16_t characterId, int nesting, const EditTextCharacter& field);
  ~TextField() override;

  const swf::DefineEditText& definition() const { return *m_field.definition; }
  // The variable the field shows: the file's until a script names another ("" for none);
  // one named so takes the field's text when it does not exist.
  const std::string& variablePath() const { return m_variablePath; }
  void setVariablePath(std::string path);
  // The field's own text is its initial text until a script sets another; an HTML field
  // keeps the plain text of its markup.
  void setOwnText(std::string text);
  // Whether text given as HTML is read as markup: the file's until a script sets it.
  bool isHtml() const { return m_html; }
  void setHtml(bool html) { m_html = html; }
  // The markup last given to an HTML field, or its text when none was.
  const std::string& htmlSource() const { return m_htmlSource; }
  // Given as HTML: read as markup by an HTML field, as plain text by another.
  void setHtmlText(std::string html);
  // What the field shows now.
  std::string shownText() const;
  // The box text is laid out in, twips, margins and gutter taken off.
  RectF textBox() const;

  RectF localBounds() const override;
  // A field placed with text gives it to its variable when that does not exist yet.
  void onPlaced() override;
  void draw(DrawSink& sink, const Transform& toStage, const ColorTransform& colors) override;
  // A field bound to a variable: marks itself changed when it would show another text than
  // it was last drawn with. Bound fields on the stage are listed in the context.
  void checkBoundText();

protected:
  void markRemoved() override;

private:
  // The variable, when it does not exist, takes the field's own text.
  void giveVariableOwnText();
  void startWatching();
  void stopWatching();

  const EditTextCharacter& m_field;
  std::string m_variablePath;
  std::string m_ownText;
  bool m_html;
  std::string m_htmlSource;
  TextRun m_run;  // as last drawn: what stays of it from one drawing to the next
};

}  // namespace quindra::engine
