// Whether anything on the stage may take the pointer as a button: a button instance, or a
// clip that may hold a button handler (as far as the scripts can tell). The answer is kept
// while no display list changes and no object gains a name, so that pointer moves over a
// stage of plain clips walk none of it.
#pragma once

#include <cstdint>
#include <optional>

namespace quindra::engine {

class DisplayContainer;
class MovieClip;
class ScriptHost;

class ButtonHolders {
public:
  // False only when nothing under root can act as a button; always true for a host whose
  // scripts cannot tell which objects may hold handlers.
  bool anyUnder(MovieClip& root);
  // The next question walks the stage afresh (a new movie).
  void forget() { m_foundAt.reset(); }

private:
  struct Versions {
    std::uint64_t displayLists = 0;
    std::uint64_t handlerNames = 0;
    bool operator==(const Versions&) const = default;
  };
  std::optional<Versions> m_foundAt;
  bool m_any = true;
};

}  // namespace quindra::engine
