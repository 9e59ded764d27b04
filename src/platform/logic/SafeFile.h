// Reading regular files safely, whatever stands at their path: a FIFO, a device, a socket,
// a folder or a link to one of them is never waited on or read, and a file is never read
// past a limit. And whether a save may replace what stands at a path.
#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <optional>

namespace qv {

// How a read of a regular file ended.
enum class FileRead {
    Read,     // the content is in the buffer
    NotRead,  // no regular file there, or it could not be read
    TooLarge, // the file is larger than the limit and was to be read whole
    Stopped,  // the stop was set
};

// What is known of a file before it is opened.
enum class Seen {
    Nothing,     // it is looked at first, so that no FIFO or device is ever opened
    RegularFile, // a folder's listing just gave it as a regular file: it is opened at once
};

// What a read does with a file larger than its limit.
enum class OverLimit {
    KeepStart, // read its first maxBytes
    Refuse,    // read nothing (FileRead::TooLarge)
};

// Reads the regular file name in the folder open as the descriptor folder (AT_FDCWD: the
// working folder; an absolute name needs no folder), links followed, into out, to its end
// or its first maxBytes. Never waits, and never reads anything but a regular file: a FIFO
// or device is not even opened unless the listing said a regular file stood there (and
// something else took its place since). The file is read in pieces; once stop is set the
// read ends after the piece under way. out may come with a buffer to reuse; it holds
// nothing useful unless the result is FileRead::Read.
FileRead readRegularFileAt(int folder, const char *name, Seen seen, qint64 maxBytes, OverLimit overLimit,
                           QByteArray &out, const std::atomic<bool> *stop = nullptr);

// The first maxBytes of the regular file at path (links followed). Nothing when there is
// no regular file there or it cannot be read.
std::optional<QByteArray> readRegularFile(const QString &path, qint64 maxBytes);

// Whether a save may put a new regular file at path: false when something else stands
// there after its links (a FIFO, a device, a socket, a folder) or the links loop; true for
// a regular file, a missing file or a link to a missing file.
bool mayReplaceWithFile(const QString &path);

} // namespace qv
