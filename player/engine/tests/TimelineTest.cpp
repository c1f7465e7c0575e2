/*
 * Plays small movies built in memory and checks what stands on the stage, which frame scripts ran,
 * in what order, and when playback ends. A test hands load a list of frames, each a list of tags;
 * loading already enters the first frame, so its scripts are in the log before any tick. Ticks,
 * jumps and calls on clips then move the movie on, and layout, currentFrame or scripts.log tell
 * the outcome. A layout line reads depth:character@x,y, with an s before depths given by script.
 * The log grows until it is cleared, so tests clear it to see one step alone.
 */
#include <gtest/gtest.h>

#include "player/engine/tests/PlayerFixture.h"

namespace quindra::engine {
namespace {

using namespace testing;

constexpr std::uint16_t kRed = 1;
constexpr std::uint16_t kBlue = 2;
constexpr std::uint16_t kSprite = 3;
// The log prints markers in decimal, so this one shows as #7. It stops a clip only in tests whose
// onRun compares against it.
constexpr std::uint8_t kStopMarker = 0x07;

swf::DefineShape red() { return rectangle(kRed, {0, 200, 0, 200}, {255, 0, 0}); }
swf::DefineShape blue() { return rectangle(kBlue, {0, 200, 0, 200}, {0, 0, 255}); }

// A move that also names a character swaps the character at that depth. No matrix is set, so the
// position has to come from the object already there.
swf::PlaceObject2 replaceWith(std::uint16_t depth, std::uint16_t characterId) {
  swf::PlaceObject2 tag;
  tag.depth = depth;
  tag.move = true;
  tag.characterId = characterId;
  return tag;
}

class TimelineTest : public PlayerFixture {};

TEST_F(TimelineTest, FramesPlaceMoveReplaceAndRemoveByDepth) {
  load({{red(), blue(), place(1, kRed, 10, 10), place(2, kBlue, 20, 20)},
        {moveTo(1, 30, 30)},
        {replaceWith(2, kRed)},
        {swf::RemoveObject2{1}}});
  EXPECT_EQ(layout(root()), (Lines{"1:1@10,10", "2:2@20,20"}));
  player.tick();
  EXPECT_EQ(layout(root()), (Lines{"1:1@30,30", "2:2@20,20"}));
  player.tick();
  EXPECT_EQ(layout(root()), (Lines{"1:1@30,30", "2:1@20,20"}));  // the new character keeps the place
  player.tick();
  EXPECT_EQ(layout(root()), (Lines{"2:1@20,20"}));
  // Frames count from 0 and load entered the first, so three ticks end on index 3.
  EXPECT_EQ(player.currentFrame(), 3u);
}

TEST_F(TimelineTest, GoingBackRebuildsTheFrameKeepingObjectsPlacedEarlier) {
  load({{red(), blue(), place(1, kRed, 10, 10)},
        {place(2, kBlue, 20, 20), moveTo(1, 30, 30)},
        {swf::RemoveObject2{1}},
        {}});
  // Tags of the frames jumped over still count: blue comes from the second frame, and red is gone
  // through the third frame's removal.
  player.gotoFrame(3);
  ASSERT_EQ(layout(root()), (Lines{"2:2@20,20"}));
  // The serial tells a kept object from a new one with the same depth, character and position,
  // which layout would show alike.
  const std::uint64_t blueSerial = root().childAt(depthFromTimeline(2))->serial();

  // Red was removed, so it has to be made again, at 30,30 where this frame moves it. Blue never
  // left and must be the same object.
  player.gotoFrame(1);
  EXPECT_EQ(layout(root()), (Lines{"1:1@30,30", "2:2@20,20"}));
  EXPECT_EQ(root().childAt(depthFromTimeline(2))->serial(), blueSerial) << "placed in frame 2, kept";
  const std::uint64_t redSerial = root().childAt(depthFromTimeline(1))->serial();

  // Red was placed by this frame, so it survives but loses the later move; blue is placed only
  // after the target frame and has to go.
  player.gotoFrame(0);
  EXPECT_EQ(layout(root()), (Lines{"1:1@10,10"}));
  EXPECT_EQ(root().childAt(depthFromTimeline(1))->serial(), redSerial) << "placed in frame 1, kept and moved back";
}

TEST_F(TimelineTest, ScriptMadeClipsOutliveAGoingBack) {
  load({{red(), sprite(kSprite, {{}}), place(1, kSprite, 0, 0, "clip")}, {}, {}});
  player.gotoFrame(2);
  ASSERT_TRUE(clip("clip").duplicate("copy", 5));
  // The copy was made while the third frame stood, yet no frame's tags placed it, so rebuilding
  // the first frame leaves it alone.
  player.gotoFrame(0);
  EXPECT_EQ(layout(root()), (Lines{"1:3@0,0", "s5:3@0,0"}));
}

TEST_F(TimelineTest, AFrameScriptRunsOnceItsObjectsArePlaced) {
  std::vector<std::string> seenByScripts;
  scripts.onRun = [&](MovieClip& target, std::uint8_t) { seenByScripts.push_back(layout(target).back()); };
  // Each script tag stands before the place tag of its frame: run as soon as it was met, it would
  // not see the new object.
  load({{red(), script(1), place(1, kRed, 10, 10)}, {script(2), place(2, kRed, 20, 20)}});
  player.tick();
  EXPECT_EQ(seenByScripts, (Lines{"1:1@10,10", "2:1@20,20"}));
}

TEST_F(TimelineTest, GoingForwardRunsOnlyTheTargetFramesScript) {
  load({{script(1)}, {script(2)}, {script(3)}, {script(4)}});
  // Jumping from index 0 to 3 leaves out scripts 2 and 3, and jumping back to 1 runs script 2
  // alone.
  player.gotoFrame(3);
  player.gotoFrame(1);
  EXPECT_EQ(scripts.log, (Lines{"run _root #1", "run _root #4", "run _root #2"}));
  scripts.log.clear();
  player.gotoFrame(1);  // the frame it stands on: nothing runs again
  EXPECT_TRUE(scripts.log.empty());
}

TEST_F(TimelineTest, ANewClipsFirstScriptRunsAfterItsParentsThenNestedClipsGoFirst) {
  load({{sprite(kSprite, {{script(21)}, {script(22)}}), script(1), place(1, kSprite, 0, 0, "inner")},
        {script(2)}});
  EXPECT_EQ(scripts.log, (Lines{"run _root #1", "run inner #21"}));
  scripts.log.clear();
  // On a tick the order turns round: the nested clip advances before the root, whereas on loading
  // the root's script came first.
  player.tick();
  EXPECT_EQ(scripts.log, (Lines{"run inner #22", "run _root #2"}));
}

TEST_F(TimelineTest, SpritesLoopOnTheirOwnTimelines) {
  load({{red(), sprite(kSprite, {{place(1, kRed, 1, 1)}, {moveTo(1, 2, 2)}, {moveTo(1, 3, 3)}}),
         place(1, kSprite, 0, 0, "spinner"), script(kStopMarker)}});
  scripts.onRun = [](MovieClip& target, std::uint8_t marker) {
    if (marker == kStopMarker) target.stop();
  };
  const auto positions = [&] { return layout(clip("spinner")).front(); };
  EXPECT_EQ(positions(), "1:1@1,1");
  player.tick();
  EXPECT_EQ(positions(), "1:1@2,2");
  player.tick();
  EXPECT_EQ(positions(), "1:1@3,3");
  // The sprite has three frames, so the indices go 0, 1, 2 and back to 0, where the placement at
  // 1,1 holds again.
  player.tick();
  EXPECT_EQ(positions(), "1:1@1,1");
  EXPECT_EQ(clip("spinner").currentFrame(), 0u);
}

TEST_F(TimelineTest, TheMainTimelineLoopsUnlessTheHostSaysNot) {
  load({{script(1)}, {script(2)}});
  player.tick();
  player.tick();
  EXPECT_EQ(player.currentFrame(), 0u);
  EXPECT_EQ(scripts.log, (Lines{"run _root #1", "run _root #2", "run _root #1"}));

  // Of the three ticks without looping, the first reaches index 1, the last frame; the others have
  // nowhere to go, and the player ends up stopped there.
  player.setLoop(false);
  player.tick();
  player.tick();
  player.tick();
  EXPECT_EQ(player.currentFrame(), 1u);
  EXPECT_FALSE(player.isPlaying());
}

TEST_F(TimelineTest, LabelsNameFramesRegardlessOfCase) {
  load({{swf::FrameLabel{"start", false}}, {}, {swf::FrameLabel{"Main", false}}});
  EXPECT_TRUE(root().gotoLabel("MAIN", false));
  EXPECT_EQ(player.currentFrame(), 2u);
  // An unknown label returns false and changes nothing: the movie stays on index 2 and stays
  // stopped, even with true passed.
  EXPECT_FALSE(root().gotoLabel("nowhere", true));
  EXPECT_EQ(player.currentFrame(), 2u);
  EXPECT_FALSE(player.isPlaying());
}

TEST_F(TimelineTest, GotoPastTheLastFrameMeansTheLast) {
  load({{}, {}, {}});
  player.gotoFrame(99);
  EXPECT_EQ(player.currentFrame(), 2u);
}

// The host's start sequence: load, Play, GotoFrame 3, with a first frame that stops.
TEST_F(TimelineTest, TheHostsStartSequenceLeavesTheMovieStandingOnFrameFour) {
  // Set before load, because the first frame's script runs during it.
  scripts.onRun = [](MovieClip& target, std::uint8_t marker) {
    if (marker == kStopMarker) target.stop();
  };
  Frames frames = {{red(), script(kStopMarker), place(8, kRed, 0, 0, "btn")}};
  for (int i = 0; i < 9; ++i) frames.push_back({});
  // Ten frames in all, with the button removed only in the last.
  frames.back().push_back(swf::RemoveObject2{8});
  load(frames);
  EXPECT_EQ(scripts.log, (Lines{"run _root #7"})) << "frame 1's script ran during the load";
  EXPECT_FALSE(player.isPlaying());
  player.play();
  // The jump leaves the movie standing although play came just before; if it played on, the 24
  // ticks would carry it away from index 3.
  player.gotoFrame(3);
  for (int i = 0; i < 24; ++i) player.tick();
  EXPECT_EQ(player.currentFrame(), 3u);
  EXPECT_FALSE(player.isPlaying());
  EXPECT_EQ(layout(root()), (Lines{"8:1@0,0"}));
}

TEST_F(TimelineTest, ScriptDepthsLieAboveTimelineDepthsAndADuplicateReplacesAnother) {
  load({{red(), sprite(kSprite, {{}}), place(8, kSprite, 5, 5, "tCell")}});
  MovieClip& cell = clip("tCell");
  // Script depth 8 and timeline depth 8 are different places, so the copy stands beside the
  // original, listed as s8.
  const auto first = cell.duplicate("first", 8);
  ASSERT_TRUE(first);
  EXPECT_EQ(layout(root()), (Lines{"8:3@5,5", "s8:3@5,5"}));
  const auto second = cell.duplicate("second", 8);
  ASSERT_TRUE(second);
  EXPECT_TRUE(first->isRemoved());
  // childAt takes a script depth as it is, while a timeline depth goes through depthFromTimeline;
  // 8 therefore finds the duplicate, not the placed cell.
  EXPECT_EQ(root().childAt(8), second.get());
  EXPECT_EQ(root().childNamed("first"), nullptr);
  EXPECT_EQ(layout(root()), (Lines{"8:3@5,5", "s8:3@5,5"}));

  EXPECT_FALSE(cell.duplicate("tooDeep", kMaxScriptDepth + 1));
  EXPECT_FALSE(root().duplicate("theRoot", 1));
  EXPECT_FALSE(cell.removeByScript()) << "the timeline's own clips stay";
  EXPECT_TRUE(second->removeByScript());
  EXPECT_EQ(layout(root()), (Lines{"8:3@5,5"}));
}

TEST_F(TimelineTest, ADuplicateCopiesLooksButStartsOnItsFirstFrame) {
  load({{sprite(kSprite, {{script(21)}, {script(22)}}), place(1, kSprite, 0, 0, "tCell")}});
  MovieClip& cell = clip("tCell");
  player.tick();
  ASSERT_EQ(cell.currentFrame(), 1u);
  // Matrix and visibility are changed from what the placement gave, so that the copy can only have
  // them from the original.
  cell.setMatrix(Transform::scaling(0.75, 0.75));
  cell.setVisible(false);
  scripts.log.clear();
  const auto copy = cell.duplicate("copy", 3);
  player.tick();  // runs what the duplicate queued, then advances it
  EXPECT_EQ(copy->matrix(), Transform::scaling(0.75, 0.75));
  EXPECT_FALSE(copy->isVisible());
  EXPECT_EQ(copy->name(), "copy");
  // Only the first entry is checked, since the same tick goes on to advance the clips and log
  // their next scripts.
  EXPECT_EQ(scripts.log.front(), "run copy #21");
}

// A placed sprite's first frame script runs where its placement stands among the frame's
// scripts, on entering a frame as on loading.
TEST_F(TimelineTest, APlacedSpritesFirstScriptRunsInFileOrderWithTheFramesScripts) {
  load({{sprite(kSprite, {{script(2)}}), script(1), place(1, kSprite, 0, 0, "a"), script(3)},
        {script(4), place(2, kSprite, 0, 0, "b"), script(kStopMarker)}});
  EXPECT_EQ(scripts.log, (Lines{"run _root #1", "run a #2", "run _root #3"}));
  scripts.log.clear();
  // The first sprite has a single frame, which is not entered again, so it adds nothing to the log
  // here.
  player.tick();
  EXPECT_EQ(scripts.log, (Lines{"run _root #4", "run b #2", "run _root #7"}));
}

TEST_F(TimelineTest, OnEnterFrameRunsEveryTickForClipsAlreadyThere) {
  scripts.logEnterFrame = true;
  scripts.onRun = [](MovieClip& target, std::uint8_t marker) {
    if (marker == kStopMarker) target.stop();
  };
  load({{sprite(kSprite, {{script(kStopMarker)}}), script(kStopMarker), place(1, kSprite, 0, 0, "a")}});
  scripts.log.clear();
  player.tick();
  player.tick();
  // The clips inside before the timeline holding them.
  EXPECT_EQ(scripts.log, (Lines{"onEnterFrame a", "onEnterFrame _root", "onEnterFrame a", "onEnterFrame _root"}));

  scripts.log.clear();
  clip("a").duplicate("b", 1);
  player.tick();  // b came after the last tick: it gets its first onEnterFrame on the next
  // Higher depths go first and script depths lie above timeline ones, so b comes before a. Its
  // queued first script waits until the handlers are done.
  EXPECT_EQ(scripts.log, (Lines{"onEnterFrame b", "onEnterFrame a", "onEnterFrame _root", "run b #7"}));
}

TEST_F(TimelineTest, BackgroundColourComesFromTheFrame) {
  load({{}, {swf::SetBackgroundColor{{0x00, 0x66, 0xFF}}}});
  // White holds until a frame sets a colour. The tag carries no alpha, so the colour read back is
  // opaque.
  EXPECT_EQ(player.backgroundColor(), (Color{255, 255, 255, 255}));
  player.tick();
  EXPECT_EQ(player.backgroundColor(), (Color{0x00, 0x66, 0xFF, 255}));
}

TEST_F(TimelineTest, ARecursiveSpriteStopsAtTheNestingLimit) {
  std::vector<std::string> diagnostics;
  player.setDiagnosticSink([&](std::string_view message) { diagnostics.emplace_back(message); });
  // The sprite places itself twice, so each level doubles the clips: ten levels down there would
  // be 1024. The sink is set first because the limit is met during load.
  load({{sprite(kSprite, {{place(1, kSprite), place(2, kSprite)}}), place(1, kSprite)}});
  EXPECT_FALSE(diagnostics.empty());
  EXPECT_LE(PlayerInternals::context(player).objectCount, StageLimits{}.maxObjects);
}

TEST(PlayerLoadTest, BytesThatAreNoMovieAreRejectedWithWhere) {
  Player player;
  // The signature and version 7 are followed by a little-endian length of 200, while the data is
  // ten bytes long.
  const std::vector<std::uint8_t> garbage = {'F', 'W', 'S', 7, 200, 0, 0, 0, 1, 2};
  try {
    player.load(garbage);
    FAIL() << "loaded garbage";
  } catch (const LoadError& error) {
    EXPECT_FALSE(error.reason().empty());
    EXPECT_NE(std::string(error.what()).find("at byte"), std::string::npos);
  }
  // A failed load leaves a player that can still be asked and ticked; it just reports nothing
  // loaded and nothing changed.
  EXPECT_FALSE(player.isLoaded());
  EXPECT_FALSE(player.tick().changed);
}

}  // namespace
}  // namespace quindra::engine
