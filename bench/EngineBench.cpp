// The player engine on the table movie: loading it, the click that builds the table, a tick
// with the pointer still over the table and a pointer move over it, each as the control
// does it (the pointer where a maximised control puts it, between stage pixels; after each
// tick or move the update taken, and what it found changed drawn). Each runs against a
// baseline:
//   - load and click: the same movie with every action block jumped over (the script bytes
//     stay in the file, so the file keeps its size and its compression), where frame 1
//     defines nothing and the click finds no handler;
//   - the still tick: the same table screen after the same click, with the readout handler
//     taken off the main timeline, so only the engine's own per-frame work remains; and,
//     for what the engine adds to the frame's script, the readout handler called directly,
//     which is all the visible work of a tick that changes nothing: a tick that walked the
//     table's clips or fields would cost many times the script;
//   - the pointer move to the next cell with the tick after it, which writes the new
//     readout, and the changed area drawn: against the still tick, so that what a move
//     adds is the readout's new texts and their drawing, not the stage.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string_view>
#include <variant>
#include <vector>

#include "base/FileContents.h"
#include "bench/RatioReporter.h"
#include "player/canvas/Canvas.h"
#include "player/engine/Player.h"
#include "player/engine/tests/PlayerInternals.h"
#include "player/swf/Reader.h"
#include "player/swf/Writer.h"

