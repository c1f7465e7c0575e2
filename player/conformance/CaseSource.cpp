/*
 * Turns a case's text into a movie and the input steps to play on it. A line whose first non-blank
 * character is @ is a directive; other lines pile up as assembler text, which becomes an action
 * tag when the next directive or the end of the source arrives. Tags go to the timeline on top of
 * a stack whose bottom is the movie itself: @sprite pushes one, and @end pops it and adds it to
 * its parent as a single tag. The free functions build the tags, while CaseReader holds the state
 * carried from line to line.
 */
#include "player/conformance/CaseSource.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <vector>

#include "player/avm1/Assembler.h"
#include "player/conformance/CaseLine.h"

namespace quindra::conformance {

namespace {

// SWF measures lengths in twips, 20 to a pixel; cases are written in pixels, so the stage of 550
// by 600 becomes 11000 by 12000.
constexpr std::int32_t kTwips = 20;
constexpr long kStageWidth = 550;
constexpr long kStageHeight = 600;
constexpr swf::Rect kStage{0, kStageWidth * kTwips, 0, kStageHeight * kTwips};
constexpr std::uint16_t kFramesPerSecond = 24;
constexpr long kMaxId = 65535;
constexpr long kMaxPixels = 8000;
constexpr long kMinVersion = 4;
constexpr long kMaxVersion = 10;
constexpr long kMaxFramesToPlay = 1000;
constexpr long kMaxKeyCode = 255;
constexpr long kMaxKeyAscii = 0xFFFF;
constexpr std::uint16_t kDoInitAction = 59;
constexpr std::uint16_t kExportAssets = 56;
constexpr swf::Rgb kShapeColor{0x99, 0x99, 0x99};
constexpr swf::Rgba kTextColor{0, 0, 0, 255};

// Frames of one timeline as they are written. @frame begins a new frame, except that one
// standing before anything else of its timeline begins frame 1.
struct Timeline {
  std::uint16_t spriteId = 0;
  std::size_t openedOnLine = 0;
  // Starts with one empty frame, so frames.back() is valid before any @frame has been read.
  std::vector<std::vector<swf::Tag>> frames{{}};
  bool frameBegun = false;

