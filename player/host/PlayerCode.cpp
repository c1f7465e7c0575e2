#include "player/host/PlayerCode.h"

#include <QByteArray>
#include <QFileDevice>
#include <span>

namespace quindra::host {

namespace {

QByteArray readWhole(QIODevice& device) {
  if (!device.isSequential()) device.seek(0);
  return device.readAll();
}

// The whole of a file's bytes, mapped where the file allows it, which spares a copy of them;
// the file is left at its end, as reading it would leave it.
class MappedFile {
public:
  explicit MappedFile(QIODevice& device) : m_file(qobject_cast<QFileDevice*>(&device)) {
    if (!m_file || m_file->isSequential() || m_file->size() <= 0) return;
    m_bytes = m_file->map(0, m_file->size());
    if (m_bytes) m_file->seek(m_file->size());
  }
  ~MappedFile() {
    if (m_bytes) m_file->unmap(m_bytes);
  }
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  // Empty when the file could not be mapped.
  std::span<const std::byte> bytes() const {
    if (!m_bytes) return {};
    return std::as_bytes(std::span(m_bytes, static_cast<std::size_t>(m_file->size())));
  }

private:
  QFileDevice* m_file;
  uchar* m_bytes = nullptr;
};

// The one piece of state shared by every control: the code that new players come from.
PlayerCodeSource& programSource() {
  static PlayerCodeSource instance(QUINDRA_INSTALLED_PLAYER_MODULE);
  return instance;
}

}  // namespace

bool PlayerCodeSource::registerCode(QIODevice& code, QString* error) {
  std::string reason;
  std::shared_ptr<const LoadedModule> loaded;
  if (!code.isReadable()) {
    reason = "the player code stream is not open for reading";
  } else if (const MappedFile mapped(code); !mapped.bytes().empty()) {
    loaded = LoadedModule::fromMemory(mapped.bytes(), reason);
  } else {
    const QByteArray bytes = readWhole(code);
    loaded = LoadedModule::fromMemory(std::as_bytes(std::span(bytes.constData(), static_cast<std::size_t>(bytes.size()))),
                                      reason);
  }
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

HostedPlayer createPlayer() { return programSource().createPlayer(); }

}  // namespace quindra::host
