// A canvas that draws nothing and keeps every call, for tests: as structures, or as one
// readable line per call, e.g.
//   clear #0066FF
//   fill #78CBE0 M 0 0 L 100 0 L 100 50 Z @ 0.05 0 0 0.05 10 20
//   text "21" font "Arial Black" 320 #003300 center box -8 -8 642 451 @ 0.0375 0 0 0.0375 60 60
//   clip 0 0 550 600
//   unclip
// Numbers are printed with at most four decimals; the transform is a b c d tx ty.
#pragma once

#include <string>
#include <vector>

#include "player/engine/CanvasNames.h"

namespace quindra::engine {

class RecordingCanvas final : public Canvas {
public:
  struct Call {
    enum class Kind { Clear, Fill, Text, PushClip, PopClip };
    Kind kind = Kind::Clear;
    Color color{};
    Path path{};
    TextRun text{};
    Transform toStage{};
    RectF clip{};
  };

  void clear(Color color) override;
  void fillPath(const Path& path, Color color, const Transform& toStage) override;
  void drawText(const TextRun& run, const Transform& toStage) override;
  void pushClip(const RectF& stageRect) override;
  void popClip() override;

  const std::vector<Call>& calls() const { return m_calls; }
  std::vector<std::string> lines() const;

private:
  std::vector<Call> m_calls;
};

// The parts of the lines, for tests that build expected lines.
std::string formatNumber(double value);
std::string formatColor(Color color);  // #RRGGBB, or #RRGGBBAA when not opaque
std::string formatPath(const Path& path);
std::string formatTransform(const Transform& transform);

}  // namespace quindra::engine
