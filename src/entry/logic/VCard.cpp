#include "entry/logic/VCard.h"

#include <QByteArray>
#include <QDate>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

namespace qv {

namespace {

// The year Apple Contacts writes for a birthday whose year is not known.
constexpr int kUnknownYear = 1604;

// How many lines, and how many bytes, are read at most between two looks at the stop.
constexpr unsigned kLinesPerStopCheck = 4096;
constexpr qsizetype kBytesPerStopCheck = qsizetype(4) << 20;

// The most bytes of a property's name and parameters, and of its value, that are read.
// The list shows a name to 1,024 characters and a birthday is a date: no more is ever
// needed, and a longer header or value is no ordinary card's.
constexpr qsizetype kMaxHeaderBytes = qsizetype(64) << 10;
constexpr qsizetype kMaxValueBytes = qsizetype(64) << 10;

// The stop of a read, looked at now and then: after so many lines, and after every
// kBytesPerStopCheck bytes that the search for line ends looked at.
class StopLook
{
public:
    explicit StopLook(const std::function<bool()> &asked) : m_asked(asked) {}
    bool asked() const { return m_asked && m_asked(); }

    // Counts bytes looked at; whether the stop is set, asked once the count reaches
    // kBytesPerStopCheck (and then counted anew).
    bool askedAfterLooking(qsizetype bytes)
    {
        m_looked += bytes;
        if (m_looked < kBytesPerStopCheck)
            return false;
        m_looked = 0;
        return asked();
    }

private:
    const std::function<bool()> &m_asked;
    qsizetype m_looked = 0;
};

bool startsWithNoCase(QByteArrayView text, QByteArrayView prefix)
{
    return text.size() >= prefix.size() && qstrnicmp(text.data(), prefix.data(), prefix.size()) == 0;
}

bool equalsNoCase(QByteArrayView a, QByteArrayView b)
{
    return a.size() == b.size() && qstrnicmp(a.data(), b.data(), a.size()) == 0;
}

QByteArrayView trimmed(QByteArrayView v)
{
    while (!v.isEmpty() && (v.front() == ' ' || v.front() == '\t'))
        v = v.sliced(1);
    while (!v.isEmpty() && (v.back() == ' ' || v.back() == '\t'))
        v.chop(1);
    return v;
}

bool isUtf16(QByteArrayView data)
{
    return data.startsWith("\xFF\xFE") || data.startsWith("\xFE\xFF");
}

// UTF-16 data, told by its byte-order mark, as UTF-8 without the mark; converted in
// blocks, with a look at the stop after each. Nothing once the stop is set.
std::optional<QByteArray> utf8OfUtf16(QByteArrayView data, const StopLook &stop)
{
    QStringDecoder decoder(data.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
    QByteArray utf8;
    QString held; // a first half of a surrogate pair, whose second half is in the next block
    for (qsizetype pos = 2; pos < data.size(); pos += kBytesPerStopCheck) {
        if (stop.asked())
            return std::nullopt;
        QString text = std::exchange(held, QString());
        text += QString(decoder.decode(data.sliced(pos, std::min(kBytesPerStopCheck, data.size() - pos))));
        if (pos + kBytesPerStopCheck < data.size() && !text.isEmpty() && text.back().isHighSurrogate()) {
            held = text.back();
            text.chop(1);
        }
        utf8 += text.toUtf8();
    }
    return utf8 + held.toUtf8();
}

// The ends of the lines of the data, found front to back: a line ends at its first CR or
// LF. A line feed is looked for in a stretch of at most 64 KB, whose outcome is kept for
// the lines that follow; a carriage return is looked for only up to the line feed (or the
// end of the stretch) found so. So each byte is looked at once for each, whichever end
// the lines have, and a stretch is still in the cache when it is looked at the second time.
class LineEnds
{
public:
    LineEnds(QByteArrayView data, StopLook &stop) : m_data(data), m_stop(stop) {}

    // The end of the line that starts at pos (not before the end of the line asked for
    // last): its first CR or LF, or the end of the data; -1 once the stop is set.
    qsizetype of(qsizetype pos)
    {
        constexpr qsizetype kStretch = qsizetype(64) << 10;
        const char *const data = m_data.data();
        const qsizetype n = m_data.size();
        for (;;) {
            if (pos > m_lfAt || (pos == m_lfAt && !m_lfFound)) {
                const qsizetype stretch = std::min(n - pos, kStretch);
                const auto *lf = static_cast<const char *>(std::memchr(data + pos, '\n', size_t(stretch)));
                m_lfFound = lf != nullptr;
                m_lfAt = lf ? lf - data : pos + stretch;
                if (m_stop.askedAfterLooking(m_lfAt - pos + 1))
                    return -1;
            }
            // No line feed lies between pos and m_lfAt.
            const auto *cr = static_cast<const char *>(std::memchr(data + pos, '\r', size_t(m_lfAt - pos)));
            const qsizetype end = cr ? cr - data : m_lfAt;
            if (m_stop.askedAfterLooking(end - pos + 1))
                return -1;
            if (cr || m_lfFound || end == n)
                return end;
            pos = end; // a line longer than the stretch
        }
    }

private:
    QByteArrayView m_data;
    StopLook &m_stop;
    // Where the last look for a line feed ended: at the one it found, or at the end of
    // its stretch.
    qsizetype m_lfAt = 0;
    bool m_lfFound = false;
};

// The data as UTF-8 without its byte-order mark; UTF-16 is converted into storage.
// Nothing once the stop is set.
std::optional<QByteArrayView> utf8Text(QByteArrayView data, const StopLook &stop, QByteArray &storage)
{
    if (data.startsWith("\xEF\xBB\xBF"))
        return data.sliced(3);
    if (!isUtf16(data))
        return data;
    std::optional<QByteArray> utf8 = utf8OfUtf16(data, stop);
    if (!utf8)
        return std::nullopt;
    storage = std::move(*utf8);
    return QByteArrayView(storage);
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

QByteArray decodeQuotedPrintable(QByteArrayView in)
{
    QByteArray out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        const char c = in[i];
        if (c == '=' && i + 2 < in.size() && hexValue(in[i + 1]) >= 0 && hexValue(in[i + 2]) >= 0) {
            out += char(hexValue(in[i + 1]) * 16 + hexValue(in[i + 2]));
            i += 2;
        } else {
            out += c; // a stray '=' stays as it is
        }
    }
    return out;
}

QString decodeText(const QByteArray &bytes, QByteArrayView charset)
{
    if (!charset.isEmpty() && !equalsNoCase(charset, "UTF-8")) {
        QStringDecoder decoder(charset.toByteArray().constData());
        if (decoder.isValid())
            return decoder.decode(bytes);
    }
    return QString::fromUtf8(bytes);
}

// Splits at separators that are not escaped by a backslash; the parts keep their escapes.
QList<QStringView> splitUnescaped(QStringView text, QChar separator)
{
    QList<QStringView> parts;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\\') {
            ++i;
        } else if (text[i] == separator) {
            parts.append(text.sliced(start, i - start));
            start = i + 1;
        }
    }
    parts.append(text.sliced(start));
    return parts;
}

// Resolves \n (and \N) to a line break; any other escaped character stands for itself.
QString unescape(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = text[i];
        if (c == u'\\' && i + 1 < text.size()) {
            c = text[++i];
            if (c == u'n' || c == u'N')
                c = u'\n';
        }
        out += c;
    }
    return out;
}

