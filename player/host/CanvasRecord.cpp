/*
 * Stores each canvas call as a variant in m_calls and, at the same index in m_rows, the device
 * rows it may paint; replay walks both and makes the calls that reach the rows asked for. The two
 * vectors must therefore grow together. Rows are worked out while recording, and where no sure
 * range can be found the range is unbounded, so a call is made needlessly rather than lost.
 * Replaying only reads the record, so several threads can do it at once when recording is over.
 */
#include "player/host/CanvasRecord.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quindra::host {

namespace {

constexpr double kUnbounded = std::numeric_limits<double>::infinity();
// Anti-aliased edges touch the rows their points lie in, and the painter rounds points to its
// own grid: a row more on each side covers both.
constexpr double kEdgeRows = 1;
// A text's glyphs reach above and below its box's top by less than this many em heights,
// accents and descenders included.
constexpr double kEmsAboveText = 2;
constexpr double kEmsBelowText = 3;

}  // namespace

CanvasRecord::CanvasRecord(const canvas::Transform& stageToDevice) : m_stageToDevice(stageToDevice) {}

// Starts from an inverted range that each point widens. A path without commands keeps it inverted,
// so its fill is never replayed.
CanvasRecord::Rows CanvasRecord::pathRows(const canvas::Path& path, const canvas::Transform& toStage) const {
  const canvas::Transform toDevice = m_stageToDevice * toStage;
  Rows rows{kUnbounded, -kUnbounded};
  const auto include = [&](const canvas::Point& p) {
    const double y = toDevice.b * p.x + toDevice.d * p.y + toDevice.ty;
    rows.top = std::min(rows.top, y);
    rows.bottom = std::max(rows.bottom, y);
    return std::isfinite(y);
  };
  // Control points count too: a quadratic curve stays within the triangle of its ends and its
  // control point.
  for (const canvas::PathCommand& command : path.commands) {
    // A point that is no number would stretch the rows beyond what comparisons can tell.
    const bool finite =
        include(command.to) && (command.verb != canvas::PathCommand::Verb::QuadTo || include(command.control));
    if (!finite) return {-kUnbounded, kUnbounded};
  }
  // With b 0, d 2 and ty 5, points at y 10 and 20 land on 25 and 45, giving rows 24 to 46.
  return {rows.top - kEdgeRows, rows.bottom + kEdgeRows};
}

CanvasRecord::Rows CanvasRecord::textRows(const canvas::TextRun& run, const canvas::Transform& toStage) const {
  const canvas::Transform toDevice = m_stageToDevice * toStage;
  const double em = std::abs(run.size);
  const double top = run.box.top - kEmsAboveText * em;
  // For size 20 and a box from 100 to 110, the text is taken to reach from 60 to 160, well past
  // the box.
  const double bottom = std::max(run.box.bottom, run.box.top + kEmsBelowText * em);
  // Only where a row's place does not depend on how far along the line a glyph stands.
  if (toDevice.b != 0 || !std::isfinite(top) || !std::isfinite(bottom)) return {-kUnbounded, kUnbounded};
  const double from = toDevice.d * top + toDevice.ty;
  const double to = toDevice.d * bottom + toDevice.ty;
  if (!std::isfinite(from) || !std::isfinite(to)) return {-kUnbounded, kUnbounded};
  // A negative d turns the text upside down and swaps the two ends, hence the min and max.
  return {std::min(from, to) - kEdgeRows, std::max(from, to) + kEdgeRows};
}

void CanvasRecord::clear(canvas::Color color) {
  m_calls.emplace_back(Clear{color});
  m_rows.push_back({-kUnbounded, kUnbounded});
}

void CanvasRecord::fillPath(const canvas::Path& path, canvas::Color color, const canvas::Transform& toStage) {
  m_rows.push_back(pathRows(path, toStage));
  m_calls.emplace_back(Fill{path, color, toStage});
}

void CanvasRecord::fillRegions(std::span<const canvas::RegionFill> regions, const canvas::Path& outline,
                               const canvas::Transform& toStage) {
  Regions call{{}, {}, outline, toStage};
  Rows rows = pathRows(outline, toStage);
  call.paths.reserve(regions.size());
  call.colors.reserve(regions.size());
  for (const canvas::RegionFill& region : regions) {
    // A region without a path is dropped along with its colour, which keeps paths and colors in
    // step.
    if (!region.path) continue;
    call.paths.push_back(*region.path);
    call.colors.push_back(region.color);
    const Rows regionRows = pathRows(*region.path, toStage);
    rows = {std::min(rows.top, regionRows.top), std::max(rows.bottom, regionRows.bottom)};
  }
  m_rows.push_back(rows);
  m_calls.emplace_back(std::move(call));
}

void CanvasRecord::drawText(const canvas::TextRun& run, const canvas::Transform& toStage) {
  m_rows.push_back(textRows(run, toStage));
  m_calls.emplace_back(Text{run, toStage});
}

void CanvasRecord::pushClip(const canvas::RectF& stageRect) {
  m_calls.emplace_back(PushClip{stageRect});
  // Clips reach every band whatever they cover, so that each push keeps its pop.
  m_rows.push_back({-kUnbounded, kUnbounded});
}

void CanvasRecord::popClip() {
  m_calls.emplace_back(PopClip{});
  m_rows.push_back({-kUnbounded, kUnbounded});
}

// With infinite bounds only calls whose range is still inverted, those without a single point, are
// left out.
void CanvasRecord::replay(canvas::Canvas& target) const { replay(target, -kUnbounded, kUnbounded); }

void CanvasRecord::replay(canvas::Canvas& target, double firstRow, double endRow) const {
  std::vector<canvas::RegionFill> regions;
  for (std::size_t i = 0; i < m_calls.size(); ++i) {
    // The end row is exclusive: for rows 128 to 256, a call spanning 100 to 128 is made and one
    // starting at 256 is not.
    if (m_rows[i].bottom < firstRow || m_rows[i].top >= endRow) continue;
    std::visit(
        [&](const auto& call) {
          using Kind = std::decay_t<decltype(call)>;
          if constexpr (std::is_same_v<Kind, Clear>) {
            target.clear(call.color);
          } else if constexpr (std::is_same_v<Kind, Fill>) {
            target.fillPath(call.path, call.color, call.toStage);
          } else if constexpr (std::is_same_v<Kind, Regions>) {
            regions.clear();
            // These point into the record's own copies, and the next Regions call refills the
            // vector, so they hold only for the call below.
            for (std::size_t r = 0; r < call.paths.size(); ++r) regions.push_back({&call.paths[r], call.colors[r]});
            target.fillRegions(regions, call.outline, call.toStage);
          } else if constexpr (std::is_same_v<Kind, Text>) {
            target.drawText(call.run, call.toStage);
          } else if constexpr (std::is_same_v<Kind, PushClip>) {
            target.pushClip(call.stageRect);
          } else {
            target.popClip();
          }
        },
        m_calls[i]);
  }
}

}  // namespace quindra::host
