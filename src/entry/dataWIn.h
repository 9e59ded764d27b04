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
    static dataWIn &instance() { return implicitInstance<dataWIn>(); }

    dataWIn();

    // The date both date buttons hand to the date picker and take back.
    Date d;

    // Makes the window's controls from their records, in order, each wired as it is made.
    void CreateControls();
    void _CreateControls0();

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
    // Whole days from the birth date to the chart date held in App; stores them in
    // App.daysOfLife. -1 (and nothing stored) when the chart date is before the birth date.
    std::int32_t calcTheDays();
    // Shows an age, or the range error for -1, and enables or disables "Go!".
    void updateDateFld(std::int32_t n);
    // Fills, shows and draws the chart window.
    void goBio();

private:
    // The contact list's rows and their reading; goes with the list.
    QPointer<ContactList> m_contacts;

    // Sets the window's own chart date (its long text, its hidden labels and the chart
    // date in App) from d.
    void takeChartDateFromD();
};

} // namespace qv
