#include "player/module/ModulePlayer.h"

#include <charconv>
#include <exception>
#include <filesystem>
#include <new>
#include <string>
#include <utility>

#include "player/engine/LoadError.h"
#include "player/module/SettingNames.h"

namespace quindra::module {

namespace {

constexpr std::int32_t kMovieColour = -1;  // BackgroundColor: the movie's own
constexpr std::int32_t kLargestColour = 0xFFFFFF;
constexpr std::size_t kHexColourDigits = 6;

canvas::Color colourFromRgb(std::uint32_t rgb) {
  return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8), static_cast<std::uint8_t>(rgb),
          255};
}

// BGColor as HTML writes it: "#RRGGBB", the '#' optional.
std::optional<canvas::Color> parseHtmlColour(std::string_view text) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  if (text.size() != kHexColourDigits) return std::nullopt;
  std::uint32_t rgb = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), rgb, 16);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return colourFromRgb(rgb);
}

// Paints the stage background in another colour than the movie's; passes every other call on
// unchanged (each of the canvas's operations, so a layer's fills still go together).
class BackgroundOverride final : public canvas::Canvas {
public:
  BackgroundOverride(canvas::Canvas& target, canvas::Color background) : m_target(target), m_background(background) {}
  void clear(canvas::Color) override { m_target.clear(m_background); }
  void fillPath(const canvas::Path& path, canvas::Color color, const canvas::Transform& toStage) override {
    m_target.fillPath(path, color, toStage);
  }
  void fillRegions(std::span<const canvas::RegionFill> regions, const canvas::Path& outline,
                   const canvas::Transform& toStage) override {
    m_target.fillRegions(regions, outline, toStage);
  }
  void drawText(const canvas::TextRun& run, const canvas::Transform& toStage) override {
    m_target.drawText(run, toStage);
  }
  void pushClip(const canvas::RectF& stageRect) override { m_target.pushClip(stageRect); }
  void popClip() override { m_target.popClip(); }

private:
  canvas::Canvas& m_target;
  canvas::Color m_background;
};

}  // namespace

ModulePlayer::ModulePlayer() {
  m_player.setLoop(m_settings.flag(setting::kLoop));
  m_player.setDiagnosticSink([this](std::string_view message) { report(message); });
}

ModulePlayer::~ModulePlayer() = default;

Status ModulePlayer::setSetting(std::string_view name, const SettingValue& value) noexcept {
  try {
    return applySetting(name, value);
  } catch (const std::exception& error) {
    return {"setting " + std::string(name) + " failed: " + error.what()};
  }
}

Status ModulePlayer::applySetting(std::string_view name, const SettingValue& value) {
  std::optional<canvas::Color> colour = m_backgroundOverride;
  if (name == setting::kBackgroundColor) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
      if (*number < kMovieColour || *number > kLargestColour) {
        return {"setting BackgroundColor takes -1 or a colour 0xRRGGBB, not " + std::to_string(*number)};
      }
      colour = *number == kMovieColour ? std::nullopt
                                       : std::optional(colourFromRgb(static_cast<std::uint32_t>(*number)));
    }
  } else if (name == setting::kBGColor) {
    if (const auto* text = std::get_if<std::string>(&value); text && !text->empty()) {
      colour = parseHtmlColour(*text);
      if (!colour) return {"setting BGColor takes a colour #RRGGBB, not \"" + *text + "\""};
    }
  }
  if (Status stored = m_settings.set(name, value); !stored.ok()) return stored;
  m_backgroundOverride = colour;

  if (name == setting::kLoop) {
    m_player.setLoop(m_settings.flag(setting::kLoop));
  } else if (name == setting::kPlaying) {
    if (m_settings.flag(setting::kPlaying)) {
      m_player.play();
    } else {
      m_player.stop();
    }
  } else if (name == setting::kBase) {
    // The folder the movie's scripts load files from; the host that plays a movie from
    // memory leaves it empty, and nothing loads.
    m_player.setFileAccess({.movieFolder = std::filesystem::path(m_settings.text(setting::kBase))});
  } else if (name == setting::kFrameNum) {
    const std::int32_t frame = m_settings.number(setting::kFrameNum);
    if (frame >= 0) m_player.gotoFrame(static_cast<std::size_t>(frame));
  }
  return {};
}

Activation ModulePlayer::activate() noexcept { return Activation::Active; }

