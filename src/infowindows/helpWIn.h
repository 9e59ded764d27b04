// The help window: how to give contacts a birthday, and what biorhythms are.
#pragma once

#include "platform/Window.h"

namespace qv {

class helpWIn : public Window
{
    Q_OBJECT
public:
    static helpWIn &instance() { return implicitInstance<helpWIn>(); }

    helpWIn();

    void CreateControls(); // see Window::add

    void okBtn_Action();

protected:
    // Keeps "OK" centred while the width changes.
    void Event_Resizing() override;

private:
    PushButton *m_okBtn = nullptr;
    StaticText *m_heading = nullptr;
};

} // namespace qv
