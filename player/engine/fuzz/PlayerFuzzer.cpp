// Fuzz target over the whole engine: a movie (and the scripts inside it) is loaded as the
// host loads it, then driven through a short script of pointer events, ticks, host calls
// and renders. Movies may be refused with a LoadError and scripts may fail; crashes, hangs,
// other exceptions and sanitizer reports are not allowed.
//
// Input layout: byte 0 gives the number of event records (at most kMaxEvents), each three
// bytes (what, x, y); the rest is the movie file. A few ticks, a click and a render always
// follow the records, so that every movie runs its frames, handlers and drawing.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "player/engine/LoadError.h"
#include "player/engine/Player.h"
#include "player/engine/RecordingCanvas.h"

namespace {

using namespace quindra::engine;

constexpr std::size_t kMaxEvents = 24;
constexpr std::size_t kEventBytes = 3;
constexpr std::size_t kTailTicks = 2;
constexpr std::size_t kHostStartFrame = 3;  // the host's GotoFrame after Play

// Pointer bytes cover the stage and a margin around it, in stage pixels.
constexpr double kPointerSpanX = 600;
constexpr double kPointerSpanY = 650;
constexpr double kPointerMargin = 25;
constexpr double kByteRange = 255;

// An uncompressed file's length field must match its size; fixing it up lets mutations that
// insert or delete bytes reach the tags instead of failing at the header.
constexpr std::size_t kLengthFieldOffset = 4;
constexpr std::size_t kHeaderBytes = 8;

// Small bounds, so that one input runs in milliseconds.
StageLimits stageLimits() {
  StageLimits limits;
  limits.maxObjects = 2'000;
  limits.maxNesting = 16;
  limits.maxScriptsPerEvent = 200;
  return limits;
}

quindra::avm1::RuntimeLimits scriptLimits() {
  quindra::avm1::RuntimeLimits limits;
  limits.maxActionsPerRun = 20'000;
  limits.maxCallDepth = 64;
  limits.maxObjects = 20'000;
  limits.maxStringLength = std::size_t{1} << 16;
  limits.maxStackSize = 4'096;
  limits.maxBytesPerRun = std::size_t{1} << 22;
  return limits;
}

enum class Event : std::uint8_t { Move, Press, Release, Tick, Render, HostGoto, HostPlay, HostStop, Count };

Point pointer(std::uint8_t x, std::uint8_t y) {
  return {x * kPointerSpanX / kByteRange - kPointerMargin, y * kPointerSpanY / kByteRange - kPointerMargin};
}

void render(Player& player) {
  player.takeUpdate();
  RecordingCanvas canvas;
  player.render(canvas);
  player.render(canvas, RectF{100, 100, 200, 200});
}

void run(Player& player, Event event, std::uint8_t x, std::uint8_t y) {
  switch (event) {
    case Event::Move: player.mouseMove(pointer(x, y)); break;
    case Event::Press: player.mouseDown(pointer(x, y)); break;
    case Event::Release: player.mouseUp(pointer(x, y)); break;
    case Event::Tick: player.tick(); break;
    case Event::Render: render(player); break;
    case Event::HostGoto: player.gotoFrame(x); break;
    case Event::HostPlay: player.play(); break;
    case Event::HostStop: player.stop(); break;
    case Event::Count: break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::span<const std::uint8_t> input(data, size);
  const std::size_t events = std::min<std::size_t>(input[0] % (kMaxEvents + 1), (size - 1) / kEventBytes);
  const auto records = input.subspan(1, events * kEventBytes);
  std::vector<std::uint8_t> movie(input.begin() + 1 + static_cast<std::ptrdiff_t>(records.size()), input.end());
  if (movie.size() >= kHeaderBytes && std::string_view(reinterpret_cast<const char*>(movie.data()), 3) == "FWS") {
    const auto length = static_cast<std::uint32_t>(movie.size());
    for (std::size_t i = 0; i < 4; ++i) movie[kLengthFieldOffset + i] = static_cast<std::uint8_t>(length >> (8 * i));
  }

  Player player(stageLimits(), scriptLimits());
  player.setLoop(false);
  try {
    player.load(movie);
  } catch (const LoadError&) {
    return 0;
  }
  player.play();
  player.gotoFrame(kHostStartFrame);

  for (std::size_t i = 0; i < events; ++i) {
    const auto record = records.subspan(i * kEventBytes, kEventBytes);
    run(player, static_cast<Event>(record[0] % static_cast<std::uint8_t>(Event::Count)), record[1], record[2]);
  }
  const Point middle = player.stageRect().isEmpty() ? Point{} : Point{player.stageRect().width() / 2,
                                                                       player.stageRect().height() / 2};
  for (std::size_t i = 0; i < kTailTicks; ++i) player.tick();
  player.mouseMove(middle);
  player.mouseDown(middle);
  player.mouseUp(middle);
  player.tick();
  render(player);
  return 0;
}