// One name component of N: a comma list, its items joined by a blank.
QString nameComponent(QStringView component)
{
    QStringList items;
    for (QStringView item : splitUnescaped(component, u','))
        if (const QString s = unescape(item).simplified(); !s.isEmpty())
            items.append(s);
    return items.join(u' ');
}

struct Property
{
    QByteArrayView name; // without its group, as written
    QByteArrayView value;
    QByteArrayView charset;
    QByteArrayView omitYear;
    bool quotedPrintable = false;
};

// The start of a value that the reader reads: all of it, or its first kMaxValueBytes cut
// where no character (and no quoted-printable "=XX") is split.
QByteArrayView usedPart(QByteArrayView value, bool quotedPrintable)
{
    if (value.size() <= kMaxValueBytes)
        return value;
    qsizetype cut = kMaxValueBytes;
    if (quotedPrintable) {
        if (value[cut - 1] == '=')
            cut -= 1;
        else if (value[cut - 2] == '=')
            cut -= 2;
    }
    return value.first(cut);
}

// Bytes cut from a longer text, without the first bytes of a UTF-8 character that the
// cut split.
QByteArrayView withoutSplitCharacter(QByteArrayView bytes)
{
    qsizetype end = bytes.size();
    // Up to three continuation bytes (10xxxxxx), then the lead byte of their character.
    for (int i = 0; i < 3 && end > 0 && (uchar(bytes[end - 1]) & 0xC0) == 0x80; ++i)
        --end;
    if (end > 0 && (uchar(bytes[end - 1]) & 0xC0) == 0xC0) {
        const uchar lead = uchar(bytes[end - 1]);
        const qsizetype length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        if (bytes.size() - (end - 1) < length)
            return bytes.first(end - 1);
    }
    return bytes;
}

