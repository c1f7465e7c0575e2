// The player module's interface: everything a host sees of a player whose code it loads at
// run time. The module exports one C function, quindra_player_create, that hands out a
// player; the operations mirror those of the Flash player control (a movie from bytes,
// Play, GotoFrame, the control's settings, the frame number, the ready state), plus what a
// host needs to show it: painting into a canvas, the pointer, the frame tick and when it may
// rest, and the stage's texts in words for a screen reader.
//
// Host and module are built by the same compiler against this header; the version number
// guards against a module built from another one. Nothing here throws across the boundary:
// failures come back as Status.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "player/canvas/Canvas.h"
#include "player/canvas/Geometry.h"
#include "player/canvas/StageUpdate.h"

namespace quindra::module {

// Raised whenever this header changes in a way that breaks a module built before.
inline constexpr std::uint32_t kPlayerApiVersion = 3;
inline constexpr const char* kCreatePlayerSymbol = "quindra_player_create";

struct PlayerVersion {
  int major = 0;
  int minor = 0;
  int release = 0;
  int build = 0;
  bool operator==(const PlayerVersion&) const = default;
};

// The control's ReadyState values.
enum class ReadyState : std::int32_t { Loading = 0, Uninitialized = 1, Loaded = 2, Interactive = 3, Complete = 4 };

// An operation's outcome: an empty error means success.
struct Status {
  std::string error;
  bool ok() const { return error.empty(); }
};

// What in-place activation gave: the player runs, it refused, or it has no window to show in.
enum class Activation : std::uint8_t { Active, Failed, NoWindow };

// A setting of the control's data model: a flag, a number or a text.
using SettingValue = std::variant<bool, std::int32_t, std::string>;

using TraceSink = std::function<void(std::string_view line)>;

class PlayerApi {
public:
  virtual ~PlayerApi() = default;

  virtual PlayerVersion version() const noexcept = 0;
  // A setting by its name in the control's data model ("Quality", "FlashVars" ...); an
  // unknown name or a value of the wrong kind is an error.
  virtual Status setSetting(std::string_view name, const SettingValue& value) noexcept = 0;
  virtual Activation activate() noexcept = 0;

  // Replaces the movie by these bytes, a whole SWF file; on failure the old one stays.
  virtual Status loadMovie(std::span<const std::uint8_t> file) noexcept = 0;
  virtual Status play() noexcept = 0;
  // To the frame counted from 0, stopping there.
  virtual Status gotoFrame(std::int32_t frame) noexcept = 0;
  // The frame shown, from 0; -1 without a movie.
  virtual std::int32_t frameNum() const noexcept = 0;
  virtual std::int32_t totalFrames() const noexcept = 0;
  virtual bool isPlaying() const noexcept = 0;
  virtual ReadyState readyState() const noexcept = 0;

  // The movie's stage in pixels and its frame rate; empty and 0 without a movie.
  virtual canvas::RectF stageRect() const noexcept = 0;
  virtual double frameRate() const noexcept = 0;
  // The colour around and behind the movie: the BackgroundColor setting when one is set,
  // else the movie's own.
  virtual canvas::Color backgroundColor() const noexcept = 0;

  // One frame of the movie; what it changed.
  virtual canvas::StageUpdate tick() noexcept = 0;
  // Whether ticks can change nothing until the host calls in again with anything but the
  // reading calls and paint: a host may stop ticking meanwhile. Unsure means false.
  virtual bool isStill() noexcept = 0;
  // The frames that fell due while the player stood still and were not ticked, told before
  // the host calls in again: the movie's timer counts them as played. Ignored when the
  // player is not still.
  virtual void passStillFrames(std::uint64_t frames) noexcept = 0;
  // What changed since the last tick or update by other means (pointer events, GotoFrame),
  // so that paint shows the stage as it is now.
  virtual canvas::StageUpdate takeUpdate() noexcept = 0;
  // The pointer, in stage pixels.
  virtual void mouseMove(canvas::Point stagePoint) noexcept = 0;
  virtual void mouseDown(canvas::Point stagePoint) noexcept = 0;
  virtual void mouseUp(canvas::Point stagePoint) noexcept = 0;
  // Draws the stage as of the last tick or update, limited to stageClip when given.
  virtual void paint(canvas::Canvas& canvas, const std::optional<canvas::RectF>& stageClip) noexcept = 0;
  // What the stage shows in words, as of the last tick or update: the lines of text its
  // latest change of text brought (every line at the first picture), top to bottom, the
  // texts of a line left to right joined by spaces, lines joined by newlines. It changes
  // only with a tick or update that reports the stage changed.
  virtual std::string spokenText() const noexcept = 0;

  // Where the movie's trace() lines go, and the player's own complaints about the movie
  // (scripts cut short, limits reached); an empty sink drops them.
  virtual void setTraceSink(TraceSink sink) noexcept = 0;
  virtual void setDiagnosticSink(TraceSink sink) noexcept = 0;
};

// The one exported entry: a new player, owned by the caller, or nullptr when the module was
// built for another interface version.
using CreatePlayerFunction = PlayerApi* (*)(std::uint32_t apiVersion);

}  // namespace quindra::module
