#include "entry/logic/ContactsFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtDebug>

#include <algorithm>
#include <thread>
#include <vector>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv {

namespace {

// Files handed to a thread at a time; a thread's rows are kept in the order of its files.
constexpr qsizetype kFilesPerBatch = 64;
// A file is read in pieces of this size, so that a stop is seen within one piece.
constexpr qsizetype kReadPiece = qsizetype(8) << 20;

bool isCardName(QByteArrayView name)
{
    const auto endsWith = [name](QByteArrayView suffix) {
        return name.size() > suffix.size() &&
               qstrnicmp(name.data() + name.size() - suffix.size(), suffix.data(), suffix.size()) == 0;
    };
    return endsWith(".vcf") || endsWith(".vcard");
}

// A card file: its whole path, for the order of files, and where its name starts in it;
// it is opened by name in its folder, which saves looking the whole path up again.
struct CardFile
{
    QByteArray path;
    int folder;
    qsizetype nameStart;

    friend bool operator<(const CardFile &a, const CardFile &b) { return a.path < b.path; }
};

// The card files under a folder, by the bytes of their paths, and the folders they lie in.
// Hidden entries are left out; linked folders are not followed, so a link loop cannot
// trap the walk.
std::vector<CardFile> cardFiles(const QByteArray &root, std::vector<QByteArray> &folders, const ReadGuard &guard)
{
    std::vector<CardFile> files;
    folders = {root};
    for (size_t f = 0; f < folders.size() && !guard.stopAsked(); ++f) {
        DIR *dir = ::opendir(folders[f].constData());
        if (!dir)
            continue;
        const QByteArray prefix = folders[f] + '/';
        while (const dirent *entry = ::readdir(dir)) {
            const QByteArrayView name(entry->d_name);
            if (name.startsWith('.'))
                continue;
            QByteArray path = prefix + name;
            unsigned char type = entry->d_type;
            if (type == DT_UNKNOWN) {
                struct stat st{};
                if (::lstat(path.constData(), &st) != 0)
                    continue;
                type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISLNK(st.st_mode) ? DT_LNK : DT_REG;
            }
            if (type == DT_DIR)
                folders.push_back(std::move(path));
            else if (isCardName(name))
                files.push_back(CardFile{std::move(path), int(f), prefix.size()});
        }
        ::closedir(dir);
    }
    std::sort(files.begin(), files.end());
    return files;
}

// A folder kept open for the files of one thread, which come folder by folder.
class OpenFolder
{
public:
    OpenFolder() = default;
    OpenFolder(const OpenFolder &) = delete;
    OpenFolder &operator=(const OpenFolder &) = delete;
    ~OpenFolder() { close(); }

    // A descriptor of the folder, or -1.
    int open(int folder, const QByteArray &path)
    {
        if (folder != m_folder) {
            close();
            m_fd = ::open(path.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            m_folder = folder;
        }
        return m_fd;
    }

private:
    void close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
        m_folder = -1;
    }
    int m_folder = -1;
    int m_fd = -1;
};

// The whole content of a regular file, or false. Opened without blocking and checked to
// be a regular file, so that a pipe or device under a card's name is skipped instead of
// waiting for a writer. (Plain system calls: a folder of ten thousand cards reads in
// half the time it takes through QFile.)
bool readRegularFile(int folder, const char *name, QByteArray &out, const ReadGuard &guard)
{
    const int fd = ::openat(folder, name, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return false;
    struct stat st{};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (ok) {
        // The size the file has as it is opened; what is added later is left for the next read.
        out.resize(qsizetype(st.st_size));
        qsizetype got = 0;
        while (got < out.size() && !guard.stopAsked()) {
            const ssize_t n = ::read(fd, out.data() + got, size_t(std::min(out.size() - got, kReadPiece)));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                ok = n == 0;
                break;
            }
            got += n;
        }
        ok = ok && !guard.stopAsked();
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

std::optional<ContactTable> readContactsFolder(const QString &folder, const std::atomic<bool> *stop, qsizetype cap)
{
    const QFileInfo info(folder);
    if (!info.exists())
        return ContactTable();
    if (!info.isDir() || !info.isReadable() || !info.isExecutable())
        return std::nullopt;

    ReadGuard guard(stop, cap);
    std::vector<QByteArray> folders;
    const std::vector<CardFile> files = cardFiles(QFile::encodeName(folder), folders, guard);

    // Batches of files go to the threads as each asks for more; each batch's rows stay
    // together, so that the rows come out in file order.
    const qsizetype batches = (qsizetype(files.size()) + kFilesPerBatch - 1) / kFilesPerBatch;
    std::vector<ContactTable> rows(static_cast<size_t>(batches));
    std::atomic<qsizetype> next{0};
    const qsizetype cores = std::max(1u, std::thread::hardware_concurrency());
    inParallel(int(std::min(cores, batches)), [&](int) {
        QByteArray data;
        OpenFolder open;
        for (qsizetype b = next++; b < batches && !guard.ended(); b = next++) {
            const size_t end = std::min(files.size(), size_t((b + 1) * kFilesPerBatch));
            for (size_t f = size_t(b * kFilesPerBatch); f < end && !guard.ended(); ++f) {
                const CardFile &file = files[f];
                const int dir = open.open(file.folder, folders[size_t(file.folder)]);
                if (dir >= 0 && readRegularFile(dir, file.path.constData() + file.nameStart, data, guard))
                    appendListRows(data, rows[size_t(b)], guard);
            }
        }
    });
    if (guard.stopAsked())
        return std::nullopt;
    if (guard.capReached())
        qWarning("The contact list holds at most %lld contacts: the rest of %s is left out.", qlonglong(cap),
                 qPrintable(folder));

    ContactTable all;
    qsizetype count = 0;
    qsizetype characters = 0;
    for (const ContactTable &t : rows) {
        count += t.size();
        characters += t.characters();
    }
    all.reserve(count, characters);
    for (ContactTable &t : rows) {
        all.appendAll(t);
        t = ContactTable();
    }
    ContactTable sorted = sortedContacts(all, 0, Qt::AscendingOrder, nullptr, stop);
    if (guard.stopAsked())
        return std::nullopt;
    return sorted;
}

} // namespace qv
