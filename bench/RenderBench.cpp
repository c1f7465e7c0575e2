// The table screen drawn at 1600 x 1000 into a QImage: a full frame through the engine and
// the QPainter canvas, and a frame in which only the readout changes (the pointer moves
// from one body cell to the next), both against a baseline of hand-written QPainter code
// that draws the same panel, 288 bevelled cells with their numbers and the readout
// directly. The readout frame is measured twice: painted into an image of just the changed
// pixels (as swfshot and the control's paint event do), and, for what that saves, through a
// painter over the whole frame clipped to them. The start screen's first paint is measured
// against its fills, as the engine resolves them, handed to QPainter directly, and its ring of
// lettering alone against that one path handed over whole, and the readout's texts through the
// canvas against QPainter::drawText of each, warm and with the caches cold; the start screen
// once more as the control paints a whole frame, recorded once and replayed in bands of rows at
// the same time. After the run it prints the ratios to the baselines and the peak memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/FileContents.h"
#include "bench/RatioReporter.h"
#include "player/engine/Player.h"
#include "player/engine/RecordingCanvas.h"
#include "player/host/BandPainter.h"
#include "player/host/CanvasRecord.h"
#include "player/host/DeviceFonts.h"
#include "player/host/QPainterCanvas.h"
#include "player/host/StageMapping.h"
#include "tools/swfshot/StageImage.h"

