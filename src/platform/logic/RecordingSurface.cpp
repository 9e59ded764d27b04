/*
 * Records each drawing call as a DrawCall, in order, and tracks the current colour, pen sizes and
 * boldness so that every record, the setters' own included, carries the state in force after the
 * call.
 */
#include "platform/logic/RecordingSurface.h"

namespace qv {

// Overwrites whatever state fields the caller filled, so the brace lists below can leave them at
// their defaults.
DrawCall RecordingSurface::stamped(DrawCall call) const
{
    call.color = m_color;
    call.penWidth = m_penWidth;
    call.penHeight = m_penHeight;
    call.bold = m_bold;
    return call;
}

void RecordingSurface::setForeColor(Rgb color)
{
    // Assigned before stamping, so a ForeColor record's color matches its own a, b and c.
    m_color = color;
    m_calls.append(stamped({DrawCall::ForeColor, color.r, color.g, color.b, 0, {}, {}, 0, 0, false}));
}

void RecordingSurface::setPenWidth(int width)
{
    m_penWidth = width;
    m_calls.append(stamped({DrawCall::PenWidth, width, 0, 0, 0, {}, {}, 0, 0, false}));
}

void RecordingSurface::setPenHeight(int height)
{
    m_penHeight = height;
    m_calls.append(stamped({DrawCall::PenHeight, height, 0, 0, 0, {}, {}, 0, 0, false}));
}

void RecordingSurface::setBold(bool bold)
{
    m_bold = bold;
    m_calls.append(stamped({DrawCall::Bold, bold ? 1 : 0, 0, 0, 0, {}, {}, 0, 0, false}));
}

void RecordingSurface::fillRect(int x, int y, int w, int h)
{
    m_calls.append(stamped({DrawCall::FillRect, x, y, w, h, {}, {}, 0, 0, false}));
}

void RecordingSurface::drawLine(int x1, int y1, int x2, int y2)
{
    m_calls.append(stamped({DrawCall::Line, x1, y1, x2, y2, {}, {}, 0, 0, false}));
}

void RecordingSurface::drawString(const QString &text, int x, int baselineY)
{
    m_calls.append(stamped({DrawCall::Text, x, baselineY, 0, 0, text, {}, 0, 0, false}));
}

QList<DrawCall> RecordingSurface::calls(DrawCall::Kind kind) const
{
    // A filtered copy in recording order; a kind never recorded gives an empty list.
    QList<DrawCall> out;
    for (const DrawCall &c : m_calls)
        if (c.kind == kind)
            out.append(c);
    return out;
}

} // namespace qv
