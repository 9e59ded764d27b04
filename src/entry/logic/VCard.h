// A small vCard reader (versions 2.1, 3.0 and 4.0): the first name, last name and
// birthday of each card, which is all the contact list needs.
#pragma once

#include "entry/logic/Contacts.h"

#include <QByteArrayView>
#include <QList>
#include <QStringView>

#include <atomic>
#include <functional>

namespace qv {

// Every card in the data, in file order. A card that is not closed by END:VCARD is
// dropped; lines outside cards and properties that cannot be read are skipped.
//  - Byte-order marks (UTF-8, UTF-16), CRLF, LF or CR line ends, folded lines,
//    vCard 2.1 quoted-printable (with soft line breaks) and CHARSET, group prefixes,
//    names and parameters in any case, and backslash escapes are understood.
//  - Names come from N (family;given;...), comma lists joined by a blank; when N is
//    missing or empty, FN is split at its last blank into first and last name.
//  - The birthday comes from the first BDAY that gives a full date (see vCardBirthday).
QList<Contact> readVCards(QByteArrayView data);

// The same cards handed one by one to take, as each is closed; the read ends early when
// take returns false, or once stopAsked returns true. It is asked every 4,096 lines and
// every 4 MB that the search for line ends looks at, inside a line too. False when it
// ended early.
//  - Of a property, only the first 64 KB of its name and parameters and of its value are
//    read (cut where no character is split): the list shows no more of a name, and a
//    birthday is a date. A property whose name and parameters are longer is skipped.
bool readVCards(QByteArrayView data, const std::function<bool(Contact &&)> &take,
                const std::function<bool()> &stopAsked);
// The same, with a stop flag that may be set from any thread.
bool readVCards(QByteArrayView data, const std::function<bool(Contact &&)> &take,
                const std::atomic<bool> *stop = nullptr);

// Where a line's property name and parameters end: the index of the first colon outside
// double-quoted parameter values, or -1 when there is none in the line's first 64 KB (a
// longer header is no card's) or a quote is left open before it. Found in one pass over
// the header; bytesLookedAt, when given, is raised by the bytes the pass looked at.
qsizetype vCardValueColon(QByteArrayView line, qsizetype *bytesLookedAt = nullptr);

// The birthday of a BDAY value as "YYYY-MM-DD", or empty. The value is cut at its time
// part ("T"), with no time zone conversion; "YYYY-MM-DD" and "YYYYMMDD" are accepted
// when the date exists. Dates without a year ("--MM-DD", "--MMDD", the placeholder year
// 1604, or the year named by omittedYear, as in X-APPLE-OMIT-YEAR), a year alone and
// free text give empty.
QString vCardBirthday(QStringView value, QStringView omittedYear = {});

} // namespace qv
