// Reading and replacing a small settings file safely, whatever stands at its path: a
// FIFO, a device, a socket, a folder or a link to one of them is never waited on, read
// or replaced.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace qv {

// The first maxBytes of the regular file at path (links followed). Nothing when there is
// no regular file there or it cannot be read. Never waits: a FIFO or device is not opened.
std::optional<QByteArray> readRegularFile(const QString &path, qint64 maxBytes);

// Whether a save may put a new regular file at path: false when something else stands
// there after its links (a FIFO, a device, a socket, a folder) or the links loop; true for
// a regular file, a missing file or a link to a missing file.
bool mayReplaceWithFile(const QString &path);

} // namespace qv
