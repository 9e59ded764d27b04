// The about window: product name, version, the maker's links and the donation button.
#pragma once

#include "platform/Window.h"

namespace qv {

class aboutWin : public Window
{
    Q_OBJECT
public:
    static aboutWin &instance() { return implicitInstance<aboutWin>(); }

    aboutWin();
};

} // namespace qv
