// Writes a movie with every tag kind, has the independent npm parser read it, and
// compares its view (header, tag list, the fields of each tag) line by line with what
// our reader makes of the same bytes. The two summaries use one canonical text form,
// printed here and by peer/summarize.mjs.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "base/HexDigits.h"
#include "player/swf/Reader.h"
#include "player/swf/Writer.h"
#include "player/swf/tests/SampleMovie.h"
#include "testing/RunCommand.h"
#include "testing/TemporaryFolder.h"

namespace quindra::swf {
namespace {

// How the peer parser writes bytes.
std::string hex(std::span<const std::uint8_t> bytes) { return base::hexBytes(bytes, base::HexLetters::Lower); }

std::string rect(const Rect& r) {
  std::ostringstream out;
  out << '[' << r.xMin << ',' << r.xMax << ',' << r.yMin << ',' << r.yMax << ']';
  return out.str();
}

std::string rgb(const Rgb& c) {
  // The text is a '#', six hex digits and the terminating zero, exactly 8 bytes as long as each
  // channel is at most 0xFF.
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
  return text;
}

std::string rgba(const Rgba& c) { return rgb({c.r, c.g, c.b}) + "/" + std::to_string(c.a); }

std::string matrix(const Matrix& m) {
  std::ostringstream out;
  // The stored integers are printed, not the factors they stand for, so no rounding enters the
  // comparison: a scale of 0x4000 prints as 16384. hasScale and hasRotate do not show, so a matrix
  // that lacks a part prints like one that spells out the same values.
  out << "m(" << m.scaleX << ',' << m.scaleY << ',' << m.rotateSkew0 << ',' << m.rotateSkew1 << ','
      << m.translateX << ',' << m.translateY << ')';
  return out.str();
}

std::string cxform(const ColorTransform& c) {
  std::ostringstream out;
  out << "cx(" << c.redMultiply << ',' << c.greenMultiply << ',' << c.blueMultiply << ','
      << c.alphaMultiply << ';' << c.redAdd << ',' << c.greenAdd << ',' << c.blueAdd << ','
      << c.alphaAdd << ')';
  return out.str();
}

template <typename T>
std::string opt(const std::optional<T>& value) {
  // "-" marks a missing value, which keeps it apart from a 0 that is present.
  return value ? std::to_string(*value) : "-";
}

std::string quoted(const std::string& text) { return '"' + text + '"'; }

std::string fill(const FillStyle& f) {
  using Type = FillStyle::Type;
  if (f.type == Type::Solid) return "solid" + rgb(f.color);
  if (f.type == Type::LinearGradient || f.type == Type::RadialGradient) {
    std::string text = (f.type == Type::LinearGradient ? "linear" : "radial") + matrix(f.matrix);
    for (const auto& g : f.gradient) text += std::to_string(g.ratio) + rgb(g.color);
    return text;
  }
  return "bitmap" + std::to_string(f.bitmapId) + matrix(f.matrix);
}

std::string styles(const std::vector<FillStyle>& fills, const std::vector<LineStyle>& lines) {
  std::string text = "fills[";
  for (std::size_t i = 0; i < fills.size(); ++i) text += (i ? " " : "") + fill(fills[i]);
  text += "] lines[";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    text += (i ? " " : "") + std::to_string(lines[i].width) + rgb(lines[i].color);
  }
  return text + "]";
}

// The peer reports a curve's anchor relative to the curve's start, so add the deltas.
std::string records(const std::vector<ShapeRecord>& list) {
  std::string text;
  for (const auto& record : list) {
    if (!text.empty()) text += ' ';
    if (const auto* e = std::get_if<StraightEdge>(&record)) {
      text += "L" + std::to_string(e->deltaX) + "," + std::to_string(e->deltaY);
    } else if (const auto* c = std::get_if<CurvedEdge>(&record)) {
      // With a control delta of 10,-10 and an anchor delta of -10,10 the curve ends where it
      // began, and the text is C10,-10,0,0.
      text += "C" + std::to_string(c->controlDeltaX) + "," + std::to_string(c->controlDeltaY) + "," +
              std::to_string(c->controlDeltaX + c->anchorDeltaX) + "," +
              std::to_string(c->controlDeltaY + c->anchorDeltaY);
    } else {
      const auto& s = std::get<StyleChange>(record);
      text += "S";
      if (s.moveTo) text += "m" + std::to_string(s.moveTo->x) + "," + std::to_string(s.moveTo->y);
      if (s.fillStyle0) text += "f0=" + std::to_string(*s.fillStyle0);
      if (s.fillStyle1) text += "f1=" + std::to_string(*s.fillStyle1);
      if (s.lineStyle) text += "l=" + std::to_string(*s.lineStyle);
      if (s.newStyles) text += "{" + styles(s.newStyles->fillStyles, s.newStyles->lineStyles) + "}";
    }
  }
  return text;
}

std::string flags(std::initializer_list<std::pair<bool, const char*>> named) {
  std::string text;
  // The names come out in the order of the caller's list, not sorted, so each list has to follow
  // the order the peer's text uses.
  for (const auto& [set, name] : named) {
    if (set) text += (text.empty() ? "" : ",") + std::string(name);
  }
  return text.empty() ? "none" : text;
}

// The action bytes of each clip action record (events, size, optional key code, actions).
std::string clipActionBytes(const std::vector<std::uint8_t>& raw) {
  constexpr std::size_t kHeaderBytes = 6;  // reserved and all-events flags
  constexpr std::uint32_t kKeyPressEvent = 0x00020000;
  const auto u32 = [&](std::size_t at) {
    // Low byte first. at() throws if the data ends early, and the top byte is made unsigned before
    // the shift, since 0x80 or more shifted by 24 would not fit a signed 32-bit int.
    return raw.at(at) | (raw.at(at + 1) << 8) | (raw.at(at + 2) << 16) |
           (static_cast<std::uint32_t>(raw.at(at + 3)) << 24);
  };
  std::string text;
  for (std::size_t at = kHeaderBytes;;) {
    const std::uint32_t events = u32(at);
    // A zero events word ends the list with no size after it, so this check must come before the
    // size is read.
    if (events == 0) break;
    std::size_t size = u32(at + 4);
    at += 8;
    // The size counts the key code byte, which is no action: with a size of 3, one byte is skipped
    // and two are printed. Both at and size must change, or the next record would be looked for
    // one byte off.
    if ((events & kKeyPressEvent) != 0) {
      ++at;
      --size;
    }
    text += (text.empty() ? "" : ",") + hex({raw.begin() + at, raw.begin() + at + size});
    at += size;
  }
  return text;
}

// Turns tags into lines through std::visit, which needs a call operator that accepts each tag
// kind, so a new kind in Tag needs one here too. The operators are const yet can add lines,
// because out is a reference to the caller's vector; that vector must outlive the Summary.
struct Summary {
  std::vector<std::string>& out;
  std::string indent;

