// TFlashControl against the fake player module: the order and versions of its settings,
// the calls that reach the player, the failures it raises, ticks and repaints, the pointer.
#include "player/host/TFlashControl.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QBuffer>
#include <QCursor>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <functional>
#include <set>

#include "player/host/tests/HostTestSupport.h"
#include "testing/PaintCounter.h"

namespace quindra::host {
namespace {

using testing::fakeRecord;
using testing_support::PaintCounter;
using testing::fakeScript;
using Lines = std::vector<std::string>;

// Frame periods in milliseconds at 100 and 50 frames per second (the fake's default).
constexpr double kPeriodAt100 = 10;
constexpr double kPeriodAt50 = 20;

class FlashControlTest : public ::testing::Test {
protected:
  // The script and the record live in the test executable rather than in a control, so they are
  // reset before each test; otherwise one test's settings and lines would carry over into the
  // next.
  void SetUp() override {
    testing::resetFake();
    ASSERT_TRUE(testing::registerCodeFromFile(QUINDRA_FAKE_PLAYER_MODULE_FILE));
  }

  // The calls after the settings, or those of one kind.
  static Lines linesStartingWith(const std::string& prefix) {
    // Returns copies in call order, so the result survives a later fakeRecord().clear(). A short
    // prefix gathers several kinds: "mouse" matches mouseMove, mouseDown and mouseUp.
    Lines out;
    std::copy_if(fakeRecord().begin(), fakeRecord().end(), std::back_inserter(out),
                 [&](const std::string& line) { return line.starts_with(prefix); });
    return out;
  }

