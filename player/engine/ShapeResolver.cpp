#include "player/engine/ShapeResolver.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <numeric>
#include <optional>
#include <unordered_map>
#include <utility>

namespace quindra::engine {

namespace {

// Pen positions stay integral (twips) so that edge ends match exactly; 64 bits keep a long
// run of hostile deltas from overflowing.
struct PenPoint {
  std::int64_t x = 0;
  std::int64_t y = 0;
  auto operator<=>(const PenPoint&) const = default;
};

struct Edge {
  PenPoint from;
  PenPoint control;
  PenPoint to;
  bool curved = false;

  Edge reversed() const { return {to, control, from, curved}; }
};

struct Layer {
  std::vector<swf::FillStyle> styles;
  std::map<std::uint32_t, std::vector<Edge>> edgesByFill;  // keyed by 1-based style index
};

Point toPoint(PenPoint p) { return {static_cast<double>(p.x), static_cast<double>(p.y)}; }

class PathBuilder {
public:
  void moveTo(PenPoint p) { add({PathCommand::Verb::MoveTo, toPoint(p), {}}); }
  void edge(const Edge& e) {
    if (e.curved) {
      add({PathCommand::Verb::QuadTo, toPoint(e.to), toPoint(e.control)});
    } else {
      add({PathCommand::Verb::LineTo, toPoint(e.to), {}});
    }
  }
  Path take() {
    m_path.bounds = m_bounds.rect();
    return std::move(m_path);
  }

private:
  void add(const PathCommand& command) {
    m_bounds.include(command.to);
    if (command.verb == PathCommand::Verb::QuadTo) m_bounds.include(command.control);
    m_path.commands.push_back(command);
  }

