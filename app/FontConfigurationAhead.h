// The system's font configuration, read ahead on a thread of its own. Reading it (the
// configuration files, the font caches) takes some milliseconds, and the application object's
// connection to the display needs none of it: started first, the two overlap, and Qt's font
// database finds the configuration loaded when the window asks for its first font.
#pragma once

#include <thread>

namespace quindra::app {

// Starts the reading; the thread is joined when the returned object goes. No thread when
// none can be started: Qt then reads the configuration itself, as it would without this.
std::jthread readFontConfigurationAhead();

}  // namespace quindra::app
