#include "entry/logic/ContactsFolder.h"

#include "entry/logic/VCard.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv {

namespace {

bool isCardFile(const QString &path)
{
    return path.endsWith(QLatin1String(".vcf"), Qt::CaseInsensitive) ||
           path.endsWith(QLatin1String(".vcard"), Qt::CaseInsensitive);
}

// The whole content of a regular file, or false. Opened without blocking and checked to
// be a regular file, so that a pipe or device under a card's name is skipped instead of
// waiting for a writer. (Plain system calls: a folder of ten thousand cards reads in
// half the time it takes through QFile.)
bool readRegularFile(const QString &path, QByteArray &out)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return false;
    struct stat st{};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (ok) {
        out.resize(qsizetype(st.st_size));
        qsizetype got = 0;
        while (true) {
            if (got == out.size())
                out.resize(got + 4096); // the file grew while it was read
            const ssize_t n = ::read(fd, out.data() + got, size_t(out.size() - got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                ok = n == 0;
                break;
            }
            got += n;
        }
        out.truncate(got);
    }
    ::close(fd);
    return ok;
}

} // namespace

QString contactsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/contacts");
}

std::optional<QList<Contact>> readContactsFolder(const QString &folder)
{
    const QFileInfo info(folder);
    if (!info.exists())
        return QList<Contact>();
    if (!info.isDir() || !info.isReadable() || !info.isExecutable())
        return std::nullopt;

    // Linked folders are not followed, so a link loop cannot trap the walk.
    QStringList paths;
    QDirIterator it(folder, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (isCardFile(path))
            paths.append(path);
    }
    std::sort(paths.begin(), paths.end());

    QList<Contact> contacts;
    QByteArray data;
    for (const QString &path : std::as_const(paths))
        if (readRegularFile(path, data))
            contacts.append(readVCards(data));
    return contacts;
}

} // namespace qv
