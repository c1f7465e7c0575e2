// A label that takes no focus and draws its text engraved into the panel, on the panel's
// colour: once in the highlight colour 1 px right and down, once in the shadow colour 1 px
// left and up, then in the font colour in place. The text stands at the top, aligned across
// by alignment. With autoSize it fits its size to its text whenever text or font change,
// keeping its top-left corner. Assistive tools read the text as the label's description.
#pragma once

#include <QString>
#include <QWidget>

namespace quindra::ui {

class RecessedLabel : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString text READ text WRITE setText)
  Q_PROPERTY(Qt::Alignment alignment READ alignment WRITE setAlignment)
  Q_PROPERTY(bool autoSize READ autoSize WRITE setAutoSize)

public:
  explicit RecessedLabel(QWidget* parent = nullptr);

  QString text() const { return m_text; }
  void setText(const QString& text);
  Qt::Alignment alignment() const { return m_alignment; }
  void setAlignment(Qt::Alignment alignment);
  bool autoSize() const { return m_autoSize; }
  void setAutoSize(bool on);

  // The size of one line of the text; an empty text measures as a blank.
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void fitToText();

  QString m_text;
  Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignTop;
  bool m_autoSize = true;
};

}  // namespace quindra::ui
