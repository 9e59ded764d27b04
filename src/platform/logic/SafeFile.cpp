#include "platform/logic/SafeFile.h"

#include <QFile>

#include <algorithm>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv {

namespace {

// A file is read in pieces of this size, so that a stop is seen within one piece.
constexpr qint64 kReadPiece = qint64(8) << 20;

// Closes a descriptor when it goes.
class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int get() const { return m_fd; }

private:
    int m_fd;
};

bool stopAsked(const std::atomic<bool> *stop)
{
    return stop && stop->load(std::memory_order_relaxed);
}

} // namespace

FileRead readRegularFileAt(int folder, const char *name, Seen seen, qint64 maxBytes, OverLimit overLimit,
                           QByteArray &out, const std::atomic<bool> *stop)
{
    out.truncate(0);
    // Looked at before opening, so that no FIFO or device is ever opened; and again on the
    // open descriptor, in case something else took the file's place in between. Opening
    // without blocking means even then the open itself cannot wait.
    struct stat st = {};
    if (seen == Seen::Nothing) {
        if (::fstatat(folder, name, &st, 0) != 0 || !S_ISREG(st.st_mode))
            return FileRead::NotRead;
        if (overLimit == OverLimit::Refuse && st.st_size > maxBytes)
            return FileRead::TooLarge;
    }
    const Descriptor fd(::openat(folder, name, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return FileRead::NotRead;
    if (overLimit == OverLimit::Refuse && st.st_size > maxBytes)
        return FileRead::TooLarge;

    // To the end of the file, whatever size it gave: a file that grows meanwhile is read
    // as far as the limit allows (one byte more tells a file that is too large). A read
    // that asks for a byte beyond the size given and gets just that size has found the
    // end: a regular file gives less than asked only there.
    const qint64 most = overLimit == OverLimit::Refuse ? maxBytes + 1 : maxBytes;
    qint64 got = 0;
    out.resize(qsizetype(std::clamp<qint64>(qint64(st.st_size) + 1, 0, most)));
    while (got < most) {
        if (stopAsked(stop))
            return FileRead::Stopped;
        if (got == out.size()) // the file is longer than it said: room for more, or the end
            out.resize(qsizetype(std::min(most, std::max(got * 2, got + 4096))));
        const qint64 asked = std::min(out.size() - got, kReadPiece);
        const ssize_t n = ::read(fd.get(), out.data() + got, size_t(asked));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return FileRead::NotRead;
        if (n == 0)
            break;
        got += n;
        if (n < asked && got >= st.st_size)
            break;
    }
    out.truncate(qsizetype(got));
    if (got > maxBytes)
        return FileRead::TooLarge;
    return stopAsked(stop) ? FileRead::Stopped : FileRead::Read;
}

std::optional<QByteArray> readRegularFile(const QString &path, qint64 maxBytes)
{
    QByteArray content;
    if (readRegularFileAt(AT_FDCWD, QFile::encodeName(path).constData(), Seen::Nothing, maxBytes, OverLimit::KeepStart,
                          content) != FileRead::Read)
        return std::nullopt;
    return content;
}

bool mayReplaceWithFile(const QString &path)
{
    struct stat st = {};
    if (::stat(QFile::encodeName(path).constData(), &st) == 0)
        return S_ISREG(st.st_mode);
    // Nothing stands there to protect: a missing file, a link to a file not made yet (the
    // save makes it), or a path the save cannot reach either. A link loop has no file at
    // its end, and the save would replace the link itself.
    return errno != ELOOP;
}

} // namespace qv
