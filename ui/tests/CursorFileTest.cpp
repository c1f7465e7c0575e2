/*
 * Checks the cursor file reader at three depths: the header alone, the header with its picture,
 * and a file on disk. Apart from empty and random input, the cases start from one sound cursor
 * built field by field, then change a field, cut the end off or replace the image. A refusal comes
 * back as text in a variant, and the tests search it for a fragment, so a reworded message breaks
 * them as much as a changed rule. The sizes and offsets quoted there follow from the layout
 * constants.
 */
#include "ui/CursorFile.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstdint>
#include <functional>
#include <random>

namespace quindra::ui {
namespace {

// The file the tests start from: one 32 x 32 image of 32 bits a pixel, as a BMP without its
// file header (the info header, the pixels bottom-up, the 1-bit mask), right after the entry.
constexpr int kSide = 32;
// The coordinates differ, so swapping them would be noticed, and both fit inside a 16 x 16 picture
// too, which an image test below relies on.
constexpr QPoint kHotspot{5, 9};
constexpr qsizetype kTypeAt = 2;
constexpr qsizetype kCountAt = 4;
constexpr qsizetype kEntryAt = 6;
constexpr qsizetype kWidthAt = kEntryAt;
constexpr qsizetype kHotspotXAt = kEntryAt + 4;
constexpr qsizetype kHotspotYAt = kEntryAt + 6;
constexpr qsizetype kImageBytesAt = kEntryAt + 8;
constexpr qsizetype kImageOffsetAt = kEntryAt + 12;
constexpr qsizetype kImageAt = kEntryAt + 16;
constexpr qsizetype kInfoHeaderBytes = 40;
constexpr qsizetype kPixelBytes = kSide * kSide * 4;
constexpr qsizetype kMaskBytes = kSide * 4;  // rows of 32 bits
// 22 + 40 + 4096 + 128 = 4286 bytes, the file's end that the expected messages quote.
constexpr qsizetype kFileBytes = kImageAt + kInfoHeaderBytes + kPixelBytes + kMaskBytes;

constexpr QRgb kHotspotColour = qRgba(0xFF, 0x00, 0x00, 0xFF);
constexpr QRgb kTopLeftColour = qRgba(0x00, 0x00, 0xFF, 0xFF);

void put16(QByteArray& file, qsizetype at, std::uint16_t value) { qToLittleEndian<quint16>(value, file.data() + at); }
void put32(QByteArray& file, qsizetype at, std::uint32_t value) { qToLittleEndian<quint32>(value, file.data() + at); }

// Transparent but for the pixel under the hotspot and the top-left one.
QByteArray validCursor() {
  // Zero bytes already give the reserved field, the mask and pixels of alpha 0, so the lines below
  // set just what differs from zero.
  QByteArray file(kFileBytes, '\0');
  put16(file, kTypeAt, 2);
  put16(file, kCountAt, 1);
  file[kWidthAt] = static_cast<char>(kSide);
  file[kWidthAt + 1] = static_cast<char>(kSide);
  put16(file, kHotspotXAt, kHotspot.x());
  put16(file, kHotspotYAt, kHotspot.y());
  put32(file, kImageBytesAt, kFileBytes - kImageAt);
  put32(file, kImageOffsetAt, kImageAt);

  const qsizetype info = kImageAt;
  put32(file, info, kInfoHeaderBytes);
  put32(file, info + 4, kSide);
  put32(file, info + 8, 2 * kSide);  // the picture and its mask
  put16(file, info + 12, 1);         // planes
  put16(file, info + 14, 32);        // bits a pixel
  put32(file, info + 20, kPixelBytes + kMaskBytes);
  const auto setPixel = [&](QPoint at, QRgb colour) {
    // The first row stored is the bottom one: for the hotspot at 5,9 the row is 32 - 1 - 9 = 22,
    // and the pixel starts at byte 62 + (22 * 32 + 5) * 4 = 2898.
    const qsizetype row = kSide - 1 - at.y();
    put32(file, info + kInfoHeaderBytes + (row * kSide + at.x()) * 4, colour);  // BGRA in memory
  };
  setPixel(kHotspot, kHotspotColour);
  setPixel({0, 0}, kTopLeftColour);
  return file;
}

QByteArray pngOf(QSize size) {
  QImage image(size, QImage::Format_ARGB32);
  image.fill(Qt::red);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return png;
}

// The valid file with its image replaced by other bytes; the entry follows.
QByteArray withImage(const QByteArray& image) {
  // The entry keeps its 32 x 32 size, its hotspot and its offset of 22. The byte count must follow
  // the new image: with a shorter one and the old count, the entry would reach past the file's
  // end.
  QByteArray file = validCursor().left(kImageAt) + image;
  put32(file, kImageBytesAt, static_cast<std::uint32_t>(image.size()));
  return file;
}

QByteArray randomBytes(qsizetype count, unsigned seed) {
  std::mt19937 generator(seed);
  // Drawn as int because the standard does not allow a character type for this distribution.
  std::uniform_int_distribution<int> byte(0, 255);
  QByteArray bytes(count, '\0');
  for (char& b : bytes) b = static_cast<char>(byte(generator));
  return bytes;
}

QByteArray changed(std::function<void(QByteArray&)> change) {
  QByteArray file = validCursor();
  change(file);
  return file;
}

// An accepted file yields "decoded", a word that contains none of the fragments in the damage
// lists, so a missed refusal fails the search there.
std::string problemOf(QByteArrayView file) {
  const auto decoded = decodeCursorFile(file);
  const auto* problem = std::get_if<QString>(&decoded);
  return problem ? problem->toStdString() : "decoded";
}

// Qt reads this format through an image plugin, which an installation can lack; this test then
// points to that cause.
TEST(CursorFile, QtsImageReaderReadsCursorFiles) {
  EXPECT_TRUE(QImageReader::supportedImageFormats().contains("cur"));
}

TEST(CursorFile, AValidCursorGivesItsHotspotAndItsPicture) {
  const QByteArray file = validCursor();
  EXPECT_EQ(readCursorHotspot(file), kHotspot);

  const auto decoded = decodeCursorFile(file);
  ASSERT_TRUE(std::holds_alternative<CursorPicture>(decoded)) << problemOf(file);
  const CursorPicture& picture = std::get<CursorPicture>(decoded);
  EXPECT_EQ(picture.hotspot, kHotspot);
  ASSERT_EQ(picture.image.size(), QSize(kSide, kSide));
  EXPECT_EQ(picture.image.pixel(kHotspot), kHotspotColour);
  EXPECT_EQ(picture.image.pixel(0, 0), kTopLeftColour) << "rows are stored bottom-up";
  EXPECT_EQ(qAlpha(picture.image.pixel(kSide - 1, kSide - 1)), 0);
}

// One byte cannot hold 256, so 0 stands for it. The hotspot 255,200 fits only if both sides are
// read as 256. The picture inside is still 32 x 32, so the entry is read here without decoding.
TEST(CursorFile, ASideOfZeroInTheEntryMeans256) {
  QByteArray file = validCursor();
  file[kWidthAt] = 0;
  file[kWidthAt + 1] = 0;
  put16(file, kHotspotXAt, 255);
  put16(file, kHotspotYAt, 200);
  EXPECT_EQ(readCursorHotspot(file), QPoint(255, 200));
  const auto entry = readCursorEntry(file);
  ASSERT_TRUE(std::holds_alternative<CursorEntry>(entry));
  EXPECT_EQ(std::get<CursorEntry>(entry).size, QSize(256, 256));
}

struct Damage {
  const char* name;
  QByteArray file;
  const char* problem;  // a part of what the reader says
};

// The numbers in the fragments come from the sound file: a directory of two entries ends at 6 + 2
// * 16 = 38, beyond the image's start at 22, and an image one byte too long has 4286 - 22 + 1 =
// 4265 bytes.
std::vector<Damage> headerDamage() {
  std::vector<Damage> cases{
      {"no bytes", {}, "shorter than the 6-byte directory header"},
      {"random bytes", randomBytes(kFileBytes, 7), "reserved"},
      {"reserved field set", changed([](QByteArray& f) { put16(f, 0, 1); }), "reserved field"},
      {"an icon", changed([](QByteArray& f) { put16(f, kTypeAt, 1); }), "an icon (type 1)"},
      {"type 3", changed([](QByteArray& f) { put16(f, kTypeAt, 3); }), "type 3 at byte 2"},
      {"no image", changed([](QByteArray& f) { put16(f, kCountAt, 0); }), "lists no image"},
      {"too many images", changed([](QByteArray& f) { put16(f, kCountAt, 65); }), "65 images listed, more than 64"},
      {"a directory past the end",
       changed([](QByteArray& f) {
         // 64 is the highest count accepted, so the refusal must come from the length: 6 + 64 * 16
         // = 1030 bytes are needed and 100 are there.
         put16(f, kCountAt, 64);
         f.truncate(100);
       }),
       "the directory of 64 entries ends at byte 1030, past the file's end at 100"},
      {"a second entry over the image", changed([](QByteArray& f) { put16(f, kCountAt, 2); }),
       "starts at byte 22, inside the directory ending at 38"},
      {"an image at byte 0", changed([](QByteArray& f) { put32(f, kImageOffsetAt, 0); }), "inside the directory"},
      {"an image of no bytes", changed([](QByteArray& f) { put32(f, kImageBytesAt, 0); }), "has no bytes"},
      {"an image starting past the end",
       changed([](QByteArray& f) { put32(f, kImageOffsetAt, static_cast<std::uint32_t>(f.size()) + 1); }),
       "reaches past the file's end at 4286"},
      {"an image at the largest offset", changed([](QByteArray& f) { put32(f, kImageOffsetAt, 0xFFFFFFFF); }),
       "reaches past"},
      {"an image one byte too long",
       changed([](QByteArray& f) { put32(f, kImageBytesAt, static_cast<std::uint32_t>(f.size() - kImageAt + 1)); }),
       "4265 bytes at byte 22, reaches past"},
      {"an image of the largest size", changed([](QByteArray& f) { put32(f, kImageBytesAt, 0xFFFFFFFF); }),
       "reaches past"},
      {"the hotspot right of the image", changed([](QByteArray& f) { put16(f, kHotspotXAt, kSide); }),
       "hotspot 32,9 lies outside the 32 x 32 image"},
      {"the hotspot below the image", changed([](QByteArray& f) { put16(f, kHotspotYAt, kSide); }),
       "hotspot 5,32 lies outside"},
      {"the hotspot far outside", changed([](QByteArray& f) { put16(f, kHotspotXAt, 0xFFFF); }), "lies outside"},
  };
  // Cut short at every boundary of the header's fields, at the image's start, after its
  // info header and a byte before its end.
  for (const qsizetype cut : {1, 2, 4, 5, 6, 7, 8, 9, 10, 12, 14, 18, 21}) {
    // Below 6 bytes the directory header itself is incomplete. From 6 to 21 it can be read and
    // promises an entry ending at byte 22, so the message changes.
    cases.push_back({"cut short in the header", validCursor().left(cut), cut < 6 ? "shorter than" : "past the file's end"});
  }
  // The entry is whole at 22, 62 and 4285 bytes, but the image it announces ends at 4286.
  for (const qsizetype cut : {kImageAt, kImageAt + kInfoHeaderBytes, kFileBytes - 1}) {
    cases.push_back({"cut short in the image", validCursor().left(cut), "reaches past the file's end"});
  }
  return cases;
}

TEST(CursorFile, DamagedHeadersGiveNoCursorAndSayWhy) {
  for (const Damage& damage : headerDamage()) {
    SCOPED_TRACE(damage.name);
    SCOPED_TRACE(damage.file.size());
    EXPECT_EQ(readCursorHotspot(damage.file), std::nullopt);
    EXPECT_NE(problemOf(damage.file).find(damage.problem), std::string::npos) << problemOf(damage.file);
  }
}

TEST(CursorFile, APictureThatCannotBeDecodedOrDisagreesWithItsEntryGivesNoCursor) {
  const Damage cases[] = {
      {"random bytes for the image", withImage(randomBytes(kFileBytes - kImageAt, 11)), "cannot be decoded"},
      {"a PNG image of another size", withImage(pngOf({16, 16})), "the picture is 16 x 16, its entry says 32 x 32"},
  };
  for (const Damage& damage : cases) {
    SCOPED_TRACE(damage.name);
    // The header check accepts both files, and 5,9 lies inside the 16 x 16 picture as well, so the
    // refusal has to come from the picture.
    ASSERT_EQ(readCursorHotspot(damage.file), kHotspot) << "the header itself is sound";
    EXPECT_NE(problemOf(damage.file).find(damage.problem), std::string::npos) << problemOf(damage.file);
  }
}

TEST(CursorFile, APngImageOfTheEntrysSizeIsACursor) {
  const QByteArray file = withImage(pngOf({kSide, kSide}));
  EXPECT_EQ(problemOf(file), "decoded");
}

class CursorFileOnDisk : public ::testing::Test {
protected:
  // One path serves repeated writes, a later one replacing the content before. The QFile closes as
  // the function returns, so the bytes are written out when the caller opens the path.
  QString write(const QByteArray& bytes) {
    const QString path = m_folder.filePath(QStringLiteral("Hwarrow.cur"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    return path;
  }

  QTemporaryDir m_folder;
};

TEST_F(CursorFileOnDisk, AValidFileGivesTheCursorWithItsHotspot) {
  const auto cursor = loadCursorFile(write(validCursor()));
  ASSERT_TRUE(cursor.has_value());
  EXPECT_EQ(cursor->hotSpot(), kHotspot);
  EXPECT_EQ(cursor->pixmap().size(), QSize(kSide, kSide));
  EXPECT_EQ(cursor->pixmap().toImage().pixel(kHotspot), kHotspotColour);
}

TEST_F(CursorFileOnDisk, AMissingDamagedOrOversizedFileGivesNothing) {
  EXPECT_FALSE(loadCursorFile(m_folder.filePath(QStringLiteral("none.cur"))).has_value());
  EXPECT_FALSE(loadCursorFile(m_folder.path()).has_value()) << "a folder";
  EXPECT_FALSE(loadCursorFile(write(validCursor().left(kImageAt))).has_value());
  EXPECT_FALSE(loadCursorFile(write(withImage(pngOf({16, 16})))).has_value());
  // Past the bound on what is read: trailing bytes a sound cursor would ignore.
  constexpr qsizetype kPastTheBound = (qsizetype{4} << 20) + 1 - kFileBytes;
  // The bound is 4194304 bytes. Padding of 4190019 bytes makes the file one byte longer, and it is
  // refused; with one byte less it meets the bound exactly and loads.
  EXPECT_FALSE(loadCursorFile(write(validCursor() + QByteArray(kPastTheBound, '\0'))).has_value());
  EXPECT_TRUE(loadCursorFile(write(validCursor() + QByteArray(kPastTheBound - 1, '\0'))).has_value());
}

}  // namespace
}  // namespace quindra::ui
