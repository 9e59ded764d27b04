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

    static const WindowRecord &Layout();
    virtual void CreateControls();
    virtual void _CreateControls0();

    // "OK".
    virtual void okBtn_Action(PushButton *sender);

protected:
    // Keeps "OK" centred while the width changes.
    void Event_Resizing() override;
};

} // namespace qv
