#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace quindra::avm1 {

// Every action code of SWF 3 to 7 that frame and button scripts use. Codes from 0x80 up
// carry a 16-bit payload length after the code; the others are one byte.
enum class ActionCode : std::uint8_t {
  End = 0x00,
  NextFrame = 0x04,
  PreviousFrame = 0x05,
  Play = 0x06,
  Stop = 0x07,
  ToggleQuality = 0x08,
  StopSounds = 0x09,
  Add = 0x0A,
  Subtract = 0x0B,
  Multiply = 0x0C,
  Divide = 0x0D,
  Equals = 0x0E,
  Less = 0x0F,
  And = 0x10,
  Or = 0x11,
  Not = 0x12,
  StringEquals = 0x13,
  StringLength = 0x14,
  StringExtract = 0x15,
  Pop = 0x17,
  ToInteger = 0x18,
  GetVariable = 0x1C,
  SetVariable = 0x1D,
  SetTarget2 = 0x20,
  StringAdd = 0x21,
  GetProperty = 0x22,
  SetProperty = 0x23,
  CloneSprite = 0x24,
  RemoveSprite = 0x25,
  Trace = 0x26,
  StartDrag = 0x27,
  EndDrag = 0x28,
  StringLess = 0x29,
  Throw = 0x2A,
  CastOp = 0x2B,
  ImplementsOp = 0x2C,
  RandomNumber = 0x30,
  MBStringLength = 0x31,
  CharToAscii = 0x32,
  AsciiToChar = 0x33,
  GetTime = 0x34,
  MBStringExtract = 0x35,
  MBCharToAscii = 0x36,
  MBAsciiToChar = 0x37,
  Delete = 0x3A,
  Delete2 = 0x3B,
  DefineLocal = 0x3C,
  CallFunction = 0x3D,
  Return = 0x3E,
  Modulo = 0x3F,
  NewObject = 0x40,
  DefineLocal2 = 0x41,
  InitArray = 0x42,
  InitObject = 0x43,
  TypeOf = 0x44,
  TargetPath = 0x45,
  Enumerate = 0x46,
  Add2 = 0x47,
  Less2 = 0x48,
  Equals2 = 0x49,
  ToNumber = 0x4A,
  ToString = 0x4B,
  PushDuplicate = 0x4C,
  StackSwap = 0x4D,
  GetMember = 0x4E,
  SetMember = 0x4F,
  Increment = 0x50,
  Decrement = 0x51,
  CallMethod = 0x52,
  NewMethod = 0x53,
  InstanceOf = 0x54,
  Enumerate2 = 0x55,
  BitAnd = 0x60,
  BitOr = 0x61,
  BitXor = 0x62,
  BitLShift = 0x63,
  BitRShift = 0x64,
  BitURShift = 0x65,
  StrictEquals = 0x66,
  Greater = 0x67,
  StringGreater = 0x68,
  Extends = 0x69,
  GotoFrame = 0x81,
  GetURL = 0x83,
  StoreRegister = 0x87,
  ConstantPool = 0x88,
  WaitForFrame = 0x8A,
  SetTarget = 0x8B,
  GoToLabel = 0x8C,
  WaitForFrame2 = 0x8D,
  DefineFunction2 = 0x8E,
  Try = 0x8F,
  With = 0x94,
  Push = 0x96,
  Jump = 0x99,
  GetURL2 = 0x9A,
  DefineFunction = 0x9B,
  If = 0x9D,
  Call = 0x9E,
  GotoFrame2 = 0x9F,
};

// Codes from this value up are followed by a UI16 payload length.
inline constexpr std::uint8_t kFirstLongActionCode = 0x80;

// The shape of an action's payload; each kind has one operand struct in Action.h.
enum class OperandKind : std::uint8_t {
  None,           // no payload
  Frame,          // GotoFrame
  UrlAndTarget,   // GetURL
  WaitForFrame,   // frame and skip count
  SkipCount,      // WaitForFrame2
  String,         // SetTarget, GoToLabel
  Register,       // StoreRegister
  ConstantPool,
  Push,
  Branch,         // Jump, If
  GetUrl2,
  GotoFrame2,
  DefineFunction,   // a code block follows
  DefineFunction2,  // a code block follows
  With,             // a code block follows
  Try,              // up to three code blocks follow
};

// The part of the interpreter that carries an action out.
enum class ActionFamily : std::uint8_t {
  Stack,     // Push, Pop, registers, the constant pool
  Operator,  // arithmetic, comparison, logic, conversions, bits, strings
  Variable,  // variables, members, properties, array and object literals
  Call,      // calls, construction, functions, classes
  Control,   // End, Jump, If, With, Try, Throw
  Host,      // timeline and clip actions, trace, random numbers, the timer
};

struct ActionInfo {
  ActionCode code;
  std::string_view name;   // the mnemonic of the text form
  std::string_view alias;  // a second accepted spelling, or empty
  OperandKind operands;
  std::uint8_t swfVersion;  // the first SWF version that defines the action
  ActionFamily family;
};

// The action with this code, or nullptr when the code is not one of ours; a lookup in a
// table indexed by the code.
const ActionInfo* findAction(std::uint8_t code);
inline const ActionInfo* findAction(ActionCode code) { return findAction(static_cast<std::uint8_t>(code)); }
// The action whose name or alias matches, ignoring case, or nullptr.
const ActionInfo* findActionByName(std::string_view name);
// Every known action in code order.
std::span<const ActionInfo> allActions();

}  // namespace quindra::avm1
