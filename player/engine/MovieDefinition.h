// A movie as loaded: its header facts, the dictionary of characters and the main timeline.
// Immutable once built; every instance on the stage refers to it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "player/engine/CanvasNames.h"
#include "player/engine/Characters.h"
#include "player/engine/LoadError.h"
#include "player/engine/Timeline.h"
#include "player/swf/Movie.h"

namespace quindra::engine {

class MovieDefinition {
public:
  // Reads the file; throws LoadError on a malformed or truncated one.
  // url: the address the movie was loaded from, as scripts read it in _url.
  static std::shared_ptr<const MovieDefinition> fromBytes(std::span<const std::uint8_t> file, std::string url = {});

  explicit MovieDefinition(swf::Movie movie, std::size_t fileSize = 0, std::string url = {});
  MovieDefinition(const MovieDefinition&) = delete;
  MovieDefinition& operator=(const MovieDefinition&) = delete;

  // nullptr when the dictionary has no such character. A second definition of an id is
  // ignored, as players do.
  const Character* character(std::uint16_t id) const;
  const Timeline& rootTimeline() const { return m_rootTimeline; }
  // The stage in pixels, as the header's frame size gives it.
  RectF stageRect() const { return m_stageRect; }
  double frameRate() const { return m_frameRate; }
  // The bytes of the file it was read from (getBytesTotal); 0 for one made in memory.
  std::size_t fileSize() const { return m_fileSize; }
  const std::string& url() const { return m_url; }
  std::uint8_t version() const { return m_movie.header.version; }
  // What the reader read past in the file.
  const std::vector<swf::ReadWarning>& readWarnings() const { return m_movie.warnings; }
  // The character exported under a linkage name, matched without regard to ASCII case as
  // attachMovie matches it; nullopt when none is.
  std::optional<std::uint16_t> exportedCharacter(std::string_view linkageName) const;
  // The first name the character is exported under, or nullptr.
  const std::string* linkageName(std::uint16_t id) const;

private:
  void define(const std::vector<swf::Tag>& tags, int spriteNesting);
  void defineText(const swf::DefineText& text);

  swf::Movie m_movie;  // the timelines and some characters point into its tags
  std::map<std::uint16_t, Character> m_characters;
  std::map<std::string, std::uint16_t> m_exportsByLowerName;
  std::map<std::uint16_t, std::string> m_linkageNames;
  Timeline m_rootTimeline;
  RectF m_stageRect;
  double m_frameRate = 0;
  std::size_t m_fileSize;
  std::string m_url;
};

}  // namespace quindra::engine
