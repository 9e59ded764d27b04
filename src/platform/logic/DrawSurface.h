// The small drawing interface the chart is painted through: the drawing state (fore
// colour, pen width and height, bold) persists from one call to the next, as on a
// pen-based graphics port. One implementation paints into an image, one records.
#pragma once

#include <QString>

namespace qv {

struct Rgb
{
    int r = 0;
    int g = 0;
    int b = 0;
    friend bool operator==(const Rgb &, const Rgb &) = default;
};

class DrawSurface
{
public:
    virtual ~DrawSurface() = default;

    virtual int width() const = 0;
    virtual int height() const = 0;

    virtual void setForeColor(Rgb color) = 0;
    virtual void setPenWidth(int width) = 0;
    virtual void setPenHeight(int height) = 0;
    virtual void setBold(bool bold) = 0;

    // A rectangle at (x, y) of w x h pixels in the fore colour.
    virtual void fillRect(int x, int y, int w, int h) = 0;
    // A line swept by the rectangular pen, whose top-left corner follows the path
    // from (x1, y1) to (x2, y2). A pen with a zero side draws nothing.
    virtual void drawLine(int x1, int y1, int x2, int y2) = 0;
    // Text in the fore colour, starting at x, with its baseline at y.
    virtual void drawString(const QString &text, int x, int baselineY) = 0;
};

} // namespace qv
