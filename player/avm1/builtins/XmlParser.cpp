#include "player/avm1/builtins/XmlParser.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>

#include "player/avm1/Utf16.h"

namespace quindra::avm1 {
namespace {

constexpr std::string_view kCdataOpen = "<![CDATA[";
constexpr std::string_view kCdataClose = "]]>";
constexpr std::string_view kCommentOpen = "<!--";
constexpr std::string_view kCommentClose = "-->";
constexpr std::string_view kDeclarationClose = "?>";
constexpr std::string_view kDoctypeOpen = "<!DOCTYPE";
constexpr char32_t kMaxCodePoint = 0x10FFFF;
constexpr int kHexRadix = 16;
constexpr int kDecimalRadix = 10;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool onlySpace(std::string_view text) { return std::all_of(text.begin(), text.end(), isSpace); }

std::string codePointText(char32_t code) {
  std::u16string units;
  if (code >= 0x10000) {
    const char32_t offset = code - 0x10000;
    units += static_cast<char16_t>(0xD800 + (offset >> 10));
    units += static_cast<char16_t>(0xDC00 + (offset & 0x3FF));
  } else {
    units += static_cast<char16_t>(code);
  }
  return toUtf8(units);
}

// "&#65;", "&#x41;" and the five named entities; anything else stays as written.
std::optional<std::string> entity(std::string_view name) {
  if (name == "lt") return "<";
  if (name == "gt") return ">";
  if (name == "amp") return "&";
  if (name == "quot") return "\"";
  if (name == "apos") return "'";
  if (name.size() < 2 || name[0] != '#') return std::nullopt;
  const bool hex = name[1] == 'x' || name[1] == 'X';
  const std::string_view digits = name.substr(hex ? 2 : 1);
  if (digits.empty()) return std::nullopt;
  std::uint32_t code = 0;
  const auto [end, error] =
      std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? kHexRadix : kDecimalRadix);
  if (error != std::errc() || end != digits.data() + digits.size() || code > kMaxCodePoint) return std::nullopt;
  if (code == 0) return std::nullopt;
  return codePointText(code);
}

std::string decodeEntities(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '&') {
      const auto end = text.find(';', i + 1);
      if (end != std::string_view::npos) {
        if (auto decoded = entity(text.substr(i + 1, end - i - 1))) {
          out += *decoded;
          i = end + 1;
          continue;
        }
      }
    }
    out += text[i++];
  }
  return out;
}

class Parser {
public:
  Parser(std::string_view text, const XmlParseOptions& options, XmlParseResult& result)
      : m_text(text), m_options(options), m_result(result) {
    m_open.push_back(&result.root);
  }

  void run() {
    while (m_pos < m_text.size() && m_result.status == XmlStatus::Ok) {
      if (m_text[m_pos] == '<') {
        markup();
      } else {
        const auto end = m_text.find('<', m_pos);
        const std::string_view raw = m_text.substr(m_pos, end == std::string_view::npos ? end : end - m_pos);
        m_pos = end == std::string_view::npos ? m_text.size() : end;
        addText(decodeEntities(raw));
      }
    }
    // The published status table has a code for a start tag left open at the end; the
    // independent player on hand answers 0 there, the documentation is followed.
    if (m_result.status == XmlStatus::Ok && m_open.size() > 1) m_result.status = XmlStatus::MissingEndTag;
  }

private:
  bool startsWith(std::string_view prefix) const { return m_text.substr(m_pos, prefix.size()) == prefix; }

  void fail(XmlStatus status) { m_result.status = status; }

  // Everything from here to the closing text, or nullopt (with the status) when it is missing.
  std::optional<std::string_view> until(std::string_view close, XmlStatus missing) {
    const auto end = m_text.find(close, m_pos);
    if (end == std::string_view::npos) {
      fail(missing);
      return std::nullopt;
    }
    const std::string_view inside = m_text.substr(m_pos, end + close.size() - m_pos);
    m_pos = end + close.size();
    return inside;
  }

  XmlParsedNode* addNode() {
    if (++m_nodes > m_options.maxNodes) {
      fail(XmlStatus::OutOfMemory);
      return nullptr;
    }
    auto& children = m_open.back()->children;
    children.push_back(std::make_unique<XmlParsedNode>());
    return children.back().get();
  }

  void addText(std::string text) {
    if (text.empty() || (m_options.ignoreWhite && onlySpace(text))) return;
    if (XmlParsedNode* node = addNode()) node->value = std::move(text);
  }

