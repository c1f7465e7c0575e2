#include "ui/tests/WindowTestSupport.h"

namespace quindra::ui::testing {

quiz::UtcTimeOfDay fixedTime() {
  using namespace std::chrono;
  return quiz::UtcTimeOfDay(hours(12) + minutes(34) + seconds(56) + milliseconds(789));
}

std::unique_ptr<TestWindow> makeWindow(FormServices services) {
  auto window = std::make_unique<TestWindow>();
  services.clock = fixedTime;
  services.showError = [errors = &window->errors](const QString& message) { errors->append(message); };
  window->form = std::make_unique<TForm1>(nullptr, std::move(services));
  return window;
}

}  // namespace quindra::ui::testing
