// The player code every new player comes from. By default the player module installed on
// the system (QUINDRA_INSTALLED_PLAYER_MODULE, set at build time from the install prefix:
// <libdir>/quindra/quindra_player.so), where one is; once code is registered, that code,
// loaded from memory, and nothing else, even when loading it failed.
#pragma once

#include <QIODevice>
#include <QString>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "player/host/LoadedModule.h"
#include "player/module/PlayerApi.h"

namespace quindra::host {

// A player together with the code it runs on, which stays loaded while the player lives.
class HostedPlayer {
public:
  HostedPlayer() = default;
  HostedPlayer(std::shared_ptr<const LoadedModule> code, std::unique_ptr<module::PlayerApi> player)
      : m_code(std::move(code)), m_player(std::move(player)) {}
  HostedPlayer(HostedPlayer&&) = default;
  HostedPlayer& operator=(HostedPlayer&& other) noexcept {
    m_player = std::move(other.m_player);  // the old player goes before its code
    m_code = std::move(other.m_code);
    return *this;
  }
  ~HostedPlayer() { m_player.reset(); }

  explicit operator bool() const { return m_player != nullptr; }
  module::PlayerApi* operator->() const { return m_player.get(); }
  module::PlayerApi& operator*() const { return *m_player; }
  void reset() { *this = HostedPlayer(); }

private:
  std::shared_ptr<const LoadedModule> m_code;
  std::unique_ptr<module::PlayerApi> m_player;
};

// Where new players come from: the code registered last, or before any registration the
// module installed at the path given, looked for when the first player is made.
class PlayerCodeSource {
public:
  explicit PlayerCodeSource(std::string installedModule) : m_installedModule(std::move(installedModule)) {}

  // As RegisterPlayerCode below.
  bool registerCode(QIODevice& code, QString* error = nullptr);
  bool registerCode(std::span<const std::byte> code, QString* error = nullptr);
  // A new player from the current code; empty when there is none.
  HostedPlayer createPlayer();

private:
  std::string m_installedModule;
  // Unset until code is registered or the installed module was looked for.
  std::optional<std::shared_ptr<const LoadedModule>> m_code;
};

// The two below use the program's own source, which every control takes its player from;
// its installed module is QUINDRA_INSTALLED_PLAYER_MODULE.

// Reads the stream whole from position 0 (a sequential device: what is left of it) into a
// copy of its own and loads it at once, replacing the code registered before; players made
// earlier keep theirs. Returns false, with the reason in error when given, when the stream
// holds no loadable player code; new players then have none.
bool RegisterPlayerCode(QIODevice& code, QString* error = nullptr);
// The same for code already in memory, which is copied and needs to live only for the call.
bool RegisterPlayerCode(std::span<const std::byte> code, QString* error = nullptr);

// A new player from the program's current code; empty when there is none.
HostedPlayer createPlayer();

}  // namespace quindra::host
