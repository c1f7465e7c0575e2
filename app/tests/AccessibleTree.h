// The accessible objects of one application as a screen reader gets them over AT-SPI, read by
// the probe (AtspiProbe.cpp) in a process of its own.
#pragma once

#include <QRect>
#include <optional>
#include <set>
#include <string>
#include <sys/types.h>
#include <vector>

namespace quindra::testing_support {
class DesktopSession;
}

namespace quindra::e2e {

using testing_support::DesktopSession;

struct AccessibleNode {
  int depth = 0;
  std::string role;
  std::string name;
  std::string description;
  bool hasText = false;
  std::string text;
  std::set<std::string> states;
  QRect extents;  // on the screen
  std::vector<std::string> labelledBy;

  bool has(const char* state) const { return states.count(state) != 0; }
  QPoint centre() const { return extents.center(); }
};

class AccessibleTree {
public:
  // The tree of process pid on the session's accessibility bus; nothing while the application
  // is not (yet) registered there.
  static std::optional<AccessibleTree> read(const DesktopSession& session, pid_t pid);
  // Parses the probe's output.
  static AccessibleTree parse(const std::string& probeOutput);

  // The first object of that name and, where given, role, depth first; null if none.
  const AccessibleNode* find(const std::string& name, const std::string& role = {}) const;
  // The first object of that role that carries name itself or is labelled by an object of
  // that name (an editable combo box publishes its text as its name).
  const AccessibleNode* findLabelled(const std::string& name, const std::string& role) const;
  const AccessibleNode* focused() const;
  // The application's first window.
  const AccessibleNode* topLevel() const;
  const std::vector<AccessibleNode>& nodes() const { return m_nodes; }
  // The probe's own lines, for a failure's message.
  const std::string& dump() const { return m_dump; }

private:
  std::vector<AccessibleNode> m_nodes;
  std::string m_dump;
};

}  // namespace quindra::e2e