namespace {

using namespace quindra;

constexpr QSize kFrameSize{1600, 1000};
constexpr QRectF kStage{0, 0, 550, 600};
constexpr canvas::Point kOnStartScreen{275, 300};
// Two body cells side by side in row 3: the readout reads 3 x 7 = 21, then 3 x 8 = 24.
constexpr std::array<canvas::Point, 2> kOverTheBody = {canvas::Point{270, 150}, canvas::Point{300, 150}};
constexpr int kRepaintMargin = 1;  // as the control widens what it repaints
constexpr double kCellScale = 0.75;  // the template cell's scale on the stage
// The table's layout and lettering, in stage pixels.
constexpr int kFactors = 16;
constexpr double kCellPitch = 30;
constexpr double kFirstCentre = 60;    // of the first body cell, each way
constexpr double kHeaderCentre = 30;   // of the header row (y) and column (x)
constexpr double kNumberSize = 12;     // "Arial Black", the cells' numbers
constexpr double kNumberTop = -8.6;    // where a number's line starts, from the cell's centre
constexpr double kReadoutSize = 38;    // "Arial", the readout
constexpr double kTextGutter = 2;      // between a text field's box and its line
constexpr double kPanelCornerRadius = 24;

const char* const kFullBaseline = "BM_FullFrameBaseline";
const char* const kFullEngine = "BM_FullFrameEngine";
const char* const kReadoutEngine = "BM_ReadoutFrameEngine";
const char* const kReadoutClipped = "BM_ReadoutFrameClippedPainter";
const char* const kStartBaseline = "BM_StartScreenBaseline";
const char* const kStartEngine = "BM_StartScreenEngine";
const char* const kStartInBands = "BM_StartScreenInBands";
const char* const kLetteringBaseline = "BM_DiscLetteringBaseline";
const char* const kLetteringCanvas = "BM_DiscLetteringCanvas";
const char* const kReadoutTextsPainter = "BM_ReadoutTextsPainter";
const char* const kReadoutTextsCanvas = "BM_ReadoutTextsCanvas";
const char* const kColdReadoutTextsPainter = "BM_ColdReadoutTextsPainter";
const char* const kColdReadoutTextsCanvas = "BM_ColdReadoutTextsCanvas";

QGuiApplication& application() {
  static int argc = 1;
  static char name[] = "render_bench";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication instance(argc, argv);
  return instance;
}

host::StageMapping frameMapping() { return host::showAll(kStage, QSizeF(kFrameSize), 1); }

// --- The baseline: the table screen as one would paint it by hand.

struct Polygon {
  QColor color;
  std::vector<QPointF> points;  // template units: pixels before the cell's 0.75 scale
};

// Bevel triangles, face, inner shadow and highlight, in painting order.
const std::vector<Polygon>& cellPicture() {
  static const std::vector<Polygon> picture = {
      {QColor(0x00, 0x99, 0x66), {{0, 0}, {-20, 20}, {20, 20}}},
      {QColor(0x00, 0x99, 0x33), {{0, 0}, {20, -20}, {-20, -20}}},
      {QColor(0x99, 0xCC, 0x00), {{0, 0}, {-20, -20}, {-20, 20}}},
      {QColor(0x99, 0xCC, 0x00), {{0, 0}, {20, 20}, {20, -20}}},
      {QColor(0xFC, 0xE5, 0xA8), {{-15.7, -15.95}, {-15.7, 15.95}, {15.8, 15.95}, {15.8, -15.95}}},
      {QColor(0xCE, 0xB7, 0x7A), {{-15.7, -15.95}, {-15.7, 15.95}, {-13.8, -14.4}, {15.8, -15.95}}},
      {QColor(0xFC, 0xE5, 0xED), {{15.8, 15.95}, {15.8, -15.95}, {13.9, 14.4}, {-15.7, 15.95}}},
  };
  return picture;
}

struct BaselineCell {
  QPointF centre;
  QString number;
};

std::vector<BaselineCell> baselineCells() {
  std::vector<BaselineCell> cells;
  const auto along = [](int i) { return kFirstCentre + kCellPitch * i; };
  for (int i = 0; i < kFactors; ++i) cells.push_back({{along(i), kHeaderCentre}, QString::number(i)});
  for (int i = 0; i < kFactors; ++i) cells.push_back({{kHeaderCentre, along(i)}, QString::number(i)});
  for (int r = 0; r < kFactors; ++r) {
    for (int k = 0; k < kFactors; ++k) cells.push_back({{along(k), along(r)}, QString::number(r * k)});
  }
  return cells;
}

QPainterPath bluePanelMiddle() {
  QPainterPath path({537.95, 2.25});
  path.quadTo(332.4, 17.25, 175.6, 173.25);
  path.quadTo(87.8, 260.25, 42.75, 371.25);
  path.quadTo(-0.75, 477.75, 2.25, 586.5);
  path.lineTo(9.75, 595.5);
  path.quadTo(217.6, 581.25, 373.65, 424.55);
  path.quadTo(461.45, 336.75, 506.45, 227.25);
  path.quadTo(550, 120, 546.25, 11.25);
  path.closeSubpath();
  return path;
}

QPainterPath bluePanelLower() {
  QPainterPath path({9.75, 595.5});
  path.quadTo(217.6, 581.25, 373.65, 424.55);
  path.quadTo(461.45, 336.75, 506.45, 227.25);
  path.quadTo(550, 120, 546.25, 11.25);
  path.lineTo(550, 11.25);
  path.lineTo(550, 600);
  path.lineTo(0, 600);
  path.closeSubpath();
  return path;
}

struct ReadoutText {
  QRectF box;  // stage pixels
  QString text;
};

const std::array<ReadoutText, 5> kReadout = {
    ReadoutText{{163.90, 531.20, 47.05, 46.45}, "3"}, ReadoutText{{212.60, 530.55, 23.20, 46.45}, "x"},
    ReadoutText{{236.45, 530.85, 46.50, 46.45}, "7"}, ReadoutText{{283.25, 531.05, 26.40, 46.45}, "="},
    ReadoutText{{309.40, 531.20, 68.05, 46.45}, "21"},
};

class BaselinePainter {
public:
  BaselinePainter()
      : m_mapping(frameMapping()),
        m_cells(baselineCells()),
        m_middle(bluePanelMiddle()),
        m_lower(bluePanelLower()),
        m_numberFont(host::deviceFont("Arial Black", false, false, static_cast<int>(kNumberSize * m_mapping.scale))),
        m_readoutFont(host::deviceFont("Arial", false, false, static_cast<int>(kReadoutSize * m_mapping.scale))) {
    m_panel.addRoundedRect(kStage, kPanelCornerRadius, kPanelCornerRadius);
  }

