// Color, as scripts make it for a clip: new Color(target) with setRGB, getRGB, setTransform
// and getTransform, which read and change the colour transform of the clip the target
// named when the object was made, on the stage or not. Multipliers are percentages to scripts (ra, ga, ba, aa),
// additions the 0..255 steps (rb, gb, bb, ab).
#pragma once

namespace quindra::engine {

class ScriptBridge;

// Puts the Color class on the global object.
void installColorClass(ScriptBridge& bridge);

}  // namespace quindra::engine
