#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "player/avm1/DecodedBody.h"
#include "player/avm1/FunctionObject.h"

namespace quindra::avm1 {

class Interpreter;

// The bytes of one action block, shared by the functions defined in it so that they
// outlive the tag or buffer they came from.
using CodeBuffer = std::shared_ptr<const std::vector<std::uint8_t>>;
using ConstantPool = std::shared_ptr<const std::vector<std::string>>;

// How a function made by DefineFunction or DefineFunction2 is called.
struct FunctionSignature {
  struct Parameter {
    std::uint8_t registerNumber = 0;  // 0: a local variable of that name instead
    std::string name;
  };
  bool registered = false;      // DefineFunction2
  std::uint8_t registerCount = 0;
  std::uint16_t flags = 0;      // FunctionFlag bits of DefineFunction2
  std::vector<Parameter> parameters;
};

// Where a function was defined: its scope chain (outermost first) and which entry of it is
// the timeline, which also receives the function's timeline actions.
struct DefinitionScope {
  std::vector<Object*> chain;
  std::size_t timelineIndex = 0;
  ConstantPool constants;
};

// A function written in ActionScript: a body within a code buffer, run by the interpreter
// that made it, which must outlive every call of it.
class ScriptFunction : public FunctionObject {
public:
  ScriptFunction(Object* prototype, Interpreter& interpreter, CodeBuffer code, std::size_t bodyStart,
                 std::size_t bodyEnd, FunctionSignature signature, DefinitionScope scope);

  Value call(Runtime& runtime, const Value& thisValue, std::span<const Value> args) override;
  void traceReferences(Tracer& tracer) const override;

  const CodeBuffer& code() const { return m_code; }
  std::size_t bodyStart() const { return m_bodyStart; }
  std::size_t bodyEnd() const { return m_bodyEnd; }
  const FunctionSignature& signature() const { return m_signature; }
  const DefinitionScope& scope() const { return m_scope; }
  // Its body's actions decoded so far; none before the first call. A running call holds
  // them too, so they outlast a function collected while it runs.
  const std::shared_ptr<DecodedBody>& decodedBody() const { return m_decoded; }
  void setDecodedBody(std::shared_ptr<DecodedBody> body) { m_decoded = std::move(body); }

private:
  Interpreter& m_interpreter;
  CodeBuffer m_code;
  std::size_t m_bodyStart;
  std::size_t m_bodyEnd;
  FunctionSignature m_signature;
  DefinitionScope m_scope;
  std::shared_ptr<DecodedBody> m_decoded;
};

}  // namespace quindra::avm1
