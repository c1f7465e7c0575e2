// What the program takes from its folder: only the optional cursor file "Hwarrow.cur" beside
// it, shown over the window's controls but not over "AZZERA"; a damaged one is passed over.
// Alone in an empty folder the executable still has everything it needs.
#include <gtest/gtest.h>

#include <array>

#include "app/tests/ProgramOnDesktop.h"
#include "base/FileContents.h"
#include "testing/Polling.h"

namespace quindra::e2e {
namespace {

using testing_support::kStepTimeout;
using testing_support::pollUntil;

namespace fs = std::filesystem;

// A cursor no theme has: 32 x 32, hotspot (5, 9), magenta on the left, green on the right,
// a yellow band along the top.
constexpr int kCursorSize = 32;
constexpr QPoint kCursorHotspot(5, 9);
constexpr unsigned int kMagenta = 0xFFFF00FF;
constexpr unsigned int kGreen = 0xFF00C000;
constexpr unsigned int kYellow = 0xFFFFFF00;
constexpr int kYellowRows = 4;

unsigned int cursorPixel(int x, int y) {
  if (y < kYellowRows) return kYellow;
  return x < kCursorSize / 2 ? kMagenta : kGreen;
}

void append16(std::string& bytes, unsigned value) {
  bytes += static_cast<char>(value & 0xFF);
  bytes += static_cast<char>((value >> 8) & 0xFF);
}

void append32(std::string& bytes, unsigned value) {
  append16(bytes, value & 0xFFFF);
  append16(bytes, value >> 16);
}

// The .cur format: a directory of one image, then the image as a bitmap of 32-bit pixels,
// bottom row first, and its AND mask (all zero: every pixel drawn).
std::string cursorFileBytes() {
  constexpr unsigned kHeaderSize = 6;
  constexpr unsigned kEntrySize = 16;
  constexpr unsigned kInfoSize = 40;
  constexpr unsigned kPixelBytes = kCursorSize * kCursorSize * 4;
  constexpr unsigned kMaskBytes = kCursorSize * 4;  // 32 bits a row, already a multiple of 4
  constexpr unsigned kCursorType = 2;

  std::string bytes;
  append16(bytes, 0);
  append16(bytes, kCursorType);
  append16(bytes, 1);
  bytes += static_cast<char>(kCursorSize);
  bytes += static_cast<char>(kCursorSize);
  bytes += '\0';  // no palette
  bytes += '\0';
  append16(bytes, static_cast<unsigned>(kCursorHotspot.x()));
  append16(bytes, static_cast<unsigned>(kCursorHotspot.y()));
  append32(bytes, kInfoSize + kPixelBytes + kMaskBytes);
  append32(bytes, kHeaderSize + kEntrySize);

  append32(bytes, kInfoSize);
  append32(bytes, kCursorSize);
  append32(bytes, kCursorSize * 2);  // the pixels and the mask
  append16(bytes, 1);
  append16(bytes, 32);
  append32(bytes, 0);  // uncompressed
  append32(bytes, kPixelBytes + kMaskBytes);
  for (int i = 0; i < 4; ++i) append32(bytes, 0);
  for (int y = kCursorSize - 1; y >= 0; --y) {
    for (int x = 0; x < kCursorSize; ++x) {
      const unsigned int argb = cursorPixel(x, y);
      bytes += static_cast<char>(argb & 0xFF);
      bytes += static_cast<char>((argb >> 8) & 0xFF);
      bytes += static_cast<char>((argb >> 16) & 0xFF);
      bytes += static_cast<char>(argb >> 24);
    }
  }
  bytes += std::string(kMaskBytes, '\0');
  return bytes;
}

bool isOurCursor(const CursorImage& cursor) {
  if (cursor.width != kCursorSize || cursor.height != kCursorSize || cursor.hotspot != kCursorHotspot) return false;
  for (int y = 0; y < kCursorSize; ++y) {
    for (int x = 0; x < kCursorSize; ++x) {
      if (cursor.pixels[static_cast<std::size_t>(y * kCursorSize + x)] != cursorPixel(x, y)) return false;
    }
  }
  return true;
}

// A copy of the executable alone in folder.
fs::path copyProgramInto(const fs::path& folder) {
  const fs::path copy = folder / builtProgram().filename();
  fs::copy_file(builtProgram(), copy, fs::copy_options::overwrite_existing);
  return copy;
}

// The controls that get the cursor of the file, by their accessible names. The panel itself is
// looked at beside its controls, below the lower count pane.
constexpr std::array kControlsWithTheCursor = {
    "Tavola pitagorica", "Esci", "Calcolatrice", "per", "uguale", "Risposte esatte", "Risposte sbagliate",
    "Primo fattore", "Secondo fattore", "Risultato", "Verifica",
};
constexpr const char* kPanel = "Comandi";
constexpr const char* kLevelBox = "combo box";
constexpr const char* kWithoutTheCursor = "Azzera";
constexpr int kPanelCornerInset = 3;

class ProgramFolder : public ProgramOnDesktop {
protected:
  bool cursorBecomes(const std::string& where, QPoint at, bool ours) {
    if (!moveTo(at)) return false;
    note("waiting for " + std::string(ours ? "the file's cursor" : "another cursor") + " over " + where);
    const bool shown = pollUntil(kStepTimeout, [&] { return isOurCursor(desktop().screen().cursor()) == ours; });
    if (!shown) ADD_FAILURE() << "over " << where << " the cursor is " << (ours ? "not " : "") << "the file's";
    return shown;
  }