  void say(const std::string& name, const std::string& text) const {
    std::string line = indent + name + " " + text;
    // An empty last field leaves a space at the end, as with ShowFrame, whose text is empty. Both
    // summaries must agree on trimming it, as lines are compared exactly.
    line.erase(line.find_last_not_of(' ') + 1);
    out.push_back(line);
  }
  void sub(const std::string& text) const {
    std::string line = indent + "  " + text;
    line.erase(line.find_last_not_of(' ') + 1);
    out.push_back(line);
  }

  // End adds no line, on the main timeline or in a sprite. The peer's text must have none either,
  // or the lines after it would be off by one.
  void operator()(const End&) const {}
  void operator()(const ShowFrame&) const { say("ShowFrame", ""); }
  void operator()(const SetBackgroundColor& t) const { say("SetBackgroundColor", rgb(t.color)); }
  void operator()(const FrameLabel& t) const {
    say("FrameLabel", quoted(t.name) + " anchor=" + (t.namedAnchor ? "true" : "false"));
  }
  void operator()(const DoAction& t) const { say("DoAction", hex(t.actions)); }
  void operator()(const DoInitAction& t) const {
    say("DoInitAction", "sprite=" + std::to_string(t.spriteId) + " " + hex(t.actions));
  }
  void operator()(const ExportAssets& t) const {
    std::string names;
    for (const auto& asset : t.assets) names += (names.empty() ? "" : ",") + std::to_string(asset.characterId) + ":" + quoted(asset.name);
    say("ExportAssets", names);
  }
  // The printed name is not always the type's: here, and for fonts, buttons and placements, the
  // digit is dropped, and DefineEditText prints as DefineDynamicText. These names belong to the
  // form shared with the peer script.
  void operator()(const RemoveObject2& t) const { say("RemoveObject", "depth=" + std::to_string(t.depth)); }
  void operator()(const UnknownTag& t) const {
    say("RawBody", "code=" + std::to_string(t.code) + " " + hex(t.body));
  }
  void operator()(const DefineShape& t) const {
    say("DefineShape", "id=" + std::to_string(t.shapeId) + " " + rect(t.bounds) + " " +
                           styles(t.fillStyles, t.lineStyles) + " " + records(t.records));
  }
  void operator()(const DefineFont2& t) const {
    std::string codes;
    for (const auto& g : t.glyphs) codes += (codes.empty() ? "" : ",") + std::to_string(g.code);
    say("DefineFont", "id=" + std::to_string(t.fontId) + " " + quoted(t.name) + " " +
                          flags({{t.bold, "isBold"}, {t.italic, "isItalic"}, {t.ansi, "isAnsi"},
                                 {t.smallText, "isSmall"}, {t.shiftJis, "isShiftJis"}}) +
                          " lang=" + std::to_string(t.languageCode) + " codes=" + codes);
    for (std::size_t i = 0; i < t.glyphs.size(); ++i) {
      sub("glyph " + std::to_string(i) + " " + records(t.glyphs[i].shape));
    }
    if (t.layout) {
      const FontLayout& l = *t.layout;
      std::string text = "layout " + std::to_string(l.ascent) + "," + std::to_string(l.descent) + "," +
                         std::to_string(l.leading) + " advances=";
      // A negative advance wraps in the cast: -3 prints as 65533, while 0 to 32767 print as they
      // are.
      for (std::size_t i = 0; i < l.advances.size(); ++i) {
        // The peer reads advances as unsigned 16-bit values.
        text += (i ? "," : "") + std::to_string(static_cast<std::uint16_t>(l.advances[i]));
      }
      text += " bounds=";
      for (const auto& b : l.bounds) text += rect(b);
      text += " kerning=";
      for (std::size_t i = 0; i < l.kerning.size(); ++i) {
        text += (i ? "," : "") + std::to_string(l.kerning[i].code1) + ":" +
                std::to_string(l.kerning[i].code2) + ":" + std::to_string(l.kerning[i].adjustment);
      }
      sub(text);
    }
  }
  void operator()(const DefineText& t) const {
    say("DefineText", "id=" + std::to_string(t.characterId) + " " + rect(t.bounds) + " " + matrix(t.matrix));
    for (const auto& r : t.records) {
      std::string entries;
      for (const auto& g : r.glyphs) {
        entries += (entries.empty() ? "" : ",") + std::to_string(g.index) + ":" + std::to_string(g.advance);
      }
      // The tag's colour has no alpha, so 255 is supplied to fill the shared colour form. Missing
      // offsets print as 0, just like offsets of 0, whereas a missing font or colour prints as
      // "-".
      sub("record font=" + (r.font ? std::to_string(r.font->fontId) : "-") +
          " size=" + (r.font ? std::to_string(r.font->height) : "-") +
          " color=" + (r.color ? rgba({r.color->r, r.color->g, r.color->b, 255}) : "-") +
          " x=" + std::to_string(r.xOffset.value_or(0)) + " y=" + std::to_string(r.yOffset.value_or(0)) +
          " " + entries);
    }
  }
  void operator()(const DefineButton2& t) const {
    say("DefineButton", "id=" + std::to_string(t.buttonId) + " menu=" + (t.trackAsMenu ? "true" : "false"));
    for (const auto& r : t.records) {
      sub("record " +
          flags({{r.stateUp, "stateUp"}, {r.stateOver, "stateOver"}, {r.stateDown, "stateDown"},
                 {r.stateHitTest, "stateHitTest"}}) +
          " char=" + std::to_string(r.characterId) + " depth=" + std::to_string(r.depth) + " " +
          matrix(r.matrix) + " " + cxform(r.colorTransform));
    }
    // A key of 0 is printed too, so each condition has the same tokens. Key 13 with overDownToIdle
    // and the actions 06 00 gives: condition overDownToIdle key=13 0600.
    for (const auto& c : t.actions) {
      sub("condition " +
          flags({{c.idleToOverDown, "idleToOverDown"}, {c.outDownToIdle, "outDownToIdle"},
                 {c.outDownToOverDown, "outDownToOverDown"}, {c.overDownToOutDown, "overDownToOutDown"},
                 {c.overDownToOverUp, "overDownToOverUp"}, {c.overUpToOverDown, "overUpToOverDown"},
                 {c.overUpToIdle, "overUpToIdle"}, {c.idleToOverUp, "idleToOverUp"},
                 {c.overDownToIdle, "overDownToIdle"}}) +
          " key=" + std::to_string(c.keyPress) + " " + hex(c.actions));
    }
  }
  void operator()(const DefineEditText& t) const {
    // A missing layout prints with the default values, so the text does not tell it from a layout
    // that holds them.
    const EditTextLayout layout = t.layout.value_or(EditTextLayout{});
    // fontHeight is a plain number with no mark for "not set", so it is printed only when a font
    // id or a font class goes with it.
    const bool hasFont = t.fontId || t.fontClass;
    say("DefineDynamicText",
        "id=" + std::to_string(t.characterId) + " " + rect(t.bounds) + " " +
            flags({{t.wordWrap, "wordWrap"}, {t.multiline, "multiline"}, {t.password, "password"},
                   {t.readOnly, "readonly"}, {t.autoSize, "autoSize"}, {t.noSelect, "noSelect"},
                   {t.border, "border"}, {t.wasStatic, "wasStatic"}, {t.html, "html"},
                   {t.useOutlines, "useGlyphFont"}}) +
            " font=" + opt(t.fontId) + " class=" + (t.fontClass ? *t.fontClass : "-") +
            " size=" + (hasFont ? std::to_string(t.fontHeight) : "-") +
            " color=" + (t.textColor ? rgba(*t.textColor) : "-") + " max=" + opt(t.maxLength) +
            " layout=" + std::to_string(layout.align) + "," + std::to_string(layout.leftMargin) + "," +
            std::to_string(layout.rightMargin) + "," + std::to_string(layout.indent) + "," +
            std::to_string(layout.leading) + " var=" + quoted(t.variableName) +
            " text=" + (t.initialText ? quoted(*t.initialText) : "-"));
  }
  void operator()(const DefineSprite& t) const {
    say("DefineSprite", "id=" + std::to_string(t.spriteId) + " frames=" + std::to_string(t.frameCount));
    // The inner Summary writes to the same vector, so the sprite's tags follow its line at once,
    // in timeline order and two spaces deeper. Detail lines of the nested tags take the deeper
    // indent as well.
    const Summary inner{out, indent + "  "};
    for (const auto& tag : t.tags) std::visit(inner, tag);
  }
  void operator()(const PlaceObject2& t) const {
    say("PlaceObject",
        "depth=" + std::to_string(t.depth) + " move=" + (t.move ? "true" : "false") +
            " char=" + opt(t.characterId) + " " + (t.matrix ? matrix(*t.matrix) : "-") + " " +
            (t.colorTransform ? cxform(*t.colorTransform) : "-") + " ratio=" + opt(t.ratio) +
            " name=" + (t.name ? quoted(*t.name) : "-") + " clip=" + opt(t.clipDepth) +
            " clipActions=" + (t.clipActions ? clipActionBytes(*t.clipActions) : "-"));
  }
};

std::vector<std::string> ourSummary(const Movie& movie) {
  const Header& h = movie.header;
  std::vector<std::string> out = {"header version=" + std::to_string(h.version) + " " + rect(h.frameSize) +
                                  " rate=" + std::to_string(h.frameRate) +
                                  " frames=" + std::to_string(h.frameCount)};
  // The summary appends to out, so the header line has to be in place first. The rate in that line
  // is the raw fixed-point value: 12 frames a second print as 3072.
  const Summary summary{out, ""};
  for (const auto& tag : movie.tags) std::visit(summary, tag);
  return out;
}

TEST(PeerCheckTest, IndependentParserSeesWhatOurReaderSees) {
  const std::string node = QUINDRA_PEER_NODE;
  ASSERT_FALSE(node.empty()) << "node was not found when the build was configured; "
                                "run scripts/install-deps.sh --test and reconfigure";
  const std::filesystem::path prefix = QUINDRA_PEER_PREFIX;
  ASSERT_TRUE(std::filesystem::exists(prefix / "node_modules" / "swf-parser" / "package.json"))
      << "the npm package swf-parser is not installed in " << prefix
      << "; run scripts/install-npm-peer.sh with this build folder";

  for (const bool compressed : {false, true}) {
    SCOPED_TRACE(compressed ? "CWS" : "FWS");
    const auto bytes = writeMovie(testing::sampleMovie(compressed));
    const quindra::testing_support::TemporaryFolder folder("quindra-peer");
    const std::filesystem::path file = folder.write("movie.swf", bytes);
    const auto peer = quindra::testing_support::runCommand({node, QUINDRA_PEER_SCRIPT, prefix.string(), file.string()});
    ASSERT_EQ(peer.exitCode, 0) << "the peer parser failed: " << peer.err;

    std::vector<std::string> peerLines;
    std::istringstream peerText(peer.out);
    for (std::string line; std::getline(peerText, line);) peerLines.push_back(line);
    // Our side is read from the same bytes the peer got, not taken from the sample movie, so a
    // reader that misunderstands what was written shows up as a difference.
    const std::vector<std::string> ours = ourSummary(readMovie(bytes));
    // A different count is not fatal, so the loop still runs to the longer length and fills the
    // gaps with "(missing)". A lost or extra line shifts the ones after it, so the first mismatch
    // is the one to look at.
    EXPECT_EQ(peerLines.size(), ours.size());
    for (std::size_t i = 0; i < std::max(peerLines.size(), ours.size()); ++i) {
      EXPECT_EQ(i < peerLines.size() ? peerLines[i] : "(missing)", i < ours.size() ? ours[i] : "(missing)")
          << "line " << i;
    }
    // The first signature byte tells the two forms apart; without this check the second pass could
    // succeed on an uncompressed file unnoticed.
    EXPECT_EQ(bytes[0], compressed ? 'C' : 'F');
  }
}

}  // namespace
}  // namespace quindra::swf
