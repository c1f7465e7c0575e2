#include "player/engine/DrawList.h"

#include <algorithm>
#include <map>
#include <utility>

#include "player/engine/DrawIndex.h"
#include "player/engine/HiddenDraws.h"

namespace quindra::engine {

namespace {

// Anti-aliased edges reach a little past an item's geometric bounds.
constexpr double kAntialiasMargin = 1;

using ItemKey = std::pair<std::uint64_t, std::uint32_t>;

ItemKey keyOf(const DrawItem& item) { return {item.owner, item.part}; }

bool sameContent(const DrawItem& a, const DrawItem& b) { return a.draw == b.draw; }

bool sameText(const ShownText& a, const ShownText& b) {
  return a.owner == b.owner && a.part == b.part && a.text == b.text && a.bounds == b.bounds;
}

}  // namespace

void DrawList::render(Canvas& canvas, const std::optional<RectF>& clip, const std::vector<bool>* hidden,
                      const DrawIndex* index) const {
  if (clip) canvas.pushClip(*clip);
  canvas.clear(background);
  // The fills of one shape layer, drawn together. A region outside the clip is left out:
  // within the clip the others cover the same pixels.
  std::vector<RegionFill> regions;
  std::uint64_t runOwner = 0;
  const FillDraw* run = nullptr;  // the first fill of the run being collected
  auto drawRun = [&] {
    if (regions.size() == 1) {
      canvas.fillPath(*regions.front().path, regions.front().color, run->toStage);
    } else {
      canvas.fillRegions(regions, *run->outline, run->toStage);
    }
    regions.clear();
    run = nullptr;
  };
  // What later opaque fills paint over entirely is left out, where the canvas says which
  // pixels it paints.
  std::vector<bool> worked;
  if (!hidden || hidden->size() != items.size()) {
    const std::optional<Transform> toDevice = canvas.stageToDevicePixels();
    worked = toDevice ? hiddenItems(*this, *toDevice, clip) : std::vector<bool>(items.size(), false);
    hidden = &worked;
  }
  // With an index, only the items it finds are visited; its runs tell where one ends among
  // the items passed over.
  const bool indexed = clip && index && index->runStarts().size() == items.size();
  const std::vector<std::size_t> meeting = indexed ? index->itemsMeeting(*clip) : std::vector<std::size_t>{};
  std::size_t runStart = 0;
  const std::size_t visits = indexed ? meeting.size() : items.size();
  for (std::size_t visit = 0; visit < visits; ++visit) {
    const std::size_t i = indexed ? meeting[visit] : visit;
    const DrawItem& item = items[i];
    const auto* fill = std::get_if<FillDraw>(&item.draw);
    const bool sameRun = run && (indexed ? index->runStarts()[i] == runStart
                                         : fill && item.owner == runOwner && fill->outline == run->outline);
    if (run && !sameRun) drawRun();
    if ((*hidden)[i] || (clip && !item.bounds.intersects(*clip))) continue;
    if (!fill) {
      const auto& text = std::get<TextDraw>(item.draw);
      canvas.drawText(text.run, text.toStage);
      continue;
    }
    if (!run) {
      run = fill;
      runOwner = item.owner;
      if (indexed) runStart = index->runStarts()[i];
    }
    regions.push_back({fill->path, fill->color});
    if (!fill->outline) drawRun();
  }
  if (run) drawRun();
  if (clip) canvas.popClip();
}

RectF changedArea(const DrawList& before, const DrawList& after) {
  RectF area;
  auto mark = [&](const DrawItem& item) { area = area.united(item.bounds); };

  // The common case: the same objects in the same order, perhaps some with new content.
  const bool sameKeys = before.items.size() == after.items.size() &&
                        std::equal(before.items.begin(), before.items.end(), after.items.begin(),
                                   [](const DrawItem& a, const DrawItem& b) { return keyOf(a) == keyOf(b); });
  if (sameKeys) {
    for (std::size_t i = 0; i < after.items.size(); ++i) {
      if (!sameContent(before.items[i], after.items[i])) {
        mark(before.items[i]);
        mark(after.items[i]);
      }
    }
    return area.isEmpty() ? area : area.inflated(kAntialiasMargin);
  }

  // Objects came, went or changed places in the painting order.
  std::map<ItemKey, std::size_t> beforeIndex;
  for (std::size_t i = 0; i < before.items.size(); ++i) beforeIndex.emplace(keyOf(before.items[i]), i);
  std::vector<bool> kept(before.items.size(), false);
  std::vector<std::size_t> keptOrder;  // before-indexes of kept items, in after's order
  for (const DrawItem& item : after.items) {
    const auto found = beforeIndex.find(keyOf(item));
    if (found == beforeIndex.end()) {
      mark(item);
      continue;
    }
    kept[found->second] = true;
    keptOrder.push_back(found->second);
    if (!sameContent(before.items[found->second], item)) {
      mark(before.items[found->second]);
      mark(item);
    }
  }
  for (std::size_t i = 0; i < before.items.size(); ++i) {
    if (!kept[i]) mark(before.items[i]);
  }
  // A kept item that now paints in a different order relative to the others: its area.
  std::vector<std::size_t> sortedKept = keptOrder;
  std::sort(sortedKept.begin(), sortedKept.end());
  for (std::size_t i = 0; i < keptOrder.size(); ++i) {
    if (keptOrder[i] != sortedKept[i]) mark(before.items[keptOrder[i]]);
  }
  return area.isEmpty() ? area : area.inflated(kAntialiasMargin);
}

bool DrawPatch::apply(DrawList& frame, DrawList& redrawn, std::size_t firstItem, std::size_t firstText) {
  const std::size_t items = redrawn.items.size();
  const std::size_t texts = redrawn.texts.size();
  if (firstItem + items > frame.items.size() || firstText + texts > frame.texts.size()) return false;
  for (std::size_t i = 0; i < items; ++i) {
    if (keyOf(redrawn.items[i]) != keyOf(frame.items[firstItem + i])) return false;
  }
  for (std::size_t i = 0; i < texts; ++i) {
    const ShownText& now = redrawn.texts[i];
    const ShownText& before = frame.texts[firstText + i];
    if (now.owner != before.owner || now.part != before.part) return false;
  }
  for (std::size_t i = 0; i < items; ++i) {
    DrawItem& before = frame.items[firstItem + i];
    if (sameContent(before, redrawn.items[i])) continue;
    m_area = m_area.united(before.bounds).united(redrawn.items[i].bounds);
    m_replacedFills = m_replacedFills || std::holds_alternative<FillDraw>(before.draw) ||
                      std::holds_alternative<FillDraw>(redrawn.items[i].draw);
    m_movedItems = m_movedItems || !(before.bounds == redrawn.items[i].bounds);
    std::swap(before, redrawn.items[i]);
  }
  for (std::size_t i = 0; i < texts; ++i) {
    ShownText& before = frame.texts[firstText + i];
    if (sameText(before, redrawn.texts[i])) continue;
    const std::size_t index = firstText + i;
    std::swap(before, redrawn.texts[i]);
    const bool replacedAlready = std::any_of(m_replacedTexts.begin(), m_replacedTexts.end(),
                                             [&](const ReplacedText& replaced) { return replaced.index == index; });
    if (!replacedAlready) m_replacedTexts.push_back({index, redrawn.texts[i]});
  }
  return true;
}

std::vector<ShownText> DrawPatch::textsBefore(const std::vector<ShownText>& texts) const {
  std::vector<ShownText> before = texts;
  for (const ReplacedText& replaced : m_replacedTexts) before[replaced.index] = replaced.before;
  return before;
}

RectF DrawPatch::area() const { return m_area.isEmpty() ? m_area : m_area.inflated(kAntialiasMargin); }

}  // namespace quindra::engine