bool isQuotedPrintableHeader(QByteArrayView header)
{
    for (qsizetype i = 0; i + 16 <= header.size(); ++i)
        if (startsWithNoCase(header.sliced(i), "QUOTED-PRINTABLE"))
            return true;
    return false;
}

bool parseProperty(QByteArrayView line, Property &p)
{
    const qsizetype colon = vCardValueColon(line);
    if (colon < 0)
        return false;
    const QByteArrayView header = line.first(colon);
    p.value = line.sliced(colon + 1);

    qsizetype semicolon = header.indexOf(';');
    QByteArrayView name = trimmed(semicolon < 0 ? header : header.first(semicolon));
    if (const qsizetype dot = name.lastIndexOf('.'); dot >= 0)
        name = name.sliced(dot + 1);
    p.name = name;

    // Parameters: KEY=VALUE, or a bare value in vCard 2.1 (";QUOTED-PRINTABLE").
    while (semicolon >= 0) {
        const qsizetype start = semicolon + 1;
        qsizetype end = start;
        bool quoted = false;
        while (end < header.size() && (quoted || header[end] != ';')) {
            if (header[end] == '"')
                quoted = !quoted;
            ++end;
        }
        const QByteArrayView param = header.sliced(start, end - start);
        semicolon = end < header.size() ? end : -1;

        const qsizetype eq = param.indexOf('=');
        const QByteArrayView key = trimmed(eq < 0 ? QByteArrayView() : param.first(eq));
        QByteArrayView value = trimmed(eq < 0 ? param : param.sliced(eq + 1));
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.sliced(1, value.size() - 2);
        if (key.isEmpty() || equalsNoCase(key, "ENCODING")) {
            if (equalsNoCase(value, "QUOTED-PRINTABLE"))
                p.quotedPrintable = true;
        } else if (equalsNoCase(key, "CHARSET")) {
            p.charset = value;
        } else if (equalsNoCase(key, "X-APPLE-OMIT-YEAR")) {
            p.omitYear = value;
        }
    }
    return true;
}

class CardReader
{
public:
    explicit CardReader(const std::function<bool(Contact &&)> &take) : m_take(take) {}

    // False once a taker asked for no more cards.
    bool wantsMore() const { return m_wantsMore; }

    void line(QByteArrayView text)
    {
        Property p;
        if (!parseProperty(text, p))
            return;
        // What BEGIN, END and AGENT say: a word, looked for in the part of the value read.
        const QByteArrayView word = trimmed(p.value.first(std::min(p.value.size(), kMaxValueBytes)));
        const bool emptyAgent = equalsNoCase(p.name, "AGENT") && word.isEmpty();

        if (equalsNoCase(p.name, "BEGIN") && equalsNoCase(word, "VCARD")) {
            if (m_inCard && m_lastWasEmptyAgent) {
                ++m_nestedDepth; // a vCard 2.1 agent card inside this one
            } else {
                startCard(); // an open card without END is dropped
            }
        } else if (equalsNoCase(p.name, "END") && equalsNoCase(word, "VCARD")) {
            if (m_nestedDepth > 0)
                --m_nestedDepth;
            else if (m_inCard)
                finishCard();
        } else if (m_inCard && m_nestedDepth == 0) {
            property(p);
        }
        m_lastWasEmptyAgent = emptyAgent;
    }

