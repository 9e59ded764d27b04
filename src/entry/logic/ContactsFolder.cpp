#include "entry/logic/ContactsFolder.h"

#include "entry/logic/VCard.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace qv {

QString contactsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/contacts");
}

QList<Contact> readContactsFolder(const QString &folder)
{
    // Plain files only (QDir::Files without QDir::System): a FIFO or device named
    // "x.vcf" would block the read. Linked folders are not followed, so a link loop
    // cannot trap the walk.
    QStringList paths;
    QDirIterator it(folder, {QStringLiteral("*.vcf"), QStringLiteral("*.vcard")}, QDir::Files | QDir::Readable,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        if (it.fileInfo().isFile())
            paths.append(it.filePath());
    }
    std::sort(paths.begin(), paths.end());

    QList<Contact> contacts;
    for (const QString &path : std::as_const(paths)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        contacts.append(readVCards(file.readAll()));
    }
    return contacts;
}

} // namespace qv
