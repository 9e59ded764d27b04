#include "platform/logic/FrameFit.h"

#include <QRegion>

#include <algorithm>

namespace qv {

namespace {

// Widgets are at most 2^24 - 1 pixels on a side; positions are held to the same range,
// so a right or bottom edge never leaves int.
constexpr std::int64_t kLimit = (std::int64_t(1) << 24) - 1;

std::int64_t overlap(std::int64_t a0, std::int64_t aLen, std::int64_t b0, std::int64_t bLen)
{
    return std::max<std::int64_t>(0, std::min(a0 + aLen, b0 + bLen) - std::max(a0, b0));
}

} // namespace

QRect boundedFrame(const WantedFrame &wanted, QSize minimum, QSize maximum)
{
    const auto size = [](std::int64_t value, int low, int high) {
        const std::int64_t lo = std::clamp<std::int64_t>(low, 0, kLimit);
        return int(std::clamp<std::int64_t>(value, lo, std::clamp<std::int64_t>(high, lo, kLimit)));
    };
    return QRect(int(std::clamp(wanted.left, -kLimit, kLimit)), int(std::clamp(wanted.top, -kLimit, kLimit)),
                 size(wanted.width, minimum.width(), maximum.width()),
                 size(wanted.height, minimum.height(), maximum.height()));
}

QRect fitFrame(const WantedFrame &wanted, const QList<QRect> &areas, int openingScreen, QSize minimum, QSize maximum,
               QMargins decoration)
{
    const QRect window = boundedFrame(wanted, minimum, maximum);
    if (areas.isEmpty())
        return window;
    // A decoration is never negative, and never wider than a window may be.
    const auto edge = [](int value) { return int(std::clamp<std::int64_t>(value, 0, kLimit)); };
    const QMargins deco(edge(decoration.left()), edge(decoration.top()), edge(decoration.right()),
                        edge(decoration.bottom()));
    QRect frame = window.marginsAdded(deco);

    // Kept as it is when the screens' available area covers it whole (it may span two).
    QRegion available;
    for (const QRect &area : areas)
        available += area;
    if (frame.isEmpty() ? available.contains(frame.topLeft()) : QRegion(frame).subtracted(available).isEmpty())
        return window;

    // The screen it overlaps most, else the one it opens on.
    int target = std::clamp(openingScreen, 0, int(areas.size()) - 1);
    std::int64_t best = 0;
    for (int i = 0; i < areas.size(); ++i) {
        const QRect &a = areas[i];
        const std::int64_t common = overlap(frame.left(), frame.width(), a.left(), a.width()) *
                                    overlap(frame.top(), frame.height(), a.top(), a.height());
        if (common > best) {
            best = common;
            target = i;
        }
    }
    const QRect area = areas[target];

    // Moved first, so a frame that fits the screen keeps its size; then shrunk, the
    // window inside the frame never below its minimum.
    const auto place = [](int pos, int len, int areaPos, int areaLen) {
        return std::max(areaPos, std::min(pos, areaPos + areaLen - len));
    };
    frame.moveTo(place(frame.left(), frame.width(), area.left(), area.width()),
                 place(frame.top(), frame.height(), area.top(), area.height()));
    const int width = std::min(frame.width(), area.width()) - deco.left() - deco.right();
    const int height = std::min(frame.height(), area.height()) - deco.top() - deco.bottom();
    return QRect(frame.left() + deco.left(), frame.top() + deco.top(), std::max(width, minimum.width()),
                 std::max(height, minimum.height()));
}

} // namespace qv
