/*
 * Gives objects a listener list and the methods to add, remove and call listeners. The list is an
 * ordinary script array stored as a member of the object, and the methods look it up again on each
 * call, so they keep no state of their own. AsBroadcaster.initialize sets up the object it is
 * given through makeBroadcaster.
 */
#include <algorithm>
#include <vector>

#include "player/avm1/ArrayObject.h"
#include "player/avm1/Broadcaster.h"
#include "player/avm1/Conversions.h"
#include "player/avm1/NativeClass.h"
#include "player/avm1/Operators.h"
#include "player/avm1/Runtime.h"
#include "player/avm1/builtins/Builtins.h"

namespace quindra::avm1 {
namespace {

// Gives null when the member holds anything but an array, which a script can bring about by
// assigning to it; callers must test for that.
ArrayObject* listenersOf(Runtime& runtime, const Value& self) {
  return dynamic_cast<ArrayObject*>(runtime.getMember(self, kListenersName).objectOrNull());
}

// Removes the first strictly equal element and tells whether there was one.
bool removeListener(ArrayObject& listeners, const Value& listener) {
  auto& elements = listeners.elements();
  const auto found =
      std::find_if(elements.begin(), elements.end(), [&](const Value& each) { return strictEquals(each, listener); });
  if (found == elements.end()) return false;
  elements.erase(found);
  return true;
}

const NativeMethod kBroadcasterMethods[] = {
    // A listener added twice is called once, from its latest place.
    {"addListener", [](Runtime& rt, const Value& self, std::span<const Value> args) {
      ArrayObject* listeners = listenersOf(rt, self);
      if (!listeners) return Value::boolean(false);
      // Removing first also frees a place, so a listener already on a list at the limit can still
      // be added again.
      removeListener(*listeners, argumentAt(args, 0));
      if (listeners->elements().size() >= kMaxArrayLength) return Value::boolean(false);
      // Charges for the one listener stored and not for surplus arguments; min keeps first()
      // within range when there are none.
      rt.spendElements(args.first(std::min<std::size_t>(args.size(), 1)));
      listeners->elements().push_back(argumentAt(args, 0));
      return Value::boolean(true);
    }},
    {"removeListener", [](Runtime& rt, const Value& self, std::span<const Value> args) {
      ArrayObject* listeners = listenersOf(rt, self);
      return Value::boolean(listeners && removeListener(*listeners, argumentAt(args, 0)));
    }},
    // Calls the method of that name on each listener with the other arguments; the list is
    // read before the first call, so listeners a handler adds or removes count next time.
    {kBroadcastMessageName, [](Runtime& rt, const Value& self, std::span<const Value> args) {
      ArrayObject* listeners = listenersOf(rt, self);
      if (!listeners || args.empty()) return Value::undefined();
      const std::vector<Value> each = listeners->elements();
      rt.spendWork(each.size());
      const std::string name = toString(rt, args[0]);
      // args[0] is the method name, so broadcasting ("onChange", 5) calls onChange(5) on each
      // listener. What the handlers answer is dropped.
      for (const Value& listener : each) rt.callMethod(listener, name, args.subspan(1));
      return Value::undefined();
    }},
};

}  // namespace

// Each target gets an array of its own, so two broadcasters do not share listeners.
void makeBroadcaster(Runtime& runtime, Object* target) {
  target->define(kListenersName, Value::object(runtime.newArray()));
  defineMethods(runtime, target, kBroadcasterMethods);
}

void installAsBroadcaster(Runtime& runtime) {
  Object* broadcaster = runtime.newObject();
  defineMethods(runtime, broadcaster, kBroadcasterMethods);
  runtime.defineMethod(broadcaster, "initialize", [](Runtime& rt, const Value&, std::span<const Value> args) {
    if (Object* target = argumentAt(args, 0).objectOrNull()) makeBroadcaster(rt, target);
    return Value::undefined();
  });
  runtime.global()->define("AsBroadcaster", Value::object(broadcaster));
}

}  // namespace quindra::avm1
