// The command panel: a raised panel in a colour of its own, which keeps everything inside
// it in proportion to its own size. Its children inherit its colour as their background.
//
// Each change of the panel's size (not of its position alone) rescales its contents: every
// control inside it, at any depth, keeps the place, size and font it had when the panel
// first met it, as fractions (ui/PanelScaling.h). Controls are met at the start of a
// rescale, so the controls of a design are met at the panel's first size change, against
// the size the panel had while they were put into it. With allowChanges off the fractions
// are never taken again, so bounds that code gives a control last until the next rescale.
//
// The panel draws once per rescale: updates are held off while it runs. (Hiding it would
// do as much for the drawing, but the first rescale comes while the panel is being shown,
// where a hide stops the showing; held updates leave visibility, focus and hover alone.)
// A control that sizes itself to its text is fitted again afterwards, and an edit box or
// combo box is never left lower than its font needs, up to the height it was met with; a
// panel without height gets the bare arithmetic.
#pragma once

#include <QColor>
#include <QFrame>
#include <QPointer>
#include <QSize>
#include <optional>
#include <unordered_map>
#include <vector>

#include "ui/PanelScaling.h"

class QComboBox;

namespace quindra::ui {

class ResizerPanel : public QFrame {
  Q_OBJECT
  Q_PROPERTY(QColor color READ color WRITE setColor)
  Q_PROPERTY(bool active READ isActive WRITE setActive)
  Q_PROPERTY(bool allowChanges READ allowChanges WRITE setAllowChanges)

public:
  // A combo box's item height in pixels, kept as this property of the box: the panel scales
  // it, and the box's list shows its rows that high (never lower than a line of their font).
  // A box without it keeps the rows its font gives.
  static constexpr const char* kItemHeightProperty = "itemHeight";

  explicit ResizerPanel(QWidget* parent = nullptr);
  ~ResizerPanel() override;

  QColor color() const;
  void setColor(const QColor& color);

  bool isActive() const { return m_active; }
  void setActive(bool active) { m_active = active; }
  // On, every rescale takes the fractions again from the bounds and fonts of the moment.
  bool allowChanges() const { return m_allowChanges; }
  void setAllowChanges(bool allow) { m_allowChanges = allow; }

  // What the fractions of a control met now are taken against: the size the panel had when
  // its last control was put into it, until the first rescale; then the size of the last.
  QSize referenceSize() const { return m_reference; }

  // Sets a combo box's item height and shows its list rows at it.
  static void setItemHeight(QComboBox& box, int height);

protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  struct Control {
    QPointer<QWidget> widget;
    std::optional<scaling::BoundsFractions> bounds;
    std::optional<scaling::FontFractions> font;
    std::optional<float> itemHeight;
    int metHeight = 0;
  };

  void rescale();
  void forgetDestroyed();
  void meetChildrenOf(QWidget& parent);
  void meet(QWidget& control);
  void apply(const Control& control) const;

  bool m_active = true;
  bool m_allowChanges = false;
  bool m_rescaled = false;
  bool m_rescaling = false;
  QSize m_reference;
  std::vector<Control> m_controls;  // in the order met: each parent before its children
  std::unordered_map<const QWidget*, std::size_t> m_met;
};

}  // namespace quindra::ui
