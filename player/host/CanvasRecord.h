// A canvas that keeps the calls made on it, to make them again on other canvases: one render
// of the engine, whose caches allow no second caller at a time, replayed by several painters
// at once. Everything a call hands over is copied, so the record outlives the render.
//
// Each call also keeps the device rows it may paint, found from its points through the
// device map given at construction, so that a replay onto a band of rows leaves out the
// calls that cannot reach it.
#pragma once

#include <optional>
#include <variant>
#include <vector>

#include "player/canvas/Canvas.h"

namespace quindra::host {

class CanvasRecord final : public canvas::Canvas {
public:
  // stageToDevice maps stage pixels to the device pixels of the canvases that replay the record,
  // each of them shifted by whole pixels at most; the record answers stageToDevicePixels with it.
  explicit CanvasRecord(const canvas::Transform& stageToDevice);

  void clear(canvas::Color color) override;
  void fillPath(const canvas::Path& path, canvas::Color color, const canvas::Transform& toStage) override;
  void fillRegions(std::span<const canvas::RegionFill> regions, const canvas::Path& outline,
                   const canvas::Transform& toStage) override;
  void drawText(const canvas::TextRun& run, const canvas::Transform& toStage) override;
  std::optional<canvas::Transform> stageToDevicePixels() const override { return m_stageToDevice; }
  void pushClip(const canvas::RectF& stageRect) override;
  void popClip() override;

  // Makes the calls again on target, in their order, but those that paint nowhere in the device
  // rows [firstRow, endRow); clears and clips are always made.
  void replay(canvas::Canvas& target, double firstRow, double endRow) const;
  void replay(canvas::Canvas& target) const;

  bool isEmpty() const { return m_calls.empty(); }

private:
  struct Clear {
    canvas::Color color;
  };
  struct Fill {
    canvas::Path path;
    canvas::Color color;
    canvas::Transform toStage;
  };
  struct Regions {
    std::vector<canvas::Path> paths;
    std::vector<canvas::Color> colors;
    canvas::Path outline;
    canvas::Transform toStage;
  };
  struct Text {
    canvas::TextRun run;
    canvas::Transform toStage;
  };
  struct PushClip {
    canvas::RectF stageRect;
  };
  struct PopClip {};
  using Call = std::variant<Clear, Fill, Regions, Text, PushClip, PopClip>;

  // Device rows a call may paint: top to bottom, unbounded both ways unless narrowed.
  struct Rows {
    double top;
    double bottom;
  };

  Rows pathRows(const canvas::Path& path, const canvas::Transform& toStage) const;
  Rows textRows(const canvas::TextRun& run, const canvas::Transform& toStage) const;

  canvas::Transform m_stageToDevice;
  std::vector<Call> m_calls;
  std::vector<Rows> m_rows;  // one per call
};

}  // namespace quindra::host
