// The contacts folder: vCard files under $XDG_DATA_HOME/contacts (else
// ~/.local/share/contacts), where KDE keeps personal contacts and vdirsyncer and khard
// users keep theirs.
#pragma once

#include "entry/logic/Contacts.h"

#include <QList>
#include <QString>

#include <optional>

namespace qv {

// The folder's path; it may not exist.
QString contactsFolder();

// Every card of every ".vcf" and ".vcard" file under the folder, subfolders included,
// files in path order. Files that cannot be read are skipped; a missing folder gives
// no contacts. Nothing (nullopt) when the folder is there but cannot be read: the
// caller keeps what it had.
std::optional<QList<Contact>> readContactsFolder(const QString &folder);

} // namespace qv
