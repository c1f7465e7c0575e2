// The methods every movie clip has through MovieClip.prototype: play, stop, gotoAndPlay,
// gotoAndStop, nextFrame, prevFrame, duplicateMovieClip, attachMovie, createEmptyMovieClip,
// createTextField, removeMovieClip, swapDepths, getDepth, getBounds, hitTest, localToGlobal,
// globalToLocal, getTextSnapshot, getNextHighestDepth and getInstanceAtDepth. Scripts count
// frames from 1; a frame given as a string is a label, or a number when no label has that
// name.
#pragma once

#include "player/avm1/Object.h"

namespace quindra::engine {

class ScriptBridge;

// Makes the prototype, puts the MovieClip class on the global object, and returns it.
avm1::Object* installClipMethods(ScriptBridge& bridge);

}  // namespace quindra::engine