  void paint(QImage& image) const {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::NoPen);
    painter.fillRect(image.rect(), QColor(0x00, 0x66, 0xFF));

    const QTransform toFrame = m_mapping.stageToWidget();
    painter.setTransform(toFrame);
    painter.fillPath(m_panel, QColor(0xB0, 0xE0, 0xEC));
    painter.setClipPath(m_panel);
    painter.fillPath(m_middle, QColor(0x78, 0xCB, 0xE0));
    painter.fillPath(m_lower, QColor(0x06, 0x9F, 0xC6));
    painter.setClipping(false);

    const QFontMetricsF numberMetrics(m_numberFont);
    painter.setFont(m_numberFont);
    for (const BaselineCell& cell : m_cells) {
      const QTransform toCell = QTransform::fromTranslate(cell.centre.x(), cell.centre.y());
      painter.setTransform(QTransform::fromScale(kCellScale, kCellScale) * toCell * toFrame);
      painter.setPen(Qt::NoPen);
      for (const Polygon& polygon : cellPicture()) {
        painter.setBrush(polygon.color);
        painter.drawConvexPolygon(polygon.points.data(), static_cast<int>(polygon.points.size()));
      }
      painter.resetTransform();
      const QPointF centre = m_mapping.toWidget(cell.centre);
      painter.setPen(QColor(0x00, 0x33, 0x00));
      painter.drawText(QPointF(centre.x() - numberMetrics.horizontalAdvance(cell.number) / 2,
                               centre.y() + kNumberTop * m_mapping.scale + numberMetrics.ascent()),
                       cell.number);
    }

    const QFontMetricsF readoutMetrics(m_readoutFont);
    painter.setFont(m_readoutFont);
    for (const ReadoutText& field : kReadout) {
      const QRectF box = m_mapping.toWidget(field.box);
      painter.drawText(QPointF(box.center().x() - readoutMetrics.horizontalAdvance(field.text) / 2,
                               box.top() + kTextGutter * m_mapping.scale + readoutMetrics.ascent()),
                       field.text);
    }
  }

private:
  host::StageMapping m_mapping;
  std::vector<BaselineCell> m_cells;
  QPainterPath m_panel;
  QPainterPath m_middle;
  QPainterPath m_lower;
  QFont m_numberFont;
  QFont m_readoutFont;
};

// --- The engine on the table screen, the pointer over the body and the readout filled.

std::unique_ptr<engine::Player> tableScreen() {
  auto player = std::make_unique<engine::Player>();
  player->load(base::readFileBytes(QUINDRA_TABLE_MOVIE));
  player->mouseMove(kOnStartScreen);
  player->mouseDown(kOnStartScreen);
  player->mouseUp(kOnStartScreen);
  player->mouseMove(kOverTheBody[0]);
  player->tick();
  player->takeUpdate();
  return player;
}

QImage frameImage() {
  QImage image(kFrameSize, QImage::Format_RGB32);
  image.fill(Qt::black);
  return image;
}

