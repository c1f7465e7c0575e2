// A pane that takes no focus and shows a picture at its left and a one-line caption beside
// it, inside a 1-pixel status frame, on a fill colour of its own. Used for the two counts.
// Pixels of the picture that have exactly the colour of its bottom-left drawn pixel show the
// fill colour instead. Assistive tools read the caption as the pane's description.
#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QWidget>

namespace quindra::ui {

class StatusPane : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QPixmap glyph READ glyph WRITE setGlyph)
  Q_PROPERTY(QColor fillColor READ fillColor WRITE setFillColor)
  Q_PROPERTY(int glyphOffset READ glyphOffset WRITE setGlyphOffset)
  Q_PROPERTY(QString caption READ caption WRITE setCaption)

public:
  explicit StatusPane(QWidget* parent = nullptr);

  QPixmap glyph() const { return m_glyph; }
  void setGlyph(const QPixmap& glyph);
  QColor fillColor() const { return m_fillColor; }
  void setFillColor(const QColor& color);
  int glyphOffset() const { return m_glyphOffset; }
  void setGlyphOffset(int offset);
  QString caption() const { return m_caption; }
  void setCaption(const QString& caption);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  // The top rows of the picture that fit, with the bottom-left pixel's colour replaced by
  // the fill colour; made again only when the picture, the fill or the number of rows change.
  const QImage& drawnGlyph(int rows);

  QPixmap m_glyph;
  QColor m_fillColor = Qt::white;
  int m_glyphOffset = 0;
  QString m_caption;
  QImage m_drawnGlyph;
};

}  // namespace quindra::ui
