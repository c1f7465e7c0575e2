// What the status pane and the recessed label share: the height of a line of their text, and
// how assistive tools see them: as static text whose changing text is their description.
#pragma once

#include <QAccessible>
#include <QLatin1String>
#include <QString>

class QObject;
class QWidget;

namespace quindra::ui {

// The full height of a line in the widget's font, rounded up: what the text "Pp" measures,
// and the height of the design's self-sizing labels (31 px for a 27 px Courier New).
int lineHeight(const QWidget& widget);

// Makes text the widget's accessible description; Qt posts QAccessible::DescriptionChanged.
void publishDisplayText(QWidget& widget, const QString& text);

// A static-text accessible for a widget, named by its accessible name or, without one, by
// the text it publishes.
QAccessibleInterface* makeDisplayTextAccessible(QObject* object);

// Has assistive tools see every Widget (and subclass) as static text. Each constructor calls
// it; the first call installs the factory, which lives as long as the process.
template <class Widget>
void registerDisplayTextAccessible() {
  static const bool installed = [] {
    QAccessible::installFactory([](const QString& className, QObject* object) -> QAccessibleInterface* {
      return className == QLatin1String(Widget::staticMetaObject.className()) ? makeDisplayTextAccessible(object)
                                                                                : nullptr;
    });
    return true;
  }();
  (void)installed;
}

}  // namespace quindra::ui
