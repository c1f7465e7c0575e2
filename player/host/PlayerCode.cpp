#include "player/host/PlayerCode.h"

#include "player/host/DeviceBytes.h"

namespace quindra::host {

namespace {

// The one piece of state shared by every control: the code that new players come from.
PlayerCodeSource& programSource() {
  static PlayerCodeSource instance(QUINDRA_INSTALLED_PLAYER_MODULE);
  return instance;
}

}  // namespace

bool PlayerCodeSource::registerCode(QIODevice& code, QString* error) {
  if (!code.isReadable()) {
    m_code = nullptr;
    if (error) *error = QStringLiteral("the player code stream is not open for reading");
    return false;
  }
  return registerCode(DeviceBytes(code).bytes(), error);
}

bool PlayerCodeSource::registerCode(std::span<const std::byte> code, QString* error) {
  std::string reason;
  std::shared_ptr<const LoadedModule> loaded = LoadedModule::fromMemory(code, reason);
  m_code = loaded;
  if (error) *error = QString::fromStdString(reason);
  return loaded != nullptr;
}

HostedPlayer PlayerCodeSource::createPlayer() {
  if (!m_code) {
    std::string ignored;  // no installed player is no error
    m_code = std::shared_ptr<const LoadedModule>(LoadedModule::fromFile(m_installedModule, ignored));
  }
  std::shared_ptr<const LoadedModule> code = *m_code;
  if (!code) return {};
  std::unique_ptr<module::PlayerApi> player = code->createPlayer();
  if (!player) return {};
  return HostedPlayer(std::move(code), std::move(player));
}

bool RegisterPlayerCode(QIODevice& code, QString* error) { return programSource().registerCode(code, error); }
bool RegisterPlayerCode(std::span<const std::byte> code, QString* error) {
  return programSource().registerCode(code, error);
}

HostedPlayer createPlayer() { return programSource().createPlayer(); }

}  // namespace quindra::host