void BM_FullFrameBaseline(benchmark::State& state) {
  application();
  const BaselinePainter baseline;
  QImage image = frameImage();
  for (auto _ : state) {
    baseline.paint(image);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FullFrameBaseline)->Unit(benchmark::kMicrosecond);

void BM_FullFrameEngine(benchmark::State& state) {
  application();
  auto player = tableScreen();
  QImage image = frameImage();
  for (auto _ : state) {
    player->takeUpdate();
    swfshot::paintStage(*player, image);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FullFrameEngine)->Unit(benchmark::kMicrosecond);

// Each iteration moves the pointer to the other cell, ticks, and repaints what changed.
template <typename Repaint>
void readoutFrames(benchmark::State& state, Repaint repaint) {
  application();
  auto player = tableScreen();
  QImage image = frameImage();
  swfshot::paintStage(*player, image);
  std::size_t next = 1;
  double dirtyArea = 0;
  for (auto _ : state) {
    player->mouseMove(kOverTheBody[next]);
    next = 1 - next;
    const canvas::StageUpdate update = player->tick();
    if (update.changed) repaint(*player, image, update.dirty.inflated(kRepaintMargin));
    dirtyArea = update.dirty.width() * update.dirty.height();
    benchmark::ClobberMemory();
  }
  state.counters["dirty_px2"] = dirtyArea;
}

void BM_ReadoutFrameEngine(benchmark::State& state) {
  readoutFrames(state, [](engine::Player& player, QImage& image, const canvas::RectF& dirty) {
    swfshot::paintStage(player, image, dirty);
  });
}
BENCHMARK(BM_ReadoutFrameEngine)->Unit(benchmark::kMicrosecond);

// A painter over the whole frame, clipped: the raster engine still rasterises every large fill whole.
void BM_ReadoutFrameClippedPainter(benchmark::State& state) {
  const host::StageMapping mapping = frameMapping();
  readoutFrames(state, [&](engine::Player& player, QImage& image, const canvas::RectF& dirty) {
    const QRect pixels =
        mapping.toWidget(QRectF(dirty.left, dirty.top, dirty.width(), dirty.height())).toAlignedRect();
    const QRectF clip = mapping.toStage(QRectF(pixels));
    QPainter painter(&image);
    host::QPainterCanvas canvas(painter, mapping.stageToWidget(), QRectF(image.rect()));
    player.render(canvas, canvas::RectF{clip.left(), clip.top(), clip.right(), clip.bottom()});
  });
}
BENCHMARK(BM_ReadoutFrameClippedPainter)->Unit(benchmark::kMicrosecond);

// --- The start screen, first painted: the pink panel over the blue one, the lettering, the
// disc and its ring of facts.

struct DirectFill {
  QPainterPath path;  // the shape's own units, curves as curves
  QTransform toStage;
  QColor color;
};

// The start screen's fills in painting order, as the engine hands them to a canvas that
// fills the regions of a layer one by one.
std::vector<DirectFill> startScreenFills() {
  engine::Player player;
  player.load(base::readFileBytes(QUINDRA_TABLE_MOVIE));
  player.takeUpdate();
  engine::RecordingCanvas recording;
  player.render(recording);
  std::vector<DirectFill> fills;
  for (const engine::RecordingCanvas::Call& call : recording.calls()) {
    if (call.kind != engine::RecordingCanvas::Call::Kind::Fill) continue;
    QPainterPath path;
    path.setFillRule(call.path.rule == canvas::FillRule::EvenOdd ? Qt::OddEvenFill : Qt::WindingFill);
    for (const canvas::PathCommand& command : call.path.commands) {
      const QPointF to(command.to.x, command.to.y);
      switch (command.verb) {
        case canvas::PathCommand::Verb::MoveTo: path.moveTo(to); break;
        case canvas::PathCommand::Verb::LineTo: path.lineTo(to); break;
        case canvas::PathCommand::Verb::QuadTo: path.quadTo(QPointF(command.control.x, command.control.y), to); break;
      }
    }
    const canvas::Transform& t = call.toStage;
    fills.push_back({path, QTransform(t.a, t.b, t.c, t.d, t.tx, t.ty),
                     QColor(call.color.r, call.color.g, call.color.b, call.color.a)});
  }
  return fills;
}

void BM_StartScreenBaseline(benchmark::State& state) {
  application();
  const std::vector<DirectFill> fills = startScreenFills();
  const QTransform toFrame = frameMapping().stageToWidget();
  QImage image = frameImage();
  for (auto _ : state) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(image.rect(), QColor(0x00, 0x66, 0xFF));
    for (const DirectFill& fill : fills) {
      painter.setTransform(fill.toStage * toFrame);
      painter.fillPath(fill.path, fill.color);
    }
    painter.end();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_StartScreenBaseline)->Unit(benchmark::kMicrosecond);

void BM_StartScreenEngine(benchmark::State& state) {
  application();
  engine::Player player;
  player.load(base::readFileBytes(QUINDRA_TABLE_MOVIE));
  QImage image = frameImage();
  for (auto _ : state) {
    player.takeUpdate();
    swfshot::paintStage(player, image);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_StartScreenEngine)->Unit(benchmark::kMicrosecond);

void BM_StartScreenInBands(benchmark::State& state) {
  application();
  engine::Player player;
  player.load(base::readFileBytes(QUINDRA_TABLE_MOVIE));
  QImage image = frameImage();
  host::BandPainter bands;
  const host::StageMapping mapping = frameMapping();
  const QRectF area(image.rect());
  const QRectF stageArea = mapping.toStage(area);
  const canvas::Transform stageToImage{mapping.scale, 0, 0, mapping.scale, mapping.offset.x(), mapping.offset.y()};
  for (auto _ : state) {
    player.takeUpdate();
    QPainter painter(&image);
    const std::optional<host::BandTarget> target = host::bandTarget(painter);
    if (!target) {
      state.SkipWithError("the image cannot be painted in bands");
      break;
    }
    host::CanvasRecord record(stageToImage);
    player.render(record, canvas::RectF{stageArea.left(), stageArea.top(), stageArea.right(), stageArea.bottom()});
    bands.paint(*target, record, mapping.stageToWidget(), area, true, bands.bandsFor(image.height()));
    painter.end();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_StartScreenInBands)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The ring of facts on the disc alone: the start screen's largest fill, many small contours
// in one path, through the canvas and handed to QPainter whole.
void BM_DiscLetteringBaseline(benchmark::State& state) {
  application();
  const std::vector<DirectFill> fills = startScreenFills();
  const auto lettering = std::max_element(fills.begin(), fills.end(), [](const DirectFill& a, const DirectFill& b) {
    return a.path.elementCount() < b.path.elementCount();
  });
  const QTransform toFrame = frameMapping().stageToWidget();
  QImage image = frameImage();
  for (auto _ : state) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(lettering->toStage * toFrame);
    painter.fillPath(lettering->path, lettering->color);
    painter.end();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DiscLetteringBaseline)->Unit(benchmark::kMicrosecond);

void BM_DiscLetteringCanvas(benchmark::State& state) {
  application();
  engine::Player player;
  player.load(base::readFileBytes(QUINDRA_TABLE_MOVIE));
  player.takeUpdate();
  engine::RecordingCanvas recording;
  player.render(recording);
  const auto& calls = recording.calls();
  const auto lettering = std::max_element(calls.begin(), calls.end(), [](const auto& a, const auto& b) {
    return a.path.commands.size() < b.path.commands.size();
  });
  QImage image = frameImage();
  for (auto _ : state) {
    QPainter painter(&image);
    host::QPainterCanvas canvas(painter, frameMapping().stageToWidget(), QRectF(image.rect()));
    canvas.fillPath(lettering->path, lettering->color, lettering->toStage);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DiscLetteringCanvas)->Unit(benchmark::kMicrosecond);

// --- The readout's texts alone, as the engine hands them to the canvas, drawn through the
// canvas against QPainter::drawText of each in the canvas's font at the canvas's baseline.
// Cold: between frames, memory of the size of a large cache is written over, as the rest of
// the program does between two repaints of the readout.

constexpr std::size_t kCacheFlushBytes = std::size_t{32} << 20;
constexpr int kColdFrames = 100;  // each one writes the memory over, far slower than it draws
constexpr double kReadoutEm = kReadoutSize * 20;  // twips

std::vector<engine::RecordingCanvas::Call> readoutTextCalls() {
  auto player = tableScreen();
  engine::RecordingCanvas recording;
  player->render(recording);
  std::vector<engine::RecordingCanvas::Call> texts;
  std::copy_if(recording.calls().begin(), recording.calls().end(), std::back_inserter(texts), [](const auto& call) {
    return call.kind == engine::RecordingCanvas::Call::Kind::Text && call.text.size == kReadoutEm;
  });
  return texts;
}

template <typename Draw>
void readoutTexts(benchmark::State& state, bool cold, Draw draw) {
  application();
  const auto texts = readoutTextCalls();
  const QTransform toFrame = frameMapping().stageToWidget();
  QImage image = frameImage();
  std::vector<char> flushed(cold ? kCacheFlushBytes : 0);
  for (auto _ : state) {
    if (cold) {
      state.PauseTiming();
      std::fill(flushed.begin(), flushed.end(), static_cast<char>(flushed[0] + 1));
      benchmark::ClobberMemory();
      state.ResumeTiming();
    }
    QPainter painter(&image);
    draw(painter, toFrame, texts);
    painter.end();
    benchmark::ClobberMemory();
  }
  state.counters["texts"] = static_cast<double>(texts.size());
}

void drawReadoutByPainter(QPainter& painter, const QTransform& toFrame,
                          const std::vector<engine::RecordingCanvas::Call>& texts) {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  for (const auto& call : texts) {
    const canvas::TextRun& run = call.text;
    const QString text = QString::fromStdString(run.text);
    const host::MeasuredText measured =
        host::measuredText(run.fontName, run.bold, run.italic, static_cast<int>(std::lround(run.size)), text);
    painter.setTransform(QTransform(call.toStage.a, call.toStage.b, call.toStage.c, call.toStage.d, call.toStage.tx,
                                    call.toStage.ty) *
                         toFrame);
    painter.setFont(measured.font);
    painter.setPen(QColor(run.color.r, run.color.g, run.color.b, run.color.a));
    painter.drawText(QPointF(run.box.left + (run.box.width() - measured.advance) / 2, run.box.top + measured.ascent),
                     text);
  }
}

void drawReadoutByCanvas(QPainter& painter, const QTransform& toFrame,
                         const std::vector<engine::RecordingCanvas::Call>& texts) {
  host::QPainterCanvas canvas(painter, toFrame, QRectF(QPointF(0, 0), QSizeF(kFrameSize)));
  for (const auto& call : texts) canvas.drawText(call.text, call.toStage);
}

void BM_ReadoutTextsPainter(benchmark::State& state) { readoutTexts(state, false, drawReadoutByPainter); }
BENCHMARK(BM_ReadoutTextsPainter)->Unit(benchmark::kMicrosecond);

void BM_ReadoutTextsCanvas(benchmark::State& state) { readoutTexts(state, false, drawReadoutByCanvas); }
BENCHMARK(BM_ReadoutTextsCanvas)->Unit(benchmark::kMicrosecond);

void BM_ColdReadoutTextsPainter(benchmark::State& state) { readoutTexts(state, true, drawReadoutByPainter); }
BENCHMARK(BM_ColdReadoutTextsPainter)->Unit(benchmark::kMicrosecond)->Iterations(kColdFrames);

void BM_ColdReadoutTextsCanvas(benchmark::State& state) { readoutTexts(state, true, drawReadoutByCanvas); }
BENCHMARK(BM_ColdReadoutTextsCanvas)->Unit(benchmark::kMicrosecond)->Iterations(kColdFrames);

}  // namespace

int main(int argc, char** argv) {
  quindra::bench::RatioReporter reporter;
  quindra::bench::runInterleaved(argc, argv, reporter);
  std::printf("full frame / baseline:    %.2f (target at most 1.5)\n", reporter.ratio(kFullEngine, kFullBaseline));
  std::printf("readout frame / baseline: %.3f (target at most 0.1)\n", reporter.ratio(kReadoutEngine, kFullBaseline));
  std::printf("  the same, painter clipped: %.3f\n", reporter.ratio(kReadoutClipped, kFullBaseline));
  std::printf("start screen / baseline:  %.2f\n", reporter.ratio(kStartEngine, kStartBaseline));
  std::printf("  the same in bands:      %.2f\n", reporter.ratio(kStartInBands, kStartBaseline));
  std::printf("disc lettering / whole:   %.2f\n", reporter.ratio(kLetteringCanvas, kLetteringBaseline));
  std::printf("readout texts / drawText: %.2f, cold %.2f\n", reporter.ratio(kReadoutTextsCanvas, kReadoutTextsPainter),
              reporter.ratio(kColdReadoutTextsCanvas, kColdReadoutTextsPainter));
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  constexpr double kKibPerMib = 1024;
  std::printf("peak memory (ru_maxrss):  %.1f MiB\n", static_cast<double>(usage.ru_maxrss) / kKibPerMib);
  benchmark::Shutdown();
  return 0;
}
