#pragma once

namespace quindra::avm1 {

class Runtime;

// Each installs one built-in class or group of functions on the runtime's global object
// and prototypes. The runtime calls them all when it is made.
void installObjectBuiltins(Runtime& runtime);
void installFunctionBuiltins(Runtime& runtime);
void installArrayBuiltins(Runtime& runtime);
void installStringBuiltins(Runtime& runtime);
void installNumberBuiltins(Runtime& runtime);
void installBooleanBuiltins(Runtime& runtime);
void installErrorBuiltins(Runtime& runtime);
void installMathBuiltins(Runtime& runtime);
void installGlobalFunctions(Runtime& runtime);
void installDateBuiltins(Runtime& runtime);
void installXmlBuiltins(Runtime& runtime);
void installLoadingBuiltins(Runtime& runtime);
void installSoundBuiltins(Runtime& runtime);
void installPrintJobBuiltins(Runtime& runtime);
void installTextSnapshotBuiltins(Runtime& runtime);
void installSystemBuiltins(Runtime& runtime);
void installAsBroadcaster(Runtime& runtime);
void installAccessibility(Runtime& runtime);
void installSharedObject(Runtime& runtime);
void installLocalConnection(Runtime& runtime);
void installMediaBuiltins(Runtime& runtime);

}  // namespace quindra::avm1
