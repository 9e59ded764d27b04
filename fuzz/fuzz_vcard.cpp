// libFuzzer target for the vCard reader: any bytes must read without a crash, a hang or
// undefined behaviour, and every birthday it gives must be a real date in "YYYY-MM-DD".
#include "entry/logic/VCard.h"

#include <QDate>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void checkBirthday(const QString &birthday)
{
    if (birthday.isEmpty())
        return;
    const QDate date = QDate::fromString(birthday, QStringLiteral("yyyy-MM-dd"));
    if (birthday.size() != 10 || !date.isValid() || date.year() == 1604)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const qv::Contact &c : qv::readVCards(bytes))
        checkBirthday(c.birthday);

    // The birthday parser alone, on the start of the input as a value and the rest as
    // the omitted year.
    const QString text = QString::fromUtf8(bytes.first(std::min<qsizetype>(bytes.size(), 40)));
    checkBirthday(qv::vCardBirthday(text, QStringView(text).mid(10, 4)));
    return 0;
}
