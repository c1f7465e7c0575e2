// The swfshot program itself: pictures of the stage size (or the size asked for, the stage
// centred in the movie's background), the trace in trace.txt, exit code 0; for bad
// arguments, a bad movie or a bad step file, a message on stderr, exit code 1 and nothing
// written.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <string>
#include <vector>

#include "base/FileContents.h"
#include "player/engine/tests/MovieBuilder.h"
#include "player/swf/Writer.h"
#include "testing/RunCommand.h"
#include "testing/TemporaryFolder.h"
#include "tools/swfshot/tests/ShotTestSupport.h"
#include "tools/swfshot/tests/SmallMovie.h"

namespace quindra::swfshot {
namespace {

using testing::hexOf;
using testing::kSmallMovieBackground;
using testing::kSmallMovieSquare;
using testing::kSmallMovieSquareColour;

constexpr const char* kSteps = R"([{"shot": "first"}, {"wait": 250}, {"click": [150, 200]}, {"shot": "second"}])";
constexpr const char* kTrace = "frame 1\nframe 2\nframe 3\nframe 4\npress\nrelease\n";

using Arguments = std::vector<std::string>;

class SwfshotExitTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_movie = write("movie.swf", testing::smallMovie());
    m_steps = write("steps.json", kSteps);
  }
  template <typename Bytes>
  std::filesystem::path write(const std::string& name, const Bytes& bytes) {
    return m_dir.write(name, bytes);
  }

  testing_support::CommandResult run(Arguments arguments) {
    arguments.insert(arguments.begin(), QUINDRA_SWFSHOT);
    return testing_support::runCommand(arguments);
  }

  testing_support::TemporaryFolder m_dir{"quindra-swfshot"};
  std::filesystem::path m_movie;
  std::filesystem::path m_steps;
};

TEST_F(SwfshotExitTest, WritesOneStagePixelPerImagePixelAndTheTrace) {
  const auto out = m_dir / "out";
  const auto r = run({m_movie, m_steps, out});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(r.out.empty());
  for (const char* name : {"first.png", "second.png"}) {
    const QImage image(QString::fromStdString((out / name).string()));
    ASSERT_EQ(image.size(), QSize(550, 600)) << name;
    const QPoint inside = kSmallMovieSquare.center().toPoint();
    const QPoint outside = kSmallMovieSquare.bottomRight().toPoint() + QPoint(10, 10);
    EXPECT_EQ(image.pixel(inside) & RGB_MASK, kSmallMovieSquareColour) << name << " " << hexOf(image.pixel(inside));
    EXPECT_EQ(image.pixel(outside) & RGB_MASK, kSmallMovieBackground) << name << " " << hexOf(image.pixel(outside));
  }
  EXPECT_EQ(base::readFileText(out / "trace.txt"), kTrace);
}

TEST_F(SwfshotExitTest, LargerPicturesShowTheWholeStageCentredInTheBackground) {
  const struct {
    Arguments options;
    QSize size;
    double scale;
    QPoint origin;  // where the stage's top-left corner falls
  } cases[] = {
      {{"--size", "1100x600"}, {1100, 600}, 1, {275, 0}},
      {{"--size=1100x1200"}, {1100, 1200}, 2, {0, 0}},
      {{"--size", "1100x1400"}, {1100, 1400}, 2, {0, 100}},
  };
  for (const auto& c : cases) {
    const auto out = m_dir / "scaled";
    Arguments arguments = {m_movie, m_steps, out};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const auto r = run(arguments);
    ASSERT_EQ(r.exitCode, 0) << c.options.back() << ": " << r.err;
    const QImage image(QString::fromStdString((out / "first.png").string()));
    ASSERT_EQ(image.size(), c.size) << c.options.back();
    const QPoint square = c.origin + (kSmallMovieSquare.center() * c.scale).toPoint();
    EXPECT_EQ(image.pixel(square) & RGB_MASK, kSmallMovieSquareColour) << c.options.back();
    for (const QPoint corner : {QPoint(0, 0), QPoint(c.size.width() - 1, c.size.height() - 1)}) {
      EXPECT_EQ(image.pixel(corner) & RGB_MASK, kSmallMovieBackground) << c.options.back();
    }
  }
}

TEST_F(SwfshotExitTest, BadInputExitsOneWithAMessageAndWritesNothing) {
  auto truncated = testing::smallMovie();
  truncated.resize(truncated.size() / 2);
  const std::string out = m_dir / "not-made";
  const auto withOptions = [&](Arguments options) {
    options.insert(options.begin(), {m_movie, m_steps, out});
    return options;
  };
  const struct {
    Arguments arguments;
    const char* message;
  } cases[] = {
      {{}, "usage"},
      {{m_movie, m_steps}, "usage"},
      {{m_dir / "missing.swf", m_steps, out}, "cannot open"},
      {{write("text.swf", "hello world"), m_steps, out}, "movie not loaded"},
      {{write("truncated.swf", truncated), m_steps, out}, "at byte"},
      {{m_movie, m_dir / "missing.json", out}, "cannot open"},
      {{m_movie, write("broken.json", "[{\"shot\": "), out}, "not JSON"},
      {{m_movie, write("bad-step.json", R"([{"wait": 1}, {"hover": [1, 2]}])"), out}, "step 2: unknown step \"hover\""},
      {withOptions({"--size"}), "--size needs WxH"},
      {withOptions({"--size", "0x600"}), "--size needs WxH"},
      {withOptions({"--size", "550"}), "--size needs WxH"},
      {withOptions({"--size", "99999x10"}), "--size needs WxH"},
      {withOptions({"--fast"}), "unknown option --fast"},
  };
  for (const auto& c : cases) {
    const auto r = run(c.arguments);
    EXPECT_EQ(r.exitCode, 1) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(out)) << c.message;
  }
}

TEST_F(SwfshotExitTest, ScriptFailuresAreReportedAndTheRunGoesOn) {
  const auto runaway = write("runaway.swf", engine::testing::bytes({{engine::testing::actions("again:\nJump again")}}));
  const auto out = m_dir / "out";
  const auto r = run({runaway, write("shot.json", R"([{"shot": "still"}])"), out});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("swfshot: movie: "), std::string::npos) << r.err;
  EXPECT_TRUE(std::filesystem::exists(out / "still.png"));
}

TEST_F(SwfshotExitTest, StageTooLargeForAPictureNeedsASize) {
  swf::Movie huge = engine::testing::movie({{}});
  huge.header.frameSize = {0, 20 * 20000, 0, 20 * 600};  // 20000 x 600 pixels
  const auto movie = write("huge.swf", swf::writeMovie(huge));
  const auto out = m_dir / "out";
  const auto refused = run({movie, m_steps, out});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_NE(refused.err.find("the stage is 20000 x 600 pixels"), std::string::npos) << refused.err;
  EXPECT_FALSE(std::filesystem::exists(out));
  const auto scaled = run({movie, m_steps, out, "--size", "2000x60"});
  EXPECT_EQ(scaled.exitCode, 0) << scaled.err;
}

TEST_F(SwfshotExitTest, OutputThatCannotBeWrittenExitsOne) {
  const auto r = run({m_movie, m_steps, write("a-file", "not a folder")});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("cannot make the output folder"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace quindra::swfshot
