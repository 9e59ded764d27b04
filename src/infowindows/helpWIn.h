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
};

} // namespace qv
