// Cursor files (.cur): the picture decoded by Qt's image reader, the hotspot read from the
// file's own directory, every size and offset checked against the file.
#pragma once

#include <QByteArrayView>
#include <QCursor>
#include <QPoint>
#include <QString>
#include <optional>

namespace quindra::ui {

// The hotspot of the cursor file's first image, or nothing when the bytes are no cursor file.
std::optional<QPoint> readCursorHotspot(QByteArrayView file);

// The cursor in the file at path, or nothing when it is missing, unreadable or malformed.
std::optional<QCursor> loadCursorFile(const QString& path);

}  // namespace quindra::ui
