// "Choose a Date": a month pop-up and a year pop-up, 37 day buttons under seven weekday
// labels, and "<", "Go this month" and ">" below them. The month and year reach the held
// date only through the pop-ups' Change handlers; the arrows just move the pop-ups.
#include "datepicker/Calendar.h"

#include "datepicker/logic/MonthGrid.h"
#include "platform/logic/Numbers.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>

#include <array>

namespace qv {

namespace {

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
    // Each control is made from its record, then wired, so the rows and selected row a
    // record sets raise no handler.
    static const ControlRecord kPopupMonth{"PopupMonth", Kind::PopupMenu, "", 21, 14, 140, 16, LockNone, kMonthRows, 12};
    static const ControlRecord kPopupYear{"PopupYear", Kind::PopupMenu, "", 183, 14, 129, 16, LockNone, kMonthRows, 12};
    static const ControlRecord kNext{"PushButton1", Kind::PushButton, "", 272, 301, 40, 20, LockNone, ">", 12, Bold};
    static const ControlRecord kPrev{"PushButton2", Kind::PushButton, "", 20, 301, 40, 20, LockNone, "<", 12, Bold};
    static const ControlRecord kThisMonth{"PushButton3", Kind::PushButton, "", 109, 301, 120, 20, LockNone,
                                          "Go this month", 12};

    auto *months = static_cast<PopupMenu *>(addControl(kPopupMonth));
    months->setCurrentIndex(0);
    connect(months, &QComboBox::currentIndexChanged, this, [this] { PopupMonth_Change(); });

    auto *years = static_cast<PopupMenu *>(addControl(kPopupYear));
    years->setCurrentIndex(0);
    connect(years, &QComboBox::currentIndexChanged, this, [this] { PopupYear_Change(); });

    for (int i = 0; i < kDayButtons; ++i) {
        const ControlRecord r{dayButtonNames()[i], Kind::BevelButton, "", 20 + 43 * (i % 7), 62 + 39 * (i / 7), 34, 32,
                              LockNone, "1", 14, NoFocus};
        auto *button = static_cast<BevelButton *>(addControl(r));
        connect(button, &QAbstractButton::clicked, this, [this, i] { BevelButton1_Action(i); });
    }

    auto *next = addControl(kNext);
    connect(static_cast<PushButton *>(next), &QAbstractButton::clicked, this, [this] { PushButton1_Action(); });
    auto *prev = addControl(kPrev);
    connect(static_cast<PushButton *>(prev), &QAbstractButton::clicked, this, [this] { PushButton2_Action(); });
    auto *thisMonth = addControl(kThisMonth);
    connect(static_cast<PushButton *>(thisMonth), &QAbstractButton::clicked, this, [this] { PushButton3_Action(); });

    static constexpr const char *kWeekdays[] = {"S", "M", "T", "W", "T", "F", "S"};
    for (int i = 0; i < 7; ++i) {
        const QRgb color = i == 0 ? 0xffff0002 : i == 6 ? 0xff5f645c : 0xff000000;
        const ControlRecord r{weekdayLabelNames()[i], Kind::StaticText, "", 20 + 43 * i, 42, 34, 16, LockNone,
                              kWeekdays[i], 12, Bold | AlignCenter, color};
        addControl(r);
    }
    setAccessibleNames({{"PopupMonth", "Month"}, {"PopupYear", "Year"}, {"PushButton1", "Next month"},
                        {"PushButton2", "Previous month"}});
}

PopupMenu *Calendar::monthPopup() const
{
    return control<PopupMenu>(QStringLiteral("PopupMonth"));
}

PopupMenu *Calendar::yearPopup() const
{
    return control<PopupMenu>(QStringLiteral("PopupYear"));
}

void Calendar::renormalise()
{
    whichDate->setTotalSeconds(whichDate->totalSeconds());
}

void Calendar::Event_Open()
{
    // The year list replaces the rows of the record. No date is held yet, so the Change
    // events this raises reach no handler's work.
    PopupMenu *years = yearPopup();
    years->clear();
    for (int y = kFirstYear; y <= kLastYear; ++y)
        years->addItem(QString::number(y));
    years->setCurrentIndex(-1);
}

void Calendar::PopupMonth_Change()
{
    const int row = monthPopup()->currentIndex();
    if (!whichDate || row < 0)
        return;
    whichDate->setMonth(row + 1);
    renormalise();
    update();
}

void Calendar::PopupYear_Change()
{
    PopupMenu *years = yearPopup();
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
    whichDate->setDay(Val(control<BevelButton>(dayButtonName(index))->text()));
    renormalise();
    close();
}

void Calendar::PushButton1_Action()
{
    PopupMenu *months = monthPopup();
    PopupMenu *years = yearPopup();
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
    PopupMenu *months = monthPopup();
    PopupMenu *years = yearPopup();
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
    monthPopup()->setCurrentIndex(whichDate->month() - 1);
    // A year outside the list shows no row; the grid needs none.
    yearPopup()->setCurrentIndex(yearRow(whichDate->year()));

    const int length = monthLength(whichDate->month(), whichDate->year());
    const auto days = monthGrid(whichDate->dayOfWeek(), length);
    for (int i = 0; i < kDayButtons; ++i) {
        auto *button = control<BevelButton>(dayButtonName(i));
        const int day = days[std::size_t(i)];
        if (day > 0) {
            button->setText(QString::number(day));
            button->setVisible(true);
        } else {
            button->setVisible(false); // keeps its old caption
        }
    }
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
