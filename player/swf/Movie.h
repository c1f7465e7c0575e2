// The SWF data model: plain structures for the container and every tag kind the
// reader and writer understand. Coordinates and sizes are twips unless noted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace quindra::swf {

struct Rect {
  std::int32_t xMin = 0;
  std::int32_t xMax = 0;
  std::int32_t yMin = 0;
  std::int32_t yMax = 0;
  bool operator==(const Rect&) const = default;
};

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  bool operator==(const Rgb&) const = default;
};

struct Rgba {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 255;
  bool operator==(const Rgba&) const = default;
};

// Scale and rotate/skew terms are 16.16 fixed point; the flags say whether the
// terms are stored at all (absent scale means 1, absent rotation means 0).
struct Matrix {
  static constexpr std::int32_t kFixedOne = 0x10000;
  bool hasScale = false;
  std::int32_t scaleX = kFixedOne;
  std::int32_t scaleY = kFixedOne;
  bool hasRotate = false;
  std::int32_t rotateSkew0 = 0;
  std::int32_t rotateSkew1 = 0;
  std::int32_t translateX = 0;
  std::int32_t translateY = 0;
  bool operator==(const Matrix&) const = default;
};

// Colour transform with alpha; multiply terms are 8.8 fixed point (256 means 1).
struct ColorTransform {
  static constexpr std::int16_t kMultiplyOne = 256;
  bool hasMultiply = false;
  std::int16_t redMultiply = kMultiplyOne;
  std::int16_t greenMultiply = kMultiplyOne;
  std::int16_t blueMultiply = kMultiplyOne;
  std::int16_t alphaMultiply = kMultiplyOne;
  bool hasAdd = false;
  std::int16_t redAdd = 0;
  std::int16_t greenAdd = 0;
  std::int16_t blueAdd = 0;
  std::int16_t alphaAdd = 0;
  bool operator==(const ColorTransform&) const = default;
};

struct Header {
  bool compressed = false;
  std::uint8_t version = 7;
  std::uint32_t fileLength = 0;  // as read; the writer always writes the true length
  Rect frameSize{};
  std::uint16_t frameRate = 12 << 8;  // 8.8 fixed point frames per second
  std::uint16_t frameCount = 1;
  bool operator==(const Header&) const = default;
};

// ---- Shapes ----

struct GradientRecord {
  std::uint8_t ratio = 0;
  Rgb color{};
  bool operator==(const GradientRecord&) const = default;
};

struct FillStyle {
  enum class Type : std::uint8_t {
    Solid = 0x00,
    LinearGradient = 0x10,
    RadialGradient = 0x12,
    RepeatingBitmap = 0x40,
    ClippedBitmap = 0x41,
    NonSmoothedRepeatingBitmap = 0x42,
    NonSmoothedClippedBitmap = 0x43,
  };
  Type type = Type::Solid;
  Rgb color{};                              // Solid
  Matrix matrix{};                          // gradients and bitmaps
  std::vector<GradientRecord> gradient{};   // gradients
  std::uint16_t bitmapId = 0;             // bitmaps
  bool operator==(const FillStyle&) const = default;
};

struct LineStyle {
  std::uint16_t width = 0;
  Rgb color{};
  bool operator==(const LineStyle&) const = default;
};

struct MoveTo {
  std::int32_t x = 0;
  std::int32_t y = 0;
  bool operator==(const MoveTo&) const = default;
};

struct NewStyles {
  std::vector<FillStyle> fillStyles{};
  std::vector<LineStyle> lineStyles{};
  bool operator==(const NewStyles&) const = default;
};

// Style indexes count from 1; 0 selects no style.
struct StyleChange {
  std::optional<MoveTo> moveTo{};
  std::optional<std::uint32_t> fillStyle0{};
  std::optional<std::uint32_t> fillStyle1{};
  std::optional<std::uint32_t> lineStyle{};
  std::optional<NewStyles> newStyles{};  // DefineShape2 and later only
  bool operator==(const StyleChange&) const = default;
};

struct StraightEdge {
  std::int32_t deltaX = 0;
  std::int32_t deltaY = 0;
  bool operator==(const StraightEdge&) const = default;
};

