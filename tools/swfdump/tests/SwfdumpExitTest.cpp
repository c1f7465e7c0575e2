// The swfdump program itself: exit code 0 and a dump for a good file, exit code 1 and a
// message on stderr for a bad one.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "player/swf/Writer.h"
#include "player/swf/tests/SampleMovie.h"
#include "testing/RunCommand.h"
#include "testing/TemporaryFolder.h"

namespace {

class SwfdumpExitTest : public ::testing::Test {
protected:
  std::filesystem::path write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    return m_dir.write(name, bytes);
  }

  quindra::testing_support::CommandResult run(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), QUINDRA_SWFDUMP);
    return quindra::testing_support::runCommand(arguments);
  }

  quindra::testing_support::TemporaryFolder m_dir{"quindra-swfdump"};
};

TEST_F(SwfdumpExitTest, GoodFileDumpsAndExitsZero) {
  const auto file = write("good.swf", quindra::swf::writeMovie(quindra::swf::testing::sampleMovie(true)));
  const auto r = run({file.string()});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("DefineButton2 id 5"), std::string::npos);
  EXPECT_TRUE(r.err.empty()) << r.err;
}

TEST_F(SwfdumpExitTest, BadFilesExitOneWithAMessage) {
  auto truncated = quindra::swf::writeMovie(quindra::swf::testing::sampleMovie(false));
  truncated.resize(truncated.size() / 2);
  const struct {
    std::vector<std::string> arguments;
    const char* message;
  } cases[] = {
      {{write("truncated.swf", truncated).string()}, "at byte"},
      {{write("text.swf", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}).string()}, "not a SWF file"},
      {{(m_dir / "missing.swf").string()}, "missing.swf: cannot be opened"},
      {{}, "usage"},
  };
  for (const auto& c : cases) {
    const auto r = run(c.arguments);
    EXPECT_EQ(r.exitCode, 1) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty()) << c.message;
  }
}

}  // namespace
