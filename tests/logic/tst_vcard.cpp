// The vCard reader: cards as the common address books write them, the birthday forms,
// and damaged input.
#include "ContactPrinting.h"
#include "TestEnvironment.h"

#include "entry/logic/VCard.h"

#include <QElapsedTimer>

using namespace qv;

using Contacts = QList<Contact>;

namespace {

Contact person(const char *first, const char *last, const char *birthday = "")
{
    // Fields in the order first name, last name, birthday; an empty birthday means none was taken
    // from the card.
    return Contact{QString::fromUtf8(first), QString::fromUtf8(last), QString::fromUtf8(birthday)};
}

// Lines joined with CRLF, as most address books write them.
QByteArray crlf(std::initializer_list<const char *> lines)
{
    // Every line, the last included, gets CR LF.
    QByteArray out;
    for (const char *l : lines)
        out += QByteArray(l) + "\r\n";
    return out;
}

} // namespace

class TestVCard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void addressBookStyles_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<Contacts>("expected");

        // Property groups before a dot, a folded base64 photo line starting with a blank, and a
        // second card whose birthday carries a parameter naming the placeholder year 1604, so that
        // card gets no birthday.
        QTest::newRow("Apple Contacts 3.0: groups, folded photo, omitted year")
            << crlf({"BEGIN:VCARD", "VERSION:3.0", "PRODID:-//Apple Inc.//macOS 13.4//EN", "N:Rossi;Maria;;;",
                     "FN:Maria Rossi", "ORG:Acme Tools;", "item1.EMAIL;type=INTERNET;type=pref:maria@example.org",
                     "item1.X-ABLabel:_$!<Other>!$_", "BDAY:1975-03-08",
                     "PHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQSkZJRgABAQAAAQABAAD/2wBDAAMCAgICAgMCAgIDAwMDBAYEBA",
                     " BQcFBQUFBQoHBwYIDAoMDAsKCwsNDhIQDQ4RDgsLEBYQERMUFRUVDA8XGBYUGBIUFRT/", "END:VCARD",
                     "BEGIN:VCARD", "VERSION:3.0", "N:Okafor;Chidi;;;", "FN:Chidi Okafor",
                     "BDAY;X-APPLE-OMIT-YEAR=1604:1604-11-21", "END:VCARD"})
            << Contacts{person("Maria", "Rossi", "1975-03-08"), person("Chidi", "Okafor")};

        // A comma list of given names becomes one first name joined by a blank; the grouped
        // birthday with its value parameter is still read.
        QTest::newRow("iOS: value=date, grouped birthday, comma list of given names")
            << crlf({"BEGIN:VCARD", "VERSION:3.0", "PRODID:-//Apple Inc.//iPhone OS 16.5//EN", "N:Núñez;José,Luis;;;",
                     "FN:José Luis Núñez", "item2.BDAY;value=date:1988-12-01", "item2.X-ABLabel:birthday", "END:VCARD"})
            << Contacts{person("José Luis", "Núñez", "1988-12-01")};

        // The first name takes only the given name from N, not the additional name in its third
        // field; a birthday of day and month only gives no birthday.
        QTest::newRow("Google: day and month only, then a full date")
            << crlf({"BEGIN:VCARD", "VERSION:3.0", "FN:Anna Lena Berg", "N:Berg;Anna;Lena;;", "BDAY:--07-14",
                     "item1.EMAIL;TYPE=INTERNET:anna@example.com", "CATEGORIES:myContacts", "END:VCARD", "BEGIN:VCARD",
                     "VERSION:3.0", "FN:Tomás Ferreira", "N:Ferreira;Tomás;;;", "BDAY:1990-02-28", "END:VCARD"})
            << Contacts{person("Anna", "Berg"), person("Tomás", "Ferreira", "1990-02-28")};

        // Names in a single-byte charset named by CHARSET, and a quoted-printable UTF-8 name with
        // a soft line break inside the given name; the second card's FN names the encoding without
        // ENCODING=, and the first card's birthday is in basic form.
        QTest::newRow("Outlook 2.1: 8-bit charset, quoted-printable with soft breaks")
            << QByteArray(
                   "BEGIN:VCARD\r\nVERSION:2.1\r\n"
                   "N;LANGUAGE=de;CHARSET=Windows-1252:M\xFCller;J\xFCrgen\r\n"
                   "FN;CHARSET=Windows-1252:J\xFCrgen M\xFCller\r\n"
                   "NOTE;ENCODING=QUOTED-PRINTABLE:First line=0D=0A=\r\nsecond line\r\n"
                   "BDAY:19620704\r\nEND:VCARD\r\n"
                   "BEGIN:VCARD\r\nVERSION:2.1\r\n"
                   "N;CHARSET=utf-8;ENCODING=QUOTED-PRINTABLE:=C3=96zt=C3=BCrk;Ay=\r\n=C5=9Fe;;;\r\n"
                   "FN;CHARSET=utf-8;QUOTED-PRINTABLE:Ay=C5=9Fe =C3=96zt=C3=BCrk\r\n"
                   "BDAY:1993-09-17\r\nEND:VCARD\r\n")
            << Contacts{person("Jürgen", "Müller", "1962-07-04"), person("Ayşe", "Öztürk", "1993-09-17")};

        // A basic date with VALUE=DATE is read; the year-less basic form --0615 gives no birthday,
        // and escapes in the note do not disturb the card.
        QTest::newRow("Thunderbird 4.0: basic date, a year-less one, escapes")
            << crlf({"BEGIN:VCARD", "VERSION:4.0", "N:Lindqvist;Sven;;;", "FN:Sven Lindqvist",
                     "BDAY;VALUE=DATE:19850615", "NOTE:Met at the fair\\, 2019\\nCall back",
                     "EMAIL;PREF=1:sven@example.net", "UID:3c1a5d4e-8f0b-4c1e-9a5b-2f6d7e8c9a0b", "END:VCARD",
                     "BEGIN:VCARD", "VERSION:4.0", "N:Haddad;Leila;;;", "FN:Leila Haddad", "BDAY;VALUE=DATE:--0615",
                     "END:VCARD"})
            << Contacts{person("Sven", "Lindqvist", "1985-06-15"), person("Leila", "Haddad")};

        // FN comes before N yet N supplies the names; the escaped comma, the folded note and the
        // REV timestamp leave the birthday as written.
        QTest::newRow("Evolution: file-as with escaped comma, long folded note")
            << crlf({"BEGIN:VCARD", "VERSION:3.0", "UID:pas-id-64A1F0C200000003", "FN:Kenji Watanabe",
                     "N:Watanabe;Kenji;;;", "X-EVOLUTION-FILE-AS:Watanabe\\, Kenji",
                     "NOTE:A note that Evolution folds because it runs past seventy-five octet",
                     " s on one line\\, as the standard asks.", "BDAY:1979-10-05", "REV:2023-07-02T10:11:12Z",
                     "END:VCARD"})
            << Contacts{person("Kenji", "Watanabe", "1979-10-05")};
    }

    void addressBookStyles()
    {
        QFETCH(QByteArray, data);
        QFETCH(Contacts, expected);
        QCOMPARE(readVCards(data), expected);
    }

    void syntax_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<Contacts>("expected");

        const Contacts ada{person("Ada", "Lovelace", "1815-12-10")};
        QTest::newRow("LF line ends") << QByteArray("BEGIN:VCARD\nN:Lovelace;Ada\nBDAY:1815-12-10\nEND:VCARD\n") << ada;
        QTest::newRow("CR line ends, no final line end")
            << QByteArray("BEGIN:VCARD\rN:Lovelace;Ada\rBDAY:1815-12-10\rEND:VCARD") << ada;
        // The three-byte UTF-8 mark before BEGIN must be skipped.
        QTest::newRow("UTF-8 byte-order mark")
            << QByteArray(
                   "\xEF\xBB\xBF"
                   "BEGIN:VCARD\r\nN:Lovelace;Ada\r\nBDAY:1815-12-10\r\nEND:VCARD\r\n")
            << ada;
        {
            const QString text = QStringLiteral("BEGIN:VCARD\r\nN:Lovelace;Ada\r\nBDAY:1815-12-10\r\nEND:VCARD\r\n");
            // The text's 16-bit units are copied behind the FF FE mark, so the reader must tell
            // the encoding from that mark and read two bytes per character.
            QByteArray utf16("\xFF\xFE");
            utf16.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
            QTest::newRow("UTF-16 with byte-order mark") << utf16 << ada;
        }
        // Property names, parameters and BEGIN/END values are matched whatever their case.
        QTest::newRow("names and parameters in any case")
            << QByteArray("begin:vcard\r\nn:Lovelace;Ada\r\nBday;Value=Date:1815-12-10\r\nEnd:VCard\r\n") << ada;
        // A line end followed by a blank or a tab joins the lines, dropping that one character:
        // "Love" and "lace" form the last name, and "1815-1" and "2-10" form the date.
        QTest::newRow("folded with blank and tab, inside a name and inside a date")
            << QByteArray("BEGIN:VCARD\r\nN:Love\r\n lace;A\r\n\tda\r\nBDAY:1815-1\r\n 2-10\r\nEND:VCARD\r\n") << ada;
        QTest::newRow("group prefixes")
            << QByteArray("BEGIN:VCARD\r\nitem1.N:Lovelace;Ada\r\nitem7.BDAY:1815-12-10\r\nEND:VCARD\r\n") << ada;
        QTest::newRow("quoted parameter holding a colon and a semicolon")
            << QByteArray("BEGIN:VCARD\r\nN;X-NOTE=\"a:b;c\":Lovelace;Ada\r\nBDAY:1815-12-10\r\nEND:VCARD\r\n") << ada;
        // 60,000 quote characters make 30,000 empty quoted values in a header of an ignored
        // property; the card must still be read.
        QTest::newRow("a header of thousands of empty quoted values")
            << "BEGIN:VCARD\r\nX-A;P=" + QByteArray(60000, '"') + ":v\r\nN;X=\"\"\"\":Lovelace;Ada\r\n" +
                   "BDAY:1815-12-10\r\nEND:VCARD\r\n"
            << ada;
        QTest::newRow("escapes")
            << QByteArray("BEGIN:VCARD\r\nN:Smith\\, Jr.;John\\;Paul\\\\x\\q;;;\r\nBDAY:1970-01-01\r\nEND:VCARD\r\n")
            << Contacts{person("John;Paul\\xq", "Smith, Jr.", "1970-01-01")};
        // Without N, FN is split at its last blank and the first part loses the blank left by the
        // double space: "Mary Ann" and "Jones".
        QTest::newRow("no N: FN split at its last blank")
            << QByteArray("BEGIN:VCARD\r\nFN:Mary Ann  Jones\r\nBDAY:1970-01-01\r\nEND:VCARD\r\n")
            << Contacts{person("Mary Ann", "Jones", "1970-01-01")};
        // With N empty, a one-word FN becomes the first name.
        QTest::newRow("empty N: FN of one word is the first name")
            << QByteArray("BEGIN:VCARD\r\nN:;;;;\r\nFN:Cher\r\nEND:VCARD\r\n") << Contacts{person("Cher", "")};
        // N gives a last name, so FN is not used for a first name.
        QTest::newRow("last name only")
            << QByteArray("BEGIN:VCARD\r\nN:Curie;;;;\r\nFN:Curie\r\nBDAY:1867-11-07\r\nEND:VCARD\r\n")
            << Contacts{person("", "Curie", "1867-11-07")};
        // "soon" and the year-less "--12-10" do not parse, the third birthday does and is kept,
        // and the later one is ignored.
        QTest::newRow("first birthday that parses wins")
            << QByteArray(
                   "BEGIN:VCARD\r\nN:Lovelace;Ada\r\nBDAY:soon\r\nBDAY:--12-10\r\nBDAY:1815-12-10\r\n"
                   "BDAY:1900-01-01\r\nEND:VCARD\r\n")
            << ada;
        // The card nested after AGENT gives no contact of its own and does not change the outer
        // card, whose lines after it are still read.
        QTest::newRow("vCard 2.1 agent card inside a card")
            << QByteArray(
                   "BEGIN:VCARD\r\nVERSION:2.1\r\nAGENT:\r\nBEGIN:VCARD\r\nN:Agent;Secret\r\n"
                   "BDAY:1950-01-01\r\nEND:VCARD\r\nN:Lovelace;Ada\r\nBDAY:1815-12-10\r\nEND:VCARD\r\n")
            << ada;
        // Lines outside BEGIN/END, an N line among them, give nothing; a blank line inside a card
        // is skipped.
        QTest::newRow("text outside cards and blank lines are skipped")
            << QByteArray(
                   "hello\r\nN:Nobody;Here\r\n\r\nBEGIN:VCARD\r\n\r\nN:Lovelace;Ada\r\nBDAY:1815-12-10\r\n"
                   "END:VCARD\r\ntrailing words\r\n")
            << ada;
    }

    void syntax()
    {
        QFETCH(QByteArray, data);
        QFETCH(Contacts, expected);
        QCOMPARE(readVCards(data), expected);
    }

    void birthdays_data()
    {
        // vCardBirthday returns yyyy-MM-dd or an empty string; omittedYear is the year that a
        // parameter says stands for no year.
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("omittedYear");
        QTest::addColumn<QString>("expected");

        const QString none;
        QTest::newRow("extended") << "1975-03-08" << none << "1975-03-08";
        QTest::newRow("basic") << "19750308" << none << "1975-03-08";
        // Only the date part counts: 23:30 at -05:00 is already the 9th in UTC, yet the birthday
        // stays the 8th.
        QTest::newRow("time cut, zone not applied") << "1975-03-08T23:30:00-05:00" << none << "1975-03-08";
        QTest::newRow("basic with time in UTC") << "19750308T020000Z" << none << "1975-03-08";
        QTest::newRow("blanks around") << "  1975-03-08 " << none << "1975-03-08";
        QTest::newRow("29 February of a leap year") << "1976-02-29" << none << "1976-02-29";
        QTest::newRow("29 February 1900 does not exist") << "1900-02-29" << none << "";
        QTest::newRow("30 February") << "1975-02-30" << none << "";
        QTest::newRow("month 13") << "1975-13-01" << none << "";
        // Year 0 is refused here, though Date accepts it.
        QTest::newRow("year 0") << "0000-03-08" << none << "";
        QTest::newRow("no year, extended") << "--03-08" << none << "";
        QTest::newRow("no year, basic") << "--0308" << none << "";
        QTest::newRow("placeholder year 1604") << "1604-03-08" << none << "";
        // When the omitted-year parameter names the value's own year, there is no birthday; naming
        // another year leaves the date as written.
        QTest::newRow("omitted year named") << "1900-03-08"
                                            << "1900"
                                            << "";
        QTest::newRow("omitted year naming another year") << "1975-03-08"
                                                          << "1604"
                                                          << "1975-03-08";
        QTest::newRow("year alone") << "1975" << none << "";
        QTest::newRow("year and month") << "1975-03" << none << "";
        QTest::newRow("text") << "foo" << none << "";
        // Same length as a date, but a letter stands where a digit must.
        QTest::newRow("text of date length") << "1975-0x-08" << none << "";
        QTest::newRow("signs are no digits") << "+975-03-08" << none << "";
        QTest::newRow("empty") << "" << none << "";
    }

    void birthdays()
    {
        QFETCH(QString, value);
        QFETCH(QString, omittedYear);
        QFETCH(QString, expected);
        QCOMPARE(vCardBirthday(value, omittedYear), expected);
    }

    void damagedInput_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<Contacts>("expected");

        // The same well-formed card, placed among damaged input in several rows below.
        const QByteArray good = "BEGIN:VCARD\r\nN:Lovelace;Ada\r\nBDAY:1815-12-10\r\nEND:VCARD\r\n";
        const Contacts ada{person("Ada", "Lovelace", "1815-12-10")};

        QTest::newRow("empty") << QByteArray() << Contacts{};
        // Explicit lengths keep the zero bytes in the junk before and after the good card.
        QTest::newRow("binary junk around a good card") << QByteArray("\x00\x01\xff\xfe\x7f:;\\\r\n\x00\x00\r\n", 14) +
                                                               good + QByteArray("\x89PNG\r\n\x1a\n\x00", 9)
                                                        << ada;
        // The card that never ends gives no contact, and the well-formed card after it is still
        // read.
        QTest::newRow("card without END, then a good card")
            << QByteArray("BEGIN:VCARD\r\nN:Lost;Card\r\nBDAY:1960-01-01\r\n") + good << ada;
        QTest::newRow("good card, then one without END at the end")
            << good + QByteArray("BEGIN:VCARD\r\nN:Lost;Card\r\nBDAY:1960-01-01\r\n") << ada;
        // An END with no open card is ignored.
        QTest::newRow("stray END") << QByteArray("END:VCARD\r\n") + good + "END:VCARD\r\n" << ada;
        // Bad bytes become a replacement character while the bytes around them stay, including the
        // "(" after a lead byte that lacks its continuation.
        QTest::newRow("invalid UTF-8 in a name") << QByteArray(
                                                        "BEGIN:VCARD\r\nN:Lo\xc3\x28velace;A\xff"
                                                        "da\r\nBDAY:1815-12-10\r\nEND:VCARD\r\n")
                                                 << Contacts{person("A\xEF\xBF\xBD"
                                                                    "da",
                                                                    "Lo\xEF\xBF\xBD(velace", "1815-12-10")};
        QTest::newRow("unknown charset falls back to UTF-8")
            << QByteArray("BEGIN:VCARD\r\nN;CHARSET=x-nonsense:Lovelace;Ada\r\nBDAY:1815-12-10\r\nEND:VCARD\r\n")
            << ada;
        // Sequences that are not valid quoted-printable stay as written; the "=" at the end of the
        // given name is a soft break joining the empty line after it, so the given name is "Ada".
        QTest::newRow("broken quoted-printable kept as written")
            << QByteArray(
                   "BEGIN:VCARD\r\nN;ENCODING=QUOTED-PRINTABLE:Lo=ZZve=4;Ada=\r\n\r\nBDAY:1815-12-10\r\n"
                   "END:VCARD\r\n")
            << Contacts{person("Ada", "Lo=ZZve=4", "1815-12-10")};
        // Only the N line with the unclosed quote is skipped; FN then supplies the names, split at
        // its last blank.
        QTest::newRow("unclosed quote in parameters skips only that line")
            << QByteArray(
                   "BEGIN:VCARD\r\nN;X=\"open:Lovelace;Ada\r\nFN:Ada Lovelace\r\nBDAY:1815-12-10\r\n"
                   "END:VCARD\r\n")
            << ada;
        // A line without a colon is skipped, yet the card still gives a contact with empty names.
        QTest::newRow("line without colon")
            << QByteArray("BEGIN:VCARD\r\nN Lovelace Ada\r\nEND:VCARD\r\n") << Contacts{person("", "")};
    }

    void damagedInput()
    {
        QFETCH(QByteArray, data);
        QFETCH(Contacts, expected);
        QCOMPARE(readVCards(data), expected);
    }

    void headerEndsAtTheFirstColonOutsideQuotes_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<qsizetype>("colon");
        // 64 << 10 is 65,536 bytes, the most of a line searched for the colon.
        constexpr qsizetype kHeaderBound = qsizetype(64) << 10;
        QTest::newRow("plain") << QByteArray("N:Lovelace;Ada") << qsizetype(1);
        QTest::newRow("colons in the value") << QByteArray("NOTE:10:30") << qsizetype(4);
        QTest::newRow("colon in a quoted value") << QByteArray("N;X=\"a:b\":v") << qsizetype(9);
        // The quotes close at index 6 and again at 11, so the first colon outside them is at 12.
        QTest::newRow("quoted values beside each other") << QByteArray("X;A=\":\";B=\"\":v:w") << qsizetype(12);
        QTest::newRow("quotes in the value") << QByteArray("NOTE:\"x:y\"") << qsizetype(4);
        QTest::newRow("quote left open") << QByteArray("N;X=\"open:Lovelace;Ada") << qsizetype(-1);
        QTest::newRow("no colon") << QByteArray("N Lovelace Ada") << qsizetype(-1);
        QTest::newRow("empty") << QByteArray() << qsizetype(-1);
        // Four bytes plus 65,532 put the colon exactly at index 65,536, the last place still
        // searched; one more byte moves it out of reach and gives -1.
        const QByteArray longHeader = "X;P=" + QByteArray(kHeaderBound - 4, 'a');
        QTest::newRow("header of 64 KB") << longHeader + ":v" << kHeaderBound;
        QTest::newRow("header a byte longer") << longHeader + "a:v" << qsizetype(-1);
        // Thousands of empty quoted values: looked at once each, not once per value.
        QTest::newRow("30,000 quoted pairs") << "X-A;P=" + QByteArray(60000, '"') + ":v" << qsizetype(60006);
        QTest::newRow("30,000 quoted pairs, no colon within 64 KB")
            << "X-A;P=" + QByteArray(kHeaderBound, '"') + ":v" << qsizetype(-1);
    }

    void headerEndsAtTheFirstColonOutsideQuotes()
    {
        QFETCH(QByteArray, line);
        QFETCH(qsizetype, colon);
        qsizetype looked = 0;
        // looked receives the number of bytes the search examined.
        QCOMPARE(vCardValueColon(line, &looked), colon);
        // One pass: no byte looked at twice, none past the colon or the first 64 KB.
        const qsizetype header = colon >= 0 ? colon + 1 : std::min(line.size(), (qsizetype(64) << 10) + 1);
        QVERIFY2(looked <= header, qPrintable(QString::number(looked)));
    }

    void lineEndsCostTheirOwnBytes_data()
    {
        // Lines of each kind of end, about 2 MB of them, before a card.
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("empty lines ended by a lone CR") << QByteArray("\r");
        QTest::newRow("short lines ended by a lone CR") << QByteArray("NOTE:x\r");
        QTest::newRow("lines of 100 kB ended by a lone CR") << "NOTE:" + QByteArray(100000, 'x') + '\r';
        QTest::newRow("short lines ended by LF") << QByteArray("NOTE:x\n");
        QTest::newRow("short lines ended by CRLF") << QByteArray("NOTE:x\r\n");
    }

    void lineEndsCostTheirOwnBytes()
    {
        // The stop is asked every 4,096 lines and every 4 MB that the search for line ends
        // looks at: asked about that often when each byte is looked at a few times, and
        // thousands of times more when each line's end is looked for far ahead of it.
        QFETCH(QByteArray, line);
        // About 2 MB of lines: 2 << 20 is 2,097,152 bytes, so a 7-byte line "NOTE:x\r" repeats
        // 299,593 times.
        const qsizetype lines = (2 << 20) / line.size();
        // The card itself ends its lines with a lone CR and follows all the lines outside any
        // card.
        const QByteArray data = line.repeated(lines) + "BEGIN:VCARD\rN:Lovelace;Ada\rBDAY:1815-12-10\rEND:VCARD\r";
        Contacts contacts;
        qsizetype asked = 0;
        QVERIFY(readVCards(
            data,
            [&contacts](Contact &&c) {
                contacts.append(std::move(c));
                return true;
            },
            std::function<bool()>([&asked] { return ++asked < 0; })));
        QCOMPARE(contacts, Contacts{person("Ada", "Lovelace", "1815-12-10")});
        // For 2 MB of lone CRs: (2,097,152 + 4) / 4096 = 512, plus 4 * 2,097,205 / 4 MB = 2, plus
        // 1, so at most 515 calls.
        const qsizetype bound = (lines + 4) / 4096 + 4 * data.size() / (qsizetype(4) << 20) + 1;
        QVERIFY2(asked <= bound, qPrintable(QStringLiteral("%1 > %2").arg(asked).arg(bound)));
    }

    void longValuesAreCutBeforeTheyAreRead_data()
    {
        // A value far longer than the list shows, how it is encoded, and the character it
        // repeats; a long birthday value.
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QByteArray>("unit");
        QTest::addColumn<QString>("character");
        QTest::addColumn<QByteArray>("birthday");
        QTest::newRow("accented letters")
            << QByteArray("N:Long;") << QByteArray("\xc3\xa9") << QStringLiteral("\u00e9") << QByteArray("1975-03-08");
        QTest::newRow("emoji, the birthday followed by blanks")
            << QByteArray("N:Long;") << QByteArray("\xf0\x9f\x98\x80") << QStringLiteral("\U0001F600")
            << QByteArray("1975-03-08") + QByteArray(100000, ' ');
        QTest::newRow("quoted-printable")
            << QByteArray("N;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:Long;") << QByteArray("=C3=A9")
            << QStringLiteral("\u00e9") << QByteArray("1975-03-08T10:00:00Z");
        QTest::newRow("formatted name, no birthday in a long value")
            << QByteArray("FN:") << QByteArray("x") << QStringLiteral("x")
            << QByteArray("1975-03-08") + QByteArray(100000, 'x');
    }

    void longValuesAreCutBeforeTheyAreRead()
    {
        // Each value 10 MB or more: the name keeps at least what the list shows (1,024
        // characters), no character split at the cut, and not megabytes.
        QFETCH(QByteArray, property);
        QFETCH(QByteArray, unit);
        QFETCH(QString, character);
        QFETCH(QByteArray, birthday);
        QByteArray value;
        // Whole units are appended until 10 MB, so the value never ends inside a character;
        // reserve keeps it from growing many times.
        value.reserve(qsizetype(10 << 20) + unit.size());
        while (value.size() < (10 << 20))
            value += unit;
        // The value becomes the given name after "Long;", or for FN, as one word with no N, the
        // first name.
        const Contacts contacts =
            readVCards(QByteArray("BEGIN:VCARD\r\n" + property + value + "\r\nBDAY:" + birthday + "\r\nEND:VCARD\r\n"));
        QCOMPARE(contacts.size(), 1);
        const QString name = contacts[0].firstName;
        QVERIFY2(name.size() >= 1024 && name.size() <= (64 << 10), qPrintable(QString::number(name.size())));
        // The name must be nothing but whole copies of the character: the emoji takes two 16-bit
        // units, so a cut between them would fail this.
        QCOMPARE(name, character.repeated(name.size() / character.size()));
        // A birthday followed by blanks is still read, one followed by letters is not, and the
        // quoted-printable row's time part is dropped.
        QCOMPARE(contacts[0].birthday, birthday.endsWith('x') ? QString() : QStringLiteral("1975-03-08"));
    }

    void hugeLinesStayFast()
    {
        // A 10 MB note, a 10 MB run of folded lines and a 10 MB quoted-printable value
        // full of soft breaks: each read in one pass, the cards around them kept.
        const QByteArray good = "BEGIN:VCARD\r\nN:Lovelace;Ada\r\nBDAY:1815-12-10\r\nEND:VCARD\r\n";
        QByteArray data = good;
        data +=
            "BEGIN:VCARD\r\nN:Big;Note\r\nNOTE:" + QByteArray(10 << 20, 'x') + "\r\nBDAY:2000-01-01\r\nEND:VCARD\r\n";
        data += "BEGIN:VCARD\r\nN:Many;Folds\r\nNOTE:a";
        // (10 << 20) / 4 is 2,621,440 folds of four bytes, about 10 MB in one unfolded note.
        for (int i = 0; i < (10 << 20) / 4; ++i)
            data += "\r\n b";
        data += "\r\nBDAY:2001-01-01\r\nEND:VCARD\r\n";
        data += "BEGIN:VCARD\r\nN:Soft;Breaks\r\nNOTE;ENCODING=QUOTED-PRINTABLE:";
        for (int i = 0; i < (10 << 20) / 4; ++i)
            data += "=\r\nc";
        data += "\r\nBDAY:2002-01-01\r\nEND:VCARD\r\n";
        // A 10 MB line with no colon, outside any card, then the well-formed card once more.
        data += "NO COLON " + QByteArray(10 << 20, ';') + "\r\n" + good;

        QElapsedTimer timer;
        timer.start();
        const Contacts contacts = readVCards(data);
        // A pass that is not linear (a fold joined anew at each line) takes hours: the limit
        // is far above what a loaded machine or a sanitizer build takes.
        QVERIFY2(timer.elapsed() < 30000, qPrintable(QString::number(timer.elapsed())));
        // The first card, the three large ones, and the last card after the colon-less line.
        QCOMPARE(contacts.size(), 5);
        QCOMPARE(contacts[1], person("Note", "Big", "2000-01-01"));
        QCOMPARE(contacts[2], person("Folds", "Many", "2001-01-01"));
        QCOMPARE(contacts[3], person("Breaks", "Soft", "2002-01-01"));
        QCOMPARE(contacts[4], contacts[0]);
    }
};

QV_LOGIC_TEST_MAIN(TestVCard)
#include "tst_vcard.moc"
