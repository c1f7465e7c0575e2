// Cursor files (.cur): the picture decoded by Qt's image reader, the hotspot read from the
// file's own directory, every size and offset checked against the file.
#pragma once

#include <QByteArrayView>
#include <QCursor>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <optional>
#include <variant>

namespace quindra::ui {

// The first image's directory entry: its size (a side of 0 in the file meaning 256) and hotspot.
struct CursorEntry {
  QSize size;
  QPoint hotspot;
};

// The cursor's first image as decoded, and its hotspot.
struct CursorPicture {
  QImage image;
  QPoint hotspot;
};

// The first image's entry, or what makes the bytes no cursor file (with the byte offsets).
std::variant<CursorEntry, QString> readCursorEntry(QByteArrayView file);

// The first image decoded and checked against its entry, or what went wrong.
std::variant<CursorPicture, QString> decodeCursorFile(QByteArrayView file);

// The hotspot of the cursor file's first image, or nothing when the bytes are no cursor file.
std::optional<QPoint> readCursorHotspot(QByteArrayView file);

// The cursor in the file at path, or nothing when it is missing, unreadable or malformed.
std::optional<QCursor> loadCursorFile(const QString& path);

}  // namespace quindra::ui
