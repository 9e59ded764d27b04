#include "entry/logic/ContactsFolder.h"

#include "entry/logic/ListOrder.h"
#include "entry/logic/ReadWork.h"
#include "platform/logic/SafeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtDebug>

#include <algorithm>
#include <mutex>
#include <thread>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv {

namespace {

// Files handed to a thread at a time; a thread's rows are kept in the order of its files.
constexpr qsizetype kFilesPerBatch = 64;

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
    bool regular; // listed as a regular file, not as a link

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
                struct stat st = {};
                if (::lstat(path.constData(), &st) != 0)
                    continue;
                type = S_ISDIR(st.st_mode)   ? DT_DIR
                       : S_ISLNK(st.st_mode) ? DT_LNK
                       : S_ISREG(st.st_mode) ? DT_REG
                                             : DT_UNKNOWN;
            }
            // FIFOs, sockets and devices are never opened; links are looked at when read.
            if (type == DT_DIR)
                folders.push_back(std::move(path));
            else if ((type == DT_REG || type == DT_LNK) && isCardName(name))
                files.push_back(CardFile{std::move(path), int(f), prefix.size(), type == DT_REG});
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

// The cap of a read in parts (batches of files), which keeps the first rows in file
// order whatever the timing of the threads: a part may list what the parts before it
// leave. Until those are all over, it counts only the rows of the finished ones before it,
// which may let it list rows that are dropped in the end, never fewer than it should.
class PartsInOrder
{
public:
    PartsInOrder(qsizetype parts, qsizetype cap)
        : m_cap(cap), m_rows(size_t(parts), -1), m_rowsBefore(size_t(parts) + 1, 0)
    {}

    // The most rows the part may still need, as far as is known now.
    qsizetype room(qsizetype part) const
    {
        const qsizetype known = std::min(part, m_finishedBefore.load(std::memory_order_acquire));
        return m_cap - m_rowsBefore[size_t(known)];
    }

    void finished(qsizetype part, qsizetype rows)
    {
        const std::lock_guard lock(m_mutex);
        m_rows[size_t(part)] = rows;
        qsizetype done = m_finishedBefore.load(std::memory_order_relaxed);
        while (done < qsizetype(m_rows.size()) && m_rows[size_t(done)] >= 0) {
            m_rowsBefore[size_t(done) + 1] = m_rowsBefore[size_t(done)] + m_rows[size_t(done)];
            ++done;
        }
        m_finishedBefore.store(done, std::memory_order_release);
    }

private:
    const qsizetype m_cap;
    std::mutex m_mutex;
    std::vector<qsizetype> m_rows;              // of each finished part; -1 while it runs
    std::vector<qsizetype> m_rowsBefore;        // [p]: the rows of parts 0 .. p - 1, once all are over
    std::atomic<qsizetype> m_finishedBefore{0}; // parts 0 .. this - 1 are over
};

class PartGuard : public ReadGuard
{
public:
    PartGuard(const std::atomic<bool> *stop, const PartsInOrder &parts, qsizetype part)
        : ReadGuard(stop), m_parts(parts), m_part(part)
    {}

protected:
    qsizetype cap() const override { return m_parts.room(m_part); }

private:
    const PartsInOrder &m_parts;
    qsizetype m_part;
};

// Reads one card file into rows. A file too large to read, or one whose reading fails
// (memory runs out), costs only its own contacts, with a word on standard error.
void readCardFile(int folder, const CardFile &file, QByteArray &data, ContactTable &rows, ReadGuard &guard)
{
    const QByteArray &path = file.path;
    const qsizetype before = rows.size();
    try {
        switch (readRegularFileAt(folder, path.constData() + file.nameStart,
                                  file.regular ? Seen::RegularFile : Seen::Nothing, kMaxCardBytes, OverLimit::Refuse,
                                  data, guard.stopFlag())) {
        case FileRead::Read:
            appendListRows(data, rows, guard);
            break;
        case FileRead::TooLarge:
            qWarning("%s is left out of the contact list: card files over %lld MB are not read.", path.constData(),
                     qlonglong(kMaxCardBytes >> 20));
            break;
        case FileRead::NotRead:
        case FileRead::Stopped:
            break;
        }
    } catch (...) {
        rows.truncate(before);
        data = QByteArray();
        qWarning("%s is left out of the contact list: it could not be read.", path.constData());
    }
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

    ReadGuard walkGuard(stop);
    std::vector<QByteArray> folders;
    const std::vector<CardFile> files = cardFiles(QFile::encodeName(folder), folders, walkGuard);

    // Batches of files go to the threads as each asks for more; each batch's rows stay
    // together, so that the rows come out in file order.
    const qsizetype batches = (qsizetype(files.size()) + kFilesPerBatch - 1) / kFilesPerBatch;
    std::vector<ContactTable> rows(static_cast<size_t>(batches));
    PartsInOrder parts(batches, cap);
    std::atomic<qsizetype> next{0};
    std::atomic<bool> capReached{false};
    const qsizetype cores = std::max(1u, std::thread::hardware_concurrency());
    inParallel(int(std::min(cores, batches)), [&](int) {
        QByteArray data;
        OpenFolder open;
        for (qsizetype b = next++; b < batches && !walkGuard.stopAsked(); b = next++) {
            PartGuard guard(stop, parts, b);
            ContactTable &batch = rows[size_t(b)];
            const size_t end = std::min(files.size(), size_t((b + 1) * kFilesPerBatch));
            for (size_t f = size_t(b * kFilesPerBatch); f < end && !guard.ended() && guard.roomFor(batch.size()); ++f) {
                const CardFile &file = files[f];
                const int dir = open.open(file.folder, folders[size_t(file.folder)]);
                if (dir >= 0)
                    readCardFile(dir, file, data, batch, guard);
            }
            if (guard.capReached())
                capReached = true;
            parts.finished(b, batch.size());
        }
    });
    if (walkGuard.stopAsked())
        return std::nullopt;

    // The first rows in file order, up to the cap.
    ContactTable all;
    qsizetype count = 0;
    qsizetype characters = 0;
    for (ContactTable &t : rows) {
        if (t.size() > cap - count) {
            t.truncate(cap - count);
            capReached = true;
        }
        count += t.size();
        characters += t.characters();
    }
    if (capReached)
        qWarning("The contact list holds at most %lld contacts: the rest of %s is left out.", qlonglong(cap),
                 qPrintable(folder));
    all.reserve(count, characters);
    for (ContactTable &t : rows) {
        all.appendAll(t);
        t = ContactTable();
    }
    ContactTable sorted = sortedContacts(all, 0, Qt::AscendingOrder, nullptr, stop);
    if (walkGuard.stopAsked())
        return std::nullopt;
    return sorted;
}

} // namespace qv
