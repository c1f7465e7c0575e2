#include "player/module/ModulePlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/engine/RecordingCanvas.h"
#include "player/engine/tests/MovieBuilder.h"
#include "player/module/SettingNames.h"
#include "testing/TemporaryFolder.h"

namespace quindra::module {
namespace {

using namespace engine::testing;

constexpr std::uint16_t kSquare = 1;

// Three frames; a square moves on the second, the background is set on the first.
std::vector<std::uint8_t> threeFrames() {
  return bytes({{swf::SetBackgroundColor{{0x00, 0x66, 0xFF}}, rectangle(kSquare, {0, 200, 0, 200}, {0x78, 0xCB, 0xE0}),
                 place(1, kSquare, 100, 100)},
                {moveTo(1, 120, 100)},
                {}});
}

std::string clearedColour(ModulePlayer& player) {
  engine::RecordingCanvas canvas;
  player.paint(canvas, std::nullopt);
  return canvas.lines().at(0);
}

TEST(ModulePlayerTest, AnswersAsTheControlItStandsFor) {
  ModulePlayer player;
  EXPECT_EQ(player.version(), (PlayerVersion{7, 0, 19, 0}));
  EXPECT_EQ(player.frameNum(), -1);
  EXPECT_EQ(player.readyState(), ReadyState::Uninitialized);
  EXPECT_EQ(player.activate(), Activation::Active);
}

TEST(ModulePlayerTest, LoadsAMovieAndStepsThroughItsFrames) {
  ModulePlayer player;
  ASSERT_TRUE(player.loadMovie(threeFrames()).ok());
  EXPECT_EQ(player.readyState(), ReadyState::Complete);
  EXPECT_EQ(player.totalFrames(), 3);
  EXPECT_EQ(player.frameRate(), 12);
  EXPECT_EQ(player.stageRect(), (canvas::RectF{0, 0, 550, 600}));
  EXPECT_EQ(player.frameNum(), 0);
  player.tick();
  EXPECT_EQ(player.frameNum(), 1);
  ASSERT_TRUE(player.gotoFrame(2).ok());
  EXPECT_EQ(player.frameNum(), 2);
  EXPECT_FALSE(player.isPlaying());
  ASSERT_TRUE(player.play().ok());
  EXPECT_TRUE(player.isPlaying());
}

TEST(ModulePlayerTest, ABadMovieIsAnErrorThatKeepsTheOldOne) {
  ModulePlayer player;
  ASSERT_TRUE(player.loadMovie(threeFrames()).ok());
  for (const std::vector<std::uint8_t>& bad : {std::vector<std::uint8_t>{}, std::vector<std::uint8_t>{'F', 'W', 'S'},
                                               std::vector<std::uint8_t>(64, 0xFF)}) {
    const Status status = player.loadMovie(bad);
    EXPECT_FALSE(status.ok());
    EXPECT_NE(status.error.find("at byte"), std::string::npos) << status.error;
  }
  EXPECT_EQ(player.totalFrames(), 3);
}

TEST(ModulePlayerTest, NegativeFramesAreRefused) {
  ModulePlayer player;
  ASSERT_TRUE(player.loadMovie(threeFrames()).ok());
  const Status status = player.gotoFrame(-1);
  EXPECT_FALSE(status.ok());
  EXPECT_NE(status.error.find("-1"), std::string::npos);
}

TEST(ModulePlayerTest, PlayingFalseHoldsTheMovieOnItsFirstFrame) {
  ModulePlayer player;
  ASSERT_TRUE(player.setSetting(setting::kPlaying, false).ok());
  ASSERT_TRUE(player.loadMovie(threeFrames()).ok());
  EXPECT_FALSE(player.isPlaying());
  player.tick();
  EXPECT_EQ(player.frameNum(), 0);
}

TEST(ModulePlayerTest, LoopFalseStopsAtTheLastFrame) {
  ModulePlayer player;
  ASSERT_TRUE(player.setSetting(setting::kLoop, false).ok());
  ASSERT_TRUE(player.loadMovie(threeFrames()).ok());
  for (int i = 0; i < 5; ++i) player.tick();
  EXPECT_EQ(player.frameNum(), 2);
}

TEST(ModulePlayerTest, FrameNumMovesTheMovie) {
  ModulePlayer player;
  ASSERT_TRUE(player.loadMovie(threeFrames()).ok());
  ASSERT_TRUE(player.setSetting(setting::kFrameNum, std::int32_t{2}).ok());
  EXPECT_EQ(player.frameNum(), 2);
}

TEST(ModulePlayerTest, BackgroundSettingsOverrideTheMoviesColour) {
  ModulePlayer player;
  ASSERT_TRUE(player.loadMovie(threeFrames()).ok());
  EXPECT_EQ(clearedColour(player), "clear #0066FF");

  ASSERT_TRUE(player.setSetting(setting::kBackgroundColor, std::int32_t{0x112233}).ok());
  EXPECT_EQ(clearedColour(player), "clear #112233");
  EXPECT_EQ(player.backgroundColor(), (canvas::Color{0x11, 0x22, 0x33, 255}));

  ASSERT_TRUE(player.setSetting(setting::kBGColor, std::string("#A0B0C0")).ok());
  EXPECT_EQ(clearedColour(player), "clear #A0B0C0");

  ASSERT_TRUE(player.setSetting(setting::kBackgroundColor, std::int32_t{-1}).ok());
  EXPECT_EQ(clearedColour(player), "clear #0066FF");
}

TEST(ModulePlayerTest, SettingsOfAnotherKindOrOutOfRangeAreErrorsNamingThem) {
  struct Case {
    std::string_view name;
    SettingValue value;
    std::string mentions;
  };
  const std::vector<Case> cases = {
      {"NoSuchSetting", true, "NoSuchSetting"},
      {setting::kQuality, std::string("High"), "takes a number"},
      {setting::kPlaying, std::int32_t{1}, "takes a flag"},
      {setting::kWMode, false, "takes a text"},
      {setting::kBackgroundColor, std::int32_t{0x1000000}, "16777216"},
      {setting::kBackgroundColor, std::int32_t{-2}, "-2"},
      {setting::kBGColor, std::string("#12345"), "#12345"},
      {setting::kBGColor, std::string("#12345G"), "#12345G"},
  };
  ModulePlayer player;
  for (const Case& c : cases) {
    const Status status = player.setSetting(c.name, c.value);
    EXPECT_FALSE(status.ok()) << c.name;
    EXPECT_NE(status.error.find(c.mentions), std::string::npos) << status.error;
  }
}

TEST(ModulePlayerTest, TheSettingsOfTheControlAreAllTaken) {
  ModulePlayer player;
  const std::vector<std::pair<std::string_view, SettingValue>> settings = {
      {setting::kFrameNum, std::int32_t{-1}},   {setting::kPlaying, false},
      {setting::kQuality, std::int32_t{1}},     {setting::kScaleMode, std::int32_t{0}},
      {setting::kAlignMode, std::int32_t{0}},   {setting::kBackgroundColor, std::int32_t{-1}},
      {setting::kLoop, false},                  {setting::kWMode, std::string("Window")},
      {setting::kMenu, false},                  {setting::kScale, std::string("ShowAll")},
      {setting::kDeviceFont, false},            {setting::kEmbedMovie, false},
      {setting::kQuality2, std::string("High")}, {setting::kStacking, std::string("below")},
      {setting::kAllowScriptAccess, std::string("always")}, {setting::kMovie, std::string()},
      {setting::kSAlign, std::string()},        {setting::kBase, std::string()},
      {setting::kBGColor, std::string()},       {setting::kSWRemote, std::string()},
      {setting::kFlashVars, std::string()},     {setting::kMovieData, std::string()},
  };
  for (const auto& [name, value] : settings) EXPECT_TRUE(player.setSetting(name, value).ok()) << name;
}

TEST(ModulePlayerTest, ATickThatChangesNothingReportsNothing) {
  ModulePlayer player;
  ASSERT_TRUE(player.loadMovie(threeFrames()).ok());
  EXPECT_TRUE(player.takeUpdate().changed);  // the first picture
  const canvas::StageUpdate moved = player.tick();
  EXPECT_TRUE(moved.changed);
  EXPECT_FALSE(player.tick().changed);  // frame 3 adds nothing
}

// Frames the host did not tick count on the movie's timer only while the movie stood still.
TEST(ModulePlayerTest, FramesPassedWhileStillCountOnlyForAStillMovie) {
  const std::vector<std::uint8_t> movie = bytes({{}, {actions("Push 0, \"getTimer\"\nCallFunction\nTrace")}});
  for (const bool playing : {false, true}) {
    ModulePlayer player;
    std::vector<std::string> traced;
    std::vector<std::string> complaints;
    player.setTraceSink([&](std::string_view line) { traced.emplace_back(line); });
    player.setDiagnosticSink([&](std::string_view line) { complaints.emplace_back(line); });
    ASSERT_TRUE(player.setSetting(setting::kPlaying, playing).ok());
    ASSERT_TRUE(player.loadMovie(movie).ok());
    player.takeUpdate();
    EXPECT_EQ(player.isStill(), !playing);
    player.passStillFrames(12);
    if (playing) {
      player.tick();
      EXPECT_EQ(traced, (std::vector<std::string>{"83.3333333333333"}));
      EXPECT_EQ(complaints.size(), 1u);
    } else {
      ASSERT_TRUE(player.gotoFrame(1).ok());
      EXPECT_EQ(traced, (std::vector<std::string>{"1000"}));
      EXPECT_TRUE(complaints.empty()) << complaints.front();
    }
  }
}

TEST(ModulePlayerTest, TracedLinesReachTheSinkSetBeforeTheMovie) {
  ModulePlayer player;
  std::vector<std::string> traced;
  player.setTraceSink([&](std::string_view line) { traced.emplace_back(line); });
  ASSERT_TRUE(player.loadMovie(bytes({{actions("Push \"first\"\nTrace")}, {actions("Push \"second\"\nTrace")}})).ok());
  player.tick();
  EXPECT_EQ(traced, (std::vector<std::string>{"first", "second"}));
}

// Base names the folder the movie's scripts load files from; without it nothing loads.
TEST(ModulePlayerTest, BaseGivesTheFolderScriptsLoadFrom) {
  const testing_support::TemporaryFolder folder("module-base");
  folder.write("vars.txt", "a=1");
  const std::vector<std::uint8_t> movie = bytes({{actions(R"(
    Push "lv", 0, "LoadVars"
    NewObject
    DefineLocal
    Push "lv"
    GetVariable
    Push "onLoad"
    DefineFunction ("ok") {
      Push "ok"
      GetVariable
      Trace
    }
    SetMember
    Push "vars.txt", 1, "lv"
    GetVariable
    Push "load"
    CallMethod
    Pop
    Stop)")}});
  for (const bool withBase : {true, false}) {
    ModulePlayer player;
    std::vector<std::string> traced;
    player.setTraceSink([&](std::string_view line) { traced.emplace_back(line); });
    if (withBase) {
      ASSERT_TRUE(player.setSetting(setting::kBase, folder.path().string()).ok());
    }
    ASSERT_TRUE(player.loadMovie(movie).ok());
    player.tick();
    EXPECT_EQ(traced, (std::vector<std::string>{withBase ? "true" : "false"})) << withBase;
  }
}

}  // namespace
}  // namespace quindra::module
