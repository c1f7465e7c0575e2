#include "table/font/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <optional>

#include "base/HexDigits.h"

namespace quindra::table {
namespace {

// "U+0041": how Unicode names a character.
constexpr std::size_t kCodePointDigits = 4;

// Collects FreeType's outline walk into contours. TrueType outlines are quadratic; a cubic
// piece means a font of another kind, which the movie does not take.
struct OutlineCollector {
  double scale = 1;
  std::vector<Contour> contours;
  std::optional<Contour> open;
  bool sawCubic = false;

  Point toEm(const FT_Vector* v) const {
    return {static_cast<double>(v->x) * scale, -static_cast<double>(v->y) * scale};
  }

  void finish() {
    if (open && !open->segments.empty()) {
      if (open->segments.back().end != open->start) {
        open->segments.push_back({Segment::Kind::Line, {}, open->start});
      }
      contours.push_back(std::move(*open));
    }
    open.reset();
  }

  static OutlineCollector& of(void* user) { return *static_cast<OutlineCollector*>(user); }

  static int moveTo(const FT_Vector* to, void* user) {
    OutlineCollector& self = of(user);
    self.finish();
    self.open = Contour{self.toEm(to), {}};
    return 0;
  }
  static int lineTo(const FT_Vector* to, void* user) {
    OutlineCollector& self = of(user);
    self.open->segments.push_back({Segment::Kind::Line, {}, self.toEm(to)});
    return 0;
  }
  static int conicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
    OutlineCollector& self = of(user);
    self.open->segments.push_back({Segment::Kind::Quad, self.toEm(control), self.toEm(to)});
    return 0;
  }
  static int cubicTo(const FT_Vector*, const FT_Vector*, const FT_Vector*, void* user) {
    of(user).sawCubic = true;
    return 1;  // stops the walk
  }
};

std::string describeCode(char32_t code) { return "U+" + base::hexDigits(code, kCodePointDigits); }

}  // namespace

struct FontFace::Handles {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  ~Handles() {
    if (face != nullptr) {
      FT_Done_Face(face);
    }
    if (library != nullptr) {
      FT_Done_FreeType(library);
    }
  }
};

FontFace::FontFace(const std::filesystem::path& file)
    : m_handles(std::make_unique<Handles>()), m_fileName(file.filename().string()) {
  if (FT_Init_FreeType(&m_handles->library) != 0) {
    throw FontError("FreeType could not start");
  }
  if (FT_New_Face(m_handles->library, file.c_str(), 0, &m_handles->face) != 0) {
    throw FontError("font file " + file.string() + " cannot be opened as a font");
  }
  if (!FT_IS_SCALABLE(m_handles->face) || m_handles->face->units_per_EM == 0) {
    throw FontError("font file " + file.string() + " has no outlines");
  }
}

FontFace::~FontFace() = default;
FontFace::FontFace(FontFace&&) noexcept = default;
FontFace& FontFace::operator=(FontFace&&) noexcept = default;

std::string FontFace::familyName() const {
  const char* name = m_handles->face->family_name;
  return name != nullptr ? name : "";
}

std::string FontFace::styleName() const {
  const char* name = m_handles->face->style_name;
  return name != nullptr ? name : "";
}

bool FontFace::isBold() const { return (m_handles->face->style_flags & FT_STYLE_FLAG_BOLD) != 0; }

GlyphOutline FontFace::glyph(char32_t code) const {
  FT_Face face = m_handles->face;
  const FT_UInt index = FT_Get_Char_Index(face, code);
  if (index == 0) {
    throw FontError(m_fileName + " has no glyph for " + describeCode(code));
  }
  // Unscaled and unhinted: the outline exactly as designed, in font units.
  if (FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
      face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
    throw FontError(m_fileName + ": the glyph for " + describeCode(code) + " cannot be loaded");
  }
  OutlineCollector collector;
  collector.scale = kSwfEmUnits / face->units_per_EM;
  const FT_Outline_Funcs walk{&OutlineCollector::moveTo, &OutlineCollector::lineTo,
                              &OutlineCollector::conicTo, &OutlineCollector::cubicTo, 0, 0};
  const FT_Error error = FT_Outline_Decompose(&face->glyph->outline, &walk, &collector);
  if (collector.sawCubic) {
    throw FontError(m_fileName + ": the glyph for " + describeCode(code) +
                    " has cubic curves; a TrueType font is needed");
  }
  if (error != 0) {
    throw FontError(m_fileName + ": the outline of " + describeCode(code) + " cannot be read");
  }
  collector.finish();
  GlyphOutline outline;
  outline.code = code;
  outline.contours = std::move(collector.contours);
  outline.advance = static_cast<double>(face->glyph->metrics.horiAdvance) * collector.scale;
  return outline;
}

}  // namespace quindra::table