namespace {

using namespace quindra;
using namespace quindra::engine;
using quindra::engine::testing::PlayerInternals;

constexpr std::size_t kHostStartFrame = 3;
constexpr Point kOnStartScreen{275, 300};
// Two body cells side by side, where the control shown maximised on a screen of 1600 x 1000
// puts a pointer over them (widget pixels mapped back to the stage): the readout differs
// between them.
constexpr std::array<Point, 2> kOverTheCells = {Point{270.41, 150.72}, Point{300.1, 150.72}};
// The click rebuilds the stage, so each one needs a fresh player: a few, each set up untimed.
constexpr int kClicksPerRepetition = 40;
constexpr Point kOverTheBody = kOverTheCells[0];
constexpr std::string_view kEnterFrameHandler = "onEnterFrame";
constexpr std::uint8_t kJump = 0x99;
constexpr std::uint8_t kEnd = 0x00;
// More than every cache of the machine holds, walked a line at a time.
constexpr std::size_t kEvictingBytes = std::size_t{96} << 20;
constexpr std::size_t kCacheLine = 64;
// The walk takes far longer than the tick, so a fixed few ticks, not a timed run.
constexpr int kColdTicksPerRepetition = 400;

// Jump over the block's own bytes to a closing End: the script is kept, never run.
void jumpOver(std::vector<std::uint8_t>& actions) {
  const auto skipped = static_cast<std::uint16_t>(actions.size());
  std::vector<std::uint8_t> block = {kJump, 2, 0, static_cast<std::uint8_t>(skipped & 0xFF),
                                     static_cast<std::uint8_t>(skipped >> 8)};
  block.insert(block.end(), actions.begin(), actions.end());
  block.push_back(kEnd);
  actions = std::move(block);
}

void jumpOverScripts(std::vector<swf::Tag>& tags) {
  for (swf::Tag& tag : tags) {
    if (auto* action = std::get_if<swf::DoAction>(&tag)) jumpOver(action->actions);
    if (auto* button = std::get_if<swf::DefineButton2>(&tag)) {
      for (auto& condition : button->actions) jumpOver(condition.actions);
    }
    if (auto* sprite = std::get_if<swf::DefineSprite>(&tag)) jumpOverScripts(sprite->tags);
  }
}

std::vector<std::uint8_t> withoutScriptWork(const std::vector<std::uint8_t>& file) {
  swf::Movie movie = swf::readMovie(file);
  jumpOverScripts(movie.tags);
  return swf::writeMovie(movie);
}

struct Movies {
  std::vector<std::uint8_t> table = base::readFileBytes(QUINDRA_TABLE_MOVIE);
  std::vector<std::uint8_t> baseline = withoutScriptWork(table);
};

const Movies& movies() {
  static const Movies instance;
  return instance;
}

void setSize(benchmark::State& state, const std::vector<std::uint8_t>& file) {
  state.counters["bytes"] = static_cast<double>(file.size());
}

std::unique_ptr<Player> startedPlayer(const std::vector<std::uint8_t>& file) {
  auto player = std::make_unique<Player>();
  player->setLoop(false);
  player->load(file);
  player->play();
  player->gotoFrame(kHostStartFrame);
  player->takeUpdate();
  return player;
}

void click(Player& player, Point where) {
  player.mouseMove(where);
  player.mouseDown(where);
  player.mouseUp(where);
}

void loadMovie(benchmark::State& state, const std::vector<std::uint8_t>& file) {
  for (auto _ : state) {
    Player player;
    player.load(file);
    benchmark::DoNotOptimize(player.isLoaded());
  }
  setSize(state, file);
}

void BM_LoadBaseline(benchmark::State& state) { loadMovie(state, movies().baseline); }
BENCHMARK(BM_LoadBaseline)->Unit(benchmark::kMicrosecond);

void BM_LoadTableMovie(benchmark::State& state) { loadMovie(state, movies().table); }
BENCHMARK(BM_LoadTableMovie)->Unit(benchmark::kMicrosecond);

// The click and the first frame drawn after it, as a host would paint it.
void clickStartScreen(benchmark::State& state, const std::vector<std::uint8_t>& file) {
  for (auto _ : state) {
    state.PauseTiming();
    auto player = startedPlayer(file);
    state.ResumeTiming();
    click(*player, kOnStartScreen);
    benchmark::DoNotOptimize(player->takeUpdate());
    state.PauseTiming();
    player.reset();
    state.ResumeTiming();
  }
  setSize(state, file);
}

void BM_ClickBaseline(benchmark::State& state) { clickStartScreen(state, movies().baseline); }
BENCHMARK(BM_ClickBaseline)->Unit(benchmark::kMicrosecond)->Iterations(kClicksPerRepetition);

void BM_ClickBuildsTable(benchmark::State& state) { clickStartScreen(state, movies().table); }
BENCHMARK(BM_ClickBuildsTable)->Unit(benchmark::kMicrosecond)->Iterations(kClicksPerRepetition);

// A canvas that draws nothing: what painting costs the engine itself.
class DiscardingCanvas final : public Canvas {
public:
  void clear(Color) override {}
  void fillPath(const Path&, Color, const Transform&) override {}
  void drawText(const TextRun&, const Transform&) override {}
  void pushClip(const RectF&) override {}
  void popClip() override {}
};

// What the control does with an update: the changed area drawn and the texts said read.
void show(Player& player, const StageUpdate& update) {
  if (!update.changed) return;
  DiscardingCanvas canvas;
  player.render(canvas, update.dirty);
  benchmark::DoNotOptimize(player.spokenText().size());
}

std::unique_ptr<Player> tableScreen(bool withReadout) {
  auto player = startedPlayer(movies().table);
  click(*player, kOnStartScreen);
  player->mouseMove(kOverTheBody);
  if (!withReadout) {
    ScriptBridge& scripts = PlayerInternals::scriptBridge(*player);
    scripts.runtime().setMember(avm1::Value::object(scripts.objectOf(*PlayerInternals::root(*player))), "onEnterFrame",
                                avm1::Value::undefined());
  }
  player->tick();  // the readout fills; from here on each tick changes nothing
  player->takeUpdate();
  return player;
}

void tickStill(benchmark::State& state, bool withReadout) {
  auto player = tableScreen(withReadout);
  for (auto _ : state) show(*player, player->tick());
  state.counters["changed"] = player->tick().changed ? 1 : 0;
}

void BM_TickBaseline(benchmark::State& state) { tickStill(state, false); }
BENCHMARK(BM_TickBaseline)->Unit(benchmark::kMicrosecond);

void BM_TickWithReadout(benchmark::State& state) { tickStill(state, true); }
BENCHMARK(BM_TickWithReadout)->Unit(benchmark::kMicrosecond);

// The still tick as the control meets it, a frame period after the last: whatever else the
// machine ran meanwhile has taken the caches, so every line and page the tick touches comes
// from memory again. Each tick follows an untimed walk over more memory than the caches hold.
// Walks more memory than the caches hold, untimed, before each step.
template <typename Step>
void runCold(benchmark::State& state, Step step) {
  std::vector<std::uint8_t> evictor(kEvictingBytes);
  std::uint8_t sum = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (std::size_t at = 0; at < evictor.size(); at += kCacheLine) sum = static_cast<std::uint8_t>(sum + ++evictor[at]);
    state.ResumeTiming();
    step();
  }
  benchmark::DoNotOptimize(sum);
}

