#include "ui/ResizerPanel.h"

#include <QAbstractItemDelegate>
#include <QChildEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QResizeEvent>
#include <algorithm>

#include "ui/DesignFonts.h"

namespace quindra::ui {

namespace {

// Set by controls that fit themselves to their text (the recessed label).
constexpr const char* kAutoSizeProperty = "autoSize";

// Windows (a combo box's list, the pocket calculator) lie outside the panel, and the parts
// that Qt's own widgets make, place and size themselves are theirs to lay out: the edit
// field of a combo box, a line edit's side buttons, the helpers Qt names "qt_...".
bool isScaledPart(const QWidget& widget) {
  if (widget.isWindow()) return false;
  if (widget.objectName().startsWith(QLatin1String("qt_"))) return false;
  if (qobject_cast<const QComboBox*>(widget.parentWidget())) return false;
  return !widget.inherits("QLineEditIconButton");
}

// In whole points: from the pixel height, as the design gives its fonts, else as set.
std::optional<int> pointsOf(const QFont& font) {
  if (font.pixelSize() > 0) return designPoints(font.pixelSize());
  if (font.pointSize() > 0) return font.pointSize();
  return std::nullopt;
}

scaling::Size sizeOf(const QSize& size) { return {size.width(), size.height()}; }
scaling::Bounds boundsOf(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }
QRect rectOf(const scaling::Bounds& b) { return {b.left, b.top, b.width, b.height}; }

std::optional<int> itemHeightOf(const QComboBox& box) {
  bool ok = false;
  const int height = box.property(ResizerPanel::kItemHeightProperty).toInt(&ok);
  return ok ? std::optional<int>(height) : std::nullopt;
}

// Stands in front of the delegate a combo box's list had, and gives its rows the box's item
// height, or a line of their font where that is taller.
class ItemHeightDelegate : public QAbstractItemDelegate {
public:
  ItemHeightDelegate(QComboBox& box, QAbstractItemDelegate* shown) : QAbstractItemDelegate(&box), m_box(box), m_shown(shown) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (m_shown) m_shown->paint(painter, option, index);
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = m_shown ? m_shown->sizeHint(option, index) : QSize();
    if (const auto height = itemHeightOf(m_box)) size.setHeight(std::max(*height, option.fontMetrics.height()));
    return size;
  }

  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
    return m_shown && m_shown->editorEvent(event, model, option, index);
  }

  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override {
    return m_shown && m_shown->helpEvent(event, view, option, index);
  }

  void heightChanged() { emit sizeHintChanged(QModelIndex()); }

private:
  QComboBox& m_box;
  QPointer<QAbstractItemDelegate> m_shown;
};

ItemHeightDelegate& itemHeightDelegate(QComboBox& box) {
  if (auto* delegate = dynamic_cast<ItemHeightDelegate*>(box.itemDelegate())) return *delegate;
  auto* delegate = new ItemHeightDelegate(box, box.itemDelegate());
  box.setItemDelegate(delegate);
  return *delegate;
}

// A control whose resize waits for it to be shown gets it now, so that it lays out its own
// parts before the panel takes or gives their bounds, and not afterwards over them.
void deliverPendingResize(QWidget& widget) {
  if (!widget.testAttribute(Qt::WA_PendingResizeEvent)) return;
  widget.setAttribute(Qt::WA_PendingResizeEvent, false);
  QResizeEvent event(widget.size(), QSize());
  QCoreApplication::sendEvent(&widget, &event);
}

// The height a line of an edit box's or combo box's font needs; 0 for other controls. (A
// combo box keeps its minimum size hint from its first font, so its size hint it is.)
int heightForFont(const QWidget& widget) {
  if (qobject_cast<const QComboBox*>(&widget)) return widget.sizeHint().height();
  if (qobject_cast<const QLineEdit*>(&widget)) return widget.minimumSizeHint().height();
  return 0;
}

// So that every verdict, digit and item stays readable: a label that sizes itself to its
// text takes its text's width in the scaled font, and the scaled height unless its text is
// taller; an edit box or a combo box is made as high as its font needs, though no higher
// than it was met with, which keeps the design's own heights. From the scaled height, not
// from what a control made of it when its font changed, so that the result does not depend
// on the heights the panel had before.
void fitToContent(QWidget& widget, int scaledHeight, int metHeight) {
  if (widget.property(kAutoSizeProperty).toBool()) {
    const QSize text = widget.sizeHint();
    if (text.isValid()) widget.resize(text.width(), std::max(scaledHeight, text.height()));
    return;
  }
  const int needed = std::min(heightForFont(widget), metHeight);
  if (scaledHeight < needed) widget.resize(widget.width(), needed);
}

}  // namespace