  Path m_path;
  canvas::PointBounds m_bounds;
};

// Joins edges into closed contours: from each unused edge, follow unused edges that start
// where the last one ended until the contour is back at its start. An edge chain that
// never closes (a malformed shape) is left open; the fill closes it with a straight line.
// Of several unused edges that start at one point, the first in the list is taken.
void joinContours(const std::vector<Edge>& edges, PathBuilder& builder) {
  // The edges by their start, those of one point in their own order: a run per point. The
  // starts are held beside the indexes, so that sorting and searching read them in place.
  struct Start {
    PenPoint point;
    std::size_t edge = 0;
  };
  std::vector<Start> byStart(edges.size());
  for (std::size_t i = 0; i < edges.size(); ++i) byStart[i] = {edges[i].from, i};
  std::sort(byStart.begin(), byStart.end(),
            [](const Start& a, const Start& b) { return a.point != b.point ? a.point < b.point : a.edge < b.edge; });
  // At a run's first place: where in the run its next unused edge may be.
  std::vector<std::size_t> nextInRun(byStart.size());
  std::iota(nextInRun.begin(), nextInRun.end(), std::size_t{0});
  std::vector<bool> used(edges.size(), false);

  auto takeEdgeFrom = [&](PenPoint point) -> std::optional<std::size_t> {
    const auto run = std::lower_bound(byStart.begin(), byStart.end(), point,
                                      [](const Start& start, PenPoint p) { return start.point < p; });
    const auto inRun = [&](std::size_t place) { return place < byStart.size() && byStart[place].point == point; };
    const auto first = static_cast<std::size_t>(run - byStart.begin());
    if (!inRun(first)) return std::nullopt;
    std::size_t& next = nextInRun[first];
    while (inRun(next) && used[byStart[next].edge]) ++next;
    if (!inRun(next)) return std::nullopt;
    return byStart[next++].edge;
  };

  for (std::size_t first = 0; first < edges.size(); ++first) {
    if (used[first]) continue;
    used[first] = true;
    const PenPoint contourStart = edges[first].from;
    builder.moveTo(contourStart);
    builder.edge(edges[first]);
    PenPoint pen = edges[first].to;
    while (pen != contourStart) {
      const std::optional<std::size_t> next = takeEdgeFrom(pen);
      if (!next) break;
      used[*next] = true;
      builder.edge(edges[*next]);
      pen = edges[*next].to;
    }
  }
}

std::optional<Color> fillColor(const swf::FillStyle& style) {
  switch (style.type) {
    case swf::FillStyle::Type::Solid:
      return Color{style.color.r, style.color.g, style.color.b, 255};
    case swf::FillStyle::Type::LinearGradient:
    case swf::FillStyle::Type::RadialGradient:
      if (style.gradient.empty()) return std::nullopt;
      return Color{style.gradient.front().color.r, style.gradient.front().color.g, style.gradient.front().color.b,
                   255};
    default:
      return std::nullopt;
  }
}

// Walks the records, filing every edge under the fills on its two sides.
std::vector<Layer> collectEdges(const std::vector<swf::FillStyle>& initialStyles,
                                const std::vector<swf::ShapeRecord>& records, bool glyph) {
  std::vector<Layer> layers(1);
  layers.back().styles = initialStyles;
  PenPoint pen;
  std::uint32_t fill0 = 0;
  std::uint32_t fill1 = 0;

  auto usable = [&](std::uint32_t fill) {
    return fill != 0 && (glyph || fill <= layers.back().styles.size());
  };
  auto addEdge = [&](const Edge& edge) {
    const bool degenerate = edge.from == edge.to && (!edge.curved || edge.control == edge.from);
    if (degenerate || fill0 == fill1) return;  // an edge with the same fill on both sides bounds nothing
    // Fonts carry no styles: every fill of a glyph is the glyph's one fill.
    const std::uint32_t left = glyph && fill0 != 0 ? 1 : fill0;
    const std::uint32_t right = glyph && fill1 != 0 ? 1 : fill1;
    if (left == right) return;
    auto& edgesByFill = layers.back().edgesByFill;
    if (usable(right)) edgesByFill[right].push_back(edge);
    if (usable(left)) edgesByFill[left].push_back(edge.reversed());
  };

  for (const swf::ShapeRecord& record : records) {
    if (const auto* change = std::get_if<swf::StyleChange>(&record)) {
      if (change->newStyles) {
        layers.emplace_back();
        layers.back().styles = change->newStyles->fillStyles;
        fill0 = 0;
        fill1 = 0;
      }
      if (change->moveTo) pen = {change->moveTo->x, change->moveTo->y};
      if (change->fillStyle0) fill0 = *change->fillStyle0;
      if (change->fillStyle1) fill1 = *change->fillStyle1;
    } else if (const auto* straight = std::get_if<swf::StraightEdge>(&record)) {
      const PenPoint to{pen.x + straight->deltaX, pen.y + straight->deltaY};
      addEdge({pen, pen, to, false});
      pen = to;
    } else if (const auto* curve = std::get_if<swf::CurvedEdge>(&record)) {
      const PenPoint control{pen.x + curve->controlDeltaX, pen.y + curve->controlDeltaY};
      const PenPoint to{control.x + curve->anchorDeltaX, control.y + curve->anchorDeltaY};
      addEdge({pen, control, to, true});
      pen = to;
    }
  }
  return layers;
}

// An edge as a key that its reverse matches: a straight edge's control point means nothing.
struct EdgeKey {
  PenPoint from;
  PenPoint control;
  PenPoint to;
  bool operator==(const EdgeKey&) const = default;
};

struct EdgeKeyHash {
  std::size_t operator()(const EdgeKey& key) const {
    std::size_t hash = 0;
    for (const std::int64_t part : {key.from.x, key.from.y, key.control.x, key.control.y, key.to.x, key.to.y}) {
      hash ^= std::hash<std::int64_t>{}(part) + kHashMix + (hash << 6) + (hash >> 2);
    }
    return hash;
  }
  static constexpr std::size_t kHashMix = 0x9e3779b97f4a7c15;  // spreads the bits of each part
};

EdgeKey keyOf(const Edge& edge) { return {edge.from, edge.curved ? edge.control : edge.from, edge.to}; }
EdgeKey reverseKeyOf(const Edge& edge) { return {edge.to, edge.curved ? edge.control : edge.to, edge.from}; }

// The outline of the layer's drawn fills together: their edges without those that two of
// them share. Each fill holds a shared edge once, the other way round than its neighbour,
// whether the file drew the edge once with a fill on either side or once for each fill.
// Empty when the fills share no edge, and so need not be drawn together.
Path outlineOf(const Layer& layer) {
  std::vector<const Edge*> edges;
  for (const auto& [fill, fillEdges] : layer.edgesByFill) {
    if (!fillColor(layer.styles[fill - 1])) continue;
    for (const Edge& edge : fillEdges) edges.push_back(&edge);
  }
  // An edge meets the latest unmatched one its reverse matches, and both go; else it waits,
  // on a stack per key.
  constexpr std::size_t kNone = SIZE_MAX;
  std::unordered_map<EdgeKey, std::size_t, EdgeKeyHash> latest;  // of each key, the unmatched edge on top
  latest.reserve(edges.size());
  std::vector<std::size_t> below(edges.size(), kNone);  // the unmatched edge of its key under it
  std::vector<bool> waiting(edges.size(), false);
  bool anyShared = false;
  for (std::size_t i = 0; i < edges.size(); ++i) {
    const auto match = latest.find(reverseKeyOf(*edges[i]));
    if (match != latest.end() && match->second != kNone) {
      waiting[match->second] = false;
      match->second = below[match->second];
      anyShared = true;
      continue;
    }
    std::size_t& top = latest.try_emplace(keyOf(*edges[i]), kNone).first->second;
    below[i] = top;
    top = i;
    waiting[i] = true;
  }
  if (!anyShared) return {};
  std::vector<Edge> outer;
  for (std::size_t i = 0; i < edges.size(); ++i) {
    if (waiting[i]) outer.push_back(*edges[i]);
  }
  PathBuilder builder;
  joinContours(outer, builder);
  return builder.take();
}

}  // namespace

ResolvedShape resolveShape(const swf::DefineShape& shape) {
  ResolvedShape resolved;
  for (const Layer& layer : collectEdges(shape.fillStyles, shape.records, false)) {
    const auto layerIndex = static_cast<std::uint32_t>(resolved.outlines.size());
    for (const auto& [fill, edges] : layer.edgesByFill) {
      const std::optional<Color> color = fillColor(layer.styles[fill - 1]);
      if (!color) continue;
      PathBuilder builder;
      joinContours(edges, builder);
      resolved.fills.push_back({*color, builder.take(), layerIndex});
    }
    resolved.outlines.push_back(outlineOf(layer));
  }
  return resolved;
}

Path resolveGlyph(const std::vector<swf::ShapeRecord>& records) {
  PathBuilder builder;
  for (const Layer& layer : collectEdges({}, records, true)) {
    for (const auto& entry : layer.edgesByFill) joinContours(entry.second, builder);
  }
  return builder.take();
}

}  // namespace quindra::engine
