#include "quiz/PracticeQuiz.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <string>
#include <vector>

#include "FakeQuizView.h"

namespace quindra::quiz {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using testing::FakeQuizView;

constexpr std::chrono::milliseconds kWorkedTime = 12h + 34min + 56s + 789ms;

// A quiz over a fake view whose clock reads `time` and logs each reading as "Clock".
class PracticeQuizTest : public ::testing::Test {
protected:
  std::chrono::milliseconds time = kWorkedTime;
  FakeQuizView view;
  PracticeQuiz quiz{view, QuizRandom([this] {
                      view.calls.push_back("Clock");
                      return UtcTimeOfDay(time);
                    })};

  // The pair that one draw puts into the factor boxes at the current time and level.
  std::pair<long double, long double> DrawnPair() {
    quiz.ChangeLevel();
    view.TakeCalls();
    return {view.factor1, view.factor2};
  }
};

TEST_F(PracticeQuizTest, WorkedPairsAtEachLevel) {
  struct Case {
    std::string level;
    std::chrono::milliseconds time;
    long double factor1;
    long double factor2;
  };
  const Case cases[] = {
      {"0-3", kWorkedTime, 1, 1}, {"0-5", kWorkedTime, 2, 1}, {"0-10", kWorkedTime, 5, 2},
      {"0-15", kWorkedTime, 7, 4}, {"0-3", 0ms, 0, 0},        {"0-5", 0ms, 0, 0},
      {"0-10", 0ms, 0, 0},         {"0-15", 0ms, 0, 0},
  };
  for (const Case& c : cases) {
    view.level = c.level;
    time = c.time;
    const auto [factor1, factor2] = DrawnPair();
    EXPECT_EQ(factor1, c.factor1) << c.level << " at " << c.time.count();
    EXPECT_EQ(factor2, c.factor2) << c.level << " at " << c.time.count();
  }
}

TEST_F(PracticeQuizTest, SameClockReadingAndLevelGiveTheSamePair) {
  view.level = "0-15";
  time = 8h + 1min + 2s + 3ms;
  const auto first = DrawnPair();
  EXPECT_EQ(DrawnPair(), first);
}

TEST_F(PracticeQuizTest, StartDrawsThenZeroesAndShowsBothCounts) {
  quiz.Start();
  EXPECT_THAT(view.TakeCalls(), ElementsAre("Clock", "LevelText", "SetFactor1 5", "SetFactor2 2",
                                            "SetCorrectText 0", "SetWrongText 0"));
  EXPECT_EQ(quiz.CorrectCount(), 0);
  EXPECT_EQ(quiz.WrongCount(), 0);
}

TEST_F(PracticeQuizTest, CheckReadsJudgesCountsShowsDrawsAndFocusesInThatOrder) {
  quiz.Start();
  view.TakeCalls();
  view.answer = 10;  // 5 x 2
  quiz.Check();
  EXPECT_THAT(view.TakeCalls(),
              ElementsAre("Factor1", "Factor2", "Answer", "SetVerdict ESATTO!", "SetCorrectText 1",
                          "SetWrongText 0", "Clock", "LevelText", "SetFactor1 5", "SetFactor2 2",
                          "FocusAnswer"));
}

TEST_F(PracticeQuizTest, BothVerdictsRewriteBothCountsAfterEveryCheck) {
  quiz.Start();
  struct Step {
    long double factor1, factor2, answer;
    const char* verdict;
    const char* correct;
    const char* wrong;
  };
  const Step steps[] = {
      {5, 2, 10, "ESATTO!", "1", "0"},    {5, 2, 11, "SBAGLIATO!", "1", "1"},
      {0, 9, 0, "ESATTO!", "2", "1"},     {15, 15, 225, "ESATTO!", "3", "1"},
      {20, 20, 225, "SBAGLIATO!", "3", "2"}, {-3, 4, 0, "SBAGLIATO!", "3", "3"},
      {-3, 0, 0, "ESATTO!", "4", "3"},
  };
  for (const Step& s : steps) {
    view.factor1 = s.factor1;
    view.factor2 = s.factor2;
    view.answer = s.answer;
    view.TakeCalls();
    quiz.Check();
    const auto calls = view.TakeCalls();
    ASSERT_GE(calls.size(), 6u);
    EXPECT_EQ(calls[3], std::string("SetVerdict ") + s.verdict) << s.factor1 << "x" << s.factor2;
    EXPECT_EQ(calls[4], std::string("SetCorrectText ") + s.correct);
    EXPECT_EQ(calls[5], std::string("SetWrongText ") + s.wrong);
  }
  EXPECT_EQ(quiz.CorrectCount(), 4);
  EXPECT_EQ(quiz.WrongCount(), 3);
}

TEST_F(PracticeQuizTest, ProductIsFormedAndComparedInExtendedPrecision) {
  static_assert(std::numeric_limits<long double>::digits >= 64);
  // Emulators such as valgrind compute long double in double precision; the check means
  // nothing there.
  volatile long double epsilon = std::numeric_limits<long double>::epsilon();
  const long double nextAfterOne = 1.0L + epsilon;
  if (nextAfterOne == 1.0L) GTEST_SKIP() << "long double arithmetic is not extended here";
  // (2^32 + 1) x (2^32 - 1) = 2^64 - 1 needs all 64 bits of the significand; in double
  // precision it would round to 2^64 and the verdicts below would swap.
  view.factor1 = 4294967297.0L;
  view.factor2 = 4294967295.0L;
  view.answer = 18446744073709551615.0L;
  quiz.Check();
  EXPECT_EQ(quiz.CorrectCount(), 1);

  view.factor1 = 4294967297.0L;
  view.factor2 = 4294967295.0L;
  view.answer = 18446744073709551616.0L;
  quiz.Check();
  EXPECT_EQ(quiz.WrongCount(), 1);
}

TEST_F(PracticeQuizTest, ChangeLevelDrawsForTheNewLevelAndFocusesTheAnswer) {
  view.level = "0-3";
  quiz.ChangeLevel();
  EXPECT_THAT(view.TakeCalls(), ElementsAre("Clock", "LevelText", "SetFactor1 1", "SetFactor2 1", "FocusAnswer"));
}

TEST_F(PracticeQuizTest, ATextThatIsNoLevelDrawsNothingButTheRestGoesOn) {
  int wrong = 0;
  for (const char* text : {"0-10 ", "0-1", "", "0-3\n"}) {
    view.level = text;
    quiz.ChangeLevel();
    EXPECT_THAT(view.TakeCalls(), ElementsAre("Clock", "LevelText", "FocusAnswer")) << '"' << text << '"';

    view.factor1 = 20;
    view.factor2 = 20;
    view.answer = 225;
    quiz.Check();
    EXPECT_THAT(view.TakeCalls(),
                ElementsAreArray(std::vector<std::string>{"Factor1", "Factor2", "Answer", "SetVerdict SBAGLIATO!",
                                                          "SetCorrectText 0", "SetWrongText " + std::to_string(++wrong),
                                                          "Clock", "LevelText", "FocusAnswer"}))
        << '"' << text << '"';
    EXPECT_EQ(view.factor1, 20);
  }
}

TEST_F(PracticeQuizTest, ResetCountsTouchesOnlyTheCounts) {
  quiz.Start();
  view.answer = 10;
  quiz.Check();
  view.TakeCalls();
  quiz.ResetCounts();
  EXPECT_THAT(view.TakeCalls(), ElementsAre("SetCorrectText 0", "SetWrongText 0"));
  EXPECT_EQ(quiz.CorrectCount(), 0);
  EXPECT_EQ(quiz.WrongCount(), 0);
}

TEST_F(PracticeQuizTest, ActivateOnlyFocusesTheAnswer) {
  quiz.Activate();
  EXPECT_THAT(view.TakeCalls(), ElementsAre("FocusAnswer"));
}

// A pupil's session, driven end to end through the view alone.
TEST_F(PracticeQuizTest, APupilsSession) {
  quiz.Start();
  quiz.Activate();
  EXPECT_EQ(view.factor1 * view.factor2, 10);  // 5 x 2 at the worked time

  view.answer = 10;
  quiz.Check();
  time = 0ms;
  view.answer = 7;
  quiz.Check();  // judged against 5 x 2 again, drawn at the same reading
  EXPECT_EQ(quiz.CorrectCount(), 1);
  EXPECT_EQ(quiz.WrongCount(), 1);
  EXPECT_EQ(view.factor1, 0);  // drawn at midnight

  view.level = "0-15";
  quiz.ChangeLevel();
  view.answer = 0;
  quiz.Check();
  EXPECT_EQ(quiz.CorrectCount(), 2);

  quiz.ResetCounts();
  EXPECT_EQ(view.calls.back(), "SetWrongText 0");
  EXPECT_EQ(quiz.CorrectCount() + quiz.WrongCount(), 0);
}

}  // namespace
}  // namespace quindra::quiz
