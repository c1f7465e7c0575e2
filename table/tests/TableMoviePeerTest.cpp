// Reads the built movie with the independent npm parser (installed for the SWF peer check)
// and checks its view of the container, timeline, button, fields and scripts.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <span>
#include <sstream>

#include "base/HexDigits.h"
#include "table/tests/MovieFile.h"
#include "testing/RunCommand.h"

namespace quindra::table {
namespace {

using testing_support::builtMovie;
using quindra::testing_support::runCommand;
using testing_support::tagsOf;

std::vector<std::string> peerSummary() {
  const std::string node = QUINDRA_PEER_NODE;
  if (node.empty()) {
    ADD_FAILURE() << "node is missing: install it (scripts/install-deps.sh --test)";
    return {};
  }
  const auto result = runCommand({node, QUINDRA_PEER_SCRIPT, QUINDRA_PEER_PREFIX, QUINDRA_TABLE_MOVIE});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  std::vector<std::string> lines;
  std::istringstream in(result.out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> matching(const std::vector<std::string>& lines, const std::string& pattern) {
  std::vector<std::string> found;
  for (const std::string& line : lines) {
    if (std::regex_search(line, std::regex(pattern))) found.push_back(line);
  }
  return found;
}

// How the peer parser writes bytes.
std::string hex(std::span<const std::uint8_t> bytes) { return base::hexBytes(bytes, base::HexLetters::Lower); }

TEST(TableMoviePeerTest, IndependentParserSeesTheSameMovie) {
  const std::vector<std::string> lines = peerSummary();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "header version=7 [0,11000,0,12000] rate=3072 frames=20");

  // Top-level tags only (nested sprite tags are indented), in the peer's own names.
  std::vector<std::string> kinds;
  for (std::size_t k = 1; k < lines.size(); ++k) {
    if (lines[k].front() != ' ') kinds.push_back(lines[k].substr(0, lines[k].find(' ')));
  }
  std::vector<std::string> distinct = kinds;
  std::sort(distinct.begin(), distinct.end());
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
  EXPECT_EQ(distinct, (std::vector<std::string>{"DefineButton", "DefineDynamicText", "DefineFont", "DefineShape",
                                                "DefineSprite", "DefineText", "DoAction", "FrameLabel", "PlaceObject",
                                                "RemoveObject", "SetBackgroundColor", "ShowFrame"}));
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "ShowFrame"), 20);

  EXPECT_EQ(matching(lines, "^FrameLabel").size(), 2u);
  EXPECT_EQ(matching(lines, "^FrameLabel \"start\"").size(), 1u);
  EXPECT_EQ(matching(lines, "^FrameLabel \"main\"").size(), 1u);
  EXPECT_EQ(matching(lines, "^SetBackgroundColor #0066ff$").size(), 1u);
  EXPECT_EQ(matching(lines, "^RemoveObject depth=8$").size(), 1u);
  EXPECT_EQ(matching(lines, "^DefineSprite id=\\d+ frames=1$").size(), 1u);
  for (const char* placed : {"depth=8 .* name=\"btn\"", "depth=8 .* name=\"tCell\"", "depth=17 .* name=\"rowTxt\"",
                             "depth=18 .* name=\"answerTxt\"", "depth=19 .* name=\"colTxt\"",
                             "depth=20 .* name=-", "depth=21 .* name=-", "depth=7 .* name=-"}) {
    EXPECT_EQ(matching(lines, std::string("^PlaceObject ") + placed).size(), 1u) << placed;
  }
  EXPECT_EQ(matching(lines, "^  PlaceObject depth=8 .* name=\"displaynum\"").size(), 1u);

  EXPECT_EQ(matching(lines, "^DefineButton .* menu=false conditions=0$").size(), 1u);
  EXPECT_EQ(matching(lines, "^  record stateUp,stateOver,stateDown,stateHitTest ").size(), 6u);

  const struct {
    const char* variable;
    const char* flags;
  } kFields[] = {{"_root.colTxt", "readonly,noSelect"}, {"_root.rowTxt", "readonly,noSelect"},
                 {"_root.answerTxt", "readonly,noSelect"}, {"_root.timessymbol", "readonly"},
                 {"_root.equalssymbol", "readonly"}, {"displaynum", "readonly,noSelect"}};
  for (const auto& field : kFields) {
    EXPECT_EQ(matching(lines, std::string("^DefineDynamicText .* var=\"") + field.variable + "\" .* " +
                                  field.flags + "$").size(), 1u)
        << field.variable;
  }
  EXPECT_EQ(matching(lines, "^DefineFont id=\\d+ \"Arial\" isBold lang=1 "
                            "codes=32,97,99,100,101,105,108,110,112,113,114,117,122$").size(), 1u);
  EXPECT_EQ(matching(lines, "^DefineFont id=\\d+ \"Arial\" none lang=1 codes=$").size(), 1u);
  EXPECT_EQ(matching(lines, "^DefineFont id=\\d+ \"Arial Black\" none lang=1 codes=$").size(), 1u);

  // The scripts, byte for byte as our reader has them.
  const auto scripts = tagsOf<swf::DoAction>(builtMovie().tags);
  const auto peerScripts = matching(lines, "^DoAction ");
  ASSERT_EQ(peerScripts.size(), scripts.size());
  for (std::size_t k = 0; k < scripts.size(); ++k) {
    EXPECT_EQ(peerScripts[k], "DoAction " + hex(scripts[k]->actions));
  }
}

}  // namespace
}  // namespace quindra::table
