// Operators on stack values: arithmetic, comparison, logic, conversions, bit operations and
// the string actions of SWF 4.
#include "player/avm1/Executor.h"

#include <algorithm>
#include <cmath>

#include "player/avm1/Conversions.h"
#include "player/avm1/Operators.h"
#include "player/avm1/Utf16.h"

namespace quindra::avm1 {
namespace {

constexpr int kShiftMask = 31;
// What SWF 4 gives for a division by zero.
constexpr std::string_view kSwf4DivisionByZero = "#ERROR#";

// Arithmetic on two popped numbers: b is on top, a below it.
template <typename F>
void binaryNumber(Executor& x, F f) {
  const double b = x.popNumber();
  const double a = x.popNumber();
  x.push(Value::number(f(a, b)));
}

}  // namespace

void Executor::operatorAction(ActionStep& step) {
  const Action& action = step.action;
  Runtime& rt = m_runtime;
  switch (action.code) {
    // --- Arithmetic, comparison, logic
    case ActionCode::Add:
      binaryNumber(*this, [](double a, double b) { return a + b; });
      return;
    case ActionCode::Subtract:
      binaryNumber(*this, [](double a, double b) { return a - b; });
      return;
    case ActionCode::Multiply:
      binaryNumber(*this, [](double a, double b) { return a * b; });
      return;
    case ActionCode::Divide: {
      const double b = popNumber();
      const double a = popNumber();
      if (b == 0 && rt.rules().hasSwf4Arithmetic()) {
        push(Value::string(std::string(kSwf4DivisionByZero)));
      } else {
        push(Value::number(a / b));
      }
      return;
    }
    case ActionCode::Modulo:
      binaryNumber(*this, [](double a, double b) { return std::fmod(a, b); });
      return;
    case ActionCode::Increment:
      push(Value::number(popNumber() + 1));
      return;
    case ActionCode::Decrement:
      push(Value::number(popNumber() - 1));
      return;
    case ActionCode::Equals: {
      const double b = popNumber();
      const double a = popNumber();
      push(Value::boolean(a == b));
      return;
    }
    case ActionCode::Less: {
      const double b = popNumber();
      const double a = popNumber();
      push(Value::boolean(a < b));
      return;
    }
    case ActionCode::And: {
      const bool b = toBoolean(rt, pop());
      const bool a = toBoolean(rt, pop());
      push(Value::boolean(a && b));
      return;
    }
    case ActionCode::Or: {
      const bool b = toBoolean(rt, pop());
      const bool a = toBoolean(rt, pop());
      push(Value::boolean(a || b));
      return;
    }
    case ActionCode::Not:
      push(Value::boolean(!toBoolean(rt, pop())));
      return;
    case ActionCode::Add2: {
      const Value b = pop();
      const Value a = pop();
      push(add2(rt, a, b));
      return;
    }
    case ActionCode::Less2: {
      const Value b = pop();
      const Value a = pop();
      push(less2(rt, a, b));
      return;
    }
    case ActionCode::Greater: {
      const Value b = pop();
      const Value a = pop();
      push(greater(rt, a, b));
      return;
    }
    case ActionCode::Equals2: {
      const Value b = pop();
      const Value a = pop();
      push(Value::boolean(equals2(rt, a, b)));
      return;
    }
    case ActionCode::StrictEquals: {
      const Value b = pop();
      const Value a = pop();
      push(Value::boolean(strictEquals(a, b)));
      return;
    }
    case ActionCode::ToNumber:
      push(Value::number(popNumber()));
      return;
    case ActionCode::ToString:
      push(Value::string(popString()));
      return;
    case ActionCode::ToInteger:
      push(Value::number(toInteger(rt, pop())));
      return;
    case ActionCode::TypeOf:
      push(Value::string(std::string(typeOf(pop()))));
      return;
    case ActionCode::BitAnd:
    case ActionCode::BitOr:
    case ActionCode::BitXor:
    case ActionCode::BitLShift:
    case ActionCode::BitRShift:
    case ActionCode::BitURShift: {
      const Value bValue = pop();
      const Value aValue = pop();
      const std::int32_t a = toInt32(rt, aValue);
      const std::uint32_t b = toUint32(rt, bValue);
      const auto ua = static_cast<std::uint32_t>(a);
      const int shift = static_cast<int>(b & kShiftMask);
      double result = 0;
      switch (action.code) {
        case ActionCode::BitAnd: result = static_cast<std::int32_t>(ua & b); break;
        case ActionCode::BitOr: result = static_cast<std::int32_t>(ua | b); break;
        case ActionCode::BitXor: result = static_cast<std::int32_t>(ua ^ b); break;
        case ActionCode::BitLShift: result = static_cast<std::int32_t>(ua << shift); break;
        case ActionCode::BitRShift: result = a >> shift; break;
        default: result = ua >> shift; break;
      }
      push(Value::number(result));
      return;
    }

    // --- Strings (SWF 4); positions count characters from 1
    case ActionCode::StringAdd: {
      const std::string b = popString();
      std::string a = popString();
      rt.checkStringLength(a.size() + b.size());
      push(Value::string(a + b));
      return;
    }
    case ActionCode::StringEquals: {
      const std::string b = popString();
      push(Value::boolean(popString() == b));
      return;
    }
    case ActionCode::StringLess: {
      const std::string b = popString();
      push(Value::boolean(compareUtf16(popString(), b) < 0));
      return;
    }
    case ActionCode::StringGreater: {
      const std::string b = popString();
      push(Value::boolean(compareUtf16(popString(), b) > 0));
      return;
    }
    case ActionCode::StringLength:
    case ActionCode::MBStringLength:
      push(Value::number(static_cast<double>(utf16Length(popString()))));
      return;
    case ActionCode::StringExtract:
    case ActionCode::MBStringExtract: {
      const double count = toInteger(rt, pop());
      const double index = toInteger(rt, pop());
      const std::u16string text = toUtf16(popString());
      const double size = static_cast<double>(text.size());
      const double first = std::clamp(index - 1, 0.0, size);
      const double length = count < 0 ? size - first : std::clamp(count, 0.0, size - first);
      push(Value::string(toUtf8(std::u16string_view(text).substr(static_cast<std::size_t>(first),
                                                                 static_cast<std::size_t>(length)))));
      return;
    }
    case ActionCode::CharToAscii:
    case ActionCode::MBCharToAscii: {
      const std::u16string text = toUtf16(popString());
      push(Value::number(text.empty() ? 0 : text[0]));
      return;
    }
    case ActionCode::AsciiToChar:
    case ActionCode::MBAsciiToChar: {
      const std::uint32_t code = toUint32(rt, pop()) & 0xFFFF;
      push(Value::string(toUtf8(std::u16string(1, static_cast<char16_t>(code)))));
      return;
    }
    default:
      misdispatched(action, "operator");
  }
}

}  // namespace quindra::avm1
