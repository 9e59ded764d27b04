// How a failed comparison of contacts prints them.
#pragma once

#include "entry/logic/Contacts.h"

#include <QtTest/QtTest>

namespace QTest {
template<>
inline char *toString(const qv::Contact &c)
{
    return qstrdup(QStringLiteral("(%1 | %2 | %3)").arg(c.firstName, c.lastName, c.birthday).toUtf8().constData());
}
} // namespace QTest
