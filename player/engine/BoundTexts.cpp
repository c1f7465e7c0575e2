#include "player/engine/BoundTexts.h"

#include "player/engine/MovieClip.h"
#include "player/engine/ScriptHost.h"
#include "player/engine/StageContext.h"
#include "player/engine/TextField.h"

namespace quindra::engine {

BoundTexts::~BoundTexts() { forget(); }

void BoundTexts::forget() {
  for (const Scope& scope : m_scopes) {
    if (scope.variables) scope.variables->setWriteListener(nullptr);
  }
  m_scopes.clear();
  m_scopeOf.clear();
  m_ungrouped.clear();
  m_groupedAt.reset();
  m_groupedFor = nullptr;
}

void BoundTexts::group(StageContext& context) {
  forget();
  m_groupedAt = context.boundFieldsVersion;
  m_groupedFor = context.scripts;
  for (TextField* field : context.boundFields) {
    MovieClip* clip = field->parentClip();
    avm1::PropertyMap* variables = clip ? context.scripts->variablesOf(*clip) : nullptr;
    if (!variables) {
      m_ungrouped.push_back(field);
      continue;
    }
    const auto [found, fresh] = m_scopeOf.try_emplace(variables, m_scopes.size());
    if (fresh) {
      m_scopes.push_back({variables, {}, true});
      variables->setWriteListener(this);
    }
    m_scopes[found->second].fields.push_back(field);
  }
}

void BoundTexts::check(StageContext& context) {
  if (m_groupedAt != context.boundFieldsVersion || m_groupedFor != context.scripts) group(context);
  // Reading a text may run a script (an object's toString) that takes fields off the stage
  // or ends a map: the fields are grouped again, and the rest checked next time.
  const auto regrouped = [&] { return m_groupedAt != context.boundFieldsVersion; };
  for (TextField* field : m_ungrouped) {
    field->checkBoundText();
    if (regrouped()) return;
  }
  for (std::size_t place = 0; place < m_scopes.size(); ++place) {
    if (!m_scopes[place].due) continue;
    // A write while the texts are read makes the scope due again.
    m_scopes[place].due = false;
    bool stand = true;
    for (std::size_t next = 0; next < m_scopes[place].fields.size(); ++next) {
      stand = m_scopes[place].fields[next]->checkBoundText() && stand;
      if (regrouped()) return;
    }
    if (!stand) m_scopes[place].due = true;
  }
}

void BoundTexts::mapWritten(const avm1::PropertyMap& map) {
  if (const auto found = m_scopeOf.find(&map); found != m_scopeOf.end()) m_scopes[found->second].due = true;
}

void BoundTexts::mapEnded(const avm1::PropertyMap& map) {
  const auto found = m_scopeOf.find(&map);
  if (found == m_scopeOf.end()) return;
  m_scopes[found->second].variables = nullptr;
  m_scopes[found->second].due = true;
  m_scopeOf.erase(found);
  m_groupedAt.reset();
}

}  // namespace quindra::engine
