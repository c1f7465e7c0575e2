/*
 * Answers script reads and writes of built-in display object properties from a table of getters
 * and setters. getMember and setMember look a name up through findProperty and run the function
 * found with a context of bridge, object and runtime. The position setters write the matrix
 * translation in twips, while size, scale and rotation pass through linearParts and setLinear,
 * which rebuild the matrix and store the parts beside it. targetPath climbs the parent chain to
 * build the text for _target and displayString.
 */
#include "player/engine/DisplayScriptObject.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <vector>

#include "player/avm1/Conversions.h"
#include "player/avm1/Runtime.h"
#include "player/engine/DisplayContainer.h"
#include "player/engine/MovieClip.h"
#include "player/engine/ScriptBridge.h"

namespace quindra::engine {

namespace {

using avm1::Value;

constexpr double kPercent = 100;
constexpr double kDegreesPerRadian = 180 / std::numbers::pi;
constexpr std::string_view kLevelName = "_level0";

using Context = HostPropertyContext;
using Property = HostProperty;

constexpr double kFullTurn = 360;
constexpr double kHalfTurn = 180;
// The original keeps _alpha as a multiplier in 256ths, cut toward zero.
constexpr double kAlphaSteps = 256;

using LinearParts = DisplayObject::LinearParts;

// The scales and rotation a script gave, else what the matrix shows: scales as fractions,
// never negative, and the turn of its x axis.
LinearParts linearParts(const DisplayObject& object) {
  // Stored parts win because the matrix can't give them all back: an x scale of -0.5 without
  // rotation would read from the matrix as 0.5 with a half turn.
  if (object.linearParts()) return *object.linearParts();
  const Transform& m = object.matrix();
  // Only the x axis gives the angle, so a = 0, b = 2 reads as an x scale of 2 turned by 90
  // degrees. hypot drops the sign, so a mirrored y axis reads as a positive scale.
  return {std::hypot(m.a, m.b), std::hypot(m.c, m.d), std::atan2(m.b, m.a) * kDegreesPerRadian};
}

// Within -180 to 180, as the original keeps a rotation.
double withinHalfTurn(double degrees) {
  // fmod keeps the sign of its input and stays inside one full turn, so a single correction is
  // enough: 270 becomes -90, and -540 becomes -180, which stays.
  const double turned = std::fmod(degrees, kFullTurn);
  if (turned > kHalfTurn) return turned - kFullTurn;
  if (turned < -kHalfTurn) return turned + kFullTurn;
  return turned;
}

// Rebuilds the matrix's linear part from scales and a rotation, keeping its translation;
// skew is lost, as when Flash sets these properties.
void setLinear(DisplayObject& object, LinearParts parts) {
  // Folded before both uses, so the matrix and the stored parts hold the same angle.
  parts.degrees = withinHalfTurn(parts.degrees);
  const double angle = parts.degrees / kDegreesPerRadian;
  Transform m = object.matrix();
  // Scales of 2 and 1 at 90 degrees give a = 0, b = 2, c = -1, d = 0.
  m.a = parts.xScale * std::cos(angle);
  m.b = parts.xScale * std::sin(angle);
  m.c = -parts.yScale * std::sin(angle);
  m.d = parts.yScale * std::cos(angle);
  object.setMatrix(m);
  object.setLinearParts(parts);
  object.markTransformScripted();
}

// A number a property takes, or nullopt for NaN and infinities, which leave it as it is.
std::optional<double> finiteNumber(const Context& c, const Value& value) {
  const double number = avm1::toNumber(c.runtime, value);
  return std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
}

// Whole twips of 32 bits, cut toward zero: a finite value beyond them holds at the nearest
// end, an infinite one of either sign becomes the lowest.
std::int32_t twipsOf(double pixels) {
  using Limits = std::numeric_limits<std::int32_t>;
  // Has to come before the clamp, which would send positive infinity to the highest value instead.
  if (std::isinf(pixels)) return Limits::min();
  const double twips = std::trunc(pixels * kTwipsPerPixel);
  // The clamp works on the double, since casting one beyond the integer's range is undefined. NaN
  // would pass through the clamp, so callers must rule it out first, as coordinate does.
  return static_cast<std::int32_t>(std::clamp(twips, double{Limits::min()}, double{Limits::max()}));
}

// What the object covers in its parent's twips.
RectF parentBounds(const DisplayObject& object) { return object.matrix().mapRect(object.localBounds()); }

// A coordinate as the original keeps it: whole twips, cut toward zero. NaN and undefined
// leave the property as it is.
std::optional<double> coordinate(const Context& c, const Value& value) {
  if (value.isUndefined()) return std::nullopt;
  const double pixels = avm1::toNumber(c.runtime, value);
  // Only NaN is refused here: unlike finiteNumber, this lets infinities through, and twipsOf turns
  // them into the lowest coordinate.
  if (std::isnan(pixels)) return std::nullopt;
  return static_cast<double>(twipsOf(pixels));
}

// The mouse in the object's own pixels, found by taking the stage position back through the
// inverse of toStage. Where there is no inverse, the answer is 0, 0.
Point localMouse(const DisplayObject& object) {
  const std::optional<Transform> fromStage = object.toStage().inverted();
  const Point mouse = object.context().mouse;
  const Point local = fromStage ? fromStage->apply(mouse) : Point{};
  return {local.x / kTwipsPerPixel, local.y / kTwipsPerPixel};
}

// Each entry is a name, a getter and a setter, with nullptr as the setter of a read-only property.
// Scripts see pixels, percent and degrees, while the object holds twips and fractions, so the
// conversions here must stay paired between getter and setter.
const std::array kCommonProperties = {
    Property{"_x", [](const Context& c) { return Value::number(c.object.matrix().tx / kTwipsPerPixel); },
             [](const Context& c, const Value& v) {
               // Tests that a number is present, not that it differs from zero, so _x = 0 still
               // moves the object.
               if (auto x = coordinate(c, v)) {
                 Transform m = c.object.matrix();
                 m.tx = *x;
                 c.object.setMatrix(m);
                 c.object.markTransformScripted();
               }
             }},
    Property{"_y", [](const Context& c) { return Value::number(c.object.matrix().ty / kTwipsPerPixel); },
             [](const Context& c, const Value& v) {
               if (auto y = coordinate(c, v)) {
                 Transform m = c.object.matrix();
                 m.ty = *y;
                 c.object.setMatrix(m);
                 c.object.markTransformScripted();
               }
             }},
    Property{"_width", [](const Context& c) { return Value::number(parentBounds(c.object).width() / kTwipsPerPixel); },
             [](const Context& c, const Value& v) {
               const RectF own = c.object.localBounds();
               const auto width = finiteNumber(c, v);
               // An empty box offers no size to scale from, so the write is dropped before the
               // division below.
               if (!width || own.isEmpty()) return;
               LinearParts parts = linearParts(c.object);
               // Measured against the bounds before the matrix applies: 50 pixels, or 1000 twips,
               // over an own width of 2000 twips gives 0.5. The getter measures the mapped box, so
               // a rotated object can read back another width.
               parts.xScale = *width * kTwipsPerPixel / own.width();
               setLinear(c.object, parts);
             }},
    Property{"_height", [](const Context& c) { return Value::number(parentBounds(c.object).height() / kTwipsPerPixel); },
             [](const Context& c, const Value& v) {
               const RectF own = c.object.localBounds();
               const auto height = finiteNumber(c, v);
               if (!height || own.isEmpty()) return;
               LinearParts parts = linearParts(c.object);
               // Only the y scale changes; the x scale and rotation go back as linearParts gave
               // them.
               parts.yScale = *height * kTwipsPerPixel / own.height();
               setLinear(c.object, parts);
             }},
    Property{"_xscale", [](const Context& c) { return Value::number(linearParts(c.object).xScale * kPercent); },
             [](const Context& c, const Value& v) {
               if (auto scale = finiteNumber(c, v)) {
                 LinearParts parts = linearParts(c.object);
                 // The sign is kept: -100 becomes -1, which mirrors the x axis.
                 parts.xScale = *scale / kPercent;
                 setLinear(c.object, parts);
               }
             }},
    Property{"_yscale", [](const Context& c) { return Value::number(linearParts(c.object).yScale * kPercent); },
             [](const Context& c, const Value& v) {
               if (auto scale = finiteNumber(c, v)) {
                 LinearParts parts = linearParts(c.object);
                 // A scale of 0 flattens the matrix, but the rotation survives in the parts that
                 // setLinear stores.
                 parts.yScale = *scale / kPercent;
                 setLinear(c.object, parts);
               }
             }},
    Property{"_rotation", [](const Context& c) { return Value::number(linearParts(c.object).degrees); },
             [](const Context& c, const Value& v) {
               if (auto degrees = finiteNumber(c, v)) {
                 LinearParts parts = linearParts(c.object);
                 parts.degrees = *degrees;
                 setLinear(c.object, parts);
               }
             }},
    Property{"_alpha", [](const Context& c) { return Value::number(c.object.colorTransform().alphaMultiply * kPercent); },
             [](const Context& c, const Value& v) {
               if (auto alpha = finiteNumber(c, v)) {
                 ColorTransform colors = c.object.colorTransform();
                 // 33 percent is 84.48 steps, cut to 84, so the multiplier becomes 0.328125.
                 // Nothing is clamped here: 200 gives a multiplier of 2.
                 colors.alphaMultiply = std::trunc(*alpha / kPercent * kAlphaSteps) / kAlphaSteps;
                 c.object.setColorTransform(colors);
               }
             }},
    Property{"_visible", [](const Context& c) { return Value::boolean(c.object.isVisible()); },
             [](const Context& c, const Value& v) { c.object.setVisible(avm1::toBoolean(c.runtime, v)); }},
    Property{"_name", [](const Context& c) { return Value::string(c.object.name()); },
             [](const Context& c, const Value& v) { c.object.setName(avm1::toString(c.runtime, v)); }},
    Property{"_target", [](const Context& c) { return Value::string(targetPath(c.object, true)); }, nullptr},
    Property{"_xmouse", [](const Context& c) { return Value::number(localMouse(c.object).x); }, nullptr},
    Property{"_ymouse", [](const Context& c) { return Value::number(localMouse(c.object).y); }, nullptr},
    Property{"_root", [](const Context& c) { return c.bridge.valueOf(c.object.context().root); }, nullptr},
    Property{"_level0", [](const Context& c) { return c.bridge.valueOf(c.object.context().root); }, nullptr},
    Property{"_parent", [](const Context& c) { return c.bridge.valueOf(c.object.parent()); }, nullptr},
    // One setting of the whole player, read and written through any object.
    Property{"_focusrect", [](const Context& c) { return Value::boolean(c.object.context().input.focusRect); },
             [](const Context& c, const Value& v) { c.object.context().input.focusRect = avm1::toBoolean(v); }},
    Property{"_global",
             [](const Context& c) {
               // The name is found under either rule, so a runtime without it gets an undefined
               // value from getMember, not nullopt.
               return c.runtime.rules().hasGlobalObjectName() ? Value::object(c.runtime.global()) : Value::undefined();
             },
             nullptr},
};

// Built on the first call and shared by all objects, so entries can hold no state of one object;
// that arrives through the context.
const HostPropertyTable& commonProperties() {
  static const HostPropertyTable table(kCommonProperties);
  return table;
}

}  // namespace

const HostProperty* DisplayScriptObject::findProperty(const avm1::Runtime& runtime, std::string_view name) const {
  // A kind's entry replaces the common one of the same name completely: if it has no setter, the
  // common setter isn't tried.
  const HostProperty* own = m_kindProperties ? m_kindProperties->find(runtime, name) : nullptr;
  return own ? own : commonProperties().find(runtime, name);
}

// nullopt means the name is no built-in property, which differs from a property whose value is
// undefined.
std::optional<Value> DisplayScriptObject::getMember(avm1::Runtime& runtime, std::string_view name) {
  const HostProperty* property = findProperty(runtime, name);
  if (!property) return std::nullopt;
  return property->get(Context{m_bridge, m_object, runtime});
}

// True means the name is a built-in one, not that anything changed: writing _xmouse, or NaN to _x,
// also returns true.
bool DisplayScriptObject::setMember(avm1::Runtime& runtime, std::string_view name, const Value& value) {
  const HostProperty* property = findProperty(runtime, name);
  if (!property) return false;
  if (property->set) property->set(Context{m_bridge, m_object, runtime}, value);
  return true;
}

std::optional<std::string> DisplayScriptObject::displayString() const { return targetPath(m_object, false); }

std::string targetPath(const DisplayObject& object, bool slashSyntax) {
  std::vector<const DisplayObject*> chain;
  // The root ends the walk without being added. An object outside the root's tree ends at a null
  // parent, so its path begins with its topmost ancestor.
  for (const DisplayObject* step = &object; step && step != object.context().root; step = step->parent()) {
    chain.push_back(step);
  }
  std::string path = slashSyntax ? "" : std::string(kLevelName);
  // The chain was gathered from the object outwards, so it is read backwards: cell, then
  // displaynum.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    path += slashSyntax ? "/" : ".";
    path += (*it)->name();
  }
  // The slash path is empty only for the root itself, since each step adds at least a slash.
  return slashSyntax && path.empty() ? "/" : path;
}

}  // namespace quindra::engine
