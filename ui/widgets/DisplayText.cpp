/*
 * Gives widgets that paint their own text a line height to size by and a voice for assistive
 * tools: the text goes into the accessible description, which the interface made here also offers
 * as the name.
 */
#include "ui/widgets/DisplayText.h"

#include <QAccessibleWidget>
#include <QFontMetricsF>
#include <QWidget>
#include <cmath>

namespace quindra::ui {

namespace {

class DisplayTextAccessible : public QAccessibleWidget {
public:
  explicit DisplayTextAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::StaticText) {}

  QString text(QAccessible::Text kind) const override {
    // The description stands in only while no accessible name is set; a name given to the widget
    // wins.
    if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) return widget()->accessibleDescription();
    return QAccessibleWidget::text(kind);
  }
};

}  // namespace

int lineHeight(const QWidget& widget) {
  return static_cast<int>(std::ceil(QFontMetricsF(widget.font(), &widget).height()));
}

void publishDisplayText(QWidget& widget, const QString& text) { widget.setAccessibleDescription(text); }

QAccessibleInterface* makeDisplayTextAccessible(QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  return widget ? new DisplayTextAccessible(widget) : nullptr;
}

}  // namespace quindra::ui
