/*
 * Lets scripts load movies into clips and unload them, through the clips' own methods,
 * MovieClipLoader and the runtime's movie requests. Each way finds a clip and, for a load, goes
 * through request, which hands the runtime's loads the address together with m_completion. When
 * that function is called, deliver parses the bytes, gives the clip its new contents and tells the
 * loader. onLoadInit is kept back until sendLoadInits runs, and the loaders waiting for it are
 * registered as roots meanwhile.
 */
#include "player/engine/MovieLoading.h"

#include <exception>
#include <span>

#include "player/avm1/Broadcaster.h"
#include "player/avm1/Conversions.h"
#include "player/avm1/NativeClass.h"
#include "player/avm1/Runtime.h"
#include "player/avm1/TargetPath.h"
#include "player/engine/MovieClip.h"
#include "player/engine/MovieDefinition.h"
#include "player/engine/ScriptBridge.h"
#include "player/engine/Timeline.h"

namespace quindra::engine {

namespace {

using avm1::Runtime;
using avm1::Value;
using Args = std::span<const Value>;

// A load that succeeds sends start, progress and complete from deliver, and init later from
// sendLoadInits; one that fails there sends onLoadError alone.
constexpr std::string_view kOnLoadStart = "onLoadStart";
constexpr std::string_view kOnLoadProgress = "onLoadProgress";
constexpr std::string_view kOnLoadComplete = "onLoadComplete";
constexpr std::string_view kOnLoadInit = "onLoadInit";
constexpr std::string_view kOnLoadError = "onLoadError";
// The error codes onLoadError is given: no file, or a file that is no movie.
constexpr std::string_view kUrlNotFound = "URLNotFound";
// Also given when the limit on loaded movies refuses the file before it is parsed.
constexpr std::string_view kLoadNeverCompleted = "LoadNeverCompleted";
constexpr std::string_view kBytesLoaded = "bytesLoaded";
constexpr std::string_view kBytesTotal = "bytesTotal";
constexpr unsigned kMainLevel = 0;

// The check of the kind is what makes the static_cast valid; values that stand for no display
// object, or for one of another kind, give nullptr.
MovieClip* clipOf(const Value& value) {
  DisplayObject* object = ScriptBridge::displayObjectOf(value);
  return object && object->kind() == DisplayKind::MovieClip ? static_cast<MovieClip*>(object) : nullptr;
}

// What a clip's movie brought: all of it, as a local file loads whole.
double bytesOf(const MovieClip& clip) {
  // An unloaded clip or one on the shared empty timeline, recognised by its address, counts 0
  // without its movie being asked. A sprite tells the size of the whole file it came from.
  return clip.isUnloaded() || &clip.timeline() == &emptyTimeline() ? 0 : static_cast<double>(clip.movie()->fileSize());
}

}  // namespace

MovieLoading::MovieLoading(ScriptBridge& bridge, avm1::Object* clipPrototype) : m_bridge(bridge) {
  Runtime& runtime = bridge.runtime();
  // Called with the clip as self and the data, the loader and the address as arguments; an address
  // that is no string is taken as empty.
  m_completion = runtime.newNativeFunction([this](Runtime&, const Value& self, Args args) {
    const Value& address = avm1::argumentAt(args, 2);
    deliver(self, avm1::argumentAt(args, 0), avm1::argumentAt(args, 1), address.isString() ? address.asString() : "");
    return Value::undefined();
  });
  // Registered as a root because m_completion, a C++ member, is no reference the collector can
  // follow; the destructor takes it back.
  runtime.addRoot(m_completion);
  runtime.loads().setMovieRequests([this](const std::string& address, const Value& target) {
    if (MovieClip* clip = targetClip(target, address)) {
      // An empty address in such a request means unloading.
      if (address.empty()) {
        unload(*clip);
      } else {
        // An undefined loader means nobody is told: broadcast returns at once for it.
        request(address, clip, Value::undefined());
      }
    }
  });

  const avm1::NativeMethod clipMethods[] = {
      {"loadMovie", [this](Runtime& rt, const Value& self, Args args) {
         if (MovieClip* clip = clipOf(self)) request(avm1::toString(rt, avm1::argumentAt(args, 0)), clip, Value::undefined());
         return Value::undefined();
       }},
      {"unloadMovie", [this](Runtime&, const Value& self, Args) {
         if (MovieClip* clip = clipOf(self)) unload(*clip);
         return Value::undefined();
       }},
      {"getBytesLoaded", [](Runtime&, const Value& self, Args) {
         const MovieClip* clip = clipOf(self);
         // Loaded and total are the same figure, since contents arrive in one piece.
         return clip ? Value::number(bytesOf(*clip)) : Value::undefined();
       }},
      {"getBytesTotal", [](Runtime&, const Value& self, Args) {
         const MovieClip* clip = clipOf(self);
         return clip ? Value::number(bytesOf(*clip)) : Value::undefined();
       }},
  };
  avm1::defineMethods(runtime, clipPrototype, clipMethods);

  const avm1::NativeMethod loaderMethods[] = {
      {"loadClip", [this](Runtime& rt, const Value& self, Args args) {
         const std::string address = avm1::toString(rt, avm1::argumentAt(args, 0));
         MovieClip* clip = targetClip(avm1::argumentAt(args, 1), address);
         // Passing self as the loader is what makes this MovieClipLoader receive the events. The
         // result is false when no clip was found or the request was refused.
         return Value::boolean(clip && request(address, clip, self));
       }},
      {"unloadClip", [this](Runtime&, const Value&, Args args) {
         MovieClip* clip = targetClip(avm1::argumentAt(args, 0), {});
         if (clip) unload(*clip);
         return Value::boolean(clip != nullptr);
       }},
      {"getProgress", [](Runtime& rt, const Value&, Args args) {
         const MovieClip* clip = clipOf(avm1::argumentAt(args, 0));
         if (!clip) return Value::undefined();
         const Value progress = Value::object(rt.newObject());
         rt.setMember(progress, kBytesLoaded, Value::number(bytesOf(*clip)));
         rt.setMember(progress, kBytesTotal, Value::number(bytesOf(*clip)));
         return progress;
       }},
  };
  avm1::Object* loaderPrototype = runtime.newObject();
  avm1::defineMethods(runtime, loaderPrototype, loaderMethods);
  avm1::installClass(runtime, {.name = "MovieClipLoader",
                               .prototype = loaderPrototype,
                               .call = [](Runtime& rt, const Value& self, Args) {
                                 // Makes each new loader a broadcaster itself, which deliver and
                                 // sendLoadInits rely on to reach its listeners.
                                 if (avm1::Object* loader = self.objectOrNull()) avm1::makeBroadcaster(rt, loader);
                                 return Value::undefined();
                               }});
}

// Undoes each registration made with the runtime. Loaders still waiting for onLoadInit are
// released without getting it.
MovieLoading::~MovieLoading() {
  m_bridge.runtime().loads().setMovieRequests({});
  m_bridge.runtime().removeRoot(m_completion);
  for (const LoadInit& init : m_loadInits) m_bridge.runtime().removeRoot(init.loader);
}

// Tries the target as a clip, then as a level name, then as a path. The address serves the reports
// alone; nullptr means a report has been made.
MovieClip* MovieLoading::targetClip(const Value& target, const std::string& address) {
  if (MovieClip* clip = clipOf(target)) return clip;
  Runtime& runtime = m_bridge.runtime();
  const std::string name = target.isUndefined() ? std::string() : avm1::toString(runtime, target);
  if (const auto level = avm1::levelNumber(name)) {
    // Level 0 is the main timeline. Other levels, and level 0 while there is no root, are reported
    // and refused.
    if (*level == kMainLevel && m_bridge.context().root) return m_bridge.context().root;
    runtime.loads().report("loadMovie of \"" + address + "\" into " + name + ": only level 0 is kept");
    return nullptr;
  }
  // Values that are not strings, such as numbers, are not tried as paths even though they were
  // converted to a name above.
  if (target.isString()) {
    // A path from the main timeline, as a MovieClipLoader is given it.
    MovieClip* root = m_bridge.context().root;
    avm1::Object* found = root ? avm1::resolveTargetPath(runtime, m_bridge.objectOf(*root), name) : nullptr;
    if (MovieClip* clip = found ? clipOf(Value::object(found)) : nullptr) return clip;
  }
  runtime.loads().report("loadMovie of \"" + address + "\": no such clip");
  return nullptr;
}

bool MovieLoading::request(const std::string& address, MovieClip* clip, const Value& loader) {
  if (!clip) return false;
  Runtime& runtime = m_bridge.runtime();
  // The clip travels as a script value, not as a pointer, so that deliver can find out whether it
  // still stands for a clip once the data is there.
  return runtime.loads().request(runtime, {.address = address,
                                           .completion = m_completion,
                                           .self = m_bridge.valueOf(clip),
                                           .extra = loader});
}

void MovieLoading::unload(MovieClip& clip) { clip.unloadContents(); }

// Each early return comes before replaceContents, so a failed load leaves the clip playing what it
// had.
void MovieLoading::deliver(const Value& self, const Value& data, const Value& loader, std::string address) {
  MovieClip* clip = clipOf(self);
  if (!clip) return;  // gone from the stage meanwhile
  // Data that is not a string means that no file was got.
  if (!data.isString()) {
    broadcast(loader, kOnLoadError, {self, Value::string(std::string(kUrlNotFound))});
    return;
  }
  StageContext& context = m_bridge.context();
  // With a limit of 3 and three movies held, a fourth is refused here, before the cost of parsing
  // it.
  if (context.loadedMovies.size() >= context.limits.maxLoadedMovies) {
    context.report("loadMovie of \"" + address + "\" refused: " + std::to_string(context.limits.maxLoadedMovies) +
                   " movies were loaded already");
    broadcast(loader, kOnLoadError, {self, Value::string(std::string(kLoadNeverCompleted))});
    return;
  }
  const std::string& bytes = data.asString();
  MovieHandle movie;
  // The address is moved into the definition inside the try, so the handler below can't rely on it
  // and reports the error's text alone.
  try {
    movie = MovieDefinition::fromBytes(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), std::move(address));
  } catch (const std::exception& error) {
    context.report(std::string("loadMovie: ") + error.what());
    broadcast(loader, kOnLoadError, {self, Value::string(std::string(kLoadNeverCompleted))});
    return;
  }
  context.loadedMovies.push_back(movie);
  const Value size = Value::number(static_cast<double>(bytes.size()));
  // Start and progress are sent ahead of the new contents, complete after them. Progress comes
  // once with both figures equal: a file of 5000 bytes gives 5000 and 5000.
  broadcast(loader, kOnLoadStart, {self});
  broadcast(loader, kOnLoadProgress, {self, size, size});
  clip->replaceContents(movie->rootTimeline(), movie);
  broadcast(loader, kOnLoadComplete, {self});
  if (avm1::Object* listener = loader.objectOrNull()) {
    // The root keeps the loader alive until sendLoadInits has served it. The clip is held weakly,
    // so waiting doesn't keep a removed one.
    m_bridge.runtime().addRoot(listener);
    m_loadInits.push_back({listener, clip->weak_from_this()});
  }
}

void MovieLoading::sendLoadInits() {
  std::vector<LoadInit> due;
  // Swapping the list out first lets a handler cause further entries without disturbing the loop;
  // those wait for the next call.
  due.swap(m_loadInits);
  for (const LoadInit& init : due) {
    // A clip destroyed meanwhile gets no onLoadInit, but its loader's root is still removed below,
    // one removal for each addRoot in deliver.
    if (const std::shared_ptr<DisplayObject> clip = init.clip.lock()) {
      broadcast(Value::object(init.loader), kOnLoadInit, {m_bridge.valueOf(clip.get())});
    }
    m_bridge.runtime().removeRoot(init.loader);
  }
}

void MovieLoading::broadcast(const Value& loader, std::string_view event, std::vector<Value> args) {
  if (!loader.isObject()) return;
  // The event's name goes in front, as broadcastMessage expects it: onLoadStart for a clip is sent
  // as the name followed by the clip.
  args.insert(args.begin(), Value::string(std::string(event)));
  m_bridge.callMethod(loader, avm1::kBroadcastMessageName, args);
}

}  // namespace quindra::engine
