// The drawing surface the engine renders a frame onto. The engine knows no pixels: a host
// implements this over its own painter; the engine's RecordingCanvas records the calls for tests.
//
// Units: paths and text boxes are in the drawn object's own units, twips (1/20 pixel),
// and the transform that comes with each call maps them to stage pixels (origin at the
// stage's top-left corner, y down). A host maps stage pixels to its device in addition.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "player/canvas/Geometry.h"

namespace quindra::canvas {

struct Color {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 255;
  bool operator==(const Color&) const = default;
};

enum class FillRule : std::uint8_t { EvenOdd, NonZero };

struct PathCommand {
  enum class Verb : std::uint8_t { MoveTo, LineTo, QuadTo };
  Verb verb = Verb::MoveTo;
  Point to{};
  Point control{};  // QuadTo only
  bool operator==(const PathCommand&) const = default;
};

// Contours, each opened by a MoveTo and closed implicitly back to it.
struct Path {
  std::vector<PathCommand> commands{};
  FillRule rule = FillRule::EvenOdd;
  RectF bounds{};  // of every point, control points included
  bool operator==(const Path&) const = default;
};

// One of several regions filled together.
struct RegionFill {
  const Path* path = nullptr;
  Color color{};
};

enum class TextAlign : std::uint8_t { Left, Right, Center, Justify };

// One line of text in a device font: the host picks the system font by name. The text
// starts at the box's top, aligned horizontally within the box.
struct TextRun {
  std::string text{};      // UTF-8
  std::string fontName{};
  bool bold = false;
  bool italic = false;
  double size = 0;         // em height, twips
  Color color{};
  TextAlign align = TextAlign::Left;
  RectF box{};             // twips, margins already taken off
  bool operator==(const TextRun&) const = default;
};

class Canvas {
public:
  virtual ~Canvas() = default;
  // Paints everything inside the current clip with the colour (the stage background).
  virtual void clear(Color color) = 0;
  virtual void fillPath(const Path& path, Color color, const Transform& toStage) = 0;
  // Regions that meet along shared edges and never overlap (the fills of one layer of a
  // shape), drawn as one picture: where two meet, a pixel shows nothing but their colours.
  // Filled one by one, each anti-aliased on its own, they let what lies below show along
  // every shared edge; this fallback does just that, for canvases that do not smooth edges.
  // outline bounds all the regions together (of the whole layer, even when only some of
  // its regions are passed).
  virtual void fillRegions(std::span<const RegionFill> regions, const Path& /*outline*/,
                           const Transform& toStage) {
    for (const RegionFill& region : regions) fillPath(*region.path, region.color, toStage);
  }
  virtual void drawText(const TextRun& run, const Transform& toStage) = 0;
  // The map from stage pixels to the device pixels the canvas paints whole (pixel (i, j)
  // covering [i, i + 1) x [j, j + 1)), for a canvas on which an opaque fill leaves nothing of
  // what lies below it in the pixels wholly inside it, and whose edges stray less than half a
  // device pixel from a path's exact outline. With it, the caller may leave out what later
  // fills paint over; without it (the default), every call is made.
  virtual std::optional<Transform> stageToDevicePixels() const { return std::nullopt; }
  // Clips later drawing to the rectangle, in stage pixels, within the current clip.
  virtual void pushClip(const RectF& stageRect) = 0;
  virtual void popClip() = 0;
};

}  // namespace quindra::canvas
