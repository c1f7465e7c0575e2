#include "player/swf/tests/SampleMovie.h"

namespace quindra::swf::testing {

namespace {

constexpr std::uint16_t kShapeId = 1;
constexpr std::uint16_t kFontWithLayoutId = 2;
constexpr std::uint16_t kFontId = 3;
constexpr std::uint16_t kTextId = 4;
constexpr std::uint16_t kButtonId = 5;
constexpr std::uint16_t kEditTextId = 6;
constexpr std::uint16_t kSpriteId = 7;
constexpr std::uint16_t kShape1Id = 8;
constexpr std::uint16_t kDeviceFontId = 9;
constexpr std::uint16_t kUnknownTagCode = 255;  // assigned to no tag
// Push "hi", Trace, End.
const std::vector<std::uint8_t> kTraceActions = {0x96, 0x04, 0x00, 0x00, 'h', 'i', 0x00, 0x26, 0x00};
// Play, End.
const std::vector<std::uint8_t> kPlayActions = {0x06, 0x00};
// Stop, End.
const std::vector<std::uint8_t> kStopActions = {0x07, 0x00};

DefineShape rectangleShape() {
  DefineShape shape;
  shape.kind = DefineShape::Kind::Shape2;
  shape.shapeId = kShapeId;
  shape.bounds = {-200, 2200, -100, 1100};
  shape.fillStyles = {FillStyle{.color = {0x78, 0xCB, 0xE0}}};
  FillStyle gradient;
  gradient.type = FillStyle::Type::LinearGradient;
  gradient.matrix = {.hasScale = true, .scaleX = 0x8000, .scaleY = 0x8000, .translateX = 1000};
  gradient.gradient = {{0, {255, 0, 0}}, {255, {0, 0, 255}}};
  shape.fillStyles.push_back(gradient);
  shape.lineStyles = {LineStyle{40, {0x10, 0x10, 0x77}}};
  StyleChange start;
  start.moveTo = MoveTo{0, 0};
  start.fillStyle1 = 1;
  start.lineStyle = 1;
  NewStyles second;
  second.fillStyles = {FillStyle{.color = {0xFB, 0xE4, 0xE0}}};
  StyleChange restyle;
  restyle.newStyles = second;
  restyle.fillStyle0 = 1;
  restyle.moveTo = MoveTo{-40, 30};
  shape.records = {start,
                   StraightEdge{2000, 0},
                   StraightEdge{0, 1000},
                   CurvedEdge{-1000, 200, -1000, -200},
                   StraightEdge{0, -1000},
                   restyle,
                   StraightEdge{120, -37},
                   StraightEdge{-120, 37}};
  return shape;
}

DefineShape shape1() {
  DefineShape shape;
  shape.kind = DefineShape::Kind::Shape1;
  shape.shapeId = kShape1Id;
  shape.bounds = {0, 100, 0, 100};
  shape.fillStyles = {FillStyle{.color = {1, 2, 3}}};
  StyleChange start;
  start.moveTo = MoveTo{0, 0};
  start.fillStyle0 = 1;
  shape.records = {start, StraightEdge{100, 0}, StraightEdge{0, 100}, StraightEdge{-100, -100}};
  return shape;
}

std::vector<ShapeRecord> glyphOutline(std::int32_t size) {
  StyleChange start;
  start.moveTo = MoveTo{0, -size};
  start.fillStyle1 = 1;
  return {start, StraightEdge{size, 0}, CurvedEdge{0, size / 2, -size / 2, size / 2},
          StraightEdge{-size / 2, -size}};
}

DefineFont2 fontWithLayout() {
  DefineFont2 font;
  font.fontId = kFontWithLayoutId;
  font.bold = true;
  font.italic = true;
  font.smallText = true;
  font.languageCode = 1;
  font.name = "Arial";
  font.glyphs = {{glyphOutline(600), 'a'}, {glyphOutline(500), 0x00E8}, {glyphOutline(700), 0x20AC}};
  FontLayout layout;
  layout.ascent = 905;
  layout.descent = 212;
  layout.leading = 33;
  layout.advances = {569, 569, -12};
  layout.bounds = {{0, 600, -600, 0}, {0, 500, -500, 0}, {0, 700, -700, 0}};
  layout.kerning = {{'a', 0x00E8, -20}, {0x20AC, 'a', 15}};
  font.layout = layout;
  return font;
}

DefineFont2 fontWithoutLayout() {
  DefineFont2 font;
  font.fontId = kFontId;
  font.bold = true;
  font.languageCode = 1;
  font.name = "Arial";
  font.glyphs = {{glyphOutline(1024), 'c'}, {glyphOutline(900), 'l'}, {{}, ' '}};
  return font;
}

// A font that names a system font and carries no outlines, as edit fields in device fonts use.
DefineFont2 deviceFont() {
  DefineFont2 font;
  font.fontId = kDeviceFontId;
  font.name = "Arial Black";
  return font;
}

DefineText text() {
  DefineText text;
  text.characterId = kTextId;
  text.bounds = {20, 8000, -1200, 200};
  text.matrix = {.translateX = 1380, .translateY = 2218};
  TextRecord first;
  first.font = TextRecord::Font{kFontId, 1200};
  first.color = Rgb{0x10, 0x10, 0x77};
  first.xOffset = 40;
  first.yOffset = 900;
  first.glyphs = {{0, 660}, {1, 333}, {2, -5}};
  TextRecord second;
  second.yOffset = 1800;
  second.glyphs = {{1, 300}};
  TextRecord third;  // no style fields at all
  third.glyphs = {{0, 0}};
  text.records = {first, second, third};
  return text;
}

DefineButton2 button() {
  DefineButton2 button;
  button.buttonId = kButtonId;
  ButtonRecord all;
  all.stateUp = all.stateOver = all.stateDown = all.stateHitTest = true;
  all.characterId = kShapeId;
  all.depth = 1;
  all.matrix = {.hasScale = true, .scaleX = 55509, .scaleY = 55489, .translateX = -20, .translateY = 7};
  ButtonRecord tinted;
  tinted.stateOver = true;
  tinted.characterId = kTextId;
  tinted.depth = 2;
  tinted.matrix = {.hasRotate = true, .rotateSkew0 = 300, .rotateSkew1 = -300};
  tinted.colorTransform = {.hasMultiply = true, .redMultiply = 128, .greenMultiply = 256,
                           .blueMultiply = 0, .alphaMultiply = 200, .hasAdd = true,
                           .redAdd = -255, .greenAdd = 10, .blueAdd = 0, .alphaAdd = 255};
  button.records = {all, tinted};
  ButtonCondAction release;
  release.overDownToOverUp = true;
  release.actions = kPlayActions;
  ButtonCondAction other;
  other.idleToOverUp = other.overUpToIdle = other.overUpToOverDown = true;
  other.outDownToOverDown = other.overDownToOutDown = other.outDownToIdle = true;
  other.idleToOverDown = other.overDownToIdle = true;
  other.keyPress = 13;
  other.actions = kTraceActions;
  button.actions = {release, other};
  return button;
}

DefineEditText fullEditText() {
  DefineEditText text;
  text.characterId = kEditTextId;
  text.bounds = {-40, 4000, -40, 600};
  text.wordWrap = text.multiline = text.password = text.readOnly = true;
  text.autoSize = text.noSelect = text.border = text.html = text.useOutlines = true;
  text.fontId = kFontId;
  text.fontHeight = 360;
  text.textColor = Rgba{0x10, 0x10, 0x77, 0xFF};
  text.maxLength = 12;
  text.layout = EditTextLayout{2, 20, 40, 60, -2};
  text.variableName = "rowTxt";
  text.initialText = "7 x 8 = 56";
  return text;
}

DefineEditText bareEditText() {
  DefineEditText text;
  text.characterId = kEditTextId + 100;
  text.bounds = {0, 1000, 0, 400};
  text.variableName = "";
  return text;
}

DefineSprite sprite() {
  DefineSprite sprite;
  sprite.spriteId = kSpriteId;
  sprite.frameCount = 2;
  PlaceObject2 place;
  place.depth = 1;
  place.characterId = kShapeId;
  place.matrix = Matrix{};
  sprite.tags = {place, DoAction{kStopActions}, FrameLabel{"inner", false}, ShowFrame{},
                 RemoveObject2{1}, ShowFrame{}, End{}};
  return sprite;
}

PlaceObject2 placeEverything() {
  PlaceObject2 place;
  place.depth = 8;
  place.characterId = kButtonId;
  place.matrix = {.hasScale = true, .scaleX = 55509, .scaleY = 55489, .translateX = 5500, .translateY = 6000};
  place.colorTransform = {.hasAdd = true, .redAdd = 5, .greenAdd = -5, .blueAdd = 1, .alphaAdd = 0};
  place.ratio = 3;
  place.name = "btn";
  place.clipDepth = 9;
  // Reserved, all events, one on-release record with its actions, then the end flag.
  place.clipActions = std::vector<std::uint8_t>{
      0x00, 0x00,                                      // reserved
      0x00, 0x08, 0x00, 0x00,                          // all event flags: release
      0x00, 0x08, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00,  // record: release, 2 bytes
      0x07, 0x00,                                      // Stop, End
      0x00, 0x00, 0x00, 0x00};                         // end of clip actions
  return place;
}

}  // namespace

Movie sampleMovie(bool compressed) {
  Movie movie;
  movie.header.compressed = compressed;
  movie.header.version = 7;
  movie.header.frameSize = {0, 11000, 0, 12000};
  movie.header.frameRate = 12 << 8;
  movie.header.frameCount = 3;

  PlaceObject2 placeShape;
  placeShape.depth = 7;
  placeShape.characterId = kShapeId;
  placeShape.matrix = Matrix{.translateX = 5500, .translateY = 6000};
  PlaceObject2 moveShape;
  moveShape.depth = 7;
  moveShape.move = true;
  moveShape.matrix = Matrix{.translateX = 5520, .translateY = 6000};

  PlaceObject2 placeText;
  placeText.depth = 17;
  placeText.characterId = kEditTextId;
  placeText.name = "rowTxt";

  movie.tags = {
      SetBackgroundColor{{0x00, 0x66, 0xFF}},
      FrameLabel{"start", false},
      rectangleShape(),
      shape1(),
      fontWithLayout(),
      fontWithoutLayout(),
      deviceFont(),
      text(),
      button(),
      fullEditText(),
      bareEditText(),
      sprite(),
      ExportAssets{{{kSpriteId, "Blinker"}, {kButtonId, "go"}}},
      DoInitAction{kSpriteId, kStopActions},
      UnknownTag{kUnknownTagCode, {0xDE, 0xAD, 0xBE, 0xEF}},
      placeShape,
      placeEverything(),
      DoAction{kTraceActions},
      ShowFrame{},
      FrameLabel{"main", true},
      moveShape,
      RemoveObject2{8},
      placeText,
      ShowFrame{},
      RemoveObject2{7},
      ShowFrame{},
      End{},
  };
  return movie;
}

}  // namespace quindra::swf::testing
