// The data-entry window, shown at start: name, birth date and chart date, the contact
// list, the age in days, and "Go!", which fills and shows the chart.
#pragma once

#include "platform/Window.h"
#include "platform/logic/Date.h"

#include <QPointer>

#include <cstdint>

namespace qv {

class ContactList;

class dataWIn : public Window
{
    Q_OBJECT
public:
    // The open data-entry window, made when none is open.
    static dataWIn &instance(Opening opening = Opening::Focused) { return implicitInstance<dataWIn>(opening); }

    dataWIn();

    // The date both date buttons hand to the date picker and take back.
    Date d;

    void CreateControls(); // see Window::add

    void boCalendar_Action();
    void birthCalendar_Action();
    bool Listbox1_CellClick(int row, int column, int x, int y);
    void Listbox1_DoubleClick();
    void BevelButton1_Action(); // "Refresh list"
    void BevelButton2_Action(); // "Open Address Book"
    void goBtn_Action();
    void Event_Open() override;

    // Empties the contact list and fills it with the contacts that have a birthday.
    void readAddressBook();
    // Whole days from the birth date to the chart date this window shows; stores them in
    // App.daysOfLife. -1 (and nothing stored) when the chart date is before the birth date.
    std::int32_t calcTheDays();
    // Shows an age, or the range error for -1, and enables or disables "Go!".
    void updateDateFld(std::int32_t n);
    // Fills, shows and draws the chart window.
    void goBio();

private:
    GroupBox *m_groupBox1 = nullptr;
    BevelButton *m_boCalendar = nullptr;
    StaticText *m_bioDateLong = nullptr;
    StaticText *m_days = nullptr;
    GroupBox *m_groupBox2 = nullptr;
    EditField *m_bioName = nullptr;
    StaticText *m_birthDateLong = nullptr;
    BevelButton *m_birthCalendar = nullptr;
    GroupBox *m_groupBox3 = nullptr;
    QPointer<Listbox> m_listbox1;          // the list may go away under a running read
    QPointer<ContactList> m_contacts;      // the list's rows and their reading; goes with the list
    BevelButton *m_bevelButton1 = nullptr; // "Refresh list"
    BevelButton *m_bevelButton2 = nullptr; // "Open Address Book"
    PushButton *m_goBtn = nullptr;
    // The window's own copy of the chart date.
    StaticText *m_bioDateD = nullptr;
    StaticText *m_bioDateM = nullptr;
    StaticText *m_bioDateY = nullptr;

    // The window's own chart date, from its hidden labels. It differs from the one in App
    // after the chart's steps, until the chart-date button or "Go!" sets App to it again.
    CivilDate shownChartDate() const;
    // Opens the date picker on d and puts the chosen date into d; false when this window
    // went away while the picker was open.
    bool pickDateIntoD();
    // Sets the window's own chart date (its long text, its hidden labels and the chart
    // date in App) from d, and redraws an open chart on it, so that the chart shows the
    // date its next step moves from.
    void takeChartDateFromD();
    // Sets the birth date (its long text and the birth date in App) from date.
    void takeBirthDate(const Date &date);

    // Whether this window shows a birth date (one was picked or clicked in it): until
    // then it shows no age, whatever birth date App keeps from an earlier window.
    bool m_showsBirthDate = false;
};

} // namespace qv
