/*
 * Checks which child a container finds by name as children are placed, renamed and removed. Tags
 * in the loaded frames place and remove them, player.tick brings on the next frame, and the result
 * of childNamed is compared by address with the child that at finds by depth.
 */
#include <gtest/gtest.h>

#include <memory>

#include "player/engine/tests/PlayerFixture.h"

namespace quindra::engine {
namespace {

using namespace testing;

constexpr std::uint16_t kRed = 1;
constexpr std::uint16_t kSprite = 2;

swf::DefineShape red() { return rectangle(kRed, {0, 200, 0, 200}, {255, 0, 0}); }

class DisplayContainerTest : public PlayerFixture {
protected:
  // Takes the depth as written in the tags and converts it to the one childAt uses. A child must
  // be there, since the pointer is dereferenced.
  DisplayObject& at(std::uint16_t timelineDepth) { return *root().childAt(depthFromTimeline(timelineDepth)); }
};

TEST_F(DisplayContainerTest, TheLowestChildOfANameIsFoundAndTheNextOnceItLeaves) {
  // Placed in the order 3, 1, 2, so neither the first nor the last one placed is the lowest.
  load({{red(), place(3, kRed, 0, 0, "twin"), place(1, kRed, 0, 0, "twin"), place(2, kRed, 0, 0, "twin")},
        {swf::RemoveObject2{1}},
        {swf::RemoveObject2{2}, swf::RemoveObject2{3}}});
  EXPECT_EQ(root().childNamed("twin"), &at(1));
  player.tick();
  EXPECT_EQ(root().childNamed("twin"), &at(2));
  player.tick();
  EXPECT_EQ(root().childNamed("twin"), nullptr);
}

TEST_F(DisplayContainerTest, ARenamedChildIsFoundByItsNewNameOnlyAndTheLowestOfANameStillWins) {
  load({{red(), place(1, kRed, 0, 0, "low"), place(2, kRed, 0, 0, "high")}});
  // The higher child takes the name first, so the lower one must win by depth and not by order of
  // naming.
  at(2).setName("both");
  at(1).setName("both");
  EXPECT_EQ(root().childNamed("both"), &at(1)) << "named after the higher one, still the lower";
  EXPECT_EQ(root().childNamed("low"), nullptr);
  EXPECT_EQ(root().childNamed("high"), nullptr);
  at(1).setName("");
  EXPECT_EQ(root().childNamed("both"), &at(2));
  EXPECT_EQ(root().childNamed(""), nullptr) << "an unnamed child is found by no name";
}

TEST_F(DisplayContainerTest, NamesMatchExactlyOrWithoutRegardToCaseAsAsked) {
  load({{red(), place(1, kRed, 0, 0, "Kid"), place(2, kRed, 0, 0, "kid")}});
  struct Case {
    const char* asked;
    bool ignoringCase;
    std::uint16_t found;  // 0: none
  };
  // Ignoring case, both children match, and the lower one wins even where the other matches
  // exactly.
  const Case cases[] = {{"Kid", false, 1}, {"kid", false, 2}, {"KID", false, 0},
                        {"KID", true, 1},  {"kid", true, 1},  {"kids", true, 0}};
  for (const Case& c : cases) {
    DisplayObject* expected = c.found ? &at(c.found) : nullptr;
    EXPECT_EQ(root().childNamed(c.asked, c.ignoringCase), expected) << c.asked << " " << c.ignoringCase;
  }
}

TEST_F(DisplayContainerTest, AChildTakenOffTheListIsForgottenEvenWhileHeldAndRenamed) {
  load({{red(), sprite(kSprite, {{}}), place(1, kSprite, 0, 0, "kid")},
        {swf::RemoveObject2{1}, place(2, kSprite, 0, 0, "kid")}});
  // Holding the child keeps it alive after the tick removes it, so the renames below act on an
  // object no longer on the list.
  const std::shared_ptr<DisplayObject> held = at(1).shared_from_this();
  player.tick();
  EXPECT_EQ(root().childNamed("kid"), &at(2));
  held->setName("other");
  held->setName("kid");
  EXPECT_EQ(root().childNamed("kid"), &at(2));
  EXPECT_EQ(root().childNamed("other"), nullptr);
}

}  // namespace
}  // namespace quindra::engine
