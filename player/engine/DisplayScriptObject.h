// How scripts see a display object: the properties every object on the stage has (_x, _y,
// _xscale, _yscale, _rotation, _alpha, _visible, _name, _target, _xmouse, _ymouse, _root,
// _parent, _focusrect), and its target path as its string. Clips, buttons and text fields add theirs.
// Made by the ScriptBridge; owned by the display object it stands for.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "player/avm1/HostObject.h"
#include "player/avm1/Object.h"
#include "player/engine/HostPropertyTable.h"

namespace quindra::engine {

class DisplayObject;
class ScriptBridge;

class DisplayScriptObject : public avm1::HostObject {
public:
  // kindProperties: those of the object's kind, found before the ones every object has.
  DisplayScriptObject(ScriptBridge& bridge, DisplayObject& object, avm1::Object* prototype,
                      const HostPropertyTable* kindProperties = nullptr)
      : m_bridge(bridge), m_object(object), m_prototype(prototype), m_kindProperties(kindProperties) {}

  DisplayObject& object() const { return m_object; }

  std::optional<avm1::Value> getMember(avm1::Runtime& runtime, std::string_view name) override;
  bool setMember(avm1::Runtime& runtime, std::string_view name, const avm1::Value& value) override;
  // "_level0.cell.displaynum"
  std::optional<std::string> displayString() const override;
  avm1::Object* prototype() const override { return m_prototype; }
  // The script object the runtime made for this one, which it keeps for as long as this one
  // lives: looked up once, then kept here; nullptr before.
  avm1::Object* scriptSide() const { return m_scriptSide; }
  void setScriptSide(avm1::Object* object) { m_scriptSide = object; }

protected:
  ScriptBridge& bridge() const { return m_bridge; }

private:
  const HostProperty* findProperty(const avm1::Runtime& runtime, std::string_view name) const;

  ScriptBridge& m_bridge;
  DisplayObject& m_object;
  avm1::Object* m_prototype;
  avm1::Object* m_scriptSide = nullptr;
  const HostPropertyTable* m_kindProperties;
};

// The object's path in dot syntax from _level0, or slash syntax from "/" (_target).
std::string targetPath(const DisplayObject& object, bool slashSyntax);

}  // namespace quindra::engine
