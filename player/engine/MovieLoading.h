// Movies loaded into clips from local files: loadMovie and unloadMovie (the global functions,
// the clip methods and GetURL2 with a target), loadMovieNum into level 0, MovieClipLoader,
// and the clips' getBytesLoaded and getBytesTotal. A file asked for arrives on a later
// frame through the runtime's LoadQueue, under its FileAccess rules; the movie read from it
// replaces the contents of the clip, which keeps its place, name and script members.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "player/avm1/Value.h"

namespace quindra::engine {

class DisplayObject;
class MovieClip;
class ScriptBridge;

class MovieLoading {
public:
  // Installs the clip methods on clipPrototype, MovieClipLoader on the global object, and
  // takes the runtime's movie requests.
  MovieLoading(ScriptBridge& bridge, avm1::Object* clipPrototype);
  MovieLoading(const MovieLoading&) = delete;
  MovieLoading& operator=(const MovieLoading&) = delete;
  ~MovieLoading();

  // onLoadInit of the clips whose movie came with the last delivery, once their first frame
  // has run: called once a frame, before the loads are delivered.
  void sendLoadInits();
  bool waitsForLoadInits() const { return !m_loadInits.empty(); }

private:
  struct LoadInit {
    avm1::Object* loader;  // rooted until sent
    std::weak_ptr<DisplayObject> clip;
  };

  // Asks for the movie at address for the clip; loader, when a MovieClipLoader asked, hears
  // how it goes. False when nothing was asked (no clip, too many loads waiting).
  bool request(const std::string& address, MovieClip* clip, const avm1::Value& loader);
  void unload(MovieClip& clip);
  // The delivery of a requested file to the clip self stands for.
  void deliver(const avm1::Value& self, const avm1::Value& data, const avm1::Value& loader, std::string address);
  // What a movie request's target is: a clip, level 0 as the main timeline, else nullptr.
  MovieClip* targetClip(const avm1::Value& target, const std::string& address);
  void broadcast(const avm1::Value& loader, std::string_view event, std::vector<avm1::Value> args);

  ScriptBridge& m_bridge;
  avm1::Object* m_completion;  // rooted: the LoadQueue's callback of every movie load
  std::vector<LoadInit> m_loadInits;
};

}  // namespace quindra::engine
