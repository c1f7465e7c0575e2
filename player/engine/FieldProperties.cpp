/*
 * Gives scripts a text field's properties as a table of names, each with a getter and, where it
 * can be written, a setter. Both get a context holding the runtime, the bridge and the display
 * object, so the entries keep no state of their own. A setter for one of the FieldSettings copies
 * them, changes its member and hands the whole back through setSettings. Text goes another way:
 * setShownText gives it to the field itself, or to the script variable the field is bound to.
 */
#include "player/engine/FieldProperties.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include "player/avm1/Conversions.h"
#include "player/avm1/Runtime.h"
#include "player/avm1/TargetPath.h"
#include "player/avm1/TextCase.h"
#include "player/avm1/Utf16.h"
#include "player/engine/HtmlText.h"
#include "player/engine/MovieClip.h"
#include "player/engine/ScriptBridge.h"
#include "player/engine/TextField.h"

namespace quindra::engine {

namespace {

using avm1::Value;
using Context = HostPropertyContext;

// Keeps the low 24 bits, so whatever a script puts above them is dropped: 0xFF112233 becomes
// 0x112233.
constexpr std::uint32_t kRgbMask = 0xFFFFFF;

// The cast is unchecked, so the table may serve only objects that are TextFields.
TextField& fieldOf(const Context& c) { return static_cast<TextField&>(c.object); }

double pixelsOf(double twips) { return twips / kTwipsPerPixel; }

// _width and _height: what the field covers in its parent, set as the size of its box in
// its own units, whatever its scale (a negative size is its opposite). extent gives a
// rectangle's width or height.
template <double (*Extent)(const RectF&), bool Horizontal>
constexpr HostProperty sizeProperty(std::string_view name) {
  // Reading goes through the matrix and writing does not, so the two differ on a scaled field: at
  // scale 2 a box 100 pixels wide reads as 200, and setting 200 makes the box itself 200 wide,
  // which then reads as 400.
  return {name,
          [](const Context& c) { return Value::number(pixelsOf(Extent(c.object.matrix().mapRect(c.object.localBounds())))); },
          [](const Context& c, const Value& v) {
            const double pixels = avm1::toNumber(c.runtime, v);
            // NaN and the infinities leave the size as it is.
            if (!std::isfinite(pixels)) return;
            const double twips = std::abs(pixels) * kTwipsPerPixel;
            // resize takes both lengths, so the one not being set is passed back as it was.
            const RectF own = c.object.localBounds();
            fieldOf(c).resize(Horizontal ? twips : own.width(), Horizontal ? own.height() : twips);
          }};
}

// Free functions of the type Extent asks for, so that they can be template arguments.
double widthOf(const RectF& r) { return r.width(); }
double heightOf(const RectF& r) { return r.height(); }

// A property that reads and writes one member of the field's settings.
template <auto Member>
constexpr HostProperty flagProperty(std::string_view name) {
  // Member is a template argument, so the two lambdas capture nothing and each property gets its
  // own pair.
  return {name, [](const Context& c) { return Value::boolean(fieldOf(c).settings().*Member); },
          [](const Context& c, const Value& v) {
            FieldSettings settings = fieldOf(c).settings();
            settings.*Member = avm1::toBoolean(c.runtime, v);
            fieldOf(c).setSettings(settings);
          }};
}

template <auto Member>
constexpr HostProperty colorProperty(std::string_view name) {
  return {name, [](const Context& c) { return Value::number(fieldOf(c).settings().*Member); },
          [](const Context& c, const Value& v) {
            FieldSettings settings = fieldOf(c).settings();
            // The cast turns a negative number into its unsigned bit pattern before the mask: -1
            // becomes 0xFFFFFFFF, then 0xFFFFFF.
            settings.*Member = static_cast<std::uint32_t>(avm1::toInt32(c.runtime, v)) & kRgbMask;
            fieldOf(c).setSettings(settings);
          }};
}

// change is a plain function pointer, so the lambdas given to it can capture nothing and get the
// context and the value as arguments. setSettings is called once, after change, even when change
// left the copy as it was.
void changeSettings(const Context& c, void (*change)(FieldSettings&, const Context&, const Value&), const Value& v) {
  FieldSettings settings = fieldOf(c).settings();
  change(settings, c, v);
  fieldOf(c).setSettings(settings);
}

// The order is that of the AutoSize values: autoSizeOf casts an index here to the enum and the
// autoSize getter indexes by the enum, so a new value needs its name at the matching place.
constexpr std::array kAutoSizeNames = {"none", "left", "center", "right"};

// true is "left", false and names it does not know "none"; names in any case.
AutoSize autoSizeOf(const Context& c, const Value& value) {
  // Booleans are taken before the conversion to a string, since "true" is none of the names and
  // would end as None.
  if (value.isBoolean()) return value.asBoolean() ? AutoSize::Left : AutoSize::None;
  const std::string name = avm1::toString(c.runtime, value);
  for (std::size_t i = 0; i < kAutoSizeNames.size(); ++i) {
    if (avm1::equalsIgnoringCase(kAutoSizeNames[i], name)) return static_cast<AutoSize>(i);
  }
  return AutoSize::None;
}

// Only a field without a variable, or without a parent clip to look it up from, takes the markup
// itself. For a bound one the variable gets text: with html on, the plain text of the markup,
// otherwise the string unchanged. The test must stay the same as the one in setShownText.
void setFieldHtmlText(const Context& c, const Value& value) {
  TextField& field = fieldOf(c);
  std::string html = avm1::toString(c.runtime, value);
  if (field.variablePath().empty() || !field.parentClip()) {
    field.setHtmlText(std::move(html));
    return;
  }
  setShownText(c.bridge, c.runtime, field, field.isHtml() ? plainTextOfHtml(html) : std::move(html));
}

const std::array kTextFieldProperties = {
    sizeProperty<widthOf, true>("_width"),
    sizeProperty<heightOf, false>("_height"),
    HostProperty{"text", [](const Context& c) { return Value::string(fieldOf(c).text()); },
                 [](const Context& c, const Value& v) {
                   // For a bound field this writes the variable, while the getter above reads the
                   // text the field itself holds.
                   setShownText(c.bridge, c.runtime, fieldOf(c), avm1::toString(c.runtime, v));
                 }},
    HostProperty{"htmlText",
                 [](const Context& c) {
                   // The markup is given only while html is on; otherwise htmlText reads the same
                   // as text.
                   TextField& field = fieldOf(c);
                   return Value::string(field.isHtml() ? field.htmlSource() : field.text());
                 },
                 setFieldHtmlText},
    HostProperty{"html", [](const Context& c) { return Value::boolean(fieldOf(c).isHtml()); },
                 [](const Context& c, const Value& v) { fieldOf(c).setHtml(avm1::toBoolean(c.runtime, v)); }},
    HostProperty{"length",
                 [](const Context& c) { return Value::number(static_cast<double>(avm1::utf16Length(fieldOf(c).text()))); },
                 nullptr},
    // null and undefined (and an empty name) unbind the field.
    HostProperty{"variable",
                 [](const Context& c) {
                   const std::string& path = fieldOf(c).variablePath();
                   return path.empty() ? Value::null() : Value::string(path);
                 },
                 [](const Context& c, const Value& v) {
                   // Nullish values are caught before the conversion, which would turn null into
                   // the name "null" and bind the field to it.
                   fieldOf(c).setVariablePath(v.isNullish() ? "" : avm1::toString(c.runtime, v));
                 }},
    // Names other than the two leave the type as it is.
    HostProperty{"type", [](const Context& c) { return Value::string(fieldOf(c).settings().input ? "input" : "dynamic"); },
                 [](const Context& c, const Value& v) {
                   changeSettings(c, [](FieldSettings& s, const Context& ctx, const Value& value) {
                     const std::string type = avm1::toString(ctx.runtime, value);
                     // The case matters here, unlike in autoSize: "Input" changes nothing.
                     if (type == "input" || type == "dynamic") s.input = type == "input";
                   }, v);
                 }},
    flagProperty<&FieldSettings::selectable>("selectable"),
    flagProperty<&FieldSettings::multiline>("multiline"),
    flagProperty<&FieldSettings::wordWrap>("wordWrap"),
    flagProperty<&FieldSettings::password>("password"),
    flagProperty<&FieldSettings::border>("border"),
    flagProperty<&FieldSettings::background>("background"),
    flagProperty<&FieldSettings::embedFonts>("embedFonts"),
    flagProperty<&FieldSettings::condenseWhite>("condenseWhite"),
    colorProperty<&FieldSettings::borderColor>("borderColor"),
    colorProperty<&FieldSettings::backgroundColor>("backgroundColor"),
    HostProperty{"textColor", [](const Context& c) { return Value::number(fieldOf(c).textColor()); },
                 [](const Context& c, const Value& v) {
                   // The text colour is not among the FieldSettings, so it has its own setter on
                   // the field, with the same mask as the other colours.
                   fieldOf(c).setTextColor(static_cast<std::uint32_t>(avm1::toInt32(c.runtime, v)) & kRgbMask);
                 }},
    // 0, and what is no positive number, is no limit: read as null.
    HostProperty{"maxChars",
                 [](const Context& c) {
                   const std::optional<int>& most = fieldOf(c).settings().maxChars;
                   return most ? Value::number(*most) : Value::null();
                 },
                 [](const Context& c, const Value& v) {
                   changeSettings(c, [](FieldSettings& s, const Context& ctx, const Value& value) {
                     const std::int32_t most = avm1::toInt32(ctx.runtime, value);
                     // The test is on the converted integer, so a fraction below one is no limit
                     // either: 0.5 becomes 0 and then nullopt, while 2.9 becomes a limit of 2.
                     s.maxChars = most > 0 ? std::optional<int>(most) : std::nullopt;
                   }, v);
                 }},
    HostProperty{"restrict",
                 [](const Context& c) {
                   const std::optional<std::string>& allowed = fieldOf(c).settings().restrict;
                   return allowed ? Value::string(*allowed) : Value::null();
                 },
                 [](const Context& c, const Value& v) {
                   // An empty list is none.
                   changeSettings(c, [](FieldSettings& s, const Context& ctx, const Value& value) {
                     // An empty list must not be stored as one: restrictAllows would find nothing
                     // allowed in it and refuse every character. Null is caught before the
                     // conversion, or its name would become a list of letters.
                     std::string allowed = value.isNullish() ? "" : avm1::toString(ctx.runtime, value);
                     s.restrict = allowed.empty() ? std::nullopt : std::optional<std::string>(std::move(allowed));
                   }, v);
                 }},
    HostProperty{"tabIndex",
                 [](const Context& c) {
                   // Unset reads as undefined here, where maxChars and restrict read as null.
                   const std::optional<double>& index = fieldOf(c).settings().tabIndex;
                   return index ? Value::number(*index) : Value::undefined();
                 },
                 [](const Context& c, const Value& v) {
                   changeSettings(c, [](FieldSettings& s, const Context& ctx, const Value& value) {
                     // The number is stored as a double, so a fraction survives: 1.5 reads back as
                     // 1.5.
                     s.tabIndex = value.isNullish() ? std::nullopt
                                                    : std::optional<double>(avm1::toNumber(ctx.runtime, value));
                   }, v);
                 }},
    HostProperty{"autoSize",
                 [](const Context& c) {
                   return Value::string(kAutoSizeNames[static_cast<std::size_t>(fieldOf(c).settings().autoSize)]);
                 },
                 [](const Context& c, const Value& v) {
                   changeSettings(c, [](FieldSettings& s, const Context& ctx, const Value& value) {
                     s.autoSize = autoSizeOf(ctx, value);
                   }, v);
                 }},
    HostProperty{"scroll", [](const Context& c) { return Value::number(fieldOf(c).scroll()); },
                 [](const Context& c, const Value& v) { fieldOf(c).setScroll(avm1::toInt32(c.runtime, v)); }},
    HostProperty{"maxscroll", [](const Context& c) { return Value::number(fieldOf(c).maxScroll()); }, nullptr},
    HostProperty{"bottomScroll", [](const Context& c) { return Value::number(fieldOf(c).bottomScroll()); }, nullptr},
    HostProperty{"hscroll", [](const Context& c) { return Value::number(fieldOf(c).hscroll()); },
                 [](const Context& c, const Value& v) { fieldOf(c).setHScroll(avm1::toInt32(c.runtime, v)); }},
    HostProperty{"maxhscroll", [](const Context& c) { return Value::number(fieldOf(c).maxHScroll()); }, nullptr},
    HostProperty{"textWidth", [](const Context& c) { return Value::number(std::round(pixelsOf(fieldOf(c).layout().width()))); },
                 nullptr},
    // Whole pixels: the width to the nearest, the height cut down.
    HostProperty{"textHeight",
                 [](const Context& c) { return Value::number(std::trunc(pixelsOf(fieldOf(c).layout().height()))); },
                 nullptr},
};

}  // namespace

// One table, built on the first call, serves all text fields, since its entries find their field
// through the context.
const HostPropertyTable& textFieldProperties() {
  static const HostPropertyTable table(kTextFieldProperties);
  return table;
}

// The path is resolved anew at each call, so a change of the variable name takes effect with the
// next write. A bound field's own text is not set here; only the variable is.
void setShownText(ScriptBridge& bridge, avm1::Runtime& runtime, TextField& field, std::string text) {
  MovieClip* scope = field.parentClip();
  if (field.variablePath().empty() || !scope) {
    field.setOwnText(std::move(text));
    return;
  }
  // Without a target in the path, the variable is one of the parent clip's own.
  avm1::Object* target = bridge.objectOf(*scope);
  std::string_view variable = field.variablePath();
  // A path that names a target is split: the target is resolved starting from the parent clip, and
  // only the bare name is left as the variable.
  if (const auto split = avm1::splitVariablePath(variable)) {
    target = avm1::resolveTargetPath(runtime, target, split->target);
    variable = split->variable;
  }
  // When the target is not found or the name is empty, the text is dropped, not kept in the field
  // instead.
  if (target && !variable.empty()) target->properties().set(variable, Value::string(std::move(text)));
}

}  // namespace quindra::engine
