#include "app/FontConfigurationAhead.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace quindra::app {

std::jthread readFontConfigurationAhead() {
  try {
    // A configuration that fails to load is reported by Qt when it loads it itself.
    return std::jthread([] { FcInit(); });
  } catch (const std::system_error&) {
    return {};
  }
}

}  // namespace quindra::app
