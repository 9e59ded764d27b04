#include "infowindows/helpWIn.h"

#include "entry/logic/ContactsFolder.h"
#include "platform/logic/Numbers.h"

#include <QDir>

#include <algorithm>

namespace qv {

namespace {

// clang-format off
const WindowRecord kLayout{"Biorhythm: some informations...", 720, 523, 360, 340, 32000, 32000,
                           WindowRecord::Document, true, true, true, false};

// How to give a contact a birthday, so that it shows in the contact list; "%1" stands
// for the contacts folder that is read.
const char kHowTo[] =
    "Keeping track of the birthdays of your family and friends is worth it, and a contact "
    "with a birthday is all Quorvelant needs to chart that person\u2019s biorhythm.\n"
    "\n"
    "In GNOME Contacts, open the contact, choose Edit, fill in its Birthday (in older "
    "versions, add it first with New Detail \u2192 Birthday) and choose Done.\n"
    "\n"
    "In KAddressBook, edit the contact, open its Personal tab, fill in the birthdate and "
    "press OK.\n"
    "\n"
    "You can also keep vCard files of your own in the contacts folder "
    "%1; give each card its birthday in a line such as "
    "BDAY:1980-05-10.\n"
    "\n"
    "To see the birthdays in your calendar, turn on the Birthdays & Anniversaries calendar "
    "in GNOME Calendar or Evolution, or add the birthdays calendar in KOrganizer. From then "
    "on every birthday you add, remove or change in your contacts shows in your calendar.\n"
    "\n"
    "Quorvelant reads your contacts when it starts; press \u201cRefresh list\u201d to pick up "
    "the birthdays you have added since.";

// What biorhythms are, in five short sections.
const char kBiorhythms[] =
    "Biorhythms are three cycles that start on the day you are born and repeat for the rest of "
    "your life: the physical cycle of 23 days, the emotional cycle of 28 days and the "
    "intellectual cycle of 33 days. Each cycle passes in turn through high, low and critical "
    "phases.\n"
    "\n"
    "High, low and critical phases\n"
    "While a curve runs above the zero line (the 0% line), its cycle is in a high phase in its "
    "area; below the line it is in a low phase, and where it crosses the line it is in a "
    "critical phase. In a high phase you tend to do better in that area, for example in "
    "examinations while your intellectual cycle is high; in a low phase you tend to do worse, "
    "for example you may be more irritable while your emotional cycle is low.\n"
    "\n"
    "The critical phase\n"
    "While a cycle crosses the zero line, the chance of accidents and of getting things wrong "
    "is said to be higher, so those days call for a little extra care.\n"
    "\n"
    "Are biorhythms real?\n"
    "That is for you to decide, as with horoscopes or numerology. Enjoy the chart, and take it "
    "lightly.\n"
    "\n"
    "A little history\n"
    "Biorhythms were found a little over a hundred years ago by two scientists, each working on "
    "their own and at about the same time.";

constexpr ControlRecord kOkBtn{"okBtn", Kind::PushButton, nullptr, 320, 483, 80, 20, LockBottom, "OK", 0, DefaultButton};
// Its text, kHowTo with the contacts folder in it, is set as the window is made.
constexpr ControlRecord kEditField1{"EditField1", Kind::TextArea, nullptr, 20, 62, 680, 121, LockLeft | LockTop | LockRight,
                                "", 0, ReadOnly};
constexpr ControlRecord kEditField2{"EditField2", Kind::TextArea, nullptr, 26, 255, 680, 216, LockAll, kBiorhythms, 0,
                                ReadOnly};
constexpr ControlRecord kStaticText1{"StaticText1", Kind::StaticText, nullptr, 26, 21, 627, 20, LockNone,
                                 "Add a birthday field to Contacts and view it in Calendar", 14, Bold};
constexpr ControlRecord kStaticText2{"StaticText2", Kind::StaticText, nullptr, 26, 38, 282, 20, LockNone,
                                 "by the Quorvelant team"};
constexpr ControlRecord kStaticText3{"StaticText3", Kind::StaticText, nullptr, 20, 223, 282, 20, LockLeft | LockTop,
                                 "What are biorhythms?", 14, Bold};
// clang-format on

// A folder as the user knows it: "~/..." when it lies in the home folder.
QString homeRelative(const QString &folder)
{
    const QString home = QDir::homePath();
    if (home != QDir::rootPath() && folder.startsWith(home + u'/'))
        return QStringLiteral("~") + folder.mid(home.size());
    return folder;
}

} // namespace

helpWIn::helpWIn() : Window(kLayout)
{
    CreateControls();
}

void helpWIn::CreateControls()
{
    m_okBtn = add<PushButton>(kOkBtn);
    auto *howTo = add<TextArea>(kEditField1);
    howTo->setPlainText(QString::fromUtf8(kHowTo).arg(homeRelative(contactsFolder())));
    auto *biorhythms = add<TextArea>(kEditField2);
    m_heading = add<StaticText>(kStaticText1);
    m_heading->setShrinkToFit(9);
    add<StaticText>(kStaticText2);
    add<StaticText>(kStaticText3);
    setAccessibleNames({{howTo, "How to give contacts a birthday"}, {biorhythms, "What are biorhythms?"}});

    connect(m_okBtn, &QPushButton::clicked, this, &helpWIn::okBtn_Action);
}

void helpWIn::okBtn_Action()
{
    close();
}

void helpWIn::Event_Resizing()
{
    if (!m_okBtn)
        return; // a resize before the controls are made
    const int left = Integer(Width() / 2.0 - m_okBtn->width() / 2.0);
    m_okBtn->move(left, m_okBtn->y());
    // The heading keeps to the window, shrinking its font rather than being cut, as the
    // window narrows below the width the heading was laid out for.
    m_heading->resize(std::min(kStaticText1.width, Width() - 2 * kStaticText1.left), m_heading->height());
}

} // namespace qv
