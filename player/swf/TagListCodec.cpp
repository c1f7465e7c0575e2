#include "player/swf/TagListCodec.h"

#include <algorithm>
#include <string>

#include "player/swf/ButtonCodec.h"
#include "player/swf/EditTextCodec.h"
#include "player/swf/FormatError.h"
#include "player/swf/FontCodec.h"
#include "player/swf/GeometryCodec.h"
#include "player/swf/Limits.h"
#include "player/swf/PlaceObjectCodec.h"
#include "player/swf/ShapeCodec.h"
#include "player/swf/TagCodes.h"

namespace quindra::swf {

namespace {

constexpr unsigned kTagLengthBits = 6;
constexpr std::uint16_t kLongLengthMarker = 0x3F;
constexpr std::uint16_t kMaxTagCode = 0x3FF;
constexpr std::uint8_t kNamedAnchorFlag = 1;
constexpr std::size_t kShortHeaderBytes = 2;
constexpr std::size_t kLongLengthBytes = 4;
constexpr std::size_t kMaxLongLength = 0xFFFFFFFF;
constexpr std::size_t kSmallestAssetBytes = 3;  // an id and an empty name

// Tags that authoring tools are known to write with bytes to spare after their fields
// (a sprite's padding after its End, a font's surplus table bytes); players read what they
// need and skip the rest, so a reader that wants to play old movies does too.
constexpr TagCode kTagsWithSlack[] = {TagCode::DefineSprite, TagCode::DefineFont2};

bool toleratesSlack(std::uint16_t code) {
  return std::ranges::any_of(kTagsWithSlack, [code](TagCode slack) { return static_cast<std::uint16_t>(slack) == code; });
}

struct TagListReading {
  int nesting = 0;  // sprites around the list
  std::vector<ReadWarning>& warnings;
};

std::vector<Tag> readTags(ByteReader& in, const TagListReading& reading);

ExportAssets readExportAssets(ByteReader& body) {
  const std::uint16_t count = body.u16();
  body.requireRoom(count, kSmallestAssetBytes, "asset count");
  ExportAssets tag;
  tag.assets.reserve(count);
  for (std::uint16_t i = 0; i < count; ++i) {
    ExportAssets::Asset asset;
    asset.characterId = body.u16();
    asset.name = body.nullTerminatedString();
    tag.assets.push_back(std::move(asset));
  }
  return tag;
}

Tag readTag(TagCode code, ByteReader& body, const TagListReading& reading) {
  switch (code) {
    case TagCode::End: return End{};
    case TagCode::ShowFrame: return ShowFrame{};
    case TagCode::SetBackgroundColor: return SetBackgroundColor{readRgb(body)};
    case TagCode::DoAction: {
      const auto actions = body.bytes(body.remaining());
      return DoAction{{actions.begin(), actions.end()}};
    }
    case TagCode::DoInitAction: {
      DoInitAction init;
      init.spriteId = body.u16();
      const auto actions = body.bytes(body.remaining());
      init.actions.assign(actions.begin(), actions.end());
      return init;
    }
    case TagCode::ExportAssets: return readExportAssets(body);
    case TagCode::FrameLabel: {
      FrameLabel label;
      label.name = body.nullTerminatedString();
      if (!body.atEnd()) {
        const std::size_t at = body.offset();
        if (body.u8() != kNamedAnchorFlag) body.failAt("unknown frame label flag", at);
        label.namedAnchor = true;
      }
      return label;
    }
    case TagCode::DefineShape:
    case TagCode::DefineShape2: {
      DefineShape shape;
      shape.kind = code == TagCode::DefineShape ? DefineShape::Kind::Shape1 : DefineShape::Kind::Shape2;
      shape.shapeId = body.u16();
      shape.bounds = readRect(body);
      readShapeWithStyle(body, shape);
      return shape;
    }
    case TagCode::DefineFont2: return readDefineFont2(body);
    case TagCode::DefineText: return readDefineText(body);
    case TagCode::DefineButton2: return readDefineButton2(body);
    case TagCode::DefineEditText: return readDefineEditText(body);
    case TagCode::PlaceObject2: return readPlaceObject2(body);
    case TagCode::RemoveObject2: return readRemoveObject2(body);
    case TagCode::DefineSprite: {
      if (reading.nesting + 1 > kMaxSpriteNesting) {
        body.fail("sprites nested more than " + std::to_string(kMaxSpriteNesting) + " deep");
      }
      DefineSprite sprite;
      sprite.spriteId = body.u16();
      sprite.frameCount = body.u16();
      sprite.tags = readTags(body, {reading.nesting + 1, reading.warnings});
      return sprite;
    }
  }
  const auto raw = body.bytes(body.remaining());
  return UnknownTag{static_cast<std::uint16_t>(code), {raw.begin(), raw.end()}};
}

struct TagBodyWriter {
  ByteWriter& out;

