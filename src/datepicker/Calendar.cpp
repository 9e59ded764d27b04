// "Choose a Date": a month pop-up and a year pop-up, 37 day buttons under seven weekday
// labels, and "<", "Go this month" and ">" below them. The month and year reach the held
// date only through the pop-ups' Change handlers; the arrows just move the pop-ups.
#include "datepicker/Calendar.h"

#include "datepicker/logic/MonthGrid.h"
#include "platform/logic/Numbers.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>

#include <array>

namespace qv {

namespace {

// clang-format off
const WindowRecord kLayout{"Choose a Date", 332, 341, 64, 64, 32000, 32000, WindowRecord::MovableModal, false, true,
                           false, false, false};

constexpr char kMonthRows[] =
    "January\rFebruary\rMarch\rApril\rMay\rJune\rJuly\rAugust\rSeptember\rOctober\rNovember\rDecember";

template<std::size_t N>
struct NameTable
{
    std::array<QByteArray, N> names;
    NameTable(const char *stem)
    {
        for (std::size_t i = 0; i < N; ++i)
            names[i] = QByteArray(stem) + '(' + QByteArray::number(int(i)) + ')';
    }
    const char *operator[](int i) const { return names[std::size_t(i)].constData(); }
};

// Control records keep their names by pointer, so the array members' names live as long
// as the program.
const NameTable<kDayButtons> &dayButtonNames()
{
    static const NameTable<kDayButtons> table("BevelButton1");
    return table;
}

const NameTable<7> &weekdayLabelNames()
{
    static const NameTable<7> table("StaticText1");
    return table;
}

// The layout: the two pop-ups, the day buttons (a control array, made in a loop), the
// three buttons below them and the weekday labels (another control array), in the order
// they are made.
constexpr ControlRecord kPopupMonth{"PopupMonth", Kind::PopupMenu, nullptr, 21, 14, 140, 16, LockNone, kMonthRows, 12};
constexpr ControlRecord kPopupYear{"PopupYear", Kind::PopupMenu, nullptr, 183, 14, 129, 16, LockNone, kMonthRows, 12};
constexpr ControlRecord kPushButton1{"PushButton1", Kind::PushButton, nullptr, 272, 301, 40, 20, LockNone, ">", 12, Bold};
constexpr ControlRecord kPushButton2{"PushButton2", Kind::PushButton, nullptr, 20, 301, 40, 20, LockNone, "<", 12, Bold};
constexpr ControlRecord kPushButton3{"PushButton3", Kind::PushButton, nullptr, 109, 301, 120, 20, LockNone,
                                     "Go this month", 12};

ControlRecord dayButtonRecord(int i)
{
    return {dayButtonNames()[i], Kind::BevelButton, nullptr, 20 + 43 * (i % 7), 62 + 39 * (i / 7), 34, 32, LockNone, "1",
            14, NoFocus};
}

ControlRecord weekdayLabelRecord(int i)
{
    static constexpr const char *kWeekdays[] = {"S", "M", "T", "W", "T", "F", "S"};
    const QRgb color = i == 0 ? 0xffff0002 : i == 6 ? 0xff5f645c : 0xff000000;
    return {weekdayLabelNames()[i], Kind::StaticText, nullptr, 20 + 43 * i, 42, 34, 16, LockNone, kWeekdays[i], 12,
            Bold | AlignCenter, color};
}
// clang-format on

} // namespace

QString Calendar::dayButtonName(int index)
{
    return QString::fromLatin1(dayButtonNames()[index]);
}

QString Calendar::weekdayLabelName(int index)
{
    return QString::fromLatin1(weekdayLabelNames()[index]);
}

Calendar::Calendar() : Window(kLayout)
{
    CreateControls();
}

void Calendar::CreateControls()
{
    // Each control is made from its record, then wired, so the rows and selected row a
    // record sets raise no handler.
    m_popupMonth = add<PopupMenu>(kPopupMonth);
    m_popupMonth->setCurrentIndex(0);
    m_popupYear = add<PopupMenu>(kPopupYear);
    m_popupYear->setCurrentIndex(0);
    for (int i = 0; i < kDayButtons; ++i)
        m_dayButtons[std::size_t(i)] = add<BevelButton>(dayButtonRecord(i));
    auto *next = add<PushButton>(kPushButton1);
    auto *prev = add<PushButton>(kPushButton2);
    auto *thisMonth = add<PushButton>(kPushButton3);
    for (int i = 0; i < 7; ++i)
        add<StaticText>(weekdayLabelRecord(i));
    setAccessibleNames(
        {{m_popupMonth, "Month"}, {m_popupYear, "Year"}, {next, "Next month"}, {prev, "Previous month"}});

    connect(m_popupMonth, &QComboBox::currentIndexChanged, this, &Calendar::PopupMonth_Change);
    connect(m_popupYear, &QComboBox::currentIndexChanged, this, &Calendar::PopupYear_Change);
    for (int i = 0; i < kDayButtons; ++i)
        connect(m_dayButtons[std::size_t(i)], &QAbstractButton::clicked, this, [this, i] { BevelButton1_Action(i); });
    connect(next, &QAbstractButton::clicked, this, &Calendar::PushButton1_Action);
    connect(prev, &QAbstractButton::clicked, this, &Calendar::PushButton2_Action);
    connect(thisMonth, &QAbstractButton::clicked, this, &Calendar::PushButton3_Action);
}

void Calendar::renormalise()
{
    whichDate->setTotalSeconds(whichDate->totalSeconds());
}

void Calendar::Event_Open()
{
    // The year list replaces the rows of the record. No date is held yet, so the Change
    // events this raises reach no handler's work.
    PopupMenu *years = m_popupYear;
    years->clear();
    for (int y = kFirstYear; y <= kLastYear; ++y)
        years->addItem(QString::number(y));
    years->setCurrentIndex(-1);
}

void Calendar::PopupMonth_Change()
{
    const int row = m_popupMonth->currentIndex();
    if (!whichDate || row < 0)
        return;
    whichDate->setMonth(row + 1);
    renormalise();
    update();
}

void Calendar::PopupYear_Change()
{
    PopupMenu *years = m_popupYear;
    if (!whichDate || years->currentIndex() < 0)
        return;
    whichDate->setYear(Val(years->currentText()));
    renormalise();
    update();
}

void Calendar::BevelButton1_Action(int index)
{
    if (!whichDate)
        return;
    whichDate->setDay(Val(m_dayButtons[std::size_t(index)]->text()));
    renormalise();
    close();
}

void Calendar::PushButton1_Action()
{
    PopupMenu *months = m_popupMonth;
    PopupMenu *years = m_popupYear;
    const int m = months->currentIndex() + 1;
    const int y = Val(years->currentText());
    if (m == 12 && years->currentIndex() >= 0 && y < kLastYear) {
        years->setCurrentIndex(years->currentIndex() + 1);
        months->setCurrentIndex(0);
    } else if (m < 12) {
        months->setCurrentIndex(months->currentIndex() + 1);
    }
}

void Calendar::PushButton2_Action()
{
    PopupMenu *months = m_popupMonth;
    PopupMenu *years = m_popupYear;
    const int m = months->currentIndex() + 1;
    const int y = Val(years->currentText());
    if (m == 1 && years->currentIndex() >= 0 && y > kFirstYear) {
        years->setCurrentIndex(years->currentIndex() - 1);
        months->setCurrentIndex(11);
    } else if (m > 1) {
        months->setCurrentIndex(months->currentIndex() - 1);
    }
}

void Calendar::PushButton3_Action()
{
    whichDate = Date();
    whichDate->setDay(1);
    renormalise();
    update();
}

void Calendar::update()
{
    if (!whichDate)
        return;
    // Selecting a row raises the pop-up's Change handler when the row changes; it sets
    // the same month or year again and runs update once more, to the same result.
    m_popupMonth->setCurrentIndex(whichDate->month() - 1);
    // A year outside the list shows no row; the grid needs none.
    m_popupYear->setCurrentIndex(yearRow(whichDate->year()));

    const int length = daysInMonth(whichDate->year(), whichDate->month());
    const auto days = monthGrid(whichDate->dayOfWeek(), length);
    for (int i = 0; i < kDayButtons; ++i) {
        BevelButton *button = m_dayButtons[std::size_t(i)];
        const int day = days[std::size_t(i)];
        if (day > 0) {
            button->setText(QString::number(day));
            button->setVisible(true);
        } else {
            button->setVisible(false); // keeps its old caption
        }
    }
}

void Calendar::keyPressEvent(QKeyEvent *event)
{
    // The first day of the month shown is chosen, as by the close box.
    if (event->key() == Qt::Key_Escape && !(event->modifiers() & ~Qt::KeypadModifier)) {
        close();
        return;
    }
    Window::keyPressEvent(event);
}

void Calendar::placeOverOwner()
{
    QWidget *owner = QApplication::activeWindow();
    if (!owner || owner == this) {
        owner = nullptr;
        for (Window *w : Window::openWindows())
            if (w != this && w->isVisible())
                owner = w;
    }
    QRect area = owner ? owner->frameGeometry() : QRect();
    if (area.isEmpty()) {
        if (QScreen *screen = QGuiApplication::primaryScreen())
            area = screen->availableGeometry();
    }
    if (area.isEmpty())
        return;
    QRect frame = frameGeometry();
    frame.moveCenter(area.center());
    move(frame.topLeft());
}

double Calendar::GetDate(const Date &inDate)
{
    whichDate = Date();
    whichDate->setTotalSeconds(inDate.totalSeconds());
    whichDate->setDay(1);
    renormalise();
    update();

    // The dialog is freed soon after it closes, possibly before the modal loop returns
    // here; the chosen date is taken as it closes. Quitting ends the modal loop with the
    // dialog still open: then the month shown counts.
    double result = whichDate->totalSeconds();
    QPointer<Calendar> self(this);
    const auto taken = connect(this, &Window::closed, this, [this, &result] { result = whichDate->totalSeconds(); });
    placeOverOwner();
    showModal();
    if (self) {
        disconnect(taken);
        result = whichDate->totalSeconds();
    }
    return result;
}

} // namespace qv
