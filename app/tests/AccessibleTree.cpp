/*
 * Turns one run of the probe into a flat list of nodes and answers searches over it. The probe
 * runs inside the given desktop session and prints one object a line; each line is cut at its tabs
 * and its escapes are undone field by field. The nodes keep the probe's order, so every search
 * returns the first match from the top. The pointers returned point into the tree's own list and
 * are good only as long as that tree lives.
 */
#include "app/tests/AccessibleTree.h"

#include <algorithm>
#include <sstream>

#include "testing/DesktopSession.h"

namespace quindra::e2e {
namespace {

// The order of the probe's columns. kFieldCount, 9 here, is also the test for a whole line.
enum Field { kDepth, kRole, kName, kDescription, kHasText, kText, kStates, kExtents, kLabelledBy, kFieldCount };
constexpr int kProbeFound = 0;

std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(part);
  // getline yields no empty part after a final separator. An object without labels ends its line
  // in a tab, and without this it would have 8 fields and be dropped.
  if (!text.empty() && text.back() == separator) parts.emplace_back();
  return parts;
}

std::string unescaped(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    // Taking both characters in one step keeps an escaped backslash followed by a t from turning
    // into a tab.
    const char next = text[++i];
    out += next == 't' ? '\t' : next == 'n' ? '\n' : next;
  }
  return out;
}

QRect rectOf(const std::string& text) {
  const auto numbers = split(text, ',');
  // An object without extents has an empty field and gets an empty rectangle.
  if (numbers.size() != 4) return {};
  return QRect(std::stoi(numbers[0]), std::stoi(numbers[1]), std::stoi(numbers[2]), std::stoi(numbers[3]));
}

}  // namespace

std::optional<AccessibleTree> AccessibleTree::read(const DesktopSession& session, pid_t pid) {
  const auto result = session.run({QUINDRA_ATSPI_PROBE, std::to_string(pid)});
  if (result.exitCode != kProbeFound) return std::nullopt;
  return parse(result.out);
}

AccessibleTree AccessibleTree::parse(const std::string& probeOutput) {
  AccessibleTree tree;
  tree.m_dump = probeOutput;
  for (const std::string& line : split(probeOutput, '\n')) {
    const auto fields = split(line, '\t');
    // Also skips the empty part after the last line break.
    if (fields.size() != kFieldCount) continue;
    AccessibleNode node;
    node.depth = std::stoi(fields[kDepth]);
    node.role = unescaped(fields[kRole]);
    node.name = unescaped(fields[kName]);
    node.description = unescaped(fields[kDescription]);
    node.hasText = fields[kHasText] == "1";
    node.text = unescaped(fields[kText]);
    for (const std::string& state : split(fields[kStates], ',')) node.states.insert(state);
    node.extents = rectOf(fields[kExtents]);
    if (!fields[kLabelledBy].empty()) {
      for (const std::string& label : split(fields[kLabelledBy], '|')) node.labelledBy.push_back(unescaped(label));
    }
    tree.m_nodes.push_back(std::move(node));
  }
  return tree;
}

const AccessibleNode* AccessibleTree::find(const std::string& name, const std::string& role) const {
  for (const AccessibleNode& node : m_nodes) {
    if (node.name == name && (role.empty() || node.role == role)) return &node;
  }
  return nullptr;
}

const AccessibleNode* AccessibleTree::findLabelled(const std::string& name, const std::string& role) const {
  for (const AccessibleNode& node : m_nodes) {
    if (node.role != role) continue;
    if (node.name == name || std::find(node.labelledBy.begin(), node.labelledBy.end(), name) != node.labelledBy.end()) {
      return &node;
    }
  }
  return nullptr;
}

const AccessibleNode* AccessibleTree::topLevel() const {
  for (const AccessibleNode& node : m_nodes) {
    // Depth 0 is the application object itself.
    if (node.depth == 1) return &node;
  }
  return nullptr;
}

const AccessibleNode* AccessibleTree::focused() const {
  for (const AccessibleNode& node : m_nodes) {
    if (node.has("focused")) return &node;
  }
  return nullptr;
}

}  // namespace quindra::e2e
