// The player the module hands out: the engine's player behind PlayerApi, with the control's
// settings kept and those that steer playback applied.
#pragma once

#include <optional>

#include "player/engine/Player.h"
#include "player/module/PlayerApi.h"
#include "player/module/PlayerSettings.h"

namespace quindra::module {

// The version this player answers with: that of the control it stands in for.
inline constexpr PlayerVersion kModulePlayerVersion{7, 0, 19, 0};

class ModulePlayer final : public PlayerApi {
public:
  ModulePlayer();
  ~ModulePlayer() override;

  PlayerVersion version() const noexcept override { return kModulePlayerVersion; }
  Status setSetting(std::string_view name, const SettingValue& value) noexcept override;
  Activation activate() noexcept override;

  Status loadMovie(std::span<const std::uint8_t> file) noexcept override;
  Status play() noexcept override;
  Status gotoFrame(std::int32_t frame) noexcept override;
  std::int32_t frameNum() const noexcept override;
  std::int32_t totalFrames() const noexcept override;
  bool isPlaying() const noexcept override;
  ReadyState readyState() const noexcept override;

  canvas::RectF stageRect() const noexcept override { return m_player.stageRect(); }
  double frameRate() const noexcept override { return m_player.frameRate(); }
  canvas::Color backgroundColor() const noexcept override;

  canvas::StageUpdate tick() noexcept override;
  bool isStill() noexcept override;
  void passStillFrames(std::uint64_t frames) noexcept override;
  canvas::StageUpdate takeUpdate() noexcept override;
  void mouseMove(canvas::Point stagePoint) noexcept override;
  void mouseDown(canvas::Point stagePoint) noexcept override;
  void mouseUp(canvas::Point stagePoint) noexcept override;
  void paint(canvas::Canvas& canvas, const std::optional<canvas::RectF>& stageClip) noexcept override;
  std::string spokenText() const noexcept override;

  void setTraceSink(TraceSink sink) noexcept override;
  void setDiagnosticSink(TraceSink sink) noexcept override;

private:
  Status applySetting(std::string_view name, const SettingValue& value);
  void report(std::string_view message) const;
  template <typename Operation>
  canvas::StageUpdate guarded(const char* what, Operation operation) noexcept;

  engine::Player m_player;
  PlayerSettings m_settings;
  std::optional<canvas::Color> m_backgroundOverride;
  TraceSink m_diagnostics;
};

}  // namespace quindra::module
