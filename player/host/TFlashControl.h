// The widget that hosts one player. It makes its player at construction from the registered
// player code and hands it its settings in their order (those that the player's version
// takes); without player code it shows its area in the window colour and does nothing else.
//
// The player is activated when the widget is first shown; from then on a timer at the
// movie's frame rate ticks it, and the pointer over the widget reaches the movie in stage
// pixels. While the player says its ticks can change nothing, the timer rests; whatever
// steers the player wakes it first, the frames that passed counted, the ticks on their grid. The stage is shown whole (ShowAll), centred, in the movie's background colour
// around it; only what a tick or an event changed is repainted. A repaint of the whole of a
// large control is painted in bands of rows on a few threads at once, the player asked once.
//
// What the movie shows in words (its texts, as the player reads them) is the widget's
// accessible description, kept in step whenever a tick or an event changed the stage, so
// that a screen reader says it.
#pragma once

#include <QIODevice>
#include <QTimer>
#include <QWidget>
#include <optional>

#include "player/host/BandPainter.h"
#include "player/host/FlashControlError.h"
#include "player/host/FlashSettings.h"
#include "player/host/FrameSchedule.h"
#include "player/host/PlayerCode.h"
#include "player/host/StageMapping.h"

namespace quindra::host {

class TFlashControl : public QWidget {
  Q_OBJECT

public:
  explicit TFlashControl(QWidget* parent = nullptr);
  explicit TFlashControl(FlashSettings settings, QWidget* parent = nullptr);
  // Frames timed by the given clock instead of the steady one. A test that gives its own
  // fires the frame timer, the child QTimer named kFrameTimerName, itself.
  TFlashControl(FlashSettings settings, FrameClock clock, QWidget* parent = nullptr);
  static constexpr const char* kFrameTimerName = "frameTimer";
  ~TFlashControl() override;

  bool hasPlayer() const { return static_cast<bool>(m_player); }
  std::optional<module::PlayerVersion> playerVersion() const;
  const FlashSettings& settings() const { return m_settings; }

  // Sets the player's movie to the stream's bytes, position 0 to the end. These three
  // raise FlashControlError with the player's message when it reports a failure, and do
  // nothing without a player.
  void LoadMovieFromStream(QIODevice& stream);
  void Play();
  void GotoFrame(int frame);

  // The frame shown, from 0; -1 without a player or a movie.
  int FrameNum() const;

  // In-place activation, which the first show does by itself (reporting a failure through
  // activationFailed, as an event handler may not throw). Raises FlashControlError when
  // the player refuses; the control then has no player. Done once.
  void activate();

  // Where the stage sits in the widget now.
  StageMapping stageMapping() const;

signals:
  void activationFailed(const QString& message);
  // A line the movie traced, or the player's complaint about it.
  void traced(const QString& line);
  // The movie's texts in words changed; they are the accessible description now (Qt has
  // posted QAccessible::DescriptionChanged).
  void shownTextChanged(const QString& text);

protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  void applySettings();
  void raiseIfFailed(const module::Status& status) const;
  void startTicking();
  void onFrameTimer();
  // The player, for every call that may change what its ticks do: a resting frame timer
  // starts again first.
  module::PlayerApi& steer();
  void resumeTicking();
  void repaintChanged(const canvas::StageUpdate& update);
  void paintWhole(QPainter& painter, const StageMapping& mapping, const QRectF& area);
  void publishShownText();
  canvas::Point stagePoint(QPointF widgetPoint);
  // stageMapping() as the last paint, movie or size found it: the pointer's many events
  // between paints ask for it. A new device pixel ratio shows the control anew, and its paint
  // takes the mapping afresh.
  const StageMapping& keptMapping();

  FlashSettings m_settings;
  HostedPlayer m_player;
  bool m_activated = false;
  QTimer m_frameTimer;
  FrameClock m_clock;
  double m_ticksStart = 0;  // the clock's reading when ticking started
  std::optional<FrameSchedule> m_schedule;
  bool m_timerRests = false;  // stopped on a still player
  std::optional<canvas::Color> m_paintedBackground;
  struct KeptMapping {
    StageMapping mapping;
    QSize widgetSize;
  };
  std::optional<KeptMapping> m_keptMapping;
  QImage m_paintBuffer;  // the pixels of one repaint, kept while repaints keep their size
  BandPainter m_bandPainter;
};

}  // namespace quindra::host
