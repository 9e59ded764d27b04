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

    void CreateControls(); // see Window::add

    // Hovering over the picture shows the second picture.
    void Canvas1_MouseEnter();
    void Canvas1_MouseExit();
    void PushButton1_Action(); // "OK"
    // The links open the web page and a mail to the maker; hovering marks them.
    void StaticText4_MouseDown();
    void StaticText5_MouseDown();
    void BevelButton1_Action(); // the donation button

private:
    Canvas *m_canvas1 = nullptr;
    StaticText *m_staticText4 = nullptr; // the web page link
    StaticText *m_staticText5 = nullptr; // the mail link
};

} // namespace qv
