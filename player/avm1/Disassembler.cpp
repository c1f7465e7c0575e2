#include "player/avm1/Disassembler.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/HexDigits.h"
#include "player/avm1/ActionText.h"
#include "player/avm1/Decoder.h"
#include "player/avm1/Encoder.h"
#include "player/avm1/Hex.h"
#include "player/avm1/TextSyntax.h"

namespace quindra::avm1 {
namespace {

// Deeper blocks are written as .raw headers, which keeps the recursion bounded on any input.
constexpr std::size_t kMaxBlockDepth = 64;
constexpr std::size_t kRawBytesPerLine = 16;
constexpr std::size_t kIndentWidth = 4;
constexpr std::size_t kLabelOffsetDigits = 4;

// One piece of the output in text order. A slot is a place where a label may stand; several
// slots share an offset where blocks end.
struct Entry {
  enum class Kind { Slot, Line, Branch };
  Kind kind = Kind::Line;
  std::size_t depth = 0;
  std::string text;  // Line: the text, lines after the first indented; Branch: the mnemonic
  // Slot: its offset and the code section it lies in.
  std::size_t offset = 0;
  std::size_t sectionBegin = 0;
  std::size_t sectionEnd = 0;
  // Branch: the offset field and the target it reaches (relative to the start of the code).
  std::int16_t branchOffset = 0;
  std::int64_t target = 0;
};

std::string labelName(std::size_t offset) { return "L" + base::hexDigits(offset, kLabelOffsetDigits); }

class Disassembly {
public:
  explicit Disassembly(std::span<const std::uint8_t> code) : m_code(code) { section(0, code.size(), 0); }

  std::string text() const;

private:
  void section(std::size_t begin, std::size_t end, std::size_t depth);
  void slot(std::size_t offset, std::size_t begin, std::size_t end, std::size_t depth);
  std::size_t item(std::size_t pos, std::size_t end, std::size_t depth);
  std::size_t block(const Action& action, std::size_t end, std::size_t depth);
  void raw(std::size_t begin, std::size_t end, std::size_t depth, const std::string& reason);
  void line(std::string text, std::size_t depth);