Status ModulePlayer::loadMovie(std::span<const std::uint8_t> file) noexcept {
  try {
    m_player.load(file);
  } catch (const engine::LoadError& error) {
    return {error.what()};
  } catch (const std::exception& error) {
    return {std::string("movie not loaded: ") + error.what()};
  }
  if (!m_settings.flag(setting::kPlaying)) m_player.stop();
  return {};
}

Status ModulePlayer::play() noexcept {
  try {
    m_player.play();
  } catch (const std::exception& error) {
    return {std::string("Play failed: ") + error.what()};
  }
  return {};
}

Status ModulePlayer::gotoFrame(std::int32_t frame) noexcept {
  if (frame < 0) return {"GotoFrame: no frame " + std::to_string(frame) + "; frames count from 0"};
  try {
    m_player.gotoFrame(static_cast<std::size_t>(frame));
  } catch (const std::exception& error) {
    return {std::string("GotoFrame failed: ") + error.what()};
  }
  return {};
}

std::int32_t ModulePlayer::frameNum() const noexcept {
  return m_player.isLoaded() ? static_cast<std::int32_t>(m_player.currentFrame()) : -1;
}

std::int32_t ModulePlayer::totalFrames() const noexcept { return static_cast<std::int32_t>(m_player.frameCount()); }

bool ModulePlayer::isPlaying() const noexcept { return m_player.isPlaying(); }

ReadyState ModulePlayer::readyState() const noexcept {
  // The whole file arrives at once, so a movie is complete as soon as it is there.
  return m_player.isLoaded() ? ReadyState::Complete : ReadyState::Uninitialized;
}

canvas::Color ModulePlayer::backgroundColor() const noexcept {
  return m_backgroundOverride.value_or(m_player.backgroundColor());
}

template <typename Operation>
canvas::StageUpdate ModulePlayer::guarded(const char* what, Operation operation) noexcept {
  try {
    return operation();
  } catch (const std::exception& error) {
    report(std::string(what) + " failed: " + error.what());
  }
  return {};
}

canvas::StageUpdate ModulePlayer::tick() noexcept {
  return guarded("tick", [&] { return m_player.tick(); });
}

bool ModulePlayer::isStill() noexcept {
  try {
    return m_player.isStill();
  } catch (const std::exception& error) {
    report(std::string("still check failed: ") + error.what());
  }
  return false;
}

void ModulePlayer::passStillFrames(std::uint64_t frames) noexcept {
  try {
    if (!m_player.passStillTicks(frames)) report("frames told as passed while the movie was not still were not counted");
  } catch (const std::exception& error) {
    report(std::string("passing still frames failed: ") + error.what());
  }
}

canvas::StageUpdate ModulePlayer::takeUpdate() noexcept {
  return guarded("update", [&] { return m_player.takeUpdate(); });
}

void ModulePlayer::mouseMove(canvas::Point stagePoint) noexcept {
  guarded("mouse move", [&] {
    m_player.mouseMove(stagePoint);
    return canvas::StageUpdate{};
  });
}

void ModulePlayer::mouseDown(canvas::Point stagePoint) noexcept {
  guarded("mouse down", [&] {
    m_player.mouseDown(stagePoint);
    return canvas::StageUpdate{};
  });
}

void ModulePlayer::mouseUp(canvas::Point stagePoint) noexcept {
  guarded("mouse up", [&] {
    m_player.mouseUp(stagePoint);
    return canvas::StageUpdate{};
  });
}

void ModulePlayer::paint(canvas::Canvas& canvas, const std::optional<canvas::RectF>& stageClip) noexcept {
  guarded("paint", [&] {
    if (m_backgroundOverride) {
      BackgroundOverride overridden(canvas, *m_backgroundOverride);
      m_player.render(overridden, stageClip);
    } else {
      m_player.render(canvas, stageClip);
    }
    return canvas::StageUpdate{};
  });
}

std::string ModulePlayer::spokenText() const noexcept {
  try {
    return m_player.spokenText();
  } catch (const std::bad_alloc&) {
    return {};
  }
}

void ModulePlayer::setTraceSink(TraceSink sink) noexcept { m_player.setTraceSink(std::move(sink)); }

void ModulePlayer::setDiagnosticSink(TraceSink sink) noexcept { m_diagnostics = std::move(sink); }

void ModulePlayer::report(std::string_view message) const {
  if (m_diagnostics) m_diagnostics(message);
}

}  // namespace quindra::module
