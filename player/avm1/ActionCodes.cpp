#include "player/avm1/ActionCodes.h"

#include <algorithm>
#include <array>

#include "player/avm1/TextCase.h"

namespace quindra::avm1 {
namespace {

using enum ActionCode;
using K = OperandKind;
using F = ActionFamily;

// In code order, as allActions() lists them.
constexpr std::array kActions = {
    ActionInfo{End, "End", "", K::None, 3, F::Control},
    ActionInfo{NextFrame, "NextFrame", "", K::None, 3, F::Host},
    ActionInfo{PreviousFrame, "PreviousFrame", "PrevFrame", K::None, 3, F::Host},
    ActionInfo{Play, "Play", "", K::None, 3, F::Host},
    ActionInfo{Stop, "Stop", "", K::None, 3, F::Host},
    ActionInfo{ToggleQuality, "ToggleQuality", "", K::None, 3, F::Host},
    ActionInfo{StopSounds, "StopSounds", "", K::None, 3, F::Host},
    ActionInfo{Add, "Add", "", K::None, 4, F::Operator},
    ActionInfo{Subtract, "Subtract", "", K::None, 4, F::Operator},
    ActionInfo{Multiply, "Multiply", "", K::None, 4, F::Operator},
    ActionInfo{Divide, "Divide", "", K::None, 4, F::Operator},
    ActionInfo{Equals, "Equals", "", K::None, 4, F::Operator},
    ActionInfo{Less, "Less", "", K::None, 4, F::Operator},
    ActionInfo{And, "And", "", K::None, 4, F::Operator},
    ActionInfo{Or, "Or", "", K::None, 4, F::Operator},
    ActionInfo{Not, "Not", "", K::None, 4, F::Operator},
    ActionInfo{StringEquals, "StringEquals", "", K::None, 4, F::Operator},
    ActionInfo{StringLength, "StringLength", "", K::None, 4, F::Operator},
    ActionInfo{StringExtract, "StringExtract", "", K::None, 4, F::Operator},
    ActionInfo{Pop, "Pop", "", K::None, 4, F::Stack},
    ActionInfo{ToInteger, "ToInteger", "", K::None, 4, F::Operator},
    ActionInfo{GetVariable, "GetVariable", "", K::None, 4, F::Variable},
    ActionInfo{SetVariable, "SetVariable", "", K::None, 4, F::Variable},
    ActionInfo{SetTarget2, "SetTarget2", "", K::None, 4, F::Host},
    ActionInfo{StringAdd, "StringAdd", "", K::None, 4, F::Operator},
    ActionInfo{GetProperty, "GetProperty", "", K::None, 4, F::Variable},
    ActionInfo{SetProperty, "SetProperty", "", K::None, 4, F::Variable},
    ActionInfo{CloneSprite, "CloneSprite", "", K::None, 4, F::Host},
    ActionInfo{RemoveSprite, "RemoveSprite", "", K::None, 4, F::Host},
    ActionInfo{Trace, "Trace", "", K::None, 4, F::Host},
    ActionInfo{StartDrag, "StartDrag", "", K::None, 4, F::Host},
    ActionInfo{EndDrag, "EndDrag", "", K::None, 4, F::Host},
    ActionInfo{StringLess, "StringLess", "", K::None, 4, F::Operator},
    ActionInfo{Throw, "Throw", "", K::None, 7, F::Control},
    ActionInfo{CastOp, "CastOp", "", K::None, 7, F::Call},
    ActionInfo{ImplementsOp, "ImplementsOp", "", K::None, 7, F::Call},
    ActionInfo{RandomNumber, "RandomNumber", "", K::None, 4, F::Host},
    ActionInfo{MBStringLength, "MBStringLength", "", K::None, 4, F::Operator},
    ActionInfo{CharToAscii, "CharToAscii", "", K::None, 4, F::Operator},
    ActionInfo{AsciiToChar, "AsciiToChar", "", K::None, 4, F::Operator},
    ActionInfo{GetTime, "GetTime", "", K::None, 4, F::Host},
    ActionInfo{MBStringExtract, "MBStringExtract", "", K::None, 4, F::Operator},
    ActionInfo{MBCharToAscii, "MBCharToAscii", "", K::None, 4, F::Operator},
    ActionInfo{MBAsciiToChar, "MBAsciiToChar", "", K::None, 4, F::Operator},
    ActionInfo{Delete, "Delete", "", K::None, 5, F::Variable},
    ActionInfo{Delete2, "Delete2", "", K::None, 5, F::Variable},
    ActionInfo{DefineLocal, "DefineLocal", "", K::None, 5, F::Variable},
    ActionInfo{CallFunction, "CallFunction", "", K::None, 5, F::Call},
    ActionInfo{Return, "Return", "", K::None, 5, F::Call},
    ActionInfo{Modulo, "Modulo", "", K::None, 5, F::Operator},
    ActionInfo{NewObject, "NewObject", "", K::None, 5, F::Call},
    ActionInfo{DefineLocal2, "DefineLocal2", "", K::None, 5, F::Variable},
    ActionInfo{InitArray, "InitArray", "", K::None, 5, F::Variable},
    ActionInfo{InitObject, "InitObject", "", K::None, 5, F::Variable},
    ActionInfo{TypeOf, "TypeOf", "", K::None, 5, F::Operator},
    ActionInfo{TargetPath, "TargetPath", "", K::None, 5, F::Variable},
    ActionInfo{Enumerate, "Enumerate", "", K::None, 5, F::Variable},
    ActionInfo{Add2, "Add2", "", K::None, 5, F::Operator},
    ActionInfo{Less2, "Less2", "", K::None, 5, F::Operator},
    ActionInfo{Equals2, "Equals2", "", K::None, 5, F::Operator},
    ActionInfo{ToNumber, "ToNumber", "", K::None, 5, F::Operator},
    ActionInfo{ToString, "ToString", "", K::None, 5, F::Operator},
    ActionInfo{PushDuplicate, "PushDuplicate", "", K::None, 5, F::Stack},
    ActionInfo{StackSwap, "StackSwap", "", K::None, 5, F::Stack},
    ActionInfo{GetMember, "GetMember", "", K::None, 5, F::Variable},
    ActionInfo{SetMember, "SetMember", "", K::None, 5, F::Variable},
    ActionInfo{Increment, "Increment", "", K::None, 5, F::Operator},
    ActionInfo{Decrement, "Decrement", "", K::None, 5, F::Operator},
    ActionInfo{CallMethod, "CallMethod", "", K::None, 5, F::Call},
    ActionInfo{NewMethod, "NewMethod", "", K::None, 5, F::Call},
    ActionInfo{InstanceOf, "InstanceOf", "", K::None, 6, F::Call},
    ActionInfo{Enumerate2, "Enumerate2", "", K::None, 6, F::Variable},
    ActionInfo{BitAnd, "BitAnd", "", K::None, 5, F::Operator},
    ActionInfo{BitOr, "BitOr", "", K::None, 5, F::Operator},
    ActionInfo{BitXor, "BitXor", "", K::None, 5, F::Operator},
    ActionInfo{BitLShift, "BitLShift", "", K::None, 5, F::Operator},
    ActionInfo{BitRShift, "BitRShift", "", K::None, 5, F::Operator},
    ActionInfo{BitURShift, "BitURShift", "", K::None, 5, F::Operator},
    ActionInfo{StrictEquals, "StrictEquals", "", K::None, 6, F::Operator},
    ActionInfo{Greater, "Greater", "", K::None, 6, F::Operator},
    ActionInfo{StringGreater, "StringGreater", "", K::None, 6, F::Operator},
    ActionInfo{Extends, "Extends", "", K::None, 7, F::Call},
    ActionInfo{GotoFrame, "GotoFrame", "", K::Frame, 3, F::Host},
    ActionInfo{GetURL, "GetURL", "", K::UrlAndTarget, 3, F::Host},
    ActionInfo{StoreRegister, "StoreRegister", "", K::Register, 5, F::Stack},
    ActionInfo{ConstantPool, "ConstantPool", "", K::ConstantPool, 5, F::Stack},
    ActionInfo{WaitForFrame, "WaitForFrame", "", K::WaitForFrame, 3, F::Host},
    ActionInfo{SetTarget, "SetTarget", "", K::String, 3, F::Host},
    ActionInfo{GoToLabel, "GoToLabel", "", K::String, 3, F::Host},
    ActionInfo{WaitForFrame2, "WaitForFrame2", "", K::SkipCount, 4, F::Host},
    ActionInfo{DefineFunction2, "DefineFunction2", "", K::DefineFunction2, 7, F::Call},
    ActionInfo{Try, "Try", "", K::Try, 7, F::Control},
    ActionInfo{With, "With", "", K::With, 5, F::Control},
    ActionInfo{Push, "Push", "", K::Push, 4, F::Stack},
    ActionInfo{Jump, "Jump", "", K::Branch, 4, F::Control},
    ActionInfo{GetURL2, "GetURL2", "", K::GetUrl2, 4, F::Host},
    ActionInfo{DefineFunction, "DefineFunction", "", K::DefineFunction, 5, F::Call},
    ActionInfo{If, "If", "", K::Branch, 4, F::Control},
    ActionInfo{Call, "Call", "", K::None, 4, F::Host},
    ActionInfo{GotoFrame2, "GotoFrame2", "", K::GotoFrame2, 4, F::Host},
};

static_assert(std::ranges::is_sorted(kActions, {}, &ActionInfo::code));

constexpr std::size_t kCodeCount = 256;
constexpr std::uint8_t kNoAction = 0xFF;
static_assert(kActions.size() < kNoAction);

// Each code's place in kActions, or kNoAction: the interpreter looks up every action it runs.
constexpr std::array<std::uint8_t, kCodeCount> kIndexByCode = [] {
  std::array<std::uint8_t, kCodeCount> index{};
  index.fill(kNoAction);
  for (std::size_t i = 0; i < kActions.size(); ++i) {
    index[static_cast<std::uint8_t>(kActions[i].code)] = static_cast<std::uint8_t>(i);
  }
  return index;
}();

}  // namespace

const ActionInfo* findAction(std::uint8_t code) {
  const std::uint8_t index = kIndexByCode[code];
  return index == kNoAction ? nullptr : &kActions[index];
}

const ActionInfo* findActionByName(std::string_view name) {
  const auto found = std::ranges::find_if(kActions, [name](const ActionInfo& info) {
    return equalsIgnoringCase(info.name, name) || (!info.alias.empty() && equalsIgnoringCase(info.alias, name));
  });
  return found != kActions.end() ? &*found : nullptr;
}

std::span<const ActionInfo> allActions() { return kActions; }

}  // namespace quindra::avm1