  std::span<const std::uint8_t> m_code;
  std::vector<Entry> m_entries;
  ActionText m_lines;
};

void Disassembly::section(std::size_t begin, std::size_t end, std::size_t depth) {
  std::size_t pos = begin;
  while (pos < end) {
    slot(pos, begin, end, depth);
    pos = item(pos, end, depth);
  }
  slot(end, begin, end, depth);
}

void Disassembly::slot(std::size_t offset, std::size_t begin, std::size_t end, std::size_t depth) {
  Entry entry;
  entry.kind = Entry::Kind::Slot;
  entry.depth = depth;
  entry.offset = offset;
  entry.sectionBegin = begin;
  entry.sectionEnd = end;
  m_entries.push_back(std::move(entry));
}

void Disassembly::line(std::string text, std::size_t depth) {
  Entry entry;
  entry.depth = depth;
  entry.text = std::move(text);
  m_entries.push_back(std::move(entry));
}

std::size_t Disassembly::item(std::size_t pos, std::size_t end, std::size_t depth) {
  // A record that runs past the end of its section is cut there, as a player running that
  // section would see it.
  const DecodeResult result = decodeAction(m_code.first(end), pos);
  if (const auto* error = std::get_if<DecodeError>(&result)) {
    const std::size_t size = error->recordSize != 0 ? error->recordSize : end - pos;
    raw(pos, pos + size, depth, error->message);
    return pos + size;
  }
  const Action& action = std::get<Action>(result);
  const std::size_t next = pos + action.size;
  const ActionInfo* info = findAction(action.code);
  if (!info) {
    raw(pos, next, depth, "unknown action " + hexByte(static_cast<std::uint8_t>(action.code)));
    return next;
  }
  // Only what encodes back to the very same bytes can be written as text.
  std::vector<std::uint8_t> encoded;
  try {
    encoded = encodeAction(action.code, action.operands);
  } catch (const EncodeError&) {
    encoded.clear();
  }
  if (!std::ranges::equal(encoded, m_code.subspan(pos, action.size))) {
    raw(pos, next, depth,
        std::string(info->name) + " with bits or bytes that the text form does not carry (reserved flags, "
                                  "bytes after the operands)");
    return next;
  }
  switch (info->operands) {
    case OperandKind::DefineFunction:
    case OperandKind::DefineFunction2:
    case OperandKind::With:
    case OperandKind::Try: return block(action, end, depth);
    case OperandKind::Branch: {
      const auto offset = std::get<BranchOperands>(action.operands).offset;
      Entry entry;
      entry.kind = Entry::Kind::Branch;
      entry.depth = depth;
      entry.text = info->name;
      entry.offset = pos;
      entry.branchOffset = offset;
      entry.target = static_cast<std::int64_t>(next) + offset;
      m_entries.push_back(std::move(entry));
      return next;
    }
    default: break;
  }
  if (auto text = m_lines.line(*info, action)) {
    line(std::move(*text), depth);
  } else {
    raw(pos, next, depth, std::string(info->name) + " with operand values the text form has no name for");
  }
  return next;
}

std::size_t Disassembly::block(const Action& action, std::size_t end, std::size_t depth) {
  const ActionInfo& info = *findAction(action.code);
  const std::size_t headerEnd = action.offset + action.size;
  struct Section {
    std::size_t size;
    std::string_view opener;  // the line that starts it after the first
  };
  std::vector<Section> sections;
  std::string problem;
  std::visit(
      [&](const auto& o) {
        using T = std::decay_t<decltype(o)>;
        if constexpr (std::is_same_v<T, DefineFunctionOperands> || std::is_same_v<T, DefineFunction2Operands>) {
          sections.push_back({o.codeSize, {}});
        } else if constexpr (std::is_same_v<T, WithOperands>) {
          sections.push_back({o.size, {}});
        } else if constexpr (std::is_same_v<T, TryOperands>) {
          sections.push_back({o.trySize, {}});
          if (o.hasCatchBlock) sections.push_back({o.catchSize, "} catch {"});
          else if (o.catchSize != 0) problem = "a catch size of " + std::to_string(o.catchSize) + " without a catch block";
          if (o.hasFinallyBlock) sections.push_back({o.finallySize, "} finally {"});
          else if (o.finallySize != 0) {
            problem = "a finally size of " + std::to_string(o.finallySize) + " without a finally block";
          }
        }
      },
      action.operands);

  std::size_t total = 0;
  for (const Section& s : sections) total += s.size;
  if (problem.empty() && total > end - headerEnd) {
    problem = "its code of " + std::to_string(total) + " bytes runs past the end of the enclosing code (" +
              std::to_string(end - headerEnd) + " bytes left)";
  }
  if (problem.empty() && depth + 1 > kMaxBlockDepth) {
    problem = "blocks nested deeper than " + std::to_string(kMaxBlockDepth);
  }
  if (!problem.empty()) {
    // The header alone becomes raw bytes; what follows it is read as ordinary code.
    raw(action.offset, headerEnd, depth, std::string(info.name) + " with " + problem);
    return headerEnd;
  }

  line(ActionText::blockHeader(info, action), depth);
  std::size_t cursor = headerEnd;
  for (const Section& s : sections) {
    if (!s.opener.empty()) line(std::string(s.opener), depth);
    section(cursor, cursor + s.size, depth + 1);
    cursor += s.size;
  }
  line("}", depth);
  return cursor;
}

void Disassembly::raw(std::size_t begin, std::size_t end, std::size_t depth, const std::string& reason) {
  std::string text;
  for (std::size_t pos = begin; pos < end; pos += kRawBytesPerLine) {
    if (pos != begin) text += '\n';
    text += text::kRawDirective;
    for (std::size_t i = pos; i < std::min(end, pos + kRawBytesPerLine); ++i) {
      text += ' ';
      text += base::hexDigits(m_code[i], base::kByteHexDigits);
    }
    if (pos == begin) text += "  ; " + reason;
  }
  line(std::move(text), depth);
}

std::string Disassembly::text() const {
  // Branch targets that fall on a slot get a label; the rest keep a numeric offset.
  std::map<std::size_t, std::vector<std::size_t>> slotsAt;
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    if (m_entries[i].kind == Entry::Kind::Slot) slotsAt[m_entries[i].offset].push_back(i);
  }
  std::map<std::size_t, std::vector<std::size_t>> sourcesOf;  // target → offsets of its branches
  for (const Entry& entry : m_entries) {
    if (entry.kind == Entry::Kind::Branch && entry.target >= 0 &&
        slotsAt.contains(static_cast<std::size_t>(entry.target))) {
      sourcesOf[static_cast<std::size_t>(entry.target)].push_back(entry.offset);
    }
  }
  // Of the slots at a target, the first whose section holds every branch to it: a jump to
  // the end of a function body is labelled inside the body, a jump over it outside.
  std::map<std::size_t, std::size_t> labelSlot;  // entry index → target
  for (const auto& [target, sources] : sourcesOf) {
    const std::vector<std::size_t>& candidates = slotsAt[target];
    std::size_t chosen = candidates.back();
    for (std::size_t candidate : candidates) {
      const Entry& slot = m_entries[candidate];
      if (std::ranges::all_of(sources, [&slot](std::size_t source) {
            return source >= slot.sectionBegin && source < slot.sectionEnd;
          })) {
        chosen = candidate;
        break;
      }
    }
    labelSlot[chosen] = target;
  }

  std::string out;
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    const Entry& entry = m_entries[i];
    const std::string indent((entry.depth + 1) * kIndentWidth, ' ');
    switch (entry.kind) {
      case Entry::Kind::Slot:
        if (const auto found = labelSlot.find(i); found != labelSlot.end()) {
          out += std::string(entry.depth * kIndentWidth, ' ') + labelName(found->second) + ":\n";
        }
        break;
      case Entry::Kind::Line:
        out += indent;
        for (char c : entry.text) {
          out += c;
          if (c == '\n') out += indent;
        }
        out += '\n';
        break;
      case Entry::Kind::Branch:
        out += indent + entry.text + " ";
        if (entry.target >= 0 && sourcesOf.contains(static_cast<std::size_t>(entry.target))) {
          out += labelName(static_cast<std::size_t>(entry.target));
        } else {
          out += (entry.branchOffset >= 0 ? "+" : "") + std::to_string(entry.branchOffset);
        }
        out += '\n';
        break;
    }
  }
  return out;
}

}  // namespace

std::string disassemble(std::span<const std::uint8_t> actions) { return Disassembly(actions).text(); }

}  // namespace quindra::avm1