  void add(swf::Tag tag) { frames.back().push_back(std::move(tag)); }
  // Tags written before the first @frame form frame 1, and that @frame then begins frame 2. With
  // nothing before it, the first @frame only sets frameBegun; a second one straight after still
  // opens frame 2, leaving frame 1 empty.
  void beginFrame() {
    if (frameBegun || !frames.back().empty()) frames.emplace_back();
    frameBegun = true;
  }
  // Ends each frame, even an empty one, with a ShowFrame, so the number of ShowFrame tags equals
  // frames.size(), the count written in the header or sprite.
  std::vector<swf::Tag> tags() const {
    std::vector<swf::Tag> out;
    for (const auto& frame : frames) {
      out.insert(out.end(), frame.begin(), frame.end());
      out.push_back(swf::ShowFrame{});
    }
    out.push_back(swf::End{});
    return out;
  }
};

// SWF stores 16-bit numbers low byte first: 258 is written as 2, 1.
void putU16(std::vector<std::uint8_t>& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

std::int32_t twips(long pixels) { return static_cast<std::int32_t>(pixels * kTwips); }

// RRGGBB in hex digits.
swf::Rgb parseColor(const CaseLine& line, const std::string& text) {
  constexpr std::size_t kDigits = 6;
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  // from_chars stops at the first character that is not a digit and still reports success, so the
  // end is checked too: "12345G" parses five digits and is refused. The length check refuses short
  // forms such as "999".
  if (text.size() != kDigits || error != std::errc{} || end != text.data() + text.size()) {
    line.fail("a colour is six hex digits: " + text);
  }
  return {static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
          static_cast<std::uint8_t>(value)};
}

// Width and height are in twips. The edges are steps relative to the pen, not corners, so the four
// must add up to zero to close the outline: for 1000 by 1000 they go right 1000, down 1000, left
// 1000 and up 1000.
swf::DefineShape rectangle(std::uint16_t id, std::int32_t width, std::int32_t height, swf::Rgb color) {
  swf::DefineShape shape;
  shape.shapeId = id;
  shape.bounds = {0, width, 0, height};
  shape.fillStyles = {swf::FillStyle{.color = color}};
  swf::StyleChange start;
  start.moveTo = swf::MoveTo{0, 0};
  // Fill styles are numbered from 1 in a shape record, 0 meaning no fill, so this picks the one
  // entry of fillStyles.
  start.fillStyle1 = 1;
  shape.records = {start, swf::StraightEdge{width, 0}, swf::StraightEdge{0, height}, swf::StraightEdge{-width, 0},
                   swf::StraightEdge{0, -height}};
  return shape;
}

// Ids run from 1 to 65535, which fits the 16 bits they are cast to; 0 is left out.
std::uint16_t id(const CaseLine& line, std::size_t index) {
  return static_cast<std::uint16_t>(line.number(index, 1, kMaxId));
}

swf::Matrix placement(const CaseLine& line) {
  return swf::Matrix{.translateX = twips(line.numberOption("x", 0, -kMaxPixels, kMaxPixels)),
                     .translateY = twips(line.numberOption("y", 0, -kMaxPixels, kMaxPixels))};
}

swf::DefineEditText textField(const CaseLine& line) {
  line.allowOnly({"font", "size", "var", "text", "color", "maxlength", "html", "multiline", "wordwrap", "autosize",
                  "readonly", "border", "password", "noselect", "outlines"});
  swf::DefineEditText field;
  field.characterId = id(line, 0);
  field.bounds = {0, twips(line.number(1, 0, kMaxPixels)), 0, twips(line.number(2, 0, kMaxPixels))};
  if (const auto font = line.option("font")) {
    field.fontId = static_cast<std::uint16_t>(parseNumber(line, *font, 1, kMaxId));
    // The size is looked at only when a font is given. Its limit of 1000 pixels gives 20000 twips,
    // which still fits 16 bits.
    field.fontHeight = static_cast<std::uint16_t>(twips(line.numberOption("size", 12, 1, 1000)));
  }
  if (const auto color = line.option("color")) {
    const swf::Rgb rgb = parseColor(line, *color);
    field.textColor = swf::Rgba{rgb.r, rgb.g, rgb.b};
  } else {
    field.textColor = kTextColor;
  }
  if (line.option("maxlength")) field.maxLength = static_cast<std::uint16_t>(line.numberOption("maxlength", 0, 0, kMaxId));
  field.html = line.flag("html");
  field.multiline = line.flag("multiline");
  field.wordWrap = line.flag("wordwrap");
  field.autoSize = line.flag("autosize");
  field.readOnly = line.flag("readonly");
  field.border = line.flag("border");
  field.password = line.flag("password");
  field.noSelect = line.flag("noselect");
  field.useOutlines = line.flag("outlines");
  field.variableName = line.option("var").value_or("");
  // Stays unset when the option is absent, unlike the variable name above, which falls back to an
  // empty string.
  field.initialText = line.option("text");
  return field;
}

swf::DefineButton2 button(const CaseLine& line) {
  swf::ButtonRecord record;
  // One record serves all four states, so the button looks the same throughout, and the character
  // is also the area that reacts to the pointer.
  record.stateUp = record.stateOver = record.stateDown = record.stateHitTest = true;
  record.characterId = id(line, 1);
  record.depth = 1;
  return swf::DefineButton2{id(line, 0), false, {record}, {}};
}

// Builds the tag body by hand: a count of 1, the character id, then the name with a closing zero
// byte. Id 2 named "ab" gives the bytes 01 00 02 00 61 62 00.
swf::UnknownTag exportAssets(const CaseLine& line) {
  swf::UnknownTag tag{kExportAssets, {}};
  putU16(tag.body, 1);
  putU16(tag.body, id(line, 0));
  const std::string& name = line.text(1);
  tag.body.insert(tag.body.end(), name.begin(), name.end());
  tag.body.push_back(0);
  return tag;
}

swf::UnknownTag rawTag(const CaseLine& line) {
  // A SWF tag header has ten bits for the tag code, hence the limit of 1023.
  swf::UnknownTag tag{static_cast<std::uint16_t>(line.number(0, 0, 1023)), {}};
  for (std::size_t i = 1; i < line.positionalCount(); ++i) {
    const std::string& hex = line.text(i);
    // Checked before the loop below, which reads two digits at a time and would otherwise run past
    // the end of the text. Each operand must hold whole bytes, though spaces may fall between any
    // two bytes.
    if (hex.size() % 2 != 0) line.fail("raw bytes come in pairs of hex digits: " + hex);
    for (std::size_t at = 0; at < hex.size(); at += 2) {
      std::uint8_t byte = 0;
      const auto [end, error] = std::from_chars(hex.data() + at, hex.data() + at + 2, byte, 16);
      if (error != std::errc{} || end != hex.data() + at + 2) line.fail("not hex: " + hex);
      tag.body.push_back(byte);
    }
  }
  return tag;
}

class CaseReader {
public:
  Case read(std::string_view source) {
    std::size_t lineNumber = 0;
    std::size_t at = 0;
    // The <= lets the loop see the empty line after a final line feed, and makes an empty source
    // count as one line. It ends because the last line sets at to one past the size.
    while (at <= source.size()) {
      const std::size_t end = std::min(source.find('\n', at), source.size());
      const std::string_view text = source.substr(at, end - at);
      ++lineNumber;
      at = end + 1;
      const std::size_t first = text.find_first_not_of(" \t\r");
      if (first != std::string_view::npos && text[first] == '@') {
        // Must come before the directive is carried out: the gathered actions belong to the frame
        // and timeline that were open above it, and @frame, @sprite or @end would change which
        // those are.
        flushActions();
        directive(CaseLine(text, lineNumber));
      } else {
        // Remembers where the block starts, for error messages. Blank lines are kept in the block,
        // so the assembler's line numbers stay in step with the source.
        if (m_pending.empty()) m_pendingLine = lineNumber;
        m_pending += std::string(text) + "\n";
      }
    }
    // The last block has no directive after it to flush it.
    flushActions();
    // With several sprites left open, the innermost one is reported.
    if (m_timelines.size() > 1) throw CaseError(m_timelines.back().openedOnLine, "@sprite without @end");
    if (!m_version) throw CaseError(1, "the case gives no @swf version");
    Timeline& root = m_timelines.front();
    // Stopped on its last frame, the movie prints what it prints once, however long it runs.
    if (!m_loop) root.frames.back().push_back(swf::DoAction{avm1::assemble("Stop\nEnd\n")});
    Case out;
    out.movie.header.version = *m_version;
    out.movie.header.frameSize = kStage;
    // The rate is 8.8 fixed point, with whole frames in the high byte.
    out.movie.header.frameRate = kFramesPerSecond << 8;
    out.movie.header.frameCount = static_cast<std::uint16_t>(root.frames.size());
    out.movie.tags = root.tags();
    // Without @frames, a run plays each frame of the main timeline once.
    out.framesToPlay = m_framesToPlay ? *m_framesToPlay : root.frames.size();
    out.input = std::move(m_input);
    return out;
  }

private:
  Timeline& current() { return m_timelines.back(); }

  void directive(const CaseLine& line) {
    const std::string& name = line.directive();
    if (name == "swf") {
      m_version = static_cast<std::uint8_t>(line.number(0, kMinVersion, kMaxVersion));
    } else if (name == "frames") {
      m_framesToPlay = static_cast<std::size_t>(line.number(0, 1, kMaxFramesToPlay));
    } else if (name == "loop") {
      m_loop = true;
    } else if (name == "frame") {
      current().beginFrame();
    } else if (name == "sprite") {
      m_timelines.push_back(Timeline{.spriteId = id(line, 0), .openedOnLine = line.lineNumber()});
    } else if (name == "end") {
      if (m_timelines.size() == 1) line.fail("@end without @sprite");
      // The sprite is taken off the stack first, so that current() below is its parent and the
      // finished tag lands there.
      Timeline sprite = std::move(m_timelines.back());
      m_timelines.pop_back();
      current().add(swf::DefineSprite{sprite.spriteId, static_cast<std::uint16_t>(sprite.frames.size()), sprite.tags()});
    } else if (name == "font") {
      current().add(swf::DefineFont2{.fontId = id(line, 0), .name = line.text(1)});
    } else if (name == "shape") {
      const auto color = line.option("color");
      current().add(rectangle(id(line, 0), twips(line.number(1, 0, kMaxPixels)), twips(line.number(2, 0, kMaxPixels)),
                              color ? parseColor(line, *color) : kShapeColor));
    } else if (name == "text") {
      current().add(textField(line));
    } else if (name == "button") {
      current().add(button(line));
    } else if (name == "place") {
      line.allowOnly({"name", "x", "y"});
      swf::PlaceObject2 tag;
      tag.characterId = id(line, 0);
      tag.depth = static_cast<std::uint16_t>(line.number(1, 1, kMaxId));
      tag.matrix = placement(line);
      tag.name = line.option("name");
      current().add(tag);
    } else if (name == "move") {
      line.allowOnly({"x", "y"});
      swf::PlaceObject2 tag;
      tag.depth = static_cast<std::uint16_t>(line.number(0, 1, kMaxId));
      // A move without a character id changes what already stands at that depth, rather than
      // placing something new.
      tag.move = true;
      tag.matrix = placement(line);
      current().add(tag);
    } else if (name == "remove") {
      current().add(swf::RemoveObject2{static_cast<std::uint16_t>(line.number(0, 1, kMaxId))});
    } else if (name == "label") {
      current().add(swf::FrameLabel{line.text(0)});
    } else if (name == "export") {
      current().add(exportAssets(line));
    } else if (name == "actions") {
      // Ends an @initaction: what follows is the frame's own DoAction.
    } else if (name == "initaction") {
      // Only noted here; the next flushActions uses it for the lines that follow.
      m_initSprite = id(line, 0);
    } else if (name == "hover" || name == "click") {
      InputStep step;
      step.kind = name == "hover" ? InputStep::Kind::Move : InputStep::Kind::Click;
      // Points must lie on the stage, so x ends at 549 and y at 599.
      step.x = static_cast<int>(line.number(0, 0, kStageWidth - 1));
      step.y = static_cast<int>(line.number(1, 0, kStageHeight - 1));
      m_input.push_back(step);
    } else if (name == "key") {
      InputStep step;
      step.kind = InputStep::Kind::Key;
      step.keyCode = static_cast<int>(line.number(0, 1, kMaxKeyCode));
      step.keyAscii = static_cast<int>(line.number(1, 0, kMaxKeyAscii));
      step.keyName = line.text(2);
      m_input.push_back(step);
    } else if (name == "tag") {
      current().add(rawTag(line));
    } else {
      line.fail("unknown directive @" + name);
    }
  }

  // Assembles the lines since the last directive into a DoAction (or the DoInitAction an
  // @initaction opened), unless they hold nothing but blanks and comments.
  void flushActions() {
    const std::string text = std::move(m_pending);
    m_pending.clear();
    const std::optional<std::uint16_t> initSprite = m_initSprite;
    // Cleared on every flush, so an @initaction covers just the one block below it.
    m_initSprite.reset();
    std::vector<std::uint8_t> bytes;
    try {
      // The End is added here, so a case's actions need not write their own.
      bytes = avm1::assemble(text + "End\n");
    } catch (const avm1::AssembleError& error) {
      throw CaseError(m_pendingLine + error.line() - 1, error.message());
    }
    // Text without actions assembles to the End byte alone and yields no tag. After an @initaction
    // the tag is written even then.
    if (bytes.size() <= 1 && !initSprite) return;
    if (initSprite) {
      swf::UnknownTag tag{kDoInitAction, {}};
      putU16(tag.body, *initSprite);
      tag.body.insert(tag.body.end(), bytes.begin(), bytes.end());
      current().add(std::move(tag));
    } else {
      current().add(swf::DoAction{std::move(bytes)});
    }
  }

  // The first entry is the main timeline and is never popped, as @end is refused when it stands
  // alone; more than one entry means a sprite is open.
  std::vector<Timeline> m_timelines{Timeline{}};
  std::optional<std::uint8_t> m_version;
  std::optional<std::size_t> m_framesToPlay;
  std::vector<InputStep> m_input;
  bool m_loop = false;
  std::optional<std::uint16_t> m_initSprite;
  std::string m_pending;
  std::size_t m_pendingLine = 1;
};

}  // namespace

Case readCase(std::string_view source) { return CaseReader{}.read(source); }

}  // namespace quindra::conformance
