// The contacts folder: vCard files under $XDG_DATA_HOME/contacts (else
// ~/.local/share/contacts), where KDE keeps personal contacts and vdirsyncer and khard
// users keep theirs.
#pragma once

#include "entry/logic/ContactsTable.h"

#include <QString>

#include <atomic>
#include <optional>

namespace qv {

// The folder's path; it may not exist.
QString contactsFolder();

// The rows of the contact list from every card of every ".vcf" and ".vcard" file under the
// folder, subfolders included (hidden ones and linked folders not), sorted by first name;
// files are read on all cores. Names are taken as the file system gives them, whatever
// their encoding. Files that cannot be read are skipped, and so are files larger than
// kMaxCardBytes (with a word on standard error); a missing folder gives no rows.
// Nothing (nullopt) when the folder is there but cannot be read, or when stop was set
// (the read ends within a few thousand lines). At most cap rows are listed, the first in
// the order of the files' paths and the cards in them; past the cap the read ends with a
// word on standard error.
std::optional<ContactTable> readContactsFolder(const QString &folder, const std::atomic<bool> *stop = nullptr,
                                               qsizetype cap = kMaxListedContacts);

} // namespace qv
