#include <limits>

#include "player/avm1/BoxedPrimitive.h"
#include "player/avm1/Conversions.h"
#include "player/avm1/NativeClass.h"
#include "player/avm1/NumberText.h"
#include "player/avm1/builtins/Builtins.h"
#include "player/avm1/builtins/BuiltinSupport.h"

namespace quindra::avm1 {
namespace {

constexpr int kDecimalRadix = 10;

double thisNumber(const Value& self) {
  const Value primitive = unboxedThis(self);
  return primitive.isNumber() ? primitive.asNumber() : std::numeric_limits<double>::quiet_NaN();
}

const NativeConstant kNumberConstants[] = {
    {"MAX_VALUE", Value::number(std::numeric_limits<double>::max())},
    {"MIN_VALUE", Value::number(std::numeric_limits<double>::denorm_min())},
    {"NaN", Value::number(std::numeric_limits<double>::quiet_NaN())},
    {"POSITIVE_INFINITY", Value::number(std::numeric_limits<double>::infinity())},
    {"NEGATIVE_INFINITY", Value::number(-std::numeric_limits<double>::infinity())},
};

const NativeMethod kNumberMethods[] = {
    {"toString", [](Runtime& rt, const Value& self, std::span<const Value> args) {
      const Value& radix = argumentAt(args, 0);
      const int base = radix.isUndefined() ? kDecimalRadix : static_cast<int>(toInteger(rt, radix));
      return Value::string(numberToRadixString(thisNumber(self), base));
    }},
    {"valueOf", [](Runtime&, const Value& self, std::span<const Value>) { return Value::number(thisNumber(self)); }},
};

}  // namespace

void installNumberBuiltins(Runtime& runtime) {
  installClass(runtime, {.name = "Number",
                         .prototype = runtime.numberPrototype(),
                         .call = [](Runtime& rt, const Value&, std::span<const Value> args) {
                           return Value::number(args.empty() ? 0 : toNumber(rt, args[0]));
                         },
                         .construct = [](Runtime& rt, std::span<const Value> args) -> Object* {
                           const Value primitive = Value::number(args.empty() ? 0 : toNumber(rt, args[0]));
                           return rt.make<BoxedPrimitive>(rt.numberPrototype(), primitive);
                         },
                         .methods = kNumberMethods,
                         .constants = kNumberConstants});
}

}  // namespace quindra::avm1
