// Player code registered from bytes in memory: the real module, broken code, replacement,
// and the installed module as the default until code is registered.
#include "player/host/PlayerCode.h"

#include <elf.h>
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <cstddef>
#include <cstring>

#include "player/host/TFlashControl.h"
#include "player/host/tests/HostTestSupport.h"

namespace quindra::host {
namespace {

const module::PlayerVersion kRealVersion{7, 0, 19, 0};

class PlayerCodeTest : public ::testing::Test {
protected:
  void SetUp() override {
    testing::resetFake();
  }
};

TEST_F(PlayerCodeTest, TheModuleLoadedFromABufferPlaysAMovie) {
  ASSERT_TRUE(testing::registerCodeFromFile(QUINDRA_PLAYER_MODULE_FILE));
  TFlashControl control;
  ASSERT_TRUE(control.hasPlayer());
  EXPECT_EQ(control.playerVersion(), kRealVersion);

  QFile movie(QUINDRA_TABLE_MOVIE_FILE);
  ASSERT_TRUE(movie.open(QIODevice::ReadOnly));
  control.LoadMovieFromStream(movie);
  control.Play();
  control.GotoFrame(3);
  EXPECT_EQ(control.FrameNum(), 3);

  control.resize(550, 600);
  control.show();
  const QImage shown = control.grab().toImage();
  EXPECT_EQ(testing::colourAt(shown, 1, 1), "#0066FF");       // outside the rounded corner
  EXPECT_EQ(testing::colourAt(shown, 100, 300), "#FAD4D8");   // the pink panel's middle band
}

// The module with one field of its ELF header overwritten.
template <typename Field>
QByteArray withHeaderField(QByteArray module, std::size_t offset, Field value) {
  std::memcpy(module.data() + offset, &value, sizeof(value));
  return module;
}

TEST_F(PlayerCodeTest, ABrokenStreamRegistersNoCodeAndTellsWhy) {
  const QByteArray module = testing::readFile(QUINDRA_PLAYER_MODULE_FILE);
  const auto otherMachine = static_cast<decltype(Elf64_Ehdr::e_machine)>(EM_S390);
  const auto farAway = static_cast<decltype(Elf64_Ehdr::e_phoff)>(module.size()) - 8;
  struct Case {
    const char* what;
    QByteArray bytes;
  };
  const Case cases[] = {
      {"empty", QByteArray()},
      {"not a module", QByteArray(4096, 'x')},
      {"only its header", module.left(64)},
      {"cut off after its first page", module.left(4096)},
      {"for another machine", withHeaderField(module, offsetof(Elf64_Ehdr, e_machine), otherMachine)},
      {"program headers past its end", withHeaderField(module, offsetof(Elf64_Ehdr, e_phoff), farAway)},
      {"a module without the entry point", testing::readFile(QUINDRA_NO_ENTRY_MODULE_FILE)},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(testing::registerCodeFromFile(QUINDRA_PLAYER_MODULE_FILE));
    QByteArray bytes = c.bytes;
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    QString error;
    EXPECT_FALSE(RegisterPlayerCode(stream, &error)) << c.what;
    EXPECT_FALSE(error.isEmpty()) << c.what;
    // No installed player instead: the control has none.
    const TFlashControl control;
    EXPECT_FALSE(control.hasPlayer()) << c.what;
  }
}

TEST_F(PlayerCodeTest, AStreamNotOpenForReadingIsRefused) {
  QBuffer closed;
  QString error;
  EXPECT_FALSE(RegisterPlayerCode(closed, &error));
  EXPECT_TRUE(error.contains("not open")) << error.toStdString();
}

TEST_F(PlayerCodeTest, ASecondRegistrationReplacesTheFirstForNewPlayersOnly) {
  testing::fakeScript().majorVersion = 6;
  ASSERT_TRUE(testing::registerCodeFromFile(QUINDRA_FAKE_PLAYER_MODULE_FILE));
  TFlashControl first;
  ASSERT_EQ(first.playerVersion()->major, 6);

  ASSERT_TRUE(testing::registerCodeFromFile(QUINDRA_PLAYER_MODULE_FILE));
  TFlashControl second;
  EXPECT_EQ(second.playerVersion(), kRealVersion);
  // The first control's player still runs on the code it was made from.
  EXPECT_EQ(first.playerVersion()->major, 6);
  first.GotoFrame(2);
  EXPECT_EQ(testing::fakeRecord().back(), "gotoFrame 2");
}

// Sources of their own, each with the fake module or nothing where the installed one would be.
TEST_F(PlayerCodeTest, WithoutRegistrationTheInstalledModuleIsUsedWhereThereIsOne) {
  testing::fakeScript().majorVersion = 6;
  PlayerCodeSource installed(QUINDRA_FAKE_PLAYER_MODULE_FILE);
  const HostedPlayer player = installed.createPlayer();
  ASSERT_TRUE(player);
  EXPECT_EQ(player->version().major, 6);

  PlayerCodeSource nothingInstalled(std::string(QUINDRA_FAKE_PLAYER_MODULE_FILE) + ".absent");
  EXPECT_FALSE(nothingInstalled.createPlayer());
}

TEST_F(PlayerCodeTest, OnceCodeIsRegisteredTheInstalledModuleIsNotUsedEvenWhenTheCodeFailed) {
  PlayerCodeSource source(QUINDRA_FAKE_PLAYER_MODULE_FILE);
  QByteArray bytes(4096, 'x');
  QBuffer broken(&bytes);
  broken.open(QIODevice::ReadOnly);
  EXPECT_FALSE(source.registerCode(broken));
  EXPECT_FALSE(source.createPlayer());

  QByteArray module = testing::readFile(QUINDRA_PLAYER_MODULE_FILE);
  QBuffer real(&module);
  real.open(QIODevice::ReadOnly);
  ASSERT_TRUE(source.registerCode(real));
  const HostedPlayer player = source.createPlayer();
  ASSERT_TRUE(player);
  EXPECT_EQ(player->version(), kRealVersion);
}

TEST_F(PlayerCodeTest, TheCodeIsCopiedSoTheStreamMayGoAtOnce) {
  {
    QByteArray bytes = testing::readFile(QUINDRA_PLAYER_MODULE_FILE);
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    ASSERT_TRUE(RegisterPlayerCode(stream));
    bytes.fill('\0');
  }
  const TFlashControl control;
  EXPECT_EQ(control.playerVersion(), kRealVersion);
}

}  // namespace
}  // namespace quindra::host
