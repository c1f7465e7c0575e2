#include "player/host/TFlashControl.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <span>

#include "player/host/CanvasRecord.h"
#include "player/host/QPainterCanvas.h"

namespace quindra::host {

namespace {

// Anti-aliased edges reach a little past the changed area once it is rounded to pixels.
constexpr int kRepaintMargin = 1;

QRectF toQRect(const canvas::RectF& r) { return QRectF(r.left, r.top, r.width(), r.height()); }

canvas::RectF toEngineRect(const QRectF& r) { return {r.left(), r.top(), r.right(), r.bottom()}; }

// The rectangle in device pixels, widened to whole ones: at a fractional device pixel ratio a
// widget pixel's edge may fall inside a device pixel, and clearing half of one would leave
// a seam of the old picture there.
QRect onDevicePixels(const QRect& widgetRect, double devicePixelRatio) {
  const QRectF device(QPointF(widgetRect.topLeft()) * devicePixelRatio, QSizeF(widgetRect.size()) * devicePixelRatio);
  return device.toAlignedRect();
}

QString toQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

TFlashControl::TFlashControl(QWidget* parent) : TFlashControl(FlashSettings{}, parent) {}

TFlashControl::TFlashControl(FlashSettings settings, QWidget* parent)
    : TFlashControl(std::move(settings), SteadyClockMilliseconds, parent) {}

TFlashControl::TFlashControl(FlashSettings settings, FrameClock clock, QWidget* parent)
    : QWidget(parent), m_settings(std::move(settings)), m_player(createPlayer()), m_clock(std::move(clock)) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  m_frameTimer.setParent(this);
  m_frameTimer.setObjectName(kFrameTimerName);
  m_frameTimer.setSingleShot(true);
  m_frameTimer.setTimerType(Qt::PreciseTimer);
  connect(&m_frameTimer, &QTimer::timeout, this, &TFlashControl::onFrameTimer);
  if (!m_player) return;
  const auto emitLine = [this](std::string_view line) { emit traced(toQString(line)); };
  m_player->setTraceSink(emitLine);
  m_player->setDiagnosticSink(emitLine);
  applySettings();
}

TFlashControl::~TFlashControl() {
  if (m_player) {
    m_player->setTraceSink({});
    m_player->setDiagnosticSink({});
  }
}

void TFlashControl::applySettings() {
  const int major = m_player->version().major;
  for (const auto& [name, value] : orderedSettings(m_settings)) {
    // A player that refuses a setting keeps its own value; the control keeps its.
    if (playerTakesSetting(name, major)) steer().setSetting(name, value);
  }
}

std::optional<module::PlayerVersion> TFlashControl::playerVersion() const {
  if (!m_player) return std::nullopt;
  return m_player->version();
}

void TFlashControl::raiseIfFailed(const module::Status& status) const {
  if (!status.ok()) throw FlashControlError(status.error);
}

void TFlashControl::LoadMovieFromStream(QIODevice& stream) {
  if (!m_player) return;
  if (!stream.isReadable()) throw FlashControlError("the movie stream is not open for reading");
  if (!stream.isSequential()) stream.seek(0);
  const QByteArray bytes = stream.readAll();
  raiseIfFailed(steer().loadMovie(
      std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size()))));
  m_paintedBackground.reset();
  m_keptMapping.reset();
  m_player->takeUpdate();  // the first picture, painted whole below; its texts are said
  publishShownText();
  update();
  if (m_activated) startTicking();
}

void TFlashControl::Play() {
  if (!m_player) return;
  raiseIfFailed(steer().play());
  repaintChanged(m_player->takeUpdate());
}

void TFlashControl::GotoFrame(int frame) {
  if (!m_player) return;
  raiseIfFailed(steer().gotoFrame(frame));
  repaintChanged(m_player->takeUpdate());
}

int TFlashControl::FrameNum() const { return m_player ? m_player->frameNum() : -1; }

void TFlashControl::activate() {
  if (m_activated || !m_player) return;
  m_activated = true;
  const module::Activation result = m_player->activate();
  if (result != module::Activation::Active) {
    m_player.reset();
    update();
    throw FlashControlError(result == module::Activation::NoWindow ? kNoWindowHandleMessage
                                                                   : kActivationFailedMessage);
  }
  startTicking();
}

StageMapping TFlashControl::stageMapping() const {
  if (!m_player) return {};
  return showAll(toQRect(m_player->stageRect()), QSizeF(size()), devicePixelRatioF());
}

const StageMapping& TFlashControl::keptMapping() {
  if (!m_keptMapping || m_keptMapping->widgetSize != size()) m_keptMapping = KeptMapping{stageMapping(), size()};
  return m_keptMapping->mapping;
}

void TFlashControl::startTicking() {
  m_frameTimer.stop();
  m_timerRests = false;
  if (!m_player || m_player->readyState() != module::ReadyState::Complete) return;
  m_schedule.emplace(m_player->frameRate());
  m_ticksStart = m_clock();
  onFrameTimer();
}

void TFlashControl::onFrameTimer() {
  if (!m_player || !m_schedule) return;
  const FrameSchedule::Step step = m_schedule->onTimer(m_clock() - m_ticksStart);
  if (step.tickDue) repaintChanged(m_player->tick());
  if (m_player->isStill()) {
    m_timerRests = true;
    return;
  }
  m_frameTimer.start(step.waitMilliseconds);
}

