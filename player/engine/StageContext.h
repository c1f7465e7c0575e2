// The state that every object on one player's stage shares: the movie, the scripting
// side, the queue of actions waiting to run, and the counters that name and bound objects.
// The Player owns it; objects hold a reference.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "player/engine/CanvasNames.h"
#include "player/engine/InputState.h"
#include "player/engine/ScriptHost.h"
#include "player/swf/Movie.h"

namespace quindra::engine {

class DisplayObject;
class MovieClip;
class MovieDefinition;
class TextField;

// Bounds that keep a hostile movie from exhausting the player.
struct StageLimits {
  std::size_t maxObjects = 100'000;          // display objects alive at once
  int maxNesting = 64;                       // objects inside objects
  std::size_t maxScriptsPerEvent = 10'000;   // action blocks one event may set running
  std::size_t maxLoadedMovies = 64;          // movies loaded into clips while one main movie plays
};

using DiagnosticSink = std::function<void(std::string_view message)>;

// What a queued entry does. The queue runs init actions before the constructors of linked
// clips, and those before frame scripts and the onUnload handlers of clips taken off the
// stage, which run among each other in the order they came, as do entries of one kind.
enum class QueuedWork : std::uint8_t { InitActions, Constructor, FrameActions, Unload };

constexpr QueuedWork queueRank(QueuedWork work) {
  return work == QueuedWork::Unload ? QueuedWork::FrameActions : work;
}

struct QueuedActions {
  std::weak_ptr<DisplayObject> target;  // a MovieClip
  std::span<const std::uint8_t> actions;  // none for a constructor or an unload
  QueuedWork work = QueuedWork::FrameActions;
  // An unloading clip, off the stage: kept alive until its handler has run.
  std::shared_ptr<DisplayObject> held{};
};

// A movie as the objects placed from it hold it: the main one or one loaded into a clip.
using MovieHandle = std::shared_ptr<const MovieDefinition>;

struct StageContext {
  std::shared_ptr<const MovieDefinition> movie;
  ScriptHost* scripts = nullptr;  // never null while a movie plays
  MovieClip* root = nullptr;      // the main timeline, while a movie is loaded
  StageLimits limits;
  std::deque<QueuedActions> pendingActions;  // in the order they run; add with queue()
  std::set<const swf::DoInitAction*> initActionsRun;
  // The movies loaded into clips, kept until the main movie changes even once no clip shows
  // them: queued actions and the scripts' code point into their tags.
  std::vector<MovieHandle> loadedMovies;
  Color background{255, 255, 255, 255};
  Point mouse;  // stage pixels
  // The width (x) and height (y) in pixels the host shows the stage at, once it told.
  std::optional<Point> viewSize;
  InputState input;
  std::uint64_t tick = 0;
  std::uint64_t nextSerial = 1;
  std::uint64_t displayListVersion = 0;  // moves on whenever any display list gains or loses an object
  std::uint64_t nextInstanceNumber = 1;  // for the names of unnamed clips
  std::size_t objectCount = 0;
  std::vector<TextField*> boundFields;  // on the stage and bound to a variable
  std::uint64_t boundFieldsVersion = 0;  // moves on whenever boundFields gains or loses a field
  DiagnosticSink diagnostics;

  void queue(QueuedActions entry) {
    const auto after = std::find_if(pendingActions.begin(), pendingActions.end(),
                                    [&](const QueuedActions& queued) { return queueRank(queued.work) > queueRank(entry.work); });
    pendingActions.insert(after, std::move(entry));
  }

  void report(std::string_view message) const {
    if (diagnostics) diagnostics(message);
  }
};

}  // namespace quindra::engine