    void end() { m_inCard = false; }

private:
    void startCard()
    {
        m_inCard = true;
        m_nestedDepth = 0;
        m_hasName = false;
        m_formattedName.clear();
        m_current = Contact();
    }

    void finishCard()
    {
        m_inCard = false;
        if (!m_hasName && !m_formattedName.isEmpty()) {
            const qsizetype blank = m_formattedName.lastIndexOf(u' ');
            if (blank < 0) {
                m_current.firstName = m_formattedName;
            } else {
                m_current.firstName = m_formattedName.first(blank);
                m_current.lastName = m_formattedName.sliced(blank + 1);
            }
        }
        m_wantsMore = m_take(std::move(m_current));
        m_current = Contact();
    }

    // The value as text; a value longer than kMaxValueBytes is cut before it is decoded.
    static QString valueText(const Property &p)
    {
        const QByteArrayView used = usedPart(p.value, p.quotedPrintable);
        QByteArray raw = p.quotedPrintable ? decodeQuotedPrintable(used) : used.toByteArray();
        if (used.size() < p.value.size() && (p.charset.isEmpty() || equalsNoCase(p.charset, "UTF-8")))
            raw.truncate(withoutSplitCharacter(raw).size());
        return decodeText(raw, p.charset);
    }

    void property(const Property &p)
    {
        if (equalsNoCase(p.name, "N")) {
            if (m_hasName)
                return;
            const QString text = valueText(p);
            const QList<QStringView> parts = splitUnescaped(text, u';');
            const QString family = nameComponent(parts.value(0));
            const QString given = nameComponent(parts.value(1));
            if (family.isEmpty() && given.isEmpty())
                return;
            m_current.lastName = family;
            m_current.firstName = given;
            m_hasName = true;
        } else if (equalsNoCase(p.name, "FN")) {
            if (m_formattedName.isEmpty())
                m_formattedName = unescape(valueText(p)).simplified();
        } else if (equalsNoCase(p.name, "BDAY")) {
            if (m_current.birthday.isEmpty())
                m_current.birthday = vCardBirthday(unescape(valueText(p)), QString::fromLatin1(p.omitYear));
        }
    }

    const std::function<bool(Contact &&)> &m_take;
    bool m_wantsMore = true;
    Contact m_current;
    QString m_formattedName;
    bool m_hasName = false;
    bool m_inCard = false;
    bool m_lastWasEmptyAgent = false;
    int m_nestedDepth = 0;
};

} // namespace

qsizetype vCardValueColon(QByteArrayView line, qsizetype *bytesLookedAt)
{
    // One pass: a quote opens or closes a quoted value, and the first colon outside one
    // ends the header.
    const qsizetype n = std::min(line.size(), kMaxHeaderBytes + 1);
    const char *const text = line.data();
    bool quoted = false;
    qsizetype colon = -1;
    qsizetype looked = 0; // counted as each byte is read
    for (qsizetype i = 0; i < n; ++i) {
        const char c = text[i];
        ++looked;
        if (c == '"') {
            quoted = !quoted;
        } else if (c == ':' && !quoted) {
            colon = i;
            break;
        }
    }
    if (bytesLookedAt)
        *bytesLookedAt += looked;
    return colon;
}