  TagCode operator()(const End&) const { return TagCode::End; }
  TagCode operator()(const ShowFrame&) const { return TagCode::ShowFrame; }
  TagCode operator()(const SetBackgroundColor& tag) const {
    writeRgb(out, tag.color);
    return TagCode::SetBackgroundColor;
  }
  TagCode operator()(const DoAction& tag) const {
    out.bytes(tag.actions);
    return TagCode::DoAction;
  }
  TagCode operator()(const DoInitAction& tag) const {
    out.u16(tag.spriteId);
    out.bytes(tag.actions);
    return TagCode::DoInitAction;
  }
  TagCode operator()(const ExportAssets& tag) const {
    if (tag.assets.size() > 0xFFFF) out.fail("more than 65535 exported assets");
    out.u16(static_cast<std::uint16_t>(tag.assets.size()));
    for (const ExportAssets::Asset& asset : tag.assets) {
      out.u16(asset.characterId);
      out.nullTerminatedString(asset.name, "linkage name");
    }
    return TagCode::ExportAssets;
  }
  TagCode operator()(const FrameLabel& tag) const {
    out.nullTerminatedString(tag.name, "frame label");
    if (tag.namedAnchor) out.u8(kNamedAnchorFlag);
    return TagCode::FrameLabel;
  }
  TagCode operator()(const DefineShape& tag) const {
    out.u16(tag.shapeId);
    writeRect(out, tag.bounds);
    writeShapeWithStyle(out, tag);
    return tag.kind == DefineShape::Kind::Shape1 ? TagCode::DefineShape : TagCode::DefineShape2;
  }
  TagCode operator()(const DefineFont2& tag) const {
    writeDefineFont2(out, tag);
    return TagCode::DefineFont2;
  }
  TagCode operator()(const DefineText& tag) const {
    writeDefineText(out, tag);
    return TagCode::DefineText;
  }
  TagCode operator()(const DefineButton2& tag) const {
    writeDefineButton2(out, tag);
    return TagCode::DefineButton2;
  }
  TagCode operator()(const DefineEditText& tag) const {
    writeDefineEditText(out, tag);
    return TagCode::DefineEditText;
  }
  TagCode operator()(const PlaceObject2& tag) const {
    writePlaceObject2(out, tag);
    return TagCode::PlaceObject2;
  }
  TagCode operator()(const RemoveObject2& tag) const {
    writeRemoveObject2(out, tag);
    return TagCode::RemoveObject2;
  }
  TagCode operator()(const DefineSprite& tag) const {
    out.u16(tag.spriteId);
    out.u16(tag.frameCount);
    writeTagList(out, tag.tags);
    return TagCode::DefineSprite;
  }
  TagCode operator()(const UnknownTag& tag) const {
    out.bytes(tag.body);
    return static_cast<TagCode>(tag.code);
  }
};

// Counts the tags up to End by their headers alone, so the list is sized once; stops
// quietly at anything malformed, which the real pass then reports.
std::size_t countTags(std::span<const std::uint8_t> bytes) {
  std::size_t count = 0;
  std::size_t at = 0;
  while (bytes.size() - at >= kShortHeaderBytes) {
    const auto codeAndLength = static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
    at += kShortHeaderBytes;
    std::size_t length = codeAndLength & kLongLengthMarker;
    if (length == kLongLengthMarker) {
      if (bytes.size() - at < kLongLengthBytes) break;
      length = bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) |
               (static_cast<std::size_t>(bytes[at + 3]) << 24);
      at += kLongLengthBytes;
    }
    if (length > bytes.size() - at) break;
    at += length;
    ++count;
    if ((codeAndLength >> kTagLengthBits) == static_cast<std::uint16_t>(TagCode::End)) break;
  }
  return count;
}

std::vector<Tag> readTags(ByteReader& in, const TagListReading& reading) {
  std::vector<Tag> tags;
  tags.reserve(countTags(in.peekRest()));
  for (;;) {
    if (reading.nesting > 0 && in.remaining() < kShortHeaderBytes) {
      // A sprite that stops short of its End: players end its timeline there.
      std::string reason = std::string(in.context()) + ": tag list ends without an End tag";
      if (!in.atEnd()) reason += ", " + std::to_string(in.remaining()) + " bytes left over";
      reading.warnings.push_back({std::move(reason), in.offset()});
      in.bytes(in.remaining());
      tags.push_back(End{});
      return tags;
    }
    if (in.atEnd()) in.fail("tag list ends without an End tag");
    const std::size_t headerAt = in.offset();
    const std::uint16_t codeAndLength = in.u16();
    const auto code = static_cast<std::uint16_t>(codeAndLength >> kTagLengthBits);
    std::size_t length = codeAndLength & kLongLengthMarker;
    if (length == kLongLengthMarker) length = in.u32();
    if (length > in.remaining()) {
      in.failAt(tagName(code) + " tag claims " + std::to_string(length) + " bytes but only " +
                    std::to_string(in.remaining()) + " are left",
                headerAt);
    }
    const std::size_t bodyStart = in.position();
    ByteReader body = in.slice(bodyStart, bodyStart + length, tagContext(code));
    in.seek(bodyStart + length);
    Tag tag = readTag(static_cast<TagCode>(code), body, reading);
    if (!body.atEnd()) {
      const std::string leftOver = std::to_string(body.remaining()) + " bytes left unread at the end of the tag";
      if (!toleratesSlack(code)) body.fail(leftOver);
      reading.warnings.push_back({std::string(body.context()) + ": " + leftOver, body.offset()});
    }
    const bool end = std::holds_alternative<End>(tag);
    tags.push_back(std::move(tag));
    if (end) return tags;
  }
}

}  // namespace

