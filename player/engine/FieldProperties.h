// A text field's own properties as scripts see them: its text (text, htmlText, html,
// length, variable), its settings (type, selectable, border, background, their colours,
// textColor, password, maxChars, restrict, multiline, wordWrap, autoSize, embedFonts,
// condenseWhite, tabIndex) and its scrolling and measures (scroll, maxscroll,
// bottomScroll, hscroll, maxhscroll, textWidth, textHeight).
#pragma once

#include <span>
#include <string>

#include "player/engine/DisplayScriptObject.h"

namespace quindra::engine {

class TextField;

const HostPropertyTable& textFieldProperties();

// Sets the text the field shows: its own, or for a bound field its variable's.
void setShownText(ScriptBridge& bridge, avm1::Runtime& runtime, TextField& field, std::string text);

}  // namespace quindra::engine
