// What the factor boxes and the answer box share: a one-line box with a sunken 3D border round
// a field in the palette's Base, the text at the right in the font colour, the whole text
// selected when the box gets the focus other than by a mouse click, a filter on typing, and a
// beep that can be replaced (the application's by default).
#pragma once

#include <QColor>
#include <QLineEdit>
#include <functional>

namespace quindra::ui {

class NumberBox : public QLineEdit {
  Q_OBJECT
  Q_PROPERTY(QColor fontColor READ fontColor WRITE setFontColor)

public:
  explicit NumberBox(QWidget* parent = nullptr);

  QColor fontColor() const;
  void setFontColor(const QColor& color);

  void setBeep(std::function<void()> beep) { m_beep = std::move(beep); }

protected:
  static constexpr int kBorderWidth = 2;

  // Whether the characters of one key may go into the text where the cursor stands. Keys
  // that move, delete or are shortcuts always pass; a character refused, and Enter, beeps.
  // Pasting is not filtered.
  virtual bool acceptsTyping(const QString& typed) const = 0;

  // The position where typed text goes in: the start of the selection, or the cursor.
  int insertionPoint() const;
  bool holdsSign() const;
  bool isWhollySelected() const;

  void beep() const;

  // Room inside the border for parts at the box's right edge.
  void setRightRoom(int pixels);

  // A focus that comes or goes with a popup (the context menu) stays part of the editing.
  static bool isEditingPause(const QFocusEvent& event);

  void focusInEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  enum class KeyRole {
    Editing,  // moves, deletes, shortcuts and keys without a character: the line edit's own
    Enter,    // Enter and Return
    Typing,   // a character that would go into the text
  };
  static KeyRole roleOf(const QKeyEvent& event);

  std::function<void()> m_beep;
};

}  // namespace quindra::ui
