#pragma once

#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "player/avm1/Conversions.h"
#include "player/avm1/HostObject.h"
#include "player/avm1/Runtime.h"

namespace quindra::avm1::testing {

// A movie clip stand-in for interpreter tests and the interpreter's fuzz target: children by
// name, _x, _y, _name, _root, _parent, and a log of the timeline and clip operations the
// scripts ask for.
class FakeClip : public HostObject, public std::enable_shared_from_this<FakeClip> {
public:
  FakeClip(std::string name, std::vector<std::string>& log, std::shared_ptr<FakeClip> parent = nullptr)
      : m_name(std::move(name)), m_log(log), m_parent(parent) {}

  std::shared_ptr<FakeClip> addChild(const std::string& name) {
    auto child = std::make_shared<FakeClip>(name, m_log, shared_from_this());
    child->mostChildren = mostChildren;
    m_children[name] = child;
    return child;
  }

  // This clip and every clip below it, parents first.
  template <typename Visit>
  void forEachClip(Visit&& visit) {
    visit(shared_from_this());
    for (auto& [name, child] : m_children) child->forEachClip(visit);
  }

  std::string_view typeOf() const override { return "movieclip"; }

  // Further read-only number properties, such as _xmouse.
  std::map<std::string, double> numbers;
  // Past this many children a duplicate makes none, so that a looping script cannot grow the
  // tree without end. Children take their parent's bound.
  std::size_t mostChildren = std::numeric_limits<std::size_t>::max();

  std::optional<Value> getMember(Runtime& runtime, std::string_view name) override {
    if (auto it = m_children.find(std::string(name)); it != m_children.end()) {
      return Value::object(runtime.wrapHost(it->second));
    }
    if (auto it = numbers.find(std::string(name)); it != numbers.end()) return Value::number(it->second);
    if (name == "_x") return Value::number(m_x);
    if (name == "_y") return Value::number(m_y);
    if (name == "_name") return Value::string(m_name);
    if (name == "_root") return Value::object(runtime.wrapHost(root()));
    if (name == "_parent") {
      auto parent = m_parent.lock();
      return parent ? Value::object(runtime.wrapHost(parent)) : Value::undefined();
    }
    return std::nullopt;
  }

  bool setMember(Runtime& runtime, std::string_view name, const Value& value) override {
    if (name == "_x") m_x = toNumber(runtime, value);
    else if (name == "_y") m_y = toNumber(runtime, value);
    else return false;
    return true;
  }

  void memberNames(std::vector<std::string>& names) const override {
    for (const auto& [name, child] : m_children) names.push_back(name);
  }

  std::optional<std::string> displayString() const override {
    auto parent = m_parent.lock();
    return parent ? *parent->displayString() + "." + m_name : m_name;
  }

  void gotoFrame(std::int32_t frame, bool play) override {
    m_log.push_back(m_name + " goto " + std::to_string(frame) + (play ? " play" : " stop"));
  }
  bool gotoLabel(std::string_view label, bool play) override {
    m_log.push_back(m_name + " goto \"" + std::string(label) + "\"" + (play ? " play" : " stop"));
    return true;
  }
  void play() override { m_log.push_back(m_name + " play"); }
  void stop() override { m_log.push_back(m_name + " stop"); }
  void nextFrame() override { m_log.push_back(m_name + " next"); }
  void previousFrame() override { m_log.push_back(m_name + " previous"); }
  void duplicate(std::string_view newName, std::int32_t depth) override {
    m_log.push_back(m_name + " duplicate " + std::string(newName) + " " + std::to_string(depth));
    auto parent = m_parent.lock();
    if (parent && parent->m_children.size() < parent->mostChildren) parent->addChild(std::string(newName));
  }
  void remove() override {
    m_log.push_back(m_name + " remove");
    if (auto parent = m_parent.lock()) parent->m_children.erase(m_name);
  }

private:
  std::shared_ptr<FakeClip> root() {
    auto parent = m_parent.lock();
    return parent ? parent->root() : shared_from_this();
  }

  std::string m_name;
  std::vector<std::string>& m_log;
  std::weak_ptr<FakeClip> m_parent;
  std::map<std::string, std::shared_ptr<FakeClip>> m_children;
  double m_x = 0;
  double m_y = 0;
};

}  // namespace quindra::avm1::testing
