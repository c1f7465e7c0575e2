#include "player/avm1/LoadQueue.h"

#include <variant>

#include "player/avm1/Runtime.h"

namespace quindra::avm1 {
namespace {

void forEachObject(const PendingLoad& load, const std::function<void(Object*)>& each) {
  each(load.completion);
  if (Object* self = load.self.objectOrNull()) each(self);
  if (Object* extra = load.extra.objectOrNull()) each(extra);
}

}  // namespace

void LoadQueue::requestMovie(const std::string& address, const Value& target) const {
  if (m_movieRequests) {
    m_movieRequests(address, target);
  } else {
    report("loadMovie of \"" + address + "\": movies are not loaded here");
  }
}

void LoadQueue::report(std::string_view message) const {
  if (m_diagnostics) m_diagnostics(message);
}

bool LoadQueue::request(Runtime& runtime, PendingLoad load) {
  if (m_pending.size() >= kMaxPending) {
    report("more than " + std::to_string(kMaxPending) + " files asked for at once; " + load.address + " refused");
    return false;
  }
  forEachObject(load, [&](Object* object) { runtime.addRoot(object); });
  m_pending.push_back(std::move(load));
  return true;
}

void LoadQueue::deliver(Runtime& runtime, const std::function<void(const PendingLoad&, const Value& data)>& call) {
  // Loads that the completions ask for wait for the next delivery.
  std::vector<PendingLoad> ready;
  ready.swap(m_pending);
  for (const PendingLoad& load : ready) {
    auto file = readLocalFile(m_access, load.address);
    Value data = Value::undefined();
    if (auto* text = std::get_if<std::string>(&file)) {
      data = Value::string(std::move(*text));
    } else {
      report("cannot load \"" + load.address + "\": " + std::get<FileRefusal>(file).reason);
    }
    call(load, data);
    forEachObject(load, [&](Object* object) { runtime.removeRoot(object); });
  }
}

}  // namespace quindra::avm1
