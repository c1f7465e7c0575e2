// Files that scripts asked for, delivered on a later tick as a player would: the host
// calls deliver() once a frame, and each load asked for before that call completes in it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "player/avm1/FileAccess.h"
#include "player/avm1/Value.h"

namespace quindra::avm1 {

class Object;
class Runtime;

// A load waiting for its file: completion is called with this as self and the file's text
// (undefined when it could not be had), extra and the address as its arguments.
struct PendingLoad {
  std::string address;
  Object* completion;
  Value self;
  Value extra;
};

// loadMovie asked of a target: a clip's object, or a level's name ("_level1"); an empty
// address unloads.
using MovieRequest = std::function<void(const std::string& address, const Value& target)>;

class LoadQueue {
public:
  static constexpr std::size_t kMaxPending = 1024;

  // The host that puts movies into clips; without one, loadMovie is reported and does nothing.
  void setMovieRequests(MovieRequest requests) { m_movieRequests = std::move(requests); }
  void requestMovie(const std::string& address, const Value& target) const;

  void setAccess(FileAccess access) { m_access = std::move(access); }
  const FileAccess& access() const { return m_access; }
  void setDiagnosticSink(std::function<void(std::string_view)> sink) { m_diagnostics = std::move(sink); }
  void report(std::string_view message) const;

  // Keeps the load's objects alive until it completes; false (nothing queued) when too many wait.
  bool request(Runtime& runtime, PendingLoad load);
  // Reads each file asked for so far and hands it to call, with the text or undefined.
  void deliver(Runtime& runtime, const std::function<void(const PendingLoad&, const Value& data)>& call);
  bool empty() const { return m_pending.empty(); }

private:
  FileAccess m_access;
  std::function<void(std::string_view)> m_diagnostics;
  MovieRequest m_movieRequests;
  std::vector<PendingLoad> m_pending;
};

}  // namespace quindra::avm1
