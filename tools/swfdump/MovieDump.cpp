#include "tools/swfdump/MovieDump.h"

#include <cstdio>
#include <sstream>
#include <string_view>

#include "player/avm1/Disassembler.h"
#include "player/swf/TagCodes.h"

namespace quindra::swfdump {

namespace {

using namespace quindra::swf;

constexpr int kTwipsPerPixel = 20;
constexpr double kFixed16 = 65536.0;
constexpr double kFixed8 = 256.0;
constexpr int kIndentStep = 2;

std::string hexColor(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", r, g, b);
  return text;
}

std::string color(const Rgb& c) { return hexColor(c.r, c.g, c.b); }

std::string color(const Rgba& c) {
  return hexColor(c.r, c.g, c.b) + " alpha " + std::to_string(c.a);
}

// Text in double quotes, with control bytes and quotes escaped.
std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte == 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", byte);
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string fixed(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4g", value);
  return text;
}

std::string rect(const Rect& r) {
  return std::to_string(r.xMin) + " .. " + std::to_string(r.xMax) + " x " + std::to_string(r.yMin) +
         " .. " + std::to_string(r.yMax);
}

std::string matrix(const Matrix& m) {
  std::string text;
  if (m.hasScale) text += "scale " + fixed(m.scaleX / kFixed16) + " " + fixed(m.scaleY / kFixed16) + ", ";
  if (m.hasRotate) {
    text += "rotate/skew " + fixed(m.rotateSkew0 / kFixed16) + " " + fixed(m.rotateSkew1 / kFixed16) + ", ";
  }
  return text + "translate (" + std::to_string(m.translateX) + ", " + std::to_string(m.translateY) + ")";
}

std::string colorTransform(const ColorTransform& c) {
  if (!c.hasMultiply && !c.hasAdd) return "identity";
  std::string text;
  if (c.hasMultiply) {
    text += "multiply " + fixed(c.redMultiply / kFixed8) + " " + fixed(c.greenMultiply / kFixed8) + " " +
            fixed(c.blueMultiply / kFixed8) + " " + fixed(c.alphaMultiply / kFixed8);
  }
  if (c.hasAdd) {
    text += std::string(c.hasMultiply ? ", " : "") + "add " + std::to_string(c.redAdd) + " " +
            std::to_string(c.greenAdd) + " " + std::to_string(c.blueAdd) + " " + std::to_string(c.alphaAdd);
  }
  return text;
}

std::string fillStyle(const FillStyle& f) {
  using Type = FillStyle::Type;
  switch (f.type) {
    case Type::Solid: return "solid " + color(f.color);
    case Type::LinearGradient:
    case Type::RadialGradient: {
      std::string text = (f.type == Type::LinearGradient ? "linear gradient, " : "radial gradient, ") +
                         matrix(f.matrix) + ",";
      for (const auto& g : f.gradient) text += " " + std::to_string(g.ratio) + ":" + color(g.color);
      return text;
    }
    case Type::RepeatingBitmap: return "repeating bitmap " + std::to_string(f.bitmapId) + ", " + matrix(f.matrix);
    case Type::ClippedBitmap: return "clipped bitmap " + std::to_string(f.bitmapId) + ", " + matrix(f.matrix);
    case Type::NonSmoothedRepeatingBitmap:
      return "non-smoothed repeating bitmap " + std::to_string(f.bitmapId) + ", " + matrix(f.matrix);
    case Type::NonSmoothedClippedBitmap:
      return "non-smoothed clipped bitmap " + std::to_string(f.bitmapId) + ", " + matrix(f.matrix);
  }
  return "fill type " + std::to_string(static_cast<int>(f.type));
}

std::string point(std::int64_t x, std::int64_t y) {
  return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

class Dumper {
public:
  std::string text() const { return m_out.str(); }

  void header(const Header& h) {
    line("header");
    const Indent inner(*this);
    line(std::string("signature ") + (h.compressed ? "CWS (zlib compressed)" : "FWS (plain)") +
         ", version " + std::to_string(h.version));
    line("file length " + std::to_string(h.fileLength) + " bytes inflated");
    line("frame size " + rect(h.frameSize) + " twips (" +
         std::to_string((h.frameSize.xMax - h.frameSize.xMin) / kTwipsPerPixel) + " x " +
         std::to_string((h.frameSize.yMax - h.frameSize.yMin) / kTwipsPerPixel) + " pixels)");
    char rate[64];
    std::snprintf(rate, sizeof rate, "frame rate %.2f per second (8.8 value 0x%04X)", h.frameRate / kFixed8,
                  h.frameRate);
    line(rate);
    line("frame count " + std::to_string(h.frameCount));
  }

  void warnings(const std::vector<ReadWarning>& list) {
    m_prefix.clear();
    for (const ReadWarning& warning : list) line("warning: " + warning.reason + " at byte " + std::to_string(warning.offset));
  }

  void tags(const std::vector<Tag>& list) {
    int frame = 1;
    for (std::size_t i = 0; i < list.size(); ++i) {
      m_prefix = "#" + std::to_string(i) + " ";
      std::visit(*this, list[i]);
      if (std::holds_alternative<ShowFrame>(list[i])) {
        m_out << "  (end of frame " << frame++ << ")\n";
      }
    }
  }

  void operator()(const End&) { line("End"); }
  void operator()(const ShowFrame&) { line("ShowFrame", false); }
  void operator()(const SetBackgroundColor& t) { line("SetBackgroundColor " + color(t.color)); }
  void operator()(const FrameLabel& t) {
    line("FrameLabel " + quoted(t.name) + (t.namedAnchor ? " (named anchor)" : ""));
  }
  void operator()(const RemoveObject2& t) { line("RemoveObject2 depth " + std::to_string(t.depth)); }
  void operator()(const UnknownTag& t) {
    line(tagName(t.code) + ", " + std::to_string(t.body.size()) + " bytes kept as they are");
    const Indent inner(*this);
    hexDump(t.body);
  }
  void operator()(const DoAction& t) {
    line("DoAction, " + std::to_string(t.actions.size()) + " bytes");
    const Indent inner(*this);
    actions(t.actions);
  }
  void operator()(const DoInitAction& t) {
    line("DoInitAction for sprite " + std::to_string(t.spriteId) + ", " + std::to_string(t.actions.size()) + " bytes");
    const Indent inner(*this);
    actions(t.actions);
  }
  void operator()(const ExportAssets& t) {
    line("ExportAssets, " + std::to_string(t.assets.size()) + " names");
    const Indent inner(*this);
    for (const ExportAssets::Asset& asset : t.assets) {
      line("character " + std::to_string(asset.characterId) + " as " + quoted(asset.name));
    }
  }

  void operator()(const DefineShape& t) {
    line(std::string(t.kind == DefineShape::Kind::Shape1 ? "DefineShape" : "DefineShape2") + " id " +
         std::to_string(t.shapeId) + ", bounds " + rect(t.bounds));
    const Indent inner(*this);
    styles(t.fillStyles, t.lineStyles);
    line("edges");
    const Indent edges(*this);
    shapeRecords(t.records);
  }

  void operator()(const DefineFont2& t) {
    std::string flags;
    for (const auto& [set, name] : {std::pair{t.bold, "bold"}, {t.italic, "italic"}, {t.smallText, "small text"},
                                    {t.ansi, "ANSI"}, {t.shiftJis, "Shift-JIS"}}) {
      if (set) flags += std::string(", ") + name;
    }
    line("DefineFont2 id " + std::to_string(t.fontId) + ", name " + quoted(t.name) + flags + ", language " +
         std::to_string(t.languageCode) + ", " + (t.wideCodes ? "16-bit" : "8-bit") + " codes, " +
         std::to_string(t.glyphs.size()) + " glyphs, " + (t.layout ? "with layout" : "no layout"));
    const Indent inner(*this);
    for (std::size_t i = 0; i < t.glyphs.size(); ++i) {
      const Glyph& glyph = t.glyphs[i];
      std::string code = "code " + std::to_string(glyph.code);
      if (glyph.code >= 0x20 && glyph.code < 0x7F) code += " '" + std::string(1, static_cast<char>(glyph.code)) + "'";
      if (t.layout) {
        code += ", advance " + std::to_string(t.layout->advances[i]) + ", bounds " + rect(t.layout->bounds[i]);
      }
      line("glyph " + std::to_string(i) + ": " + code);
      const Indent edges(*this);
      shapeRecords(glyph.shape);
    }
    if (t.layout) {
      line("ascent " + std::to_string(t.layout->ascent) + ", descent " + std::to_string(t.layout->descent) +
           ", leading " + std::to_string(t.layout->leading) + ", " + std::to_string(t.layout->kerning.size()) +
           " kerning pairs");
      const Indent kerning(*this);
      for (const auto& k : t.layout->kerning) {
        line("kerning " + std::to_string(k.code1) + " " + std::to_string(k.code2) + ": " +
             std::to_string(k.adjustment));
      }
    }
  }

  void operator()(const DefineText& t) {
    line("DefineText id " + std::to_string(t.characterId) + ", bounds " + rect(t.bounds) + ", matrix " +
         matrix(t.matrix));
    const Indent inner(*this);
    for (const auto& r : t.records) {
      std::string text = "record";
      if (r.font) text += " font " + std::to_string(r.font->fontId) + " height " + std::to_string(r.font->height);
      if (r.color) text += " colour " + color(*r.color);
      if (r.xOffset) text += " x " + std::to_string(*r.xOffset);
      if (r.yOffset) text += " y " + std::to_string(*r.yOffset);
      text += ", glyphs (index:advance)";
      for (const auto& g : r.glyphs) text += " " + std::to_string(g.index) + ":" + std::to_string(g.advance);
      line(text);
    }
  }

  void operator()(const DefineButton2& t) {
    line("DefineButton2 id " + std::to_string(t.buttonId) + (t.trackAsMenu ? ", tracks as a menu item" : ", tracks as a push button"));
    const Indent inner(*this);
    for (const auto& r : t.records) {
      std::string states;
      for (const auto& [set, name] :
           {std::pair{r.stateUp, "up"}, {r.stateOver, "over"}, {r.stateDown, "down"}, {r.stateHitTest, "hit"}}) {
        if (set) states += (states.empty() ? "" : ",") + std::string(name);
      }
      line("record states " + states + ", character " + std::to_string(r.characterId) + ", depth " +
           std::to_string(r.depth) + ", matrix " + matrix(r.matrix) + ", colour " + colorTransform(r.colorTransform));
    }
    for (const auto& c : t.actions) {
      std::string when;
      for (const auto& [set, name] : {std::pair{c.idleToOverUp, "idle->overUp (roll over)"},
                                      {c.overUpToIdle, "overUp->idle (roll out)"},
                                      {c.overUpToOverDown, "overUp->overDown (press)"},
                                      {c.overDownToOverUp, "overDown->overUp (release inside)"},
                                      {c.overDownToOutDown, "overDown->outDown (drag out)"},
                                      {c.outDownToOverDown, "outDown->overDown (drag over)"},
                                      {c.outDownToIdle, "outDown->idle (release outside)"},
                                      {c.idleToOverDown, "idle->overDown (menu drag over)"},
                                      {c.overDownToIdle, "overDown->idle (menu drag out)"}}) {
        if (set) when += (when.empty() ? "" : ", ") + std::string(name);
      }
      if (c.keyPress != 0) when += (when.empty() ? "" : ", ") + ("key " + std::to_string(c.keyPress));
      line("on " + (when.empty() ? std::string("nothing") : when) + ", " + std::to_string(c.actions.size()) +
           " bytes of actions");
      const Indent body(*this);
      actions(c.actions);
    }
  }

  void operator()(const DefineEditText& t) {
    line("DefineEditText id " + std::to_string(t.characterId) + ", bounds " + rect(t.bounds) + ", variable " +
         quoted(t.variableName));
    const Indent inner(*this);
    std::string flags;
    for (const auto& [set, name] :
         {std::pair{t.wordWrap, "word wrap"}, {t.multiline, "multiline"}, {t.password, "password"},
          {t.readOnly, "read only"}, {t.autoSize, "auto size"}, {t.noSelect, "no select"}, {t.border, "border"},
          {t.wasStatic, "was static"}, {t.html, "HTML"}, {t.useOutlines, "use outlines"}}) {
      if (set) flags += (flags.empty() ? "" : ", ") + std::string(name);
    }
    line("flags " + (flags.empty() ? std::string("none") : flags));
    if (t.fontId) line("font " + std::to_string(*t.fontId) + ", height " + std::to_string(t.fontHeight));
    if (t.fontClass) line("font class " + quoted(*t.fontClass) + ", height " + std::to_string(t.fontHeight));
    if (t.textColor) line("colour " + color(*t.textColor));
    if (t.maxLength) line("max length " + std::to_string(*t.maxLength));
    if (t.layout) {
      static constexpr const char* kAlign[] = {"left", "right", "centre", "justify"};
      const std::string align = t.layout->align < 4 ? kAlign[t.layout->align] : std::to_string(t.layout->align);
      line("layout align " + align + ", margins " + std::to_string(t.layout->leftMargin) + " " +
           std::to_string(t.layout->rightMargin) + ", indent " + std::to_string(t.layout->indent) + ", leading " +
           std::to_string(t.layout->leading));
    }
    if (t.initialText) line("initial text " + quoted(*t.initialText));
  }

  void operator()(const DefineSprite& t) {
    line("DefineSprite id " + std::to_string(t.spriteId) + ", " + std::to_string(t.frameCount) + " frames, " +
         std::to_string(t.tags.size()) + " tags");
    const Indent inner(*this);
    const std::string prefix = m_prefix;
    tags(t.tags);
    m_prefix = prefix;
  }

  void operator()(const PlaceObject2& t) {
    std::string text = std::string("PlaceObject2 ") + (t.move ? "move" : "place") + " at depth " + std::to_string(t.depth);
    if (t.characterId) text += ", character " + std::to_string(*t.characterId);
    if (t.name) text += ", name " + quoted(*t.name);
    line(text);
    const Indent inner(*this);
    if (t.matrix) line("matrix " + matrix(*t.matrix));
    if (t.colorTransform) line("colour " + colorTransform(*t.colorTransform));
    if (t.ratio) line("ratio " + std::to_string(*t.ratio));
    if (t.clipDepth) line("clips up to depth " + std::to_string(*t.clipDepth));
    if (t.clipActions) {
      line("clip actions, " + std::to_string(t.clipActions->size()) + " bytes kept as they are");
      const Indent raw(*this);
      hexDump(*t.clipActions);
    }
  }

private:
  struct Indent {
    explicit Indent(Dumper& dumper) : m_dumper(dumper) { m_dumper.m_indent += kIndentStep; }
    ~Indent() { m_dumper.m_indent -= kIndentStep; }
    Indent(const Indent&) = delete;
    Indent& operator=(const Indent&) = delete;
    Dumper& m_dumper;
  };

  // One line at the current indent; the first line of a tag carries its index.
  void line(const std::string& text, bool newline = true) {
    m_out << std::string(m_indent, ' ') << m_prefix << text;
    if (newline) m_out << '\n';
    m_prefix.clear();
  }

  void styles(const std::vector<FillStyle>& fills, const std::vector<LineStyle>& lines) {
    for (std::size_t i = 0; i < fills.size(); ++i) line("fill " + std::to_string(i + 1) + ": " + fillStyle(fills[i]));
    for (std::size_t i = 0; i < lines.size(); ++i) {
      line("line " + std::to_string(i + 1) + ": width " + std::to_string(lines[i].width) + " " + color(lines[i].color));
    }
  }

  // Edges with the pen position they start from and end at, in twips.
  void shapeRecords(const std::vector<ShapeRecord>& records) {
    std::int64_t x = 0;
    std::int64_t y = 0;
    for (const auto& record : records) {
      if (const auto* e = std::get_if<StraightEdge>(&record)) {
        const std::string from = point(x, y);
        x += e->deltaX;
        y += e->deltaY;
        line("line " + from + " -> " + point(x, y));
      } else if (const auto* c = std::get_if<CurvedEdge>(&record)) {
        const std::string from = point(x, y);
        const std::int64_t cx = x + c->controlDeltaX;
        const std::int64_t cy = y + c->controlDeltaY;
        x = cx + c->anchorDeltaX;
        y = cy + c->anchorDeltaY;
        line("curve " + from + " control " + point(cx, cy) + " -> " + point(x, y));
      } else {
        const auto& s = std::get<StyleChange>(record);
        std::string text = "style";
        if (s.moveTo) {
          x = s.moveTo->x;
          y = s.moveTo->y;
          text += " move to " + point(x, y);
        }
        if (s.fillStyle0) text += " fill0 " + std::to_string(*s.fillStyle0);
        if (s.fillStyle1) text += " fill1 " + std::to_string(*s.fillStyle1);
        if (s.lineStyle) text += " line " + std::to_string(*s.lineStyle);
        if (s.newStyles) text += " new styles:";
        line(text);
        if (s.newStyles) {
          const Indent inner(*this);
          styles(s.newStyles->fillStyles, s.newStyles->lineStyles);
        }
      }
    }
  }

  void actions(const std::vector<std::uint8_t>& bytes) {
    std::istringstream text(avm1::disassemble(bytes));
    for (std::string l; std::getline(text, l);) line(l);
  }

  void hexDump(const std::vector<std::uint8_t>& bytes) {
    constexpr std::size_t kBytesPerLine = 16;
    for (std::size_t at = 0; at < bytes.size(); at += kBytesPerLine) {
      std::string text;
      for (std::size_t i = at; i < bytes.size() && i < at + kBytesPerLine; ++i) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X ", bytes[i]);
        text += hex;
      }
      text.pop_back();
      line(text);
    }
  }

  std::ostringstream m_out;
  std::string m_prefix;
  int m_indent = 0;
};

}  // namespace

std::string dumpMovie(const Movie& movie) {
  Dumper dumper;
  dumper.header(movie.header);
  dumper.tags(movie.tags);
  dumper.warnings(movie.warnings);
  return dumper.text();
}

}  // namespace quindra::swfdump