std::vector<Tag> readTagList(ByteReader& in, std::vector<ReadWarning>& warnings) {
  return readTags(in, {0, warnings});
}

void writeTagList(ByteWriter& out, const std::vector<Tag>& tags) {
  if (tags.empty() || !std::holds_alternative<End>(tags.back())) {
    out.fail("a tag list must end with End");
  }
  for (std::size_t i = 0; i < tags.size(); ++i) {
    if (i + 1 < tags.size() && std::holds_alternative<End>(tags[i])) {
      out.fail("End tag before the end of the tag list (tag " + std::to_string(i) + ")");
    }
    ByteWriter body;
    std::uint16_t code = 0;
    try {
      code = static_cast<std::uint16_t>(std::visit(TagBodyWriter{body}, tags[i]));
    } catch (const FormatError& error) {
      // Name the tag; its body is written apart, so the offset is the tag's own.
      throw FormatError("tag " + std::to_string(i) + ": " + error.reason(), out.size());
    }
    const std::vector<std::uint8_t> bytes = body.take();
    if (code > kMaxTagCode) out.fail("tag code " + std::to_string(code) + " above 1023");
    if (bytes.size() > kMaxLongLength) out.fail(tagName(code) + " tag longer than 4 GiB");
    if (bytes.size() < kLongLengthMarker) {
      out.u16(static_cast<std::uint16_t>((code << kTagLengthBits) | bytes.size()));
    } else {
      out.u16(static_cast<std::uint16_t>((code << kTagLengthBits) | kLongLengthMarker));
      out.u32(static_cast<std::uint32_t>(bytes.size()));
    }
    out.bytes(bytes);
  }
}

}  // namespace quindra::swf
