/*
 * Builds the Math object, a plain object on the global one and not a class, so there is nothing to
 * construct. Two adapters, unary and binary, turn C++ functions on doubles into script methods by
 * converting the arguments first. max and min take any number of arguments and share extreme,
 * while random draws from the runtime's own generator.
 */
#include <cmath>
#include <limits>
#include <numbers>

#include "player/avm1/Conversions.h"
#include "player/avm1/NativeClass.h"
#include "player/avm1/Runtime.h"
#include "player/avm1/builtins/Builtins.h"

namespace quindra::avm1 {
namespace {

constexpr double kHalf = 0.5;

using Unary = double (*)(double);
using Binary = double (*)(double, double);

// A method of Math on its first argument as a number, or on its first two.
NativeCall unary(Unary f) {
  // f is a plain function pointer captured by value, so the returned callable depends on nothing
  // that goes out of scope.
  return [f](Runtime& rt, const Value&, std::span<const Value> args) {
    return Value::number(f(toNumber(rt, argumentAt(args, 0))));
  };
}

NativeCall binary(Binary f) {
  return [f](Runtime& rt, const Value&, std::span<const Value> args) {
    // Each conversion has its own statement because C++ does not fix the order in which call
    // arguments are evaluated; the first argument is converted first.
    const double x = toNumber(rt, argumentAt(args, 0));
    const double y = toNumber(rt, argumentAt(args, 1));
    return Value::number(f(x, y));
  };
}

// max and min over all arguments; any NaN makes the result NaN; none gives -Infinity for
// max and Infinity for min.
Value extreme(Runtime& runtime, std::span<const Value> args, bool wantMax) {
  // Starting from the opposite infinity lets the first ordinary number replace it: max of 2, 7 and
  // 4 goes from -Infinity to 2, then to 7, and stays there.
  double result = wantMax ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  bool sawNaN = false;
  for (const Value& arg : args) {
    const double x = toNumber(runtime, arg);
    // A NaN is only noted, and the loop goes on, so the remaining arguments are still converted.
    // Comparisons with NaN are false, so without the flag it would simply be skipped.
    if (std::isnan(x)) sawNaN = true;
    else if (wantMax ? x > result : x < result) result = x;
  }
  return Value::number(sawNaN ? std::numeric_limits<double>::quiet_NaN() : result);
}

const NativeConstant kMathConstants[] = {
    {"E", Value::number(std::numbers::e)},
    {"LN10", Value::number(std::numbers::ln10)},
    {"LN2", Value::number(std::numbers::ln2)},
    {"LOG10E", Value::number(std::numbers::log10e)},
    {"LOG2E", Value::number(std::numbers::log2e)},
    {"PI", Value::number(std::numbers::pi)},
    {"SQRT1_2", Value::number(1 / std::numbers::sqrt2)},
    {"SQRT2", Value::number(std::numbers::sqrt2)},
};

// The lambdas capture nothing and so convert to the function pointers the adapters take. They also
// settle which overload of the standard functions is meant, as the bare names stand for several.
const NativeMethod kMathMethods[] = {
    {"abs", unary([](double x) { return std::fabs(x); })},
    {"acos", unary([](double x) { return std::acos(x); })},
    {"asin", unary([](double x) { return std::asin(x); })},
    {"atan", unary([](double x) { return std::atan(x); })},
    {"ceil", unary([](double x) { return std::ceil(x); })},
    {"cos", unary([](double x) { return std::cos(x); })},
    {"exp", unary([](double x) { return std::exp(x); })},
    {"floor", unary([](double x) { return std::floor(x); })},
    {"log", unary([](double x) { return std::log(x); })},
    // Halves round up, towards positive infinity: round(-2.5) is -2.
    {"round", unary([](double x) { return std::floor(x + kHalf); })},
    {"sin", unary([](double x) { return std::sin(x); })},
    {"sqrt", unary([](double x) { return std::sqrt(x); })},
    {"tan", unary([](double x) { return std::tan(x); })},
    {"atan2", binary([](double y, double x) { return std::atan2(y, x); })},
    {"pow", binary([](double x, double y) { return std::pow(x, y); })},
    {"max", [](Runtime& rt, const Value&, std::span<const Value> args) { return extreme(rt, args, true); }},
    {"min", [](Runtime& rt, const Value&, std::span<const Value> args) { return extreme(rt, args, false); }},
    {"random", [](Runtime& rt, const Value&, std::span<const Value>) { return Value::number(rt.nextRandom()); }},
};

}  // namespace

void installMathBuiltins(Runtime& runtime) {
  Object* math = runtime.newObject();
  // The object is published before it is filled; both steps work on the same object, so scripts
  // find the complete set afterwards.
  runtime.global()->define("Math", Value::object(math));
  defineConstants(math, kMathConstants);
  defineMethods(runtime, math, kMathMethods);
}

}  // namespace quindra::avm1
