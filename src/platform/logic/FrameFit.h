// Where a window opens: a frame read back from a file may name any size and place, also
// one on a monitor that is gone; the window must still open where a person can see it.
#pragma once

#include <QList>
#include <QMargins>
#include <QRect>
#include <QSize>

#include <cstdint>

namespace qv {

// A window rectangle as asked for, in screen coordinates. 64 bits wide, so that a stored
// Integer frame plus the menu bar never overflows.
struct WantedFrame
{
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;
};

// The wanted frame as a QRect that Qt can hold: the size kept between minimum and
// maximum and within the widget limit, the position within a range where no edge
// overflows. Values inside those ranges are kept as they are.
QRect boundedFrame(const WantedFrame &wanted, QSize minimum, QSize maximum);

// The rectangle a window opens at. areas are the screens' available areas (without
// panels and docks); openingScreen indexes the screen the window opens on when the
// wanted frame touches none; decoration is the window manager's frame around the window
// (title bar and borders), as far as it is known. A window whose frame, decoration
// included, lies wholly in the available area is kept as it is. Any other is moved onto
// the screen its frame overlaps most (or the opening screen), then shrunk until its frame
// fits that screen's area, but never below minimum. Without screens the frame is only
// bounded.
QRect fitFrame(const WantedFrame &wanted, const QList<QRect> &areas, int openingScreen, QSize minimum, QSize maximum,
               QMargins decoration = {});

} // namespace qv
