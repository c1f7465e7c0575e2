/*
 * Keeps bound fields grouped by the property map they read and rereads a group only when it is
 * due. Writes to a map arrive through mapWritten and queue its scope; check() takes the queue
 * over, reads those fields and queues again each scope whose texts did not all stand. Scopes are
 * named by their place in m_scopes, which holds until the next grouping.
 */
#include "player/engine/BoundTexts.h"

#include "player/engine/MovieClip.h"
#include "player/engine/ScriptHost.h"
#include "player/engine/StageContext.h"
#include "player/engine/TextField.h"

namespace quindra::engine {

BoundTexts::~BoundTexts() { forget(); }

void BoundTexts::forget() {
  // The maps hold a pointer to this object, so it must be withdrawn before the scopes go. Maps
  // that ended were set to null by mapEnded and are skipped.
  for (const Scope& scope : m_scopes) {
    if (scope.variables) scope.variables->setWriteListener(nullptr);
  }
  m_scopes.clear();
  m_scopeOf.clear();
  m_due.clear();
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
    // The size before the push is the place the new scope will take. Fields of clips A, B, A get
    // places 0, 1, 0.
    const auto [found, fresh] = m_scopeOf.try_emplace(variables, m_scopes.size());
    if (fresh) {
      m_scopes.push_back({variables, {}, true});
      m_due.push_back(found->second);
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
  m_checking.swap(m_due);
  m_due.clear();
  // Cleared before any text is read; otherwise makeDue would ignore a write made during the
  // reading.
  for (const std::size_t place : m_checking) m_scopes[place].due = false;
  // A write while the texts are read makes its scope due again.
  for (std::size_t at = 0; at < m_checking.size(); ++at) {
    const std::size_t place = m_checking[at];
    bool stand = true;
    for (TextField* field : m_scopes[place].fields) {
      // The call stands before the && so that every field is read, even after one did not stand.
      stand = field->checkBoundText() && stand;
      if (regrouped()) return;
    }
    if (!stand) makeDue(place);
  }
}

void BoundTexts::makeDue(std::size_t place) {
  if (m_scopes[place].due) return;
  m_scopes[place].due = true;
  m_due.push_back(place);
}

void BoundTexts::mapWritten(const avm1::PropertyMap& map) {
  if (const auto found = m_scopeOf.find(&map); found != m_scopeOf.end()) makeDue(found->second);
}

void BoundTexts::mapEnded(const avm1::PropertyMap& map) {
  const auto found = m_scopeOf.find(&map);
  if (found == m_scopeOf.end()) return;
  m_scopes[found->second].variables = nullptr;
  m_scopeOf.erase(found);
  // An empty version equals no number, so this also stops a check() in progress and makes the next
  // one regroup.
  m_groupedAt.reset();
}

}  // namespace quindra::engine
