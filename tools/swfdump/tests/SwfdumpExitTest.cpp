// The swfdump program itself: exit code 0 and a dump for a good file, exit code 1 and a
// message on stderr for a bad one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "player/swf/Writer.h"
#include "player/swf/tests/SampleMovie.h"
#include "testing/RunCommand.h"

namespace {

class SwfdumpExitTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_dir = std::filesystem::temp_directory_path() / ("quindra-swfdump-" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_dir);
  }
  void TearDown() override { std::filesystem::remove_all(m_dir); }

  std::filesystem::path write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const auto path = m_dir / name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
  }

  quindra::testing_support::CommandResult run(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), QUINDRA_SWFDUMP);
    return quindra::testing_support::runCommand(arguments);
  }

  std::filesystem::path m_dir;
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
