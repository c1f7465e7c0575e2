// Which clips a frame tick visits: it walks the stage again only once a display list changed,
// asks its handlers only of the clips that may hold one, and still reaches a clip that a
// handler earlier in the same tick gave a handler.
#include <gtest/gtest.h>

#include "player/engine/tests/PlayerFixture.h"

namespace quindra::engine {
namespace {

using namespace testing;

constexpr std::uint16_t kSprite = 1;
constexpr std::uint16_t kTwoFrames = 2;
constexpr std::uint8_t kSecondFrameMarker = 0x22;

class TickClipsTest : public PlayerFixture {
protected:
  TickClipsTest() {
    scripts.logEnterFrame = true;
    scripts.namesVersion = 1;
  }
  // Three clips on the root, the middle one playing two frames whose second frame's script
  // the fake logs.
  void loadThreeClips() {
    load({{sprite(kSprite, {{}}), sprite(kTwoFrames, {{}, {script(kSecondFrameMarker)}}), place(1, kSprite, 0, 0, "a"),
           place(2, kTwoFrames, 0, 0, "b"), place(3, kSprite, 0, 0, "c")}});
    player.stop();
    scripts.log.clear();
  }
};

TEST_F(TickClipsTest, AStillStageIsAskedOfOnceAndOnlyItsHoldersHandlersAreCalled) {
  loadThreeClips();
  scripts.handlers = {"onEnterFrame c"};
  player.tick();
  EXPECT_EQ(scripts.handlerAsks, (Lines{"c", "b", "a", "_root"}));
  EXPECT_EQ(scripts.log, (Lines{"onEnterFrame c", "run b #34"}));
  scripts.log.clear();
  scripts.handlerAsks.clear();
  player.tick();
  EXPECT_EQ(scripts.handlerAsks, Lines{});
  EXPECT_EQ(scripts.log, (Lines{"onEnterFrame c"}));
}

TEST_F(TickClipsTest, NewNamesOrANewObjectOnTheStageAreAskedOfAgain) {
  loadThreeClips();
  player.tick();
  scripts.handlerAsks.clear();
  scripts.namesVersion = 2;
  scripts.handlers = {"onEnterFrame a"};
  player.tick();
  EXPECT_EQ(scripts.handlerAsks, (Lines{"c", "b", "a", "_root"}));
  scripts.handlerAsks.clear();
  scripts.log.clear();
  root().removeChild(clip("c").depth());
  player.tick();
  EXPECT_EQ(scripts.handlerAsks, (Lines{"b", "a", "_root"}));
  EXPECT_EQ(scripts.log, (Lines{"onEnterFrame a", "run b #34"}));
}

TEST_F(TickClipsTest, SwappedDepthsCallHandlersInTheirNewOrder) {
  loadThreeClips();
  scripts.handlers = {"onEnterFrame a", "onEnterFrame c"};
  player.tick();
  scripts.log.clear();
  root().swapChildren(clip("a").depth(), clip("c").depth());
  player.tick();
  EXPECT_EQ(scripts.log, (Lines{"onEnterFrame a", "onEnterFrame c"}));
}

// Without a count of names the scripts could not tell: every clip, every tick.
TEST_F(TickClipsTest, AHostThatCannotTellHasEveryClipsHandlerCalled) {
  loadThreeClips();
  scripts.namesVersion.reset();
  player.tick();
  player.tick();
  EXPECT_EQ(scripts.handlerAsks, Lines{});
  EXPECT_EQ(scripts.log, (Lines{"onEnterFrame c", "onEnterFrame b", "onEnterFrame a", "onEnterFrame _root", "run b #34",
                                "onEnterFrame c", "onEnterFrame b", "onEnterFrame a", "onEnterFrame _root"}));
}

TEST_F(TickClipsTest, AHandlerThatGivesALaterClipANameHasThatClipAskedInTheSameTick) {
  loadThreeClips();
  scripts.handlers = {"onEnterFrame c"};
  scripts.onHandler = [&](DisplayObject& object, std::string_view) {
    if (nameOf(object) != "c") return;
    scripts.handlers.insert("onEnterFrame a");
    ++*scripts.namesVersion;
  };
  player.tick();
  EXPECT_EQ(scripts.log, (Lines{"onEnterFrame c", "onEnterFrame b", "onEnterFrame a", "onEnterFrame _root", "run b #34"}));
}

}  // namespace
}  // namespace quindra::engine
