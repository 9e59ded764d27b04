// Makes a window's controls from their layout records: each kind of control takes from
// its record what it shows (caption, rows, alignment, picture), then every kind takes the
// settings they share (object name, font, focus, enabled).
#pragma once

#include "platform/ControlRecord.h"

class QPixmap;
class QWidget;

namespace qv {

// A control of the record's kind on window, not yet placed or shown. A picture is given
// to the control (a canvas backdrop or a button icon) before the record is applied.
QWidget *makeControl(const ControlRecord &record, const QPixmap *picture, QWidget *window);

} // namespace qv
