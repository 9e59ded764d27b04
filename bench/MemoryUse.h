// What a benchmark reads of its own memory use: the heap in use, and the peak resident
// size (VmHWM), which can be reset to the size now.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <malloc.h>

namespace qv::bench {

// Heap in use, all arenas and mapped blocks.
inline double heapMiB()
{
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd) / (1 << 20);
}

// The largest resident size since the start or the last reset.
inline double peakRssMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

inline void resetPeakRss()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

} // namespace qv::bench
