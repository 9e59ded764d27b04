// The layout record a control is made from: its name, kind, place at the window's design
// size, the edges it keeps its distance to, text, font and flags. Windows keep their
// records in static tables (a control array's records may be made in a loop).
#pragma once

#include <QRgb>

namespace qv {

// The edges of the window a control keeps its distance to when the window is resized.
enum Lock : unsigned {
    LockNone = 0,
    LockLeft = 1,
    LockTop = 2,
    LockRight = 4,
    LockBottom = 8,
    LockAll = 15,
};

enum class Kind {
    Rectangle,
    Canvas,
    StaticText,
    PushButton,
    BevelButton,
    EditField,
    TextArea, // multi-line edit field
    GroupBox,
    Listbox,
    Slider,
    TabPanel,
    PopupMenu,
};

enum ControlFlag : unsigned {
    Hidden = 1u << 0,
    Disabled = 1u << 1,
    DefaultButton = 1u << 2, // pressed by Return
    CancelButton = 1u << 3,  // pressed by Escape
    Bold = 1u << 4,
    AlignCenter = 1u << 5,
    AlignRight = 1u << 6,
    ReadOnly = 1u << 7,
    NoFocus = 1u << 8,
    Multiline = 1u << 9,
};

struct ControlRecord
{
    const char *name; // the control's object name (what tests and screen readers see); unique in its window
    Kind kind;
    // The record of the control it lies on and moves with, added to the window before
    // it; null for the window. Only the parent's name is read, and only while adding.
    const ControlRecord *parent;
    int left, top, width, height; // window coordinates at the window's design size
    unsigned locks = LockNone;
    const char *text = ""; // caption or text; pop-up rows and tab pages separated by '\r'
    int fontSize = 0;      // in pixels; 0: the system size
    unsigned flags = 0;
    QRgb textColor = 0xff000000;
    int page = -1; // the tab panel page the control stands on; -1 for none
};

} // namespace qv
