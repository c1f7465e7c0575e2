// The fake player module: records each call through quindra_fake_player_record.
#include <sstream>
#include <string>
#include <variant>

#include "player/host/tests/FakePlayer.h"

namespace {

using namespace quindra;
using host::testing::FakePlayerScript;

void record(const std::string& line) { quindra_fake_player_record(line.c_str()); }

// Text is quoted so that it can't be confused with a flag or a number: the string false would be
// logged with quotes, the flag without. The last line assumes a string; another alternative would
// throw inside the noexcept setSetting and end the process.
std::string describe(const module::SettingValue& value) {
  if (const auto* flag = std::get_if<bool>(&value)) return *flag ? "true" : "false";
  if (const auto* number = std::get_if<std::int32_t>(&value)) return std::to_string(*number);
  return "\"" + std::get<std::string>(value) + "\"";
}

// Default stream formatting drops trailing zeros, so 100.0 is logged as "100" and 237.5 as
// "237.5"; the expected lines in the tests rely on this.
std::string point(canvas::Point p) {
  std::ostringstream out;
  out << p.x << " " << p.y;
  return out.str();
}

module::Status failureOr(const std::string& error) { return {error}; }

class FakePlayer final : public module::PlayerApi {
public:
  // Holds a reference, so a test can change the script after the player exists and the next call
  // sees it. The script must outlive the player.
  FakePlayer() : m_script(*quindra_fake_player_script()) {}
  ~FakePlayer() override { record("destroyed"); }

  module::PlayerVersion version() const noexcept override { return {m_script.majorVersion, 0, 0, 0}; }
  module::Status setSetting(std::string_view name, const module::SettingValue& value) noexcept override {
    record("setSetting " + std::string(name) + " " + describe(value));
    return {};
  }
  module::Activation activate() noexcept override {
    record("activate");
    return m_script.activation;
  }
  module::Status loadMovie(std::span<const std::uint8_t> file) noexcept override {
    record("loadMovie " + std::to_string(file.size()) + " bytes");
    // A failed load leaves the loaded flag and the stage as they were, so an earlier movie remains
    // in place.
    if (m_script.loadError.empty()) {
      m_loaded = true;
      m_stage = m_script.stage;
    }
    return failureOr(m_script.loadError);
  }
  module::Status play() noexcept override {
    record("play");
    return failureOr(m_script.playError);
  }
  module::Status gotoFrame(std::int32_t frame) noexcept override {
    record("gotoFrame " + std::to_string(frame));
    // The frame is stored even before a load, but frameNum answers -1 until a movie is loaded.
    if (m_script.gotoError.empty()) m_frame = frame;
    return failureOr(m_script.gotoError);
  }
  std::int32_t frameNum() const noexcept override { return m_loaded ? m_frame : -1; }
  std::int32_t totalFrames() const noexcept override { return m_loaded ? 20 : 0; }
  bool isPlaying() const noexcept override { return false; }
  module::ReadyState readyState() const noexcept override {
    return m_loaded ? module::ReadyState::Complete : module::ReadyState::Uninitialized;
  }
  canvas::RectF stageRect() const noexcept override { return m_loaded ? m_stage : canvas::RectF{}; }
  double frameRate() const noexcept override { return m_loaded ? m_script.frameRate : 0; }
  canvas::Color backgroundColor() const noexcept override { return m_script.background; }
  canvas::StageUpdate tick() noexcept override {
    record("tick");
    // Tracing comes before the change check, so a tick that reports no change still traces its
    // line.
    if (!m_script.traceOnTick.empty() && m_trace) m_trace(m_script.traceOnTick);
    if (!m_script.ticksChange) return {};
    return {true, m_script.tickDirty};
  }
  // Leaves no line in the record, like paint and the plain queries, so tests that compare the
  // whole record need not allow for how often the control asks.
  bool isStill() noexcept override { return m_script.still; }
  void passStillFrames(std::uint64_t frames) noexcept override { record("passStillFrames " + std::to_string(frames)); }
  canvas::StageUpdate takeUpdate() noexcept override { return {}; }
  void mouseMove(canvas::Point p) noexcept override { record("mouseMove " + point(p)); }
  void mouseDown(canvas::Point p) noexcept override { record("mouseDown " + point(p)); }
  void mouseUp(canvas::Point p) noexcept override { record("mouseUp " + point(p)); }
  void paint(canvas::Canvas& canvas, const std::optional<canvas::RectF>& clip) noexcept override {
    // Push and pop are guarded by the same condition, which keeps the canvas's clip stack
    // balanced.
    if (clip) canvas.pushClip(*clip);
    canvas.clear(m_script.background);
    if (clip) canvas.popClip();
  }
  std::string spokenText() const noexcept override { return m_script.spokenText; }
  void setTraceSink(module::TraceSink sink) noexcept override { m_trace = std::move(sink); }
  void setDiagnosticSink(module::TraceSink) noexcept override {}

private:
  FakePlayerScript& m_script;
  bool m_loaded = false;
  canvas::RectF m_stage;  // the script's, as the last movie loaded found it
  std::int32_t m_frame = 0;
  module::TraceSink m_trace;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) module::PlayerApi* quindra_player_create(std::uint32_t apiVersion) {
  // Checked before anything is recorded: a version mismatch yields null and no "created" line. On
  // a match the caller receives a heap object, whose deletion records "destroyed".
  if (apiVersion != module::kPlayerApiVersion) return nullptr;
  record("created");
  return new FakePlayer();
}