  static void loadSomeMovie(TFlashControl& control) {
    // The text is 20 characters long, which is where "loadMovie 20 bytes" in the tests comes from.
    QByteArray bytes("not read by the fake");
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    control.LoadMovieFromStream(stream);
  }
};

TEST_F(FlashControlTest, AVersionSevenPlayerGetsTheSettingsInTheirOrder) {
  FlashSettings settings;
  settings.flashVars = "a=1";
  settings.movieData = "data";
  const TFlashControl control(settings);
  ASSERT_TRUE(control.hasPlayer());
  // The whole list is compared, so an extra, missing or moved setting fails. It holds the 13
  // common settings followed by the three bound to the version; Stacking is absent because version
  // 7 doesn't take it.
  EXPECT_EQ(linesStartingWith("setSetting"), (Lines{
                                                 "setSetting FrameNum -1",
                                                 "setSetting Playing false",
                                                 "setSetting Quality 1",
                                                 "setSetting ScaleMode 0",
                                                 "setSetting AlignMode 0",
                                                 "setSetting BackgroundColor -1",
                                                 "setSetting Loop false",
                                                 "setSetting WMode \"Window\"",
                                                 "setSetting Menu false",
                                                 "setSetting Scale \"ShowAll\"",
                                                 "setSetting DeviceFont false",
                                                 "setSetting EmbedMovie false",
                                                 "setSetting Quality2 \"High\"",
                                                 "setSetting AllowScriptAccess \"always\"",
                                                 "setSetting FlashVars \"a=1\"",
                                                 "setSetting MovieData \"data\"",
                                             }));
}

TEST_F(FlashControlTest, EachPlayerVersionGetsOnlyTheSettingsItTakes) {
  const std::set<std::string> versionBound = {"Stacking", "FlashVars", "AllowScriptAccess", "MovieData"};
  struct Case {
    int major;
    std::size_t commonSettings;  // of the 13 that every player from 5 to 7 takes
    std::set<std::string> versionBound;
  };
  const Case cases[] = {
      {4, 0, {}},
      {5, 13, {"Stacking"}},
      {6, 13, {"FlashVars"}},
      {7, 13, {"FlashVars", "AllowScriptAccess", "MovieData"}},
      {8, 0, {}},
  };
  FlashSettings settings;
  settings.flashVars = "a=1";
  settings.movieData = "data";
  for (const Case& c : cases) {
    // Reset first, then set the version, then construct: the reset drops the lines of the previous
    // case and would also undo a version set before it, and the settings are handed over during
    // construction.
    testing::resetFake();
    fakeScript().majorVersion = c.major;
    const TFlashControl control(settings);
    std::size_t common = 0;
    std::set<std::string> bound;
    for (const std::string& line : linesStartingWith("setSetting ")) {
      // The prefix "setSetting " takes 11 characters and the name runs to the next space. In
      // "setSetting FrameNum -1" that space is at index 19, so 8 characters are taken: "FrameNum".
      const std::string name = line.substr(11, line.find(' ', 11) - 11);
      if (versionBound.contains(name)) {
        bound.insert(name);
      } else {
        ++common;
      }
    }
    EXPECT_EQ(common, c.commonSettings) << "version " << c.major;
    EXPECT_EQ(bound, c.versionBound) << "version " << c.major;
    EXPECT_EQ(control.settings().stacking, "below");  // kept whether handed on or not
  }
}

TEST_F(FlashControlTest, LoadPlayAndGotoFrameReachThePlayerInOrder) {
  TFlashControl control;
  // Drops the lines from creating the player and handing over its settings, so that the comparison
  // below can cover the entire record. It also shows that these calls don't activate a control
  // that was never shown.
  fakeRecord().clear();
  loadSomeMovie(control);
  control.Play();
  control.GotoFrame(3);
  EXPECT_EQ(fakeRecord(), (Lines{"loadMovie 20 bytes", "play", "gotoFrame 3"}));
  EXPECT_EQ(control.FrameNum(), 3);
}

TEST_F(FlashControlTest, TheMovieIsReadFromTheStartOfTheStream) {
  TFlashControl control;
  QByteArray bytes(100, 'x');
  QBuffer stream(&bytes);
  stream.open(QIODevice::ReadOnly);
  // Reading from the current position would deliver only the remaining 40 bytes instead of 100.
  stream.seek(60);
  control.LoadMovieFromStream(stream);
  EXPECT_EQ(linesStartingWith("loadMovie"), Lines{"loadMovie 100 bytes"});
}

TEST_F(FlashControlTest, FailuresThePlayerReportsAreRaisedWithItsMessage) {
  fakeScript().loadError = "movie not loaded: not a SWF file at byte 0";
  fakeScript().playError = "no play";
  fakeScript().gotoError = "no frame";
  TFlashControl control;
  QByteArray bytes("x");
  QBuffer stream(&bytes);
  stream.open(QIODevice::ReadOnly);
  // Turns the outcome into text, so a missing exception shows up as "nothing raised" in the
  // comparison. Only FlashControlError is caught; another exception type escapes and fails the
  // test.
  const auto raised = [](auto operation) {
    try {
      operation();
    } catch (const FlashControlError& error) {
      return std::string(error.what());
    }
    return std::string("nothing raised");
  };
  EXPECT_EQ(raised([&] { control.LoadMovieFromStream(stream); }), "movie not loaded: not a SWF file at byte 0");
  // The load before this one failed, yet the call still reaches the player: the message is the one
  // scripted for play, not the load error again.
  EXPECT_EQ(raised([&] { control.Play(); }), "no play");
  EXPECT_EQ(raised([&] { control.GotoFrame(3); }), "no frame");
}

TEST_F(FlashControlTest, RefusedActivationRaisesTheControlsMessagesAndLeavesNoPlayer) {
  struct Case {
    module::Activation activation;
    const char* message;
  };
  for (const Case& c : {Case{module::Activation::Failed, kActivationFailedMessage},
                        Case{module::Activation::NoWindow, kNoWindowHandleMessage}}) {
    fakeScript().activation = c.activation;
    // The two ways to activate report a refusal differently: activate() throws, while show() emits
    // activationFailed with the same message. Each gets its own control, because a refusal leaves
    // the control without a player to try again with.
    TFlashControl explicitly;
    // EXPECT_THROW checks only the type, so the inner handler compares the message and rethrows
    // for the outer check.
    EXPECT_THROW(
        {
          try {
            explicitly.activate();
          } catch (const FlashControlError& error) {
            EXPECT_STREQ(error.what(), c.message);
            throw;
          }
        },
        FlashControlError);
    EXPECT_FALSE(explicitly.hasPlayer());

    TFlashControl shown;
    // Connected before show(), since the signal is expected by the time show() returns.
    QSignalSpy failed(&shown, &TFlashControl::activationFailed);
    shown.show();
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed.at(0).at(0).toString(), QString(c.message));
    EXPECT_FALSE(shown.hasPlayer());
  }
}

TEST_F(FlashControlTest, ThePlayerIsActivatedOnceWhenFirstShown) {
  TFlashControl control;
  // Construction alone must not activate the player; only the first show does.
  EXPECT_TRUE(linesStartingWith("activate").empty());
  control.show();
  control.hide();
  control.show();
  EXPECT_EQ(linesStartingWith("activate"), Lines{"activate"});
}

TEST_F(FlashControlTest, TicksOnlyRepaintWhatChanged) {
  fakeScript().frameRate = 100;
  testing::ManualFrameClock clock;
  TFlashControl control({}, clock.reading());
  control.resize(550, 600);
  loadSomeMovie(control);
  control.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
  // Handles what the first showing left in the queue before the counter exists, or a late first
  // paint would be counted as one caused by a tick.
  QCoreApplication::processEvents();

  // Ticks that change nothing: no paint at all.
  PaintCounter quiet(control);
  fakeRecord().clear();
  ASSERT_TRUE(testing::runFrames(control, clock, 10, kPeriodAt100));
  EXPECT_EQ(linesStartingWith("tick").size(), 10u);
  EXPECT_EQ(quiet.count, 0);

  // Ticks that change a small area: just that area, give or take the anti-aliasing margin.
  fakeScript().ticksChange = true;
  // The four numbers are edges, so the area is 30 by 30. The control has the stage's own size, 550
  // by 600, so stage and widget pixels coincide and the checks below can use the same numbers: at
  // least 100 to 129 across, at most one pixel more on each side.
  fakeScript().tickDirty = {100, 200, 130, 230};
  PaintCounter changed(control);
  ASSERT_TRUE(testing::runFrames(control, clock, 2, kPeriodAt100));
  EXPECT_GT(changed.count, 0);
  EXPECT_TRUE(QRect(99, 199, 32, 32).contains(changed.painted.boundingRect())) << changed.painted.boundingRect().x();
  EXPECT_TRUE(changed.painted.boundingRect().contains(QRect(100, 200, 30, 30)));
}

// When ticks fall due is FrameSchedule's (its own tests); here the control starts the
// schedule at the first show, reads its clock from there and waits as long as it is told.
TEST_F(FlashControlTest, TicksFollowTheScheduleFromTheFirstShow) {
  // 20 frames per second make a period of 50 ms. The 400 ms that pass before the show must not
  // count, or the first tick would be due at once.
  fakeScript().frameRate = 20;
  testing::ManualFrameClock clock;
  TFlashControl control({}, clock.reading());
  loadSomeMovie(control);
  clock.advance(400);
  EXPECT_FALSE(testing::fireFrameTimer(control)) << "no frame timer before the first show";
  fakeRecord().clear();
  control.show();
  struct Firing {
    double after;       // milliseconds since the previous firing
    std::size_t ticks;  // since the show
    int wait;
  };
  // Times since the show are 0, 30, 50, 120, 150 and 350 ms, on a grid of 50. At 120 the tick due
  // at 100 is made late and the wait is 30, back to the grid at 150. At 350 four grid points have
  // gone by since the last firing, but only one tick is made and the next is due at 400: missed
  // ticks are not caught up.
  const Firing firings[] = {{0, 0, 50}, {30, 0, 20}, {20, 1, 50}, {70, 2, 30}, {30, 3, 50}, {200, 4, 50}};
  for (const Firing& f : firings) {
    // The first row describes the state right after show(), before the timer has fired.
    if (f.after > 0) {
      clock.advance(f.after);
      ASSERT_TRUE(testing::fireFrameTimer(control));
    }
    EXPECT_EQ(linesStartingWith("tick").size(), f.ticks) << "after " << f.after;
    EXPECT_EQ(testing::frameTimer(control)->interval(), f.wait) << "after " << f.after;
  }
}

// A still player needs no ticks: the timer rests until something steers the player, which
// first hears how many frames passed, and the next tick falls on the grid as before.
TEST_F(FlashControlTest, TheFrameTimerRestsOnAStillPlayerUntilSomethingSteersIt) {
  testing::ManualFrameClock clock;
  TFlashControl control({}, clock.reading());
  loadSomeMovie(control);
  control.resize(550, 600);
  control.show();
  const QPoint onStage(100, 150);
  // The rows run in order on one control, so the release ends the press made in the row before it.
  const struct {
    const char* what;
    std::function<void()> steer;
    std::string call;
  } steerings[] = {
      {"a pointer move",
       [&] {
         QMouseEvent move(QEvent::MouseMove, onStage, control.mapToGlobal(onStage), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
         QCoreApplication::sendEvent(&control, &move);
       },
       "mouseMove 100 150"},
      {"a press", [&] { QTest::mousePress(&control, Qt::LeftButton, {}, onStage); }, "mouseDown 100 150"},
      {"a release", [&] { QTest::mouseRelease(&control, Qt::LeftButton, {}, onStage); }, "mouseUp 100 150"},
      {"Play", [&] { control.Play(); }, "play"},
      {"GotoFrame", [&] { control.GotoFrame(3); }, "gotoFrame 3"},
  };
  // Ticks a player that is not yet still, so the schedule is running before the first rest.
  ASSERT_TRUE(testing::runFrames(control, clock, 2, kPeriodAt50));
  for (const auto& s : steerings) {
    // Set before the frame is run: it is after this tick that the control finds the player still
    // and stops the timer. The tick falls on a grid point, which gives each row the same starting
    // position.
    fakeScript().still = true;
    ASSERT_TRUE(testing::runFrames(control, clock, 1, kPeriodAt50)) << s.what;
    EXPECT_FALSE(testing::frameTimer(control)->isActive()) << s.what;

    // Two grid points pass; the next is 6 ms away.
    clock.advance(2.7 * kPeriodAt50);
    fakeRecord().clear();
    s.steer();
    // Asserted so that the two lines can be indexed. It is a minimum because only the first two
    // matter: the frame count has to come before the steering call, so that the player is up to
    // date when the call arrives.
    ASSERT_GE(fakeRecord().size(), 2u) << s.what;
    // The clock moved 54 ms since the last tick: the points at 20 and 40 have passed, and the one
    // at 60 leaves the wait of 6 checked below.
    EXPECT_EQ(fakeRecord()[0], "passStillFrames 2") << s.what;
    EXPECT_EQ(fakeRecord()[1], s.call) << s.what;
    ASSERT_TRUE(testing::frameTimer(control)->isActive()) << s.what;
    EXPECT_EQ(testing::frameTimer(control)->interval(), 6) << s.what;

    // Cleared before the timer fires, or the tick would find the player still and the timer would
    // rest again instead of waiting a full period. The 6 ms land exactly on the grid, hence the
    // next wait of 20.
    fakeScript().still = false;
    clock.advance(6);
    fakeRecord().clear();
    ASSERT_TRUE(testing::fireFrameTimer(control)) << s.what;
    EXPECT_EQ(linesStartingWith("tick").size(), 1u) << s.what;
    EXPECT_EQ(testing::frameTimer(control)->interval(), 20) << s.what;
  }
}

TEST_F(FlashControlTest, WhatTheMovieTracesComesOutAsASignal) {
  fakeScript().traceOnTick = "hello from the movie";
  testing::ManualFrameClock clock;
  TFlashControl control({}, clock.reading());
  // The count is exact because the fake traces once per tick and a single frame is run.
  QSignalSpy traced(&control, &TFlashControl::traced);
  loadSomeMovie(control);
  control.show();
  ASSERT_TRUE(testing::runFrames(control, clock, 1, kPeriodAt50));
  ASSERT_EQ(traced.count(), 1);
  EXPECT_EQ(traced.at(0).at(0).toString(), QString("hello from the movie"));
}

TEST_F(FlashControlTest, ThePointerReachesTheMovieInStagePixels) {
  TFlashControl control;
  loadSomeMovie(control);
  // The scale is the smaller of 1650/550 = 3 and 1200/600 = 2. The stage is then 1100 wide, and
  // the spare 550 is split evenly, 275 on either side.
  control.resize(1650, 1200);  // the stage twice its size, 275 widget pixels in from the left
  control.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
  // The system pointer only moves where it is not already, and a test before may have left
  // it at the point below.
  QCursor::setPos(control.mapToGlobal(QPoint(1, 1)));
  QCoreApplication::processEvents();
  // Discards the move that placing the system pointer may have caused, so that only the three
  // events below are compared.
  fakeRecord().clear();
  QTest::mouseMove(&control, QPoint(475, 300));
  QTest::mousePress(&control, Qt::LeftButton, {}, QPoint(825, 600));
  QTest::mouseRelease(&control, Qt::LeftButton, {}, QPoint(1375, 1200));
  // Subtract the left margin, then halve: (475 - 275) / 2 = 100 and 300 / 2 = 150. The press gives
  // (825 - 275) / 2 = 275, and the release lands on the stage's far corner, 550 by 600.
  EXPECT_EQ(linesStartingWith("mouse"), (Lines{"mouseMove 100 150", "mouseDown 275 300", "mouseUp 550 600"}));
}

// Each move is mapped by the control's size and movie of the moment, between paints too.
TEST_F(FlashControlTest, ThePointerFollowsANewSizeAndANewMoviesStage) {
  TFlashControl control;
  // Sent straight to the control, which is never shown in this test; a mapping refreshed only by
  // painting would therefore stay out of date.
  const auto moveTo = [&](QPointF where) {
    QMouseEvent move(QEvent::MouseMove, where, control.mapToGlobal(where), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&control, &move);
  };
  loadSomeMovie(control);
  control.resize(1650, 1200);
  moveTo({475, 300});
  control.resize(1100, 1200);  // the stage twice its size, flush left
  moveTo({475, 300});
  // The fake copies the stage when it loads, so the new size counts only after the load below.
  // Widget and stage are then equally large and (475, 300) passes unchanged, where the stage
  // before it gave 475 / 2 = 237.5.
  fakeScript().stage = {0, 0, 1100, 1200};
  loadSomeMovie(control);
  moveTo({475, 300});
  EXPECT_EQ(linesStartingWith("mouse"), (Lines{"mouseMove 100 150", "mouseMove 237.5 150", "mouseMove 475 300"}));
}

TEST_F(FlashControlTest, WithoutPlayerCodeTheControlShowsTheWindowColourAndDoesNothing) {
  // SetUp has already registered the fake, and after this refused registration a new control finds
  // no player code. The literal is split after \x7F because the E that follows is a hex digit and
  // would be read as part of the escape. The length, 19, is that byte plus 18 characters.
  ASSERT_FALSE(testing::registerCodeFromBytes(QByteArray("\x7F" "ELF but not really", 19)));
  TFlashControl control;
  EXPECT_FALSE(control.hasPlayer());
  EXPECT_EQ(control.playerVersion(), std::nullopt);
  // Without a player these calls are ignored rather than raised as errors, and FrameNum falls back
  // to -1.
  loadSomeMovie(control);
  control.Play();
  control.GotoFrame(3);
  EXPECT_EQ(control.FrameNum(), -1);
  control.resize(200, 100);
  control.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
  const QImage shown = control.grab().toImage();
  const QColor window = control.palette().color(QPalette::Window);
  // Two opposite corners and the middle, so a fill that stops short of the edges would be noticed.
  for (const QPoint point : {QPoint(0, 0), QPoint(100, 50), QPoint(199, 99)}) {
    EXPECT_EQ(shown.pixelColor(point), window);
  }
}

// The player's texts become the description only after an update that changed the stage,
// and only when they differ from it: each change posts one accessibility event.
TEST_F(FlashControlTest, TheMoviesTextsAreTheDescriptionOnceAChangeBringsThem) {
  fakeScript().spokenText = "clicca per iniziare";
  testing::ManualFrameClock clock;
  TFlashControl control({}, clock.reading());
  QSignalSpy said(&control, &TFlashControl::shownTextChanged);
  const auto description = [&] {
    return QAccessible::queryAccessibleInterface(&control)->text(QAccessible::Description).toStdString();
  };
  loadSomeMovie(control);
  // Loading counts as a change of the stage: the text is there before the control is shown and
  // before a tick has run.
  EXPECT_EQ(description(), "clicca per iniziare") << "the first picture is said";
  control.show();
  const auto tick = [&] {
    // Cleared so that the check below counts this step's tick alone.
    fakeRecord().clear();
    ASSERT_TRUE(testing::runFrames(control, clock, 1, kPeriodAt50));
    ASSERT_EQ(linesStartingWith("tick").size(), 1u);
  };

  // The new text waits in the script while ticksChange is still false, so the next tick must leave
  // the old description in place.
  fakeScript().spokenText = "5 x 8 = 40";
  tick();
  EXPECT_EQ(description(), "clicca per iniziare") << "a tick that changed nothing is not read";

  fakeScript().ticksChange = true;
  tick();
  EXPECT_EQ(description(), "5 x 8 = 40");
  tick();
  tick();
  // One signal came from the load and one from the first changing tick. The two ticks after it
  // also report a change, but the text is the same.
  ASSERT_EQ(said.count(), 2) << "changes that leave the texts as they were say nothing";
  EXPECT_EQ(said.at(0).at(0).toString(), QString("clicca per iniziare"));
  EXPECT_EQ(said.at(1).at(0).toString(), QString("5 x 8 = 40"));
}

}  // namespace
}  // namespace quindra::host
