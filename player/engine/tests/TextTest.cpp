/*
 * Loads one movie with a static text and several text fields, then checks how it is drawn,
 * repainted and spoken. Tests set script variables by clip and name, let the player update, and
 * read what a recording canvas was asked to draw. Drawn lines are picked by index, which follows
 * the depths: 0 is the background, 1 to 3 the glyphs, 4 to 6 the fields without a border and 7 to
 * 9 the bordered one. Adding or moving a character on the stage shifts these numbers.
 */
#include <gtest/gtest.h>

#include "player/engine/RecordingCanvas.h"
#include "player/engine/TextField.h"
#include "player/engine/tests/PlayerFixture.h"

namespace quindra::engine {
namespace {

using namespace testing;

constexpr std::uint16_t kOutlineFont = 1;
constexpr std::uint16_t kDeviceFont = 2;
constexpr std::uint16_t kStaticText = 3;
constexpr std::uint16_t kReadout = 4;
constexpr std::uint16_t kCellField = 5;
constexpr std::uint16_t kCell = 6;
constexpr std::uint16_t kPlainField = 7;
constexpr std::uint16_t kBorderedField = 8;

std::vector<swf::ShapeRecord> squareGlyph() {
  swf::StyleChange start;
  // The pen starts half of the 1024-unit em above the baseline. As y grows downwards, the edges
  // run right, down, left and up again to close the square.
  start.moveTo = swf::MoveTo{0, -512};
  start.fillStyle1 = 1;
  return {start, swf::StraightEdge{512, 0}, swf::StraightEdge{0, 512}, swf::StraightEdge{-512, 0},
          swf::StraightEdge{0, -512}};
}

swf::DefineFont2 outlineFont() {
  swf::DefineFont2 font;
  font.fontId = kOutlineFont;
  font.name = "Arial";
  font.bold = true;
  // Both glyphs have the same outline, and only their codes tell them apart when the text is
  // spoken.
  font.glyphs = {{squareGlyph(), 'q'}, {squareGlyph(), 'i'}};
  return font;
}

// It has a name but no glyphs, so fields using it are recorded as text with a font name and not as
// filled outlines.
swf::DefineFont2 deviceFont(std::string name) {
  swf::DefineFont2 font;
  font.fontId = kDeviceFont;
  font.name = std::move(name);
  return font;
}

swf::DefineText staticText() {
  swf::DefineText text;
  text.characterId = kStaticText;
  text.bounds = {0, 2000, -400, 800};
  text.matrix = swf::Matrix{.translateX = 100, .translateY = 200};
  swf::TextRecord first;
  first.font = swf::TextRecord::Font{kOutlineFont, 400};
  first.color = swf::Rgb{0x10, 0x10, 0x77};
  first.xOffset = 100;
  first.yOffset = 300;
  // Each entry is a glyph's index in the font and the advance to the next one, in twips.
  first.glyphs = {{0, 200}, {1, 300}};
  // It has no font and no xOffset, so it keeps the first record's font and starts where that one's
  // advances ended.
  swf::TextRecord second;  // carries on where the first ended, one line down, in another colour
  second.color = swf::Rgb{0x34, 0xAA, 0xCD};
  second.yOffset = 700;
  second.glyphs = {{0, 200}};
  text.records = {first, second};
  return text;
}

// An align of 0 is drawn left, 1 right and 2 centred. The text box is the bounds less 40 twips on
// each side, so -40 to 682 becomes 0 to 642.
swf::DefineEditText field(std::uint16_t id, std::string variable, std::uint8_t align) {
  swf::DefineEditText text;
  text.characterId = id;
  text.bounds = {-40, 682, -40, 491};
  text.readOnly = true;
  text.noSelect = true;
  text.fontId = kDeviceFont;
  text.fontHeight = 320;
  text.textColor = swf::Rgba{0x00, 0x33, 0x00, 0xFF};
  text.layout = swf::EditTextLayout{align, 0, 0, 0, 0};
  text.variableName = std::move(variable);
  return text;
}

class TextTest : public PlayerFixture {
protected:
  void SetUp() override {
    swf::DefineEditText plain = field(kPlainField, "", 0);
    plain.initialText = "ciao";
    swf::DefineEditText bordered = field(kBorderedField, "", 0);
    bordered.bounds = {0, 400, 0, 200};
    bordered.border = true;
    bordered.initialText = "b";
    // The cell field is placed inside a sprite, so its variable is looked up from "cell" and not
    // from the root.
    load({{outlineFont(), deviceFont("Arial Black"), staticText(), field(kReadout, "_root.colTxt", 2),
           field(kCellField, "displaynum", 1), plain, bordered,
           sprite(kCell, {{place(1, kCellField, 0, 0, "displaynum")}}),
           place(1, kStaticText, 50, 60), place(2, kReadout, 100, 500, "colTxt"), place(3, kCell, 200, 300, "cell"),
           place(4, kPlainField, 300, 300), place(5, kBorderedField, 10, 400)}});
    // With the first picture taken, a test's first tick reports only what that test changed.
    player.takeUpdate();
  }
  // Renders the stage as it stands, so a test that sets variables has to take an update or tick
  // first.
  Lines drawn() {
    RecordingCanvas canvas;
    player.render(canvas);
    return canvas.lines();
  }
};

TEST_F(TextTest, StaticTextPlacesEachGlyphByTheRecordsAdvancesHeightAndColour) {
  const std::string square = "M 0 -512 L 512 -512 L 512 0 L 0 0 L 0 -512 Z";
  // The first glyph lies at x = 50 + (100 + 100) / 20 = 60 and y = 60 + (200 + 300) / 20 = 85.
  // Advances of 200 and 300 twips then give x = 70 and 85, and the second record's yOffset gives y
  // = 60 + (200 + 700) / 20 = 105.
  const Lines lines = drawn();
  const Lines glyphs(lines.begin() + 1, lines.begin() + 4);
  // 20 pixels high: 400 twips over 1024 em units, then twips to pixels.
  EXPECT_EQ(glyphs, (Lines{"fill #101077 " + square + " @ 0.0195 0 0 0.0195 60 85",
                           "fill #101077 " + square + " @ 0.0195 0 0 0.0195 70 85",
                           "fill #34AACD " + square + " @ 0.0195 0 0 0.0195 85 105"}));
}

TEST_F(TextTest, FieldsShowTheirVariablesLookedUpFromTheirOwnClip) {
  // A key is the clip that holds the field, a space, and the variable's name just as the field
  // gives it.
  scripts.variables["_root _root.colTxt"] = "7";
  scripts.variables["cell displaynum"] = "21";
  player.takeUpdate();
  const Lines lines = drawn();
  EXPECT_EQ(lines[4], "text \"7\" font \"Arial Black\" 320 #003300 center box 0 0 642 451 @ 0.05 0 0 0.05 100 500");
  EXPECT_EQ(lines[5], "text \"21\" font \"Arial Black\" 320 #003300 right box 0 0 642 451 @ 0.05 0 0 0.05 200 300");
  EXPECT_EQ(lines[6], "text \"ciao\" font \"Arial Black\" 320 #003300 left box 0 0 642 451 @ 0.05 0 0 0.05 300 300");
}

// The fields above have no border flag and draw their text alone; this one draws a white
// background over its bounds and a black frame a pixel wide just inside them, under its text.
TEST_F(TextTest, AFieldWithTheBorderFlagIsWhiteAndFramedInBlack) {
  const Lines lines = drawn();
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(Lines(lines.begin() + 7, lines.end()),
            (Lines{"fill #FFFFFF M 0 0 L 400 0 L 400 200 L 0 200 Z @ 0.05 0 0 0.05 10 400",
                   "fill #000000 M 0 0 L 400 0 L 400 200 L 0 200 Z M 20 20 L 380 20 L 380 180 L 20 180 Z @ 0.05 0 0 "
                   "0.05 10 400",
                   "text \"b\" font \"Arial Black\" 320 #003300 left box 40 40 360 160 @ 0.05 0 0 0.05 10 400"}));
}

TEST_F(TextTest, AFieldWhoseVariableIsMissingShowsItsOwnText) {
  const Lines lines = drawn();
  EXPECT_EQ(lines[4].substr(0, 8), "text \"\" ");
  auto& readout = dynamic_cast<TextField&>(*root().childNamed("colTxt"));
  readout.setOwnText("x");
  EXPECT_EQ(readout.shownText(), "x");
  scripts.variables["_root _root.colTxt"] = "=";
  // Once the variable exists it wins over the field's own text, and shownText reads it without
  // waiting for a tick.
  EXPECT_EQ(readout.shownText(), "=");
}

TEST_F(TextTest, AFieldChangeAloneRepaintsJustItsBox) {
  EXPECT_FALSE(player.tick().changed);
  // Nothing tells the field of the new value; the tick itself has to notice it.
  scripts.variables["cell displaynum"] = "4";
  const StageUpdate update = player.tick();
  EXPECT_TRUE(update.changed);
  // The field's bounds, (-2, -2) to (34.1, 24.55) pixels from the cell at (200, 300), and a
  // pixel around for anti-aliasing.
  EXPECT_NEAR(update.dirty.left, 197, 1e-9);
  EXPECT_NEAR(update.dirty.top, 297, 1e-9);
  EXPECT_NEAR(update.dirty.right, 235.1, 1e-9);
  EXPECT_NEAR(update.dirty.bottom, 325.55, 1e-9);
}

// The static text's lines are read from its font's code table; the fields as they show.
TEST_F(TextTest, TheStageSaysItsTextsInReadingOrder) {
  // The readout and the cell have no variable yet, so they are empty and add no line.
  EXPECT_EQ(player.spokenText(), "qi\nq\nciao\nb");
}

TEST_F(TextTest, WhatTheStageSaysFollowsItsVisibleTexts) {
  scripts.variables["cell displaynum"] = "21";
  player.tick();
  // Only the line touched by the change is given, without "qi", "q" and "b".
  EXPECT_EQ(player.spokenText(), "21 ciao") << "the cell's number stands in the line of \"ciao\"";
  root().childNamed("cell")->setVisible(false);
  player.tick();
  EXPECT_EQ(player.spokenText(), "ciao") << "a hidden clip's text is not said";
  // A tick that changes nothing leaves the last spoken text in place.
  player.tick();
  EXPECT_EQ(player.spokenText(), "ciao");
}

}  // namespace
}  // namespace quindra::engine
