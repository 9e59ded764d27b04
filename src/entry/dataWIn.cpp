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
#include "platform/logic/Numbers.h"

#include <QPointer>

#include <algorithm>

namespace qv {

namespace {

const WindowRecord kLayout{"Biorhythm", 640, 510, 640, 350, 1900, 1200, WindowRecord::Document, true, true, false,
                           false};

// Controls inside a group box carry no locks of their own: they move with their box.
const ControlRecord kControls[] = {
    {"GroupBox1", Kind::GroupBox, "", 357, 33, 266, 67, LockTop | LockRight, "Date for the biorhythm graph", 0, Bold},
    {"boCalendar", Kind::BevelButton, "GroupBox1", 587, 64, 24, 22},
    {"bioDateLong", Kind::StaticText, "GroupBox1", 370, 64, 205, 22, LockNone, "00.00.0000", 12, Bold | AlignCenter},
    {"days", Kind::StaticText, "GroupBox1", 423, 80, 141, 20, LockNone, "", 0, Bold | AlignCenter},
    {"GroupBox2", Kind::GroupBox, "", 20, 33, 325, 108, LockLeft | LockTop, "Fill in your name and birthday", 0, Bold},
    {"bioName", Kind::EditField, "GroupBox2", 96, 95, 234, 22, LockNone, "", 0, Bold},
    {"StaticText1", Kind::StaticText, "GroupBox2", 27, 95, 60, 22, LockNone, "Name:", 0, AlignRight},
    {"birthDateLong", Kind::StaticText, "GroupBox2", 96, 64, 198, 22, LockNone, "...", 12, Bold},
    {"StaticText2", Kind::StaticText, "GroupBox2", 27, 64, 60, 22, LockNone, "Birthday:", 0, AlignRight},
    {"birthCalendar", Kind::BevelButton, "GroupBox2", 306, 64, 24, 22},
    {"GroupBox3", Kind::GroupBox, "", 20, 171, 603, 323, LockAll, "... or choose from the Address Book", 0, Bold},
    {"Listbox1", Kind::Listbox, "GroupBox3", 40, 199, 563, 246, LockAll, "First name\tLast name\tBirthday"},
    {"BevelButton1", Kind::BevelButton, "GroupBox3", 40, 457, 83, 18, LockLeft | LockBottom, "Refresh list", 10},
    {"BevelButton2", Kind::BevelButton, "GroupBox3", 486, 457, 117, 18, LockRight | LockBottom, "Open Address Book",
     10},
    {"goBtn", Kind::PushButton, "", 531, 121, 80, 20, LockTop | LockRight, "Go!", 0, DefaultButton | Disabled},
    {"bioDateD", Kind::StaticText, "", 519, 154, 22, 22, LockNone, "00", 12, Hidden | Bold | AlignCenter},
    {"bioDateM", Kind::StaticText, "", 546, 154, 22, 22, LockNone, "00", 12, Hidden | Bold | AlignCenter},
    {"bioDateY", Kind::StaticText, "", 576, 154, 47, 22, LockNone, "0000", 12, Hidden | Bold | AlignCenter},
};

// Keyboard focus follows the tab indexes, container by container: the chart-date group,
// the name group, the contact group, then "Go!".
constexpr const char *kFocusOrder[] = {"boCalendar", "bioName",      "birthCalendar", "Listbox1",
                                       "BevelButton1", "BevelButton2", "goBtn"};

// A colour from three components; values outside 0 to 255 are held to that range.
QColor rgb(int r, int g, int b)
{
    return QColor(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
}

template<class T>
T *chartControl(bioWIn &chart, const char *name)
{
    return chart.control<T>(QString::fromLatin1(name));
}

} // namespace

dataWIn::dataWIn() : Window(kLayout)
{
    setMenuBar(Menu::instance().menuBarFor(this));
    CreateControls();
    setAccessibleNames({{"boCalendar", "Choose the chart date"},
                        {"birthCalendar", "Choose the birth date"},
                        {"bioName", "Name"},
                        {"Listbox1", "Contacts with a birthday"}});
}

void dataWIn::CreateControls()
{
    _CreateControls0();
}

void dataWIn::_CreateControls0()
{
    for (const ControlRecord &r : kControls) {
        const QString name = QString::fromLatin1(r.name);
        const bool dateButton = name == u"boCalendar" || name == u"birthCalendar";
        QWidget *w = addControl(r, dateButton ? calendarSmall() : nullptr);

        if (auto *button = qobject_cast<BevelButton *>(w)) {
            // Bevel buttons act as plain buttons that a click leaves the focus where it was.
            button->setFocusPolicy(Qt::TabFocus);
            if (dateButton)
                button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        }

        if (name == u"boCalendar") {
            connect(static_cast<BevelButton *>(w), &QAbstractButton::clicked, this, [this] { boCalendar_Action(); });
        } else if (name == u"birthCalendar") {
            connect(static_cast<BevelButton *>(w), &QAbstractButton::clicked, this,
                    [this] { birthCalendar_Action(); });
        } else if (name == u"Listbox1") {
            auto *list = static_cast<Listbox *>(w);
            m_contacts = new ContactList(*list);
            // A row reached with the keyboard is taken as a click on it takes it.
            const auto take = [this](int row, int column) { Listbox1_CellClick(row, column, 0, 0); };
            connect(list, &Listbox::cellClicked, this, take);
            connect(list, &Listbox::cellChosenByKey, this, take);
            connect(list, &Listbox::cellDoubleClicked, this, [this] { Listbox1_DoubleClick(); });
        } else if (name == u"BevelButton1") {
            connect(static_cast<BevelButton *>(w), &QAbstractButton::clicked, this, [this] { BevelButton1_Action(); });
        } else if (name == u"BevelButton2") {
            connect(static_cast<BevelButton *>(w), &QAbstractButton::clicked, this, [this] { BevelButton2_Action(); });
        } else if (name == u"goBtn") {
            connect(static_cast<PushButton *>(w), &QAbstractButton::clicked, this, [this] { goBtn_Action(); });
        }
    }

    QWidget *previous = nullptr;
    for (const char *name : kFocusOrder) {
        QWidget *w = findControl(QString::fromLatin1(name));
        if (previous && w)
            setTabOrder(previous, w);
        previous = w;
    }
    // The name is what the user types first.
    if (QWidget *name = findControl(QStringLiteral("bioName")))
        name->setFocus();
}

void dataWIn::Event_Open()
{
    readAddressBook();
    d = Date();
    takeChartDateFromD();
}

void dataWIn::takeChartDateFromD()
{
    control<StaticText>(QStringLiteral("bioDateLong"))->setText(d.longDate());
    const DateFields f = dateToFields(d);
    App &app = App::instance();
    app.dayOfCalc = f.dayValue();
    app.monthOfCalc = f.monthValue();
    app.yearOfCalc = f.yearValue();
    control<StaticText>(QStringLiteral("bioDateD"))->setText(f.day);
    control<StaticText>(QStringLiteral("bioDateM"))->setText(f.month);
    control<StaticText>(QStringLiteral("bioDateY"))->setText(f.year);
}

void dataWIn::boCalendar_Action()
{
    // The picker runs a nested event loop; quitting meanwhile may free this window.
    QPointer<dataWIn> self(this);
    const double chosen = Calendar::instance().GetDate(d);
    if (!self || isClosed())
        return;
    d.setTotalSeconds(chosen);
    takeChartDateFromD();
    if (App::instance().dayOfBirth > 0)
        updateDateFld(calcTheDays());
}

void dataWIn::birthCalendar_Action()
{
    QPointer<dataWIn> self(this);
    const double chosen = Calendar::instance().GetDate(d);
    if (!self || isClosed())
        return;
    d.setTotalSeconds(chosen);
    control<StaticText>(QStringLiteral("birthDateLong"))->setText(d.longDate());
    const DateFields f = dateToFields(d);
    App &app = App::instance();
    app.dayOfBirth = f.dayValue();
    app.monthOfBirth = f.monthValue();
    app.yearOfBirth = f.yearValue();
    updateDateFld(calcTheDays());
}

void dataWIn::goBtn_Action()
{
    goBio();
}

void dataWIn::goBio()
{
    App &app = App::instance();
    app.bioName = control<EditField>(QStringLiteral("bioName"))->text();

    // A new chart window hides this one as it opens; an open one only comes forward.
    bioWIn &chart = bioWIn::instance();
    chart.Show();

    if (auto *name = chartControl<StaticText>(chart, "name"))
        name->setText(app.bioName);

    Date birth;
    birth.setDay(app.dayOfBirth);
    birth.setMonth(app.monthOfBirth);
    birth.setYear(app.yearOfBirth);
    if (auto *label = chartControl<StaticText>(chart, "birth"))
        label->setText(birth.longDate());

    // The chart date chosen here replaces any the chart's steps left behind.
    app.dayOfCalc = Val(control<StaticText>(QStringLiteral("bioDateD"))->text());
    app.monthOfCalc = Val(control<StaticText>(QStringLiteral("bioDateM"))->text());
    app.yearOfCalc = Val(control<StaticText>(QStringLiteral("bioDateY"))->text());
    app.daysOfLife = calcTheDays();

    if (auto *caption = chartControl<StaticText>(chart, "bioGraphDate"))
        caption->setText(QStringLiteral("???"));
    if (auto *swatch = chartControl<Rectangle>(chart, "coloreFisico"))
        swatch->setFillColor(rgb(app.fisicoColorR, app.fisicoColorG, app.fisicoColorB));
    if (auto *swatch = chartControl<Rectangle>(chart, "coloreEmotivo"))
        swatch->setFillColor(rgb(app.emotivoColorR, app.emotivoColorG, app.emotivoColorB));
    if (auto *swatch = chartControl<Rectangle>(chart, "coloreIntellettuale"))
        swatch->setFillColor(rgb(app.intellColorR, app.intellColorG, app.intellColorB));

    chart.drawGrid();
    chart.drawBio();
}

} // namespace qv
