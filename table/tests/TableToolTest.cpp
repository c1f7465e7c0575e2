// Runs the movie tool on broken copies of the sources: it must name the fault, exit with
// an error and leave no file behind.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/FileContents.h"
#include "table/source/TextFile.h"
#include "testing/RunCommand.h"
#include "testing/TemporaryFolder.h"

namespace quindra::table {
namespace {

namespace fs = std::filesystem;
using quindra::testing_support::runCommand;

struct Breakage {
  const char* name;
  const char* file;     // under the copied table folder; "" to break nothing there
  const char* find;     // text replaced in it; "" to remove the file
  const char* replace;
  const char* titleFont;  // "" for the real one
  const char* expected;   // part of the message
};

void PrintTo(const Breakage& breakage, std::ostream* out) { *out << breakage.name; }

class TableToolTest : public testing::TestWithParam<Breakage> {
protected:
  void SetUp() override {
    fs::create_directories(m_root / "source");
    for (const char* folder : {"data", "scripts"}) {
      fs::copy(fs::path(QUINDRA_TABLE_FOLDER) / folder, m_root / "source" / folder, fs::copy_options::recursive);
    }
  }

  testing_support::TemporaryFolder m_root{"quindra-table-tool"};
};

TEST_P(TableToolTest, FailsCleanly) {
  const Breakage& breakage = GetParam();
  if (*breakage.file != '\0' && *breakage.find == '\0') {
    fs::remove(m_root / "source" / breakage.file);
  } else if (*breakage.file != '\0') {
    const fs::path file = m_root / "source" / breakage.file;
    std::string text = readTextFile(file);
    const std::size_t at = text.find(breakage.find);
    ASSERT_NE(at, std::string::npos) << breakage.find;
    text.replace(at, std::string(breakage.find).size(), breakage.replace);
    base::writeFile(file, text);
  }
  // What a failed run must not leave standing.
  const fs::path output = m_root.write("quindra.swf", "an older movie");
  const std::string titleFont = *breakage.titleFont != '\0' ? breakage.titleFont : QUINDRA_TITLE_FONT;
  const auto result =
      runCommand({QUINDRA_TABLE_TOOL, (m_root / "source").string(), titleFont, QUINDRA_DISC_FONT, output.string()});
  EXPECT_EQ(result.exitCode, 1) << result.err;
  EXPECT_NE(result.err.find(breakage.expected), std::string::npos) << result.err;
  EXPECT_FALSE(fs::exists(output));
  EXPECT_FALSE(fs::exists(output.string() + ".partial"));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, TableToolTest,
    testing::Values(
        Breakage{"drawing", "data/panel.drawing", "quad 87.8 260.25  42.75 371.25", "quad 87.8 260.25  42.75",
                 "", "panel.drawing:16: 'quad' takes 4 values, found 3"},
        Breakage{"lettering", "data/disc.lettering", "ring 77 11.3", "ring 77 eleven", "",
                 "disc.lettering:13: 'eleven' is not a number"},
        Breakage{"texts", "data/startscreen.texts", "offset -0.3 3.0\n", "", "",
                 "startscreen.texts:16: shadow 'titleShadow' needs one offset for each of the 2 lines"},
        Breakage{"script", "scripts/frame10.asm", "Greater", "Grater", "", "frame10.asm:"},
        Breakage{"region", "data/cell.drawing", "layer bevel", "layer bevel\nregion", "",
                 "cell.drawing:5: 'region' takes a name and a colour"},
        Breakage{"missingText", "data/startscreen.texts", "shadow promptShadow prompt #34AACD\n  offset 1.5 2.2",
                 "", "", "startscreen.texts: no text 'promptShadow'"},
        Breakage{"missingFile", "data/disc.drawing", "", "", "", "disc.drawing: cannot be opened"},
        Breakage{"font", "", "", "", "no-such-font.ttf", "no-such-font.ttf"}),
    [](const testing::TestParamInfo<Breakage>& info) { return std::string(info.param.name); });

TEST(TableToolUsageTest, WrongArgumentsShowTheUsage) {
  const auto result = runCommand({QUINDRA_TABLE_TOOL});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.err.find("usage:"), std::string::npos);
}

}  // namespace
}  // namespace quindra::table
