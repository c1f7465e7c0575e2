// The text fields bound to variables, as a tick checks them: grouped by the clip whose
// variables they read, so that a check visits only the fields of clips whose variables were
// written since their texts were last found to stand, and those whose texts may change
// without such a write. On a stage of many bound fields where a frame script writes a few
// variables of one clip, a tick reads those few fields and no others.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "player/avm1/PropertyMap.h"

namespace quindra::engine {

class ScriptHost;
class TextField;
struct StageContext;

class BoundTexts final : private avm1::PropertyMap::WriteListener {
public:
  BoundTexts() = default;
  ~BoundTexts();
  BoundTexts(const BoundTexts&) = delete;
  BoundTexts& operator=(const BoundTexts&) = delete;

  // Each bound field that may show another text marks itself changed (TextField::
  // checkBoundText). The fields are grouped afresh after the context's list of them changed,
  // after forget(), or for another script host.
  void check(StageContext& context);
  // The next check groups every field afresh and checks them all.
  void forget();

private:
  // The fields reading the variables of one clip, and whether they need checking.
  struct Scope {
    avm1::PropertyMap* variables = nullptr;
    std::vector<TextField*> fields;
    bool due = true;
  };

  void group(StageContext& context);
  void makeDue(std::size_t place);
  void mapWritten(const avm1::PropertyMap& map) override;
  void mapEnded(const avm1::PropertyMap& map) override;

  std::optional<std::uint64_t> m_groupedAt;  // the context's boundFieldsVersion then
  const ScriptHost* m_groupedFor = nullptr;
  std::vector<Scope> m_scopes;
  std::unordered_map<const avm1::PropertyMap*, std::size_t> m_scopeOf;  // places in m_scopes
  std::vector<std::size_t> m_due;       // the places of the scopes due, each once
  std::vector<std::size_t> m_checking;  // those a check takes on; kept for its memory
  // Fields whose host cannot tell what their variables are: checked every time.
  std::vector<TextField*> m_ungrouped;
};

}  // namespace quindra::engine
