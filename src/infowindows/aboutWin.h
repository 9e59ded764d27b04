// The about window: product name, version, the maker's links and the donation button.
#pragma once

#include "platform/Window.h"

namespace qv {

class Canvas;
class StaticText;

class aboutWin : public Window
{
    Q_OBJECT
public:
    static aboutWin &instance() { return implicitInstance<aboutWin>(); }

    aboutWin();

    static const WindowRecord &Layout();
    virtual void CreateControls();
    virtual void _CreateControls0();

    // Hovering over the picture shows the second picture.
    virtual void Canvas1_MouseEnter(Canvas *sender);
    virtual void Canvas1_MouseExit(Canvas *sender);
    // "OK".
    virtual void PushButton1_Action(PushButton *sender);
    // The web page link.
    virtual bool StaticText4_MouseDown(StaticText *sender, int x, int y);
    virtual void StaticText4_MouseEnter(StaticText *sender);
    virtual void StaticText4_MouseExit(StaticText *sender);
    // The mail link.
    virtual bool StaticText5_MouseDown(StaticText *sender, int x, int y);
    virtual void StaticText5_MouseEnter(StaticText *sender);
    virtual void StaticText5_MouseExit(StaticText *sender);
    // The donation button.
    virtual void BevelButton1_Action(BevelButton *sender);
};

} // namespace qv