ResizerPanel::ResizerPanel(QWidget* parent) : QFrame(parent), m_reference(size()) {
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(1);
  setAutoFillBackground(true);
}

ResizerPanel::~ResizerPanel() = default;

QColor ResizerPanel::color() const { return palette().color(QPalette::Window); }

void ResizerPanel::setColor(const QColor& color) {
  QPalette p = palette();
  p.setColor(QPalette::Window, color);
  setPalette(p);
}

void ResizerPanel::setItemHeight(QComboBox& box, int height) {
  ItemHeightDelegate& delegate = itemHeightDelegate(box);
  if (itemHeightOf(box) == height) return;
  box.setProperty(kItemHeightProperty, height);
  delegate.heightChanged();
}

// Until the first rescale, the contents are taken to be placed for the size the panel has
// while they are put into it: a design sets the panel's bounds before it adds the controls.
bool ResizerPanel::event(QEvent* event) {
  if (event->type() == QEvent::ChildAdded && !m_rescaled && static_cast<QChildEvent*>(event)->child()->isWidgetType()) {
    m_reference = size();
  }
  return QFrame::event(event);
}

void ResizerPanel::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  if (m_active && !m_rescaling && size() != m_reference) rescale();
}

void ResizerPanel::rescale() {
  m_rescaling = true;
  forgetDestroyed();
  if (m_allowChanges) {
    m_controls.clear();
    m_met.clear();
  }
  meetChildrenOf(*this);

  // Only updates this panel turned off itself are turned on again.
  const bool holdUpdates = updatesEnabled();
  if (holdUpdates) setUpdatesEnabled(false);
  for (const Control& control : m_controls) {
    if (control.widget && isAncestorOf(control.widget) && isScaledPart(*control.widget)) apply(control);
  }
  if (holdUpdates) setUpdatesEnabled(true);

  m_reference = size();
  m_rescaled = true;
  m_rescaling = false;
}

void ResizerPanel::forgetDestroyed() {
  const auto gone = [](const Control& control) { return control.widget.isNull(); };
  if (std::none_of(m_controls.begin(), m_controls.end(), gone)) return;
  m_controls.erase(std::remove_if(m_controls.begin(), m_controls.end(), gone), m_controls.end());
  m_met.clear();
  for (std::size_t i = 0; i < m_controls.size(); ++i) m_met.emplace(m_controls[i].widget.data(), i);
}

void ResizerPanel::meetChildrenOf(QWidget& parent) {
  for (QObject* child : parent.children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    if (!widget || !isScaledPart(*widget)) continue;
    // Its parts stand where it lays them out for its present size, not where they were
    // made, even while it waits to be shown.
    deliverPendingResize(*widget);
    if (!m_met.contains(widget)) meet(*widget);
    meetChildrenOf(*widget);
  }
}

void ResizerPanel::meet(QWidget& widget) {
  Control control;
  control.widget = &widget;
  control.metHeight = widget.height();
  const QWidget& parent = *widget.parentWidget();
  control.bounds = scaling::boundsFractions(boundsOf(widget.geometry()), sizeOf(&parent == this ? m_reference : parent.size()));
  if (widget.testAttribute(Qt::WA_SetFont)) {
    if (const auto points = pointsOf(widget.font())) control.font = scaling::fontFractions(*points, sizeOf(widget.size()));
  }
  if (auto* box = qobject_cast<QComboBox*>(&widget)) {
    if (const auto height = itemHeightOf(*box)) {
      control.itemHeight = scaling::itemHeightFraction(*height, box->height());
      itemHeightDelegate(*box);
    }
  }
  m_met.emplace(&widget, m_controls.size());
  m_controls.push_back(std::move(control));
}

void ResizerPanel::apply(const Control& control) const {
  QWidget& widget = *control.widget;
  const QWidget& parent = *widget.parentWidget();
  if (control.bounds) widget.setGeometry(rectOf(scaling::scaledBounds(*control.bounds, sizeOf(parent.size()))));
  const int scaledHeight = widget.height();
  if (control.font) {
    const int pixelHeight = designPixelHeight(scaling::scaledPoints(*control.font, sizeOf(widget.size())));
    QFont font = widget.font();
    if (font.pixelSize() != pixelHeight) {
      font.setPixelSize(pixelHeight);
      widget.setFont(font);
    }
  }
  if (control.itemHeight) {
    setItemHeight(static_cast<QComboBox&>(widget), scaling::scaledItemHeight(*control.itemHeight, widget.height()));
  }
  if (width() > 0 && height() > 0) fitToContent(widget, scaledHeight, control.metHeight);
  deliverPendingResize(widget);
}

}  // namespace quindra::ui
