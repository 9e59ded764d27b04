// "Choose a Date": the modal month calendar in which the user picks one day.
#pragma once

#include "datepicker/logic/MonthGrid.h"
#include "platform/Window.h"
#include "platform/logic/Date.h"

#include <array>

#include <optional>

namespace qv {

class Calendar : public Window
{
    Q_OBJECT
public:
    static Calendar &instance() { return implicitInstance<Calendar>(); }

    Calendar();

    void CreateControls(); // see Window::add

    // The date shown; after a day click, the day chosen. Its day is 1 while browsing.
    std::optional<Date> whichDate;

    void PopupMonth_Change();
    void PopupYear_Change();
    void BevelButton1_Action(int index); // a day button
    void PushButton1_Action();           // ">"
    void PushButton2_Action();           // "<"
    void PushButton3_Action();           // "Go this month"
    void Event_Open() override;

    // Shows the dialog modally on the month of inDate and returns the seconds count of
    // the day chosen, or of the first day of the month shown when closed without a choice.
    double GetDate(const Date &inDate);
    // Sets both pop-ups and the day grid from whichDate.
    void update();

    // The names of the members of the two control arrays: "BevelButton1(i)", "StaticText1(i)".
    static QString dayButtonName(int index);
    static QString weekdayLabelName(int index);

protected:
    // Escape closes the dialog as its close box does.
    void keyPressEvent(QKeyEvent *event) override;

private:
    PopupMenu *m_popupMonth = nullptr;
    PopupMenu *m_popupYear = nullptr;
    std::array<BevelButton *, kDayButtons> m_dayButtons{};

    // Reads the date back from its seconds count after a field was set, so that every
    // field agrees with the one just set.
    void renormalise();
    // Places the dialog over the window it was opened from.
    void placeOverOwner();
};

} // namespace qv