  // The X server shows the window's cursor as the program last set it until the program has
  // seen the pointer arrive: each control is therefore reached from one of the program's own
  // where the cursor is certainly the other one, Verifica (the file's) or Azzera (the arrow).
  bool expectCursorOver(const std::string& where, QPoint at, bool ours) {
    const bool fromOther =
        ours ? cursorBecomes(kWithoutTheCursor, m_azzera, false) : cursorBecomes("Verifica", m_verifica, true);
    return fromOther && cursorBecomes(where, at, ours);
  }

  QPoint m_verifica;
  QPoint m_azzera;
};

TEST_F(ProgramFolder, CursorFileShowsOverTheListedControlsButNotOverAzzera) {
  const fs::path folder = scratchFolder("with-cursor");
  const fs::path copy = copyProgramInto(folder);
  base::writeFile(folder / "Hwarrow.cur", cursorFileBytes());
  ASSERT_TRUE(startProgram(copy));
  ASSERT_TRUE(waitUntilReady());
  const auto tree = waitForTree("the controls are on the screen", [](const AccessibleTree& tree) {
    const AccessibleNode* verifica = tree.find("Verifica");
    const AccessibleNode* azzera = tree.find(kWithoutTheCursor);
    return verifica && azzera && !verifica->extents.isEmpty() && !azzera->extents.isEmpty();
  });
  ASSERT_TRUE(tree);
  m_verifica = tree->find("Verifica")->centre();
  m_azzera = tree->find(kWithoutTheCursor)->centre();

  ASSERT_TRUE(expectCursorOver(kWithoutTheCursor, m_azzera, false));
  for (const char* name : kControlsWithTheCursor) {
    const AccessibleNode* control = tree->find(name);
    ASSERT_TRUE(control) << name;
    expectCursorOver(name, control->centre(), true);
  }
  const AccessibleNode* level = tree->findLabelled("Livello", kLevelBox);
  ASSERT_TRUE(level);
  expectCursorOver("Livello", level->centre(), true);
  const AccessibleNode* panel = tree->find(kPanel);
  ASSERT_TRUE(panel);
  const QPoint besideControls(panel->extents.left() + kPanelCornerInset, panel->extents.bottom() - kPanelCornerInset);
  for (const AccessibleNode& node : tree->nodes()) {
    ASSERT_FALSE(node.depth > panel->depth && node.extents.contains(besideControls)) << node.name << " covers it";
  }
  expectCursorOver(kPanel, besideControls, true);
  screenshot("cursor-over-panel");
}

TEST_F(ProgramFolder, DamagedCursorFileIsPassedOver) {
  const fs::path folder = scratchFolder("damaged-cursor");
  const fs::path copy = copyProgramInto(folder);
  // The directory promises an image the file does not hold.
  const std::string whole = cursorFileBytes();
  constexpr std::size_t kDirectoryAndPart = 6 + 16 + 20;
  base::writeFile(folder / "Hwarrow.cur", whole.substr(0, kDirectoryAndPart));
  ASSERT_TRUE(startProgram(copy));
  ASSERT_TRUE(waitUntilReady());
  EXPECT_TRUE(waitForScreen("start-screen", [&](const QImage& image) { return showsAll(image, kStartScreen); }));
  EXPECT_EQ(desktop().screen().clientsOf(program().pid()).size(), 1U) << "a second window (an error box?) is open";
}

TEST_F(ProgramFolder, AloneInAnEmptyFolderItPlaysTheMovieAndWritesNothing) {
  const fs::path folder = scratchFolder("alone");
  const fs::path copy = copyProgramInto(folder);
  ASSERT_TRUE(startProgram(copy));
  ASSERT_TRUE(waitUntilReady());
  ASSERT_TRUE(waitForScreen("start-screen", [&](const QImage& image) { return showsAll(image, kStartScreen); }));
  const auto onScreen = stage();
  ASSERT_TRUE(onScreen);
  ASSERT_TRUE(clickAt(onScreen->toScreen(kStartScreen.front().stage)));
  EXPECT_TRUE(waitForScreen("table-screen", [&](const QImage& image) { return showsAll(image, kTableScreen); }));

  desktop().screen().requestClose(window());
  const auto ended = waitForExit();
  ASSERT_TRUE(ended);
  EXPECT_TRUE(ended->exited && ended->code == 0) << ended->describe();
  std::vector<fs::path> left;
  for (const auto& entry : fs::directory_iterator(folder)) left.push_back(entry.path().filename());
  EXPECT_EQ(left, std::vector<fs::path>{copy.filename()});
}

}  // namespace
}  // namespace quindra::e2e