void BM_TickWithReadoutCold(benchmark::State& state) {
  auto player = tableScreen(true);
  runCold(state, [&] { show(*player, player->tick()); });
}
BENCHMARK(BM_TickWithReadoutCold)->Unit(benchmark::kMicrosecond)->Iterations(kColdTicksPerRepetition);

void BM_ReadoutScriptAlone(benchmark::State& state) {
  auto player = tableScreen(true);
  ScriptBridge& scripts = PlayerInternals::scriptBridge(*player);
  MovieClip& root = *PlayerInternals::root(*player);
  for (auto _ : state) scripts.callHandler(root, kEnterFrameHandler);
}
BENCHMARK(BM_ReadoutScriptAlone)->Unit(benchmark::kMicrosecond);

void BM_PointerMoveAndItsTick(benchmark::State& state) {
  auto player = tableScreen(true);
  std::size_t next = 1;
  for (auto _ : state) {
    player->mouseMove(kOverTheCells[next]);
    next = 1 - next;
    show(*player, player->takeUpdate());
    show(*player, player->tick());
  }
}
BENCHMARK(BM_PointerMoveAndItsTick)->Unit(benchmark::kMicrosecond);

// The move alone, as the control passes on each of the many between two ticks: the update
// it takes finds nothing changed, since only the next tick's readout shows where it went.
void BM_PointerMoveAlone(benchmark::State& state) {
  auto player = tableScreen(true);
  std::size_t next = 1;
  for (auto _ : state) {
    player->mouseMove(kOverTheCells[next]);
    next = 1 - next;
    show(*player, player->takeUpdate());
  }
}
BENCHMARK(BM_PointerMoveAlone)->Unit(benchmark::kMicrosecond);

// The same as the control meets it between ticks, with cold caches.
void BM_PointerMoveAloneCold(benchmark::State& state) {
  auto player = tableScreen(true);
  std::size_t next = 1;
  runCold(state, [&] {
    player->mouseMove(kOverTheCells[next]);
    next = 1 - next;
    show(*player, player->takeUpdate());
  });
}
BENCHMARK(BM_PointerMoveAloneCold)->Unit(benchmark::kMicrosecond)->Iterations(kColdTicksPerRepetition);

}  // namespace

int main(int argc, char** argv) {
  quindra::bench::RatioReporter reporter;
  quindra::bench::runInterleaved(argc, argv, reporter);
  std::printf("load / baseline:       %.2f\n", reporter.ratio("BM_LoadTableMovie", "BM_LoadBaseline"));
  std::printf("click / baseline:      %.0f\n", reporter.ratio("BM_ClickBuildsTable", "BM_ClickBaseline"));
  std::printf("still tick / baseline: %.2f\n", reporter.ratio("BM_TickWithReadout", "BM_TickBaseline"));
  std::printf("still tick, cold caches / warm:  %.2f\n",
              reporter.ratio("BM_TickWithReadoutCold", "BM_TickWithReadout"));
  std::printf("still tick / its script alone:          %.2f   (target at most 2)\n",
              reporter.ratio("BM_TickWithReadout", "BM_ReadoutScriptAlone"));
  std::printf("pointer move and its tick / still tick: %.2f   (target at most 3)\n",
              reporter.ratio("BM_PointerMoveAndItsTick", "BM_TickWithReadout"));
  std::printf("pointer move alone / still tick:        %.3f\n",
              reporter.ratio("BM_PointerMoveAlone", "BM_TickWithReadout"));
  std::printf("pointer move alone / still tick, cold caches: %.3f\n",
              reporter.ratio("BM_PointerMoveAloneCold", "BM_TickWithReadoutCold"));
  benchmark::Shutdown();
  return 0;
}