  void markup() {
    if (startsWith(kCdataOpen)) {
      const std::size_t start = m_pos + kCdataOpen.size();
      m_pos = start;
      if (auto inside = until(kCdataClose, XmlStatus::UnterminatedCdata)) {
        // White space inside CDATA is text the author meant, so ignoreWhite keeps it.
        const std::string_view body = inside->substr(0, inside->size() - kCdataClose.size());
        if (!body.empty()) {
          if (XmlParsedNode* node = addNode()) node->value = std::string(body);
        }
      }
    } else if (startsWith(kCommentOpen)) {
      until(kCommentClose, XmlStatus::UnterminatedComment);
    } else if (startsWith("<?")) {
      const std::size_t start = m_pos;
      if (until(kDeclarationClose, XmlStatus::UnterminatedDeclaration)) {
        m_result.xmlDecl = std::string(m_text.substr(start, m_pos - start));
      }
    } else if (startsWith(kDoctypeOpen)) {
      const std::size_t start = m_pos;
      if (until(">", XmlStatus::UnterminatedDoctype)) {
        m_result.docTypeDecl = std::string(m_text.substr(start, m_pos - start));
      }
    } else if (startsWith("</")) {
      endTag();
    } else {
      startTag();
    }
  }

  std::string_view name() {
    const std::size_t start = m_pos;
    while (m_pos < m_text.size() && !isSpace(m_text[m_pos]) && m_text[m_pos] != '>' && m_text[m_pos] != '/' &&
           m_text[m_pos] != '=' && m_text[m_pos] != '<') {
      ++m_pos;
    }
    return m_text.substr(start, m_pos - start);
  }

  void skipSpace() {
    while (m_pos < m_text.size() && isSpace(m_text[m_pos])) ++m_pos;
  }

  void endTag() {
    m_pos += 2;
    const std::string_view tag = name();
    skipSpace();
    if (m_pos >= m_text.size() || m_text[m_pos] != '>') return fail(XmlStatus::MalformedElement);
    ++m_pos;
    if (m_open.size() <= 1 || m_open.back()->name != tag) return fail(XmlStatus::UnmatchedEndTag);
    m_open.pop_back();
  }

  void startTag() {
    ++m_pos;
    const std::string_view tag = name();
    if (tag.empty()) return fail(XmlStatus::MalformedElement);
    XmlParsedNode* node = addNode();
    if (!node) return;
    node->isElement = true;
    node->name = std::string(tag);
    while (true) {
      skipSpace();
      if (m_pos >= m_text.size()) return fail(XmlStatus::MalformedElement);
      if (m_text[m_pos] == '>') {
        ++m_pos;
        if (m_open.size() > m_options.maxDepth) return fail(XmlStatus::OutOfMemory);
        m_open.push_back(node);
        return;
      }
      if (startsWith("/>")) {
        m_pos += 2;
        return;
      }
      if (!attribute(*node)) return;
    }
  }

  bool attribute(XmlParsedNode& node) {
    const std::string_view key = name();
    skipSpace();
    if (key.empty() || m_pos >= m_text.size() || m_text[m_pos] != '=') {
      fail(XmlStatus::MalformedElement);
      return false;
    }
    ++m_pos;
    skipSpace();
    if (m_pos >= m_text.size() || (m_text[m_pos] != '"' && m_text[m_pos] != '\'')) {
      fail(XmlStatus::MalformedElement);
      return false;
    }
    const char quote = m_text[m_pos++];
    const auto end = m_text.find(quote, m_pos);
    if (end == std::string_view::npos) {
      fail(XmlStatus::UnterminatedAttribute);
      return false;
    }
    std::string value = decodeEntities(m_text.substr(m_pos, end - m_pos));
    m_pos = end + 1;
    // A repeated name keeps its first place and takes the later value.
    auto same = std::find_if(node.attributes.begin(), node.attributes.end(),
                             [&](const auto& pair) { return pair.first == key; });
    if (same != node.attributes.end()) same->second = std::move(value);
    else node.attributes.emplace_back(std::string(key), std::move(value));
    return true;
  }

  std::string_view m_text;
  const XmlParseOptions& m_options;
  XmlParseResult& m_result;
  std::size_t m_pos = 0;
  std::size_t m_nodes = 0;
  std::vector<XmlParsedNode*> m_open;
};

}  // namespace

XmlParseResult parseXml(std::string_view text, const XmlParseOptions& options) {
  XmlParseResult result;
  result.root.isElement = true;
  Parser(text, options, result).run();
  return result;
}

std::string escapeXml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace quindra::avm1
