/*
 * Carries a text format between the engine's struct and script objects through one table,
 * kMembers, which pairs each script name with a function reading a value in and one writing it
 * out. The script constructor, read() and make() all work through that table, so a member added
 * there reaches all three. An open member is written as null, and a null or undefined value leaves
 * its member open.
 */
#include "player/engine/TextFormatClass.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "player/avm1/ArrayObject.h"
#include "player/avm1/Conversions.h"
#include "player/avm1/NativeClass.h"

namespace quindra::engine {

namespace {

using avm1::Runtime;
using avm1::Value;
using Args = std::span<const Value>;

// A member of TextFormat with how a script's value becomes it and back.
struct FormatMember {
  std::string_view name;
  void (*read)(Runtime& runtime, const Value& value, TextFormat& format);
  Value (*write)(Runtime& runtime, const TextFormat& format);
};

// The member pointer is a template argument, not a captured value, so the lambdas capture nothing
// and convert to the plain function pointers that FormatMember holds.
template <auto Member>
constexpr FormatMember textMember(std::string_view name) {
  return {name, [](Runtime& rt, const Value& v, TextFormat& f) { f.*Member = avm1::toString(rt, v); },
          [](Runtime&, const TextFormat& f) { return f.*Member ? Value::string(*(f.*Member)) : Value::null(); }};
}

template <auto Member>
constexpr FormatMember numberMember(std::string_view name) {
  return {name, [](Runtime& rt, const Value& v, TextFormat& f) { f.*Member = avm1::toNumber(rt, v); },
          [](Runtime&, const TextFormat& f) { return f.*Member ? Value::number(*(f.*Member)) : Value::null(); }};
}

// The writer tests whether the optional is set, not the flag in it, so a flag set to false comes
// back as false and only an open one as null.
template <auto Member>
constexpr FormatMember flagMember(std::string_view name) {
  return {name, [](Runtime& rt, const Value& v, TextFormat& f) { f.*Member = avm1::toBoolean(rt, v); },
          [](Runtime&, const TextFormat& f) { return f.*Member ? Value::boolean(*(f.*Member)) : Value::null(); }};
}

constexpr std::uint32_t kRgbMask = 0xFFFFFF;

// for..in lists a format's members from the last of these to the first.
const std::array kMembers = {
    textMember<&TextFormat::font>("font"),
    numberMember<&TextFormat::size>("size"),
    FormatMember{"color",
                 [](Runtime& rt, const Value& v, TextFormat& f) {
                   // The mask drops everything above the low 24 bits, so -1 becomes 0xFFFFFF and
                   // 0x1FF0000 becomes 0xFF0000.
                   f.color = static_cast<std::uint32_t>(avm1::toInt32(rt, v)) & kRgbMask;
                 },
                 [](Runtime&, const TextFormat& f) { return f.color ? Value::number(*f.color) : Value::null(); }},
    textMember<&TextFormat::url>("url"),
    textMember<&TextFormat::target>("target"),
    flagMember<&TextFormat::bold>("bold"),
    flagMember<&TextFormat::italic>("italic"),
    flagMember<&TextFormat::underline>("underline"),
    textMember<&TextFormat::align>("align"),
    numberMember<&TextFormat::leftMargin>("leftMargin"),
    numberMember<&TextFormat::rightMargin>("rightMargin"),
    numberMember<&TextFormat::indent>("indent"),
    numberMember<&TextFormat::leading>("leading"),
    numberMember<&TextFormat::blockIndent>("blockIndent"),
    FormatMember{"tabStops",
                 [](Runtime& rt, const Value& v, TextFormat& f) {
                   // A value that is no array still sets the member, to an empty list, which
                   // differs from leaving it open.
                   std::vector<double> stops;
                   if (auto* array = dynamic_cast<avm1::ArrayObject*>(v.objectOrNull())) {
                     for (const Value& stop : array->elements()) stops.push_back(avm1::toNumber(rt, stop));
                   }
                   f.tabStops = std::move(stops);
                 },
                 [](Runtime& rt, const TextFormat& f) {
                   if (!f.tabStops) return Value::null();
                   std::vector<Value> stops;
                   for (const double stop : *f.tabStops) stops.push_back(Value::number(stop));
                   // Each write builds a new array, so a script changing it does not alter the
                   // format it came from.
                   return Value::object(rt.newArray(std::move(stops)));
                 }},
    flagMember<&TextFormat::bullet>("bullet"),
};

// The members the constructor's arguments give, in their order.
constexpr std::array<std::string_view, 13> kConstructorArguments = {
    "font", "size", "color", "bold", "italic", "underline", "url", "target", "align",
    "leftMargin", "rightMargin", "indent", "leading"};

// The name must be in kMembers, as each of kConstructorArguments is: the search result is
// dereferenced without a check.
const FormatMember& memberNamed(std::string_view name) {
  return *std::find_if(kMembers.begin(), kMembers.end(), [&](const FormatMember& m) { return m.name == name; });
}

// Sets every member on object to null, then those the arguments give.
void initialise(Runtime& runtime, const Value& object, Args args) {
  // Creates bullet first and font last. Doing this before any argument is looked at keeps the
  // members' order the same whichever arguments are given.
  for (auto it = kMembers.rbegin(); it != kMembers.rend(); ++it) runtime.setMember(object, it->name, Value::null());
  for (std::size_t i = 0; i < kConstructorArguments.size() && i < args.size(); ++i) {
    // A skipped argument keeps its null, so (null, 12) sets size alone. Arguments past the
    // thirteenth are ignored.
    if (args[i].isNullish()) continue;
    const FormatMember& member = memberNamed(kConstructorArguments[i]);
    // The trip through a scratch format converts the argument to the member's type: a size given
    // as the string "12" is stored as the number 12.
    TextFormat given;
    member.read(runtime, args[i], given);
    runtime.setMember(object, member.name, member.write(runtime, given));
  }
}

}  // namespace

TextFormatClass::TextFormatClass(Runtime& runtime) : m_runtime(runtime) {
  avm1::Object* prototype = runtime.newObject();
  m_constructor = avm1::installClass(runtime, {.name = "TextFormat",
                                               .prototype = prototype,
                                               .call = [](Runtime& rt, const Value& thisValue, Args args) {
                                                 if (thisValue.isObject()) initialise(rt, thisValue, args);
                                                 return Value::undefined();
                                               }});
  // make() constructs through this raw pointer for as long as the class is used, so the object
  // must stay alive even if scripts drop their own references to it.
  runtime.addRoot(m_constructor);
}

TextFormat TextFormatClass::read(const Value& object) const {
  TextFormat format;
  if (!object.isObject()) return format;
  for (const FormatMember& member : kMembers) {
    const Value value = m_runtime.getMember(object, member.name);
    if (!value.isNullish()) member.read(m_runtime, value, format);
  }
  return format;
}

Value TextFormatClass::make(const TextFormat& format) const {
  const Value object = Value::object(m_runtime.construct(Value::object(m_constructor), {}));
  // The constructor, run without arguments, has already created every member in its order; this
  // only replaces values, and open members are written as null again.
  for (const FormatMember& member : kMembers) m_runtime.setMember(object, member.name, member.write(m_runtime, format));
  return object;
}

}  // namespace quindra::engine
