// Which drawing calls of a frame cannot show, on a canvas that paints whole device pixels:
// those whose every pixel a later opaque fill paints over entirely. The test is conservative:
// a call is hidden only when the box of all the pixels it may touch lies, with a margin,
// wholly inside a later fill's shape; anything in doubt is drawn.
#pragma once

#include <optional>
#include <vector>

#include "player/engine/DrawList.h"

namespace quindra::engine {

// One flag per item of the list, true where the item need not be drawn. Texts are always
// drawn: how far their glyphs reach is the canvas's business. Of a shape layer's fills drawn
// together, the first (whose colour the layer's outline is filled with) is hidden only
// along with all the others. With a clip (stage pixels), only what meets it is judged.
std::vector<bool> hiddenItems(const DrawList& list, const Transform& stageToDevice,
                              const std::optional<RectF>& clip = std::nullopt);

// Whether every device pixel that meets box (device pixels) lies wholly inside path, filled
// by its rule after toDevice maps it to device pixels. Curves are judged by fine chords, the
// box widened by what those may stray.
bool coversPixels(const Path& path, const Transform& toDevice, const RectF& box);

}  // namespace quindra::engine