module::PlayerApi& TFlashControl::steer() {
  if (m_timerRests) resumeTicking();
  return *m_player;
}

void TFlashControl::resumeTicking() {
  m_timerRests = false;
  const FrameSchedule::Resumption resumption = m_schedule->resume(m_clock() - m_ticksStart);
  if (resumption.ticksLeftOut > 0) m_player->passStillFrames(static_cast<std::uint64_t>(resumption.ticksLeftOut));
  m_frameTimer.start(resumption.waitMilliseconds);
}

void TFlashControl::repaintChanged(const canvas::StageUpdate& changes) {
  if (changes.changed) publishShownText();
  if (m_paintedBackground != m_player->backgroundColor()) {
    update();
    return;
  }
  if (!changes.changed) return;
  const QRect area = keptMapping().toWidget(toQRect(changes.dirty)).toAlignedRect();
  update(area.adjusted(-kRepaintMargin, -kRepaintMargin, kRepaintMargin, kRepaintMargin));
}

void TFlashControl::publishShownText() {
  const QString text = toQString(m_player->spokenText());
  // Setting the description posts its event every time, so only a change sets it.
  if (text == accessibleDescription()) return;
  setAccessibleDescription(text);
  emit shownTextChanged(text);
}

void TFlashControl::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  if (!m_player) {
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
    return;
  }
  m_keptMapping = KeptMapping{stageMapping(), size()};
  const StageMapping& mapping = m_keptMapping->mapping;
  const double ratio = devicePixelRatioF();
  const QRect devicePixels = onDevicePixels(event->rect(), ratio);
  const QRectF area(QPointF(devicePixels.topLeft()) / ratio, QSizeF(devicePixels.size()) / ratio);
  // A repaint of the whole control bounds the rasterising by itself: it is painted straight
  // onto the window, without the copy and the memory of an image of its size, where the
  // widget's origin lies on a whole device pixel as an image of the repainted pixels is put.
  if (event->rect() == rect() && putsOriginOnWholePixel(painter.deviceTransform())) {
    m_paintBuffer = QImage();
    paintWhole(painter, mapping, area);
    m_paintedBackground = m_player->backgroundColor();
    return;
  }
  // The raster engine rasterises each path whole and clips only what comes out, so the large
  // fills behind a small change would cost as much as a full frame: the movie is painted
  // into an image of just the pixels to repaint, which bounds the rasterising too.
  if (m_paintBuffer.size() != devicePixels.size()) {
    m_paintBuffer = QImage(devicePixels.size(), QImage::Format_RGB32);
  }
  if (m_paintBuffer.isNull()) return;
  m_paintBuffer.setDevicePixelRatio(ratio);
  {
    QPainter bufferPainter(&m_paintBuffer);
    const QTransform stageToBuffer = mapping.stageToWidget() * QTransform::fromTranslate(-area.left(), -area.top());
    QPainterCanvas canvas(bufferPainter, stageToBuffer, QRectF(QPointF(0, 0), area.size()), isAntialiased(m_settings));
    m_player->paint(canvas, toEngineRect(mapping.toStage(area)));
  }
  painter.drawImage(area.topLeft(), m_paintBuffer);
  m_paintedBackground = m_player->backgroundColor();
}

// A large frame is painted in bands of rows at the same time, the player asked once: its
// calls are recorded, then made again by a painter for each band.
void TFlashControl::paintWhole(QPainter& painter, const StageMapping& mapping, const QRectF& area) {
  const canvas::RectF stageArea = toEngineRect(mapping.toStage(area));
  const std::optional<BandTarget> target = bandTarget(painter);
  const int bands = target ? m_bandPainter.bandsFor(target->devicePixels.height()) : 1;
  if (bands == 1) {
    QPainterCanvas canvas(painter, mapping.stageToWidget(), area, isAntialiased(m_settings));
    m_player->paint(canvas, stageArea);
    return;
  }
  const QTransform stageToDevice = mapping.stageToWidget() * target->painterToDevice;
  CanvasRecord record(toCanvasTransform(stageToDevice));
  m_player->paint(record, stageArea);
  m_bandPainter.paint(*target, record, mapping.stageToWidget(), area, isAntialiased(m_settings), bands);
}

void TFlashControl::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (m_activated) return;
  try {
    activate();
  } catch (const FlashControlError& error) {
    emit activationFailed(QString::fromUtf8(error.what()));
  }
}

canvas::Point TFlashControl::stagePoint(QPointF widgetPoint) {
  const QPointF stage = keptMapping().toStage(widgetPoint);
  return {stage.x(), stage.y()};
}

void TFlashControl::mouseMoveEvent(QMouseEvent* event) {
  if (!m_player) return;
  steer().mouseMove(stagePoint(event->position()));
  repaintChanged(m_player->takeUpdate());
}

void TFlashControl::mousePressEvent(QMouseEvent* event) {
  if (!m_player || event->button() != Qt::LeftButton) return;
  steer().mouseDown(stagePoint(event->position()));
  repaintChanged(m_player->takeUpdate());
}

void TFlashControl::mouseReleaseEvent(QMouseEvent* event) {
  if (!m_player || event->button() != Qt::LeftButton) return;
  steer().mouseUp(stagePoint(event->position()));
  repaintChanged(m_player->takeUpdate());
}

}  // namespace quindra::host