QString vCardBirthday(QStringView value, QStringView omittedYear)
{
    value = value.trimmed();
    if (const qsizetype t = value.indexOf(u'T', 0, Qt::CaseInsensitive); t >= 0)
        value = value.first(t);

    auto digits = [](QStringView s) {
        for (QChar c : s)
            if (c < u'0' || c > u'9')
                return false;
        return !s.isEmpty();
    };
    QStringView y, m, d;
    if (value.size() == 10 && value[4] == u'-' && value[7] == u'-') {
        y = value.sliced(0, 4);
        m = value.sliced(5, 2);
        d = value.sliced(8, 2);
    } else if (value.size() == 8) {
        y = value.sliced(0, 4);
        m = value.sliced(4, 2);
        d = value.sliced(6, 2);
    } else {
        return {}; // "--MM-DD", "--MMDD", a year alone, or text
    }
    if (!digits(y) || !digits(m) || !digits(d))
        return {};
    const int year = y.toInt();
    if (year == kUnknownYear || (!omittedYear.isEmpty() && omittedYear.trimmed() == y))
        return {};
    const QDate date(year, m.toInt(), d.toInt());
    if (year < 1 || !date.isValid())
        return {};
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

QList<Contact> readVCards(QByteArrayView input)
{
    QList<Contact> contacts;
    readVCards(input, [&contacts](Contact &&c) {
        contacts.append(std::move(c));
        return true;
    });
    return contacts;
}

bool readVCards(QByteArrayView input, const std::function<bool(Contact &&)> &take, const std::atomic<bool> *stop)
{
    return readVCards(input, take,
                      stop ? std::function<bool()>([stop] { return stop->load(std::memory_order_relaxed); })
                           : std::function<bool()>());
}

bool readVCards(QByteArrayView input, const std::function<bool(Contact &&)> &take,
                const std::function<bool()> &stopAsked)
{
    StopLook stop(stopAsked);
    QByteArray converted;
    const std::optional<QByteArrayView> text = utf8Text(input, stop, converted);
    if (!text)
        return false;
    const QByteArrayView data = *text;
    CardReader reader(take);

    // Physical lines are joined into logical ones: a line that starts with a blank or
    // a tab continues the one before (without that blank), and a quoted-printable
    // value that ends in '=' continues on the next line (without the '='). A line that
    // is not continued is passed on as it stands in the data.
    QByteArrayView single;
    QByteArray joined;
    bool haveLogical = false;
    bool continued = false;
    bool quotedPrintable = false;
    auto logical = [&]() -> QByteArrayView { return continued ? QByteArrayView(joined) : single; };
    auto continueWith = [&](QByteArrayView more, bool dropLast) {
        if (!continued) {
            joined = single.toByteArray();
            continued = true;
        }
        if (dropLast)
            joined.chop(1);
        joined.append(more);
    };
    auto flush = [&] {
        if (haveLogical)
            reader.line(logical());
        haveLogical = false;
        continued = false;
    };

    // The stop is looked at every kLinesPerStopCheck lines here, and by lineEnds as it
    // looks at the bytes.
    LineEnds lineEnds(data, stop);
    const qsizetype n = data.size();
    qsizetype pos = 0;
    for (unsigned lines = 1; pos < n && reader.wantsMore(); ++lines) {
        if (lines % kLinesPerStopCheck == 0 && stop.asked())
            return false;
        const qsizetype end = lineEnds.of(pos);
        if (end < 0)
            return false;
        const QByteArrayView physical = data.sliced(pos, end - pos);
        // CRLF, LF or a lone CR ends the line.
        pos = end;
        if (pos < n)
            pos += (data[pos] == '\r' && pos + 1 < n && data[pos + 1] == '\n') ? 2 : 1;

        if (haveLogical && quotedPrintable && logical().endsWith('=')) {
            continueWith(physical, true);
        } else if (haveLogical && !physical.isEmpty() && (physical.front() == ' ' || physical.front() == '\t')) {
            continueWith(physical.sliced(1), false);
        } else {
            flush();
            if (physical.isEmpty())
                continue;
            single = physical;
            haveLogical = true;
            const qsizetype colon = vCardValueColon(physical);
            quotedPrintable = colon > 0 && isQuotedPrintableHeader(physical.first(colon));
        }
    }
    if (!reader.wantsMore())
        return false;
    if (stop.asked())
        return false;
    flush();
    reader.end();
    return reader.wantsMore();
}

} // namespace qv
