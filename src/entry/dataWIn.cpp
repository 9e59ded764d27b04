// The data-entry window: its layout, the two date buttons, and "Go!", which copies the
// window's values into the chart window and draws it.
#include "entry/dataWIn.h"

#include "chart/bioWIn.h"
#include "core/Menu.h"
#include "core/logic/App.h"
#include "datepicker/Calendar.h"
#include "entry/ContactList.h"
#include "entry/logic/DateFields.h"
#include "platform/Pictures.h"

#include <QPointer>

#include <iterator>

namespace qv {

namespace {

// clang-format off
const WindowRecord kLayout{"Biorhythm", 640, 510, 640, 350, 1900, 1200, WindowRecord::Document, true, true, false,
                           false};

// The smallest font, in pixels, a long date shrinks to.
constexpr int kSmallestDateFont = 9;

// The layout, in the order the controls are made (later ones lie over earlier ones).
// Controls inside a group box carry no locks of their own: they move with their box.
constexpr ControlRecord kGroupBox1{"GroupBox1", Kind::GroupBox, nullptr, 357, 33, 266, 67, LockTop | LockRight,
                                   "Date for the biorhythm graph", 0, Bold};
constexpr ControlRecord kBoCalendar{"boCalendar", Kind::BevelButton, &kGroupBox1, 587, 64, 24, 22};
// The two long dates take the width their group box leaves them beside its date button
// (the chart date centred) and shrink their font for the longest dates.
constexpr ControlRecord kBioDateLong{"bioDateLong", Kind::StaticText, &kGroupBox1, 360, 64, 225, 22, LockNone,
                                     "00.00.0000", 12, Bold | AlignCenter};
constexpr ControlRecord kDays{"days", Kind::StaticText, &kGroupBox1, 423, 80, 141, 20, LockNone, "", 0,
                              Bold | AlignCenter};
constexpr ControlRecord kGroupBox2{"GroupBox2", Kind::GroupBox, nullptr, 20, 33, 325, 108, LockLeft | LockTop,
                                   "Fill in your name and birthday", 0, Bold};
constexpr ControlRecord kBioName{"bioName", Kind::EditField, &kGroupBox2, 96, 95, 234, 22, LockNone, "", 0, Bold};
constexpr ControlRecord kStaticText1{"StaticText1", Kind::StaticText, &kGroupBox2, 27, 95, 60, 22, LockNone, "Name:",
                                     0, AlignRight};
constexpr ControlRecord kBirthDateLong{"birthDateLong", Kind::StaticText, &kGroupBox2, 96, 64, 206, 22, LockNone,
                                       "...", 12, Bold};
constexpr ControlRecord kStaticText2{"StaticText2", Kind::StaticText, &kGroupBox2, 27, 64, 60, 22, LockNone,
                                     "Birthday:", 0, AlignRight};
constexpr ControlRecord kBirthCalendar{"birthCalendar", Kind::BevelButton, &kGroupBox2, 306, 64, 24, 22};
constexpr ControlRecord kGroupBox3{"GroupBox3", Kind::GroupBox, nullptr, 20, 171, 603, 323, LockAll,
                                   "... or choose from the Address Book", 0, Bold};
constexpr ControlRecord kListbox1{"Listbox1", Kind::Listbox, &kGroupBox3, 40, 199, 563, 246, LockAll,
                                  "First name\tLast name\tBirthday"};
constexpr ControlRecord kBevelButton1{"BevelButton1", Kind::BevelButton, &kGroupBox3, 40, 457, 83, 18,
                                      LockLeft | LockBottom, "Refresh list", 10};
constexpr ControlRecord kBevelButton2{"BevelButton2", Kind::BevelButton, &kGroupBox3, 486, 457, 117, 18,
                                      LockRight | LockBottom, "Open Address Book", 10};
constexpr ControlRecord kGoBtn{"goBtn", Kind::PushButton, nullptr, 531, 121, 80, 20, LockTop | LockRight, "Go!", 0,
                               DefaultButton | Disabled};
constexpr ControlRecord kBioDateD{"bioDateD", Kind::StaticText, nullptr, 519, 154, 22, 22, LockNone, "00", 12,
                                  Hidden | Bold | AlignCenter};
constexpr ControlRecord kBioDateM{"bioDateM", Kind::StaticText, nullptr, 546, 154, 22, 22, LockNone, "00", 12,
                                  Hidden | Bold | AlignCenter};
constexpr ControlRecord kBioDateY{"bioDateY", Kind::StaticText, nullptr, 576, 154, 47, 22, LockNone, "0000", 12,
                                  Hidden | Bold | AlignCenter};
// clang-format on

} // namespace

dataWIn::dataWIn() : Window(kLayout)
{
    setMenuBar(Menu::instance().menuBarFor(this));
    CreateControls();
}

void dataWIn::CreateControls()
{
    m_groupBox1 = add<GroupBox>(kGroupBox1);
    m_boCalendar = add<BevelButton>(kBoCalendar, calendarSmall());
    m_bioDateLong = add<StaticText>(kBioDateLong);
    m_days = add<StaticText>(kDays);
    m_groupBox2 = add<GroupBox>(kGroupBox2);
    m_bioName = add<EditField>(kBioName);
    add<StaticText>(kStaticText1);
    m_birthDateLong = add<StaticText>(kBirthDateLong);
    add<StaticText>(kStaticText2);
    m_birthCalendar = add<BevelButton>(kBirthCalendar, calendarSmall());
    m_groupBox3 = add<GroupBox>(kGroupBox3);
    m_listbox1 = add<Listbox>(kListbox1);
    m_bevelButton1 = add<BevelButton>(kBevelButton1);
    m_bevelButton2 = add<BevelButton>(kBevelButton2);
    m_goBtn = add<PushButton>(kGoBtn);
    m_bioDateD = add<StaticText>(kBioDateD);
    m_bioDateM = add<StaticText>(kBioDateM);
    m_bioDateY = add<StaticText>(kBioDateY);

    // Bevel buttons act as plain buttons that a click leaves the focus where it was.
    for (BevelButton *b : {m_boCalendar, m_birthCalendar, m_bevelButton1, m_bevelButton2})
        b->setFocusPolicy(Qt::TabFocus);
    m_boCalendar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_birthCalendar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_bioDateLong->setShrinkToFit(kSmallestDateFont);
    m_birthDateLong->setShrinkToFit(kSmallestDateFont);
    m_contacts = new ContactList(*m_listbox1);
    setAccessibleNames({{m_boCalendar, "Choose the chart date"},
                        {m_birthCalendar, "Choose the birth date"},
                        {m_bioName, "Name"},
                        {m_listbox1, "Contacts with a birthday"}});

    connect(m_boCalendar, &QAbstractButton::clicked, this, &dataWIn::boCalendar_Action);
    connect(m_birthCalendar, &QAbstractButton::clicked, this, &dataWIn::birthCalendar_Action);
    // A row reached with the keyboard is taken as a click on it takes it.
    const auto take = [this](int row, int column) { Listbox1_CellClick(row, column, 0, 0); };
    connect(m_listbox1, &Listbox::cellClicked, this, take);
    connect(m_listbox1, &Listbox::cellChosenByKey, this, take);
    connect(m_listbox1, &Listbox::cellDoubleClicked, this, &dataWIn::Listbox1_DoubleClick);
    connect(m_bevelButton1, &QAbstractButton::clicked, this, &dataWIn::BevelButton1_Action);
    connect(m_bevelButton2, &QAbstractButton::clicked, this, &dataWIn::BevelButton2_Action);
    connect(m_goBtn, &QAbstractButton::clicked, this, &dataWIn::goBtn_Action);

    // Keyboard focus follows the tab indexes, container by container: the chart-date
    // group, the name group, the contact group, then "Go!".
    QWidget *const order[] = {m_boCalendar,   m_bioName,      m_birthCalendar, m_listbox1,
                              m_bevelButton1, m_bevelButton2, m_goBtn};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    // The name is what the user types first.
    m_bioName->setFocus();
}

void dataWIn::Event_Open()
{
    readAddressBook();
    d = Date();
    takeChartDateFromD();
}

void dataWIn::takeChartDateFromD()
{
    m_bioDateLong->setText(d.longDate());
    const DateFields f = dateToFields(d);
    App &app = App::instance();
    app.dayOfCalc = f.dayValue();
    app.monthOfCalc = f.monthValue();
    app.yearOfCalc = f.yearValue();
    m_bioDateD->setText(f.day);
    m_bioDateM->setText(f.month);
    m_bioDateY->setText(f.year);
    if (bioWIn *chart = openInstance<bioWIn>())
        chart->redraw();
}

void dataWIn::takeBirthDate(const Date &date)
{
    m_birthDateLong->setText(date.longDate());
    const DateFields f = dateToFields(date);
    App &app = App::instance();
    app.dayOfBirth = f.dayValue();
    app.monthOfBirth = f.monthValue();
    app.yearOfBirth = f.yearValue();
    m_showsBirthDate = true;
}

bool dataWIn::pickDateIntoD()
{
    // The picker runs a nested event loop; quitting meanwhile may free this window.
    QPointer<dataWIn> self(this);
    const double chosen = Calendar::instance().GetDate(d);
    if (!self || isClosed())
        return false;
    d.setTotalSeconds(chosen);
    return true;
}

void dataWIn::boCalendar_Action()
{
    if (!pickDateIntoD())
        return;
    takeChartDateFromD();
    if (m_showsBirthDate)
        updateDateFld(calcTheDays());
}

void dataWIn::birthCalendar_Action()
{
    if (!pickDateIntoD())
        return;
    takeBirthDate(d);
    updateDateFld(calcTheDays());
}

void dataWIn::goBtn_Action()
{
    goBio();
}

void dataWIn::goBio()
{
    App &app = App::instance();
    app.bioName = m_bioName->text();

    // A new chart window hides this one as it opens; an open one only comes forward.
    bioWIn &chart = bioWIn::instance();
    chart.Show();

    Date birth;
    birth.setDay(app.dayOfBirth);
    birth.setMonth(app.monthOfBirth);
    birth.setYear(app.yearOfBirth);
    chart.showPerson(app.bioName, birth);

    // The chart date chosen here replaces any the chart's steps left behind.
    const CivilDate shown = shownChartDate();
    app.dayOfCalc = shown.day;
    app.monthOfCalc = shown.month;
    app.yearOfCalc = shown.year;
    app.daysOfLife = calcTheDays();

    chart.showLegend();
    chart.redraw();
}

} // namespace qv