struct CurvedEdge {
  std::int32_t controlDeltaX = 0;
  std::int32_t controlDeltaY = 0;
  std::int32_t anchorDeltaX = 0;
  std::int32_t anchorDeltaY = 0;
  bool operator==(const CurvedEdge&) const = default;
};

using ShapeRecord = std::variant<StyleChange, StraightEdge, CurvedEdge>;

// ---- Tags ----

struct SetBackgroundColor {
  Rgb color{};
  bool operator==(const SetBackgroundColor&) const = default;
};

// Action records exactly as stored, including the closing ActionEnd (0) byte.
struct DoAction {
  std::vector<std::uint8_t> actions{};
  bool operator==(const DoAction&) const = default;
};

// Actions run once, before the first frame's actions of the frame that holds the tag
// (ActionScript 2 classes, #initclip code); spriteId names the sprite they belong to.
struct DoInitAction {
  std::uint16_t spriteId = 0;
  std::vector<std::uint8_t> actions{};  // as stored, including the closing ActionEnd
  bool operator==(const DoInitAction&) const = default;
};

// Linkage names under which scripts reach characters (attachMovie, registerClass).
struct ExportAssets {
  struct Asset {
    std::uint16_t characterId = 0;
    std::string name{};
    bool operator==(const Asset&) const = default;
  };
  std::vector<Asset> assets{};
  bool operator==(const ExportAssets&) const = default;
};

struct FrameLabel {
  std::string name{};
  bool namedAnchor = false;
  bool operator==(const FrameLabel&) const = default;
};

struct DefineShape {
  enum class Kind : std::uint8_t { Shape1 = 1, Shape2 = 2 };
  Kind kind = Kind::Shape2;
  std::uint16_t shapeId = 0;
  Rect bounds{};
  std::vector<FillStyle> fillStyles{};
  std::vector<LineStyle> lineStyles{};
  std::vector<ShapeRecord> records{};  // the closing end record is implied
  bool operator==(const DefineShape&) const = default;
};

struct FontLayout {
  struct Kerning {
    std::uint16_t code1 = 0;
    std::uint16_t code2 = 0;
    std::int16_t adjustment = 0;
    bool operator==(const Kerning&) const = default;
  };
  std::uint16_t ascent = 0;
  std::uint16_t descent = 0;
  std::int16_t leading = 0;
  std::vector<std::int16_t> advances{};  // one per glyph
  std::vector<Rect> bounds{};            // one per glyph
  std::vector<Kerning> kerning{};
  bool operator==(const FontLayout&) const = default;
};

struct Glyph {
  std::vector<ShapeRecord> shape{};  // fill style 1 is the glyph's fill
  std::uint16_t code = 0;
  bool operator==(const Glyph&) const = default;
};

struct DefineFont2 {
  std::uint16_t fontId = 0;
  bool shiftJis = false;
  bool smallText = false;
  bool ansi = false;
  bool wideCodes = true;  // 16-bit character codes
  bool italic = false;
  bool bold = false;
  std::uint8_t languageCode = 0;
  std::string name{};
  std::vector<Glyph> glyphs{};
  std::optional<FontLayout> layout{};
  bool operator==(const DefineFont2&) const = default;
};

struct GlyphEntry {
  std::uint32_t index = 0;
  std::int32_t advance = 0;
  bool operator==(const GlyphEntry&) const = default;
};

struct TextRecord {
  struct Font {
    std::uint16_t fontId = 0;
    std::uint16_t height = 0;
    bool operator==(const Font&) const = default;
  };
  std::optional<Font> font{};
  std::optional<Rgb> color{};
  std::optional<std::int16_t> xOffset{};
  std::optional<std::int16_t> yOffset{};
  std::vector<GlyphEntry> glyphs{};
  bool operator==(const TextRecord&) const = default;
};

struct DefineText {
  std::uint16_t characterId = 0;
  Rect bounds{};
  Matrix matrix{};
  std::vector<TextRecord> records{};
  bool operator==(const DefineText&) const = default;
};

struct ButtonRecord {
  bool stateHitTest = false;
  bool stateDown = false;
  bool stateOver = false;
  bool stateUp = false;
  std::uint16_t characterId = 0;
  std::uint16_t depth = 0;
  Matrix matrix{};
  ColorTransform colorTransform{};
  bool operator==(const ButtonRecord&) const = default;
};

