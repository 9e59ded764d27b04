// A drawing surface that remembers every call, so tests can check a drawing call by call.
#pragma once

#include "platform/logic/DrawSurface.h"

#include <QList>

namespace qv {

struct DrawCall
{
    enum Kind { ForeColor, PenWidth, PenHeight, Bold, FillRect, Line, Text };
    Kind kind;
    int a = 0, b = 0, c = 0, d = 0; // colour r,g,b; a size; a flag; or coordinates
    QString text;
    // The drawing state when a FillRect, Line or Text was drawn.
    Rgb color;
    int penWidth = 0;
    int penHeight = 0;
    bool bold = false;
};

class RecordingSurface final : public DrawSurface
{
public:
    RecordingSurface(int width, int height) : m_width(width), m_height(height) {}

    int width() const override { return m_width; }
    int height() const override { return m_height; }
    void setForeColor(Rgb color) override;
    void setPenWidth(int width) override;
    void setPenHeight(int height) override;
    void setBold(bool bold) override;
    void fillRect(int x, int y, int w, int h) override;
    void drawLine(int x1, int y1, int x2, int y2) override;
    void drawString(const QString &text, int x, int baselineY) override;

    const QList<DrawCall> &calls() const { return m_calls; }
    QList<DrawCall> calls(DrawCall::Kind kind) const;
    void clear() { m_calls.clear(); }

private:
    DrawCall stamped(DrawCall call) const;

    int m_width;
    int m_height;
    Rgb m_color;
    int m_penWidth = 1;
    int m_penHeight = 1;
    bool m_bold = false;
    QList<DrawCall> m_calls;
};

} // namespace qv