// One set of button transitions and the actions they run. overDownToOverUp is
// the release inside the button.
struct ButtonCondAction {
  bool idleToOverDown = false;
  bool outDownToIdle = false;
  bool outDownToOverDown = false;
  bool overDownToOutDown = false;
  bool overDownToOverUp = false;
  bool overUpToOverDown = false;
  bool overUpToIdle = false;
  bool idleToOverUp = false;
  std::uint8_t keyPress = 0;  // 7 bits
  bool overDownToIdle = false;
  std::vector<std::uint8_t> actions{};  // as stored, including the closing ActionEnd
  bool operator==(const ButtonCondAction&) const = default;
};

struct DefineButton2 {
  std::uint16_t buttonId = 0;
  bool trackAsMenu = false;
  std::vector<ButtonRecord> records{};
  std::vector<ButtonCondAction> actions{};
  bool operator==(const DefineButton2&) const = default;
};

struct EditTextLayout {
  std::uint8_t align = 0;  // 0 left, 1 right, 2 centre, 3 justify
  std::uint16_t leftMargin = 0;
  std::uint16_t rightMargin = 0;
  std::uint16_t indent = 0;
  std::int16_t leading = 0;
  bool operator==(const EditTextLayout&) const = default;
};

struct DefineEditText {
  std::uint16_t characterId = 0;
  Rect bounds{};
  bool wordWrap = false;
  bool multiline = false;
  bool password = false;
  bool readOnly = false;
  bool autoSize = false;
  bool noSelect = false;
  bool border = false;
  bool wasStatic = false;
  bool html = false;
  bool useOutlines = false;
  std::optional<std::uint16_t> fontId{};
  std::optional<std::string> fontClass{};
  std::uint16_t fontHeight = 0;  // stored only with fontId or fontClass
  std::optional<Rgba> textColor{};
  std::optional<std::uint16_t> maxLength{};
  std::optional<EditTextLayout> layout{};
  std::string variableName{};
  std::optional<std::string> initialText{};
  bool operator==(const DefineEditText&) const = default;
};

struct PlaceObject2 {
  std::uint16_t depth = 0;
  bool move = false;
  std::optional<std::uint16_t> characterId{};
  std::optional<Matrix> matrix{};
  std::optional<ColorTransform> colorTransform{};
  std::optional<std::uint16_t> ratio{};
  std::optional<std::string> name{};
  std::optional<std::uint16_t> clipDepth{};
  std::optional<std::vector<std::uint8_t>> clipActions{};  // raw, to the end of the tag
  bool operator==(const PlaceObject2&) const = default;
};

struct RemoveObject2 {
  std::uint16_t depth = 0;
  bool operator==(const RemoveObject2&) const = default;
};

struct ShowFrame {
  bool operator==(const ShowFrame&) const = default;
};

struct End {
  bool operator==(const End&) const = default;
};

// Any other tag, kept byte for byte.
struct UnknownTag {
  std::uint16_t code = 0;
  std::vector<std::uint8_t> body{};
  bool operator==(const UnknownTag&) const = default;
};

struct DefineSprite;

using Tag = std::variant<SetBackgroundColor, DoAction, DoInitAction, ExportAssets, FrameLabel, DefineShape,
                         DefineFont2, DefineText, DefineButton2, DefineEditText, DefineSprite,
                         PlaceObject2, RemoveObject2, ShowFrame, End, UnknownTag>;

// A movie clip definition with its own timeline; its tag list ends with End.
struct DefineSprite {
  std::uint16_t spriteId = 0;
  std::uint16_t frameCount = 0;
  std::vector<Tag> tags{};
  bool operator==(const DefineSprite&) const = default;
};

// Something the reader found amiss but read past, as players do; offset counts into the
// inflated file.
struct ReadWarning {
  std::string reason{};
  std::size_t offset = 0;
  bool operator==(const ReadWarning&) const = default;
};

struct Movie {
  Header header{};
  std::vector<Tag> tags{};  // ends with End
  std::vector<ReadWarning> warnings{};  // filled by the reader; the writer ignores them
  bool operator==(const Movie&) const = default;
};

}  // namespace quindra::swf
