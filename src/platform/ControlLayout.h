// The layout of a window's controls by their locked edges. Each control keeps the record
// it was made from: when the window's size changes, a control keeps its distance to the
// edges it is locked to (locked to two opposite edges, it grows with the window), and an
// unlocked control that lies on another control moves with it. Controls on a tab panel's
// pages show with their page.
#pragma once

#include "platform/ControlRecord.h"

#include <QList>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

class QAbstractButton;
class QTabWidget;

namespace qv {

class ControlLayout
{
public:
    // designSize: the size of the controls' area the records were drawn for.
    explicit ControlLayout(QSize designSize) : m_designSize(designSize) {}

    // Takes a control made from its record and places it in area (the controls' area, in
    // window coordinates, at its present size). The control shows unless its record hides
    // it or puts it on a tab page other than the first, and lies above those added before.
    void add(QWidget *control, const ControlRecord &record, QRect area);
    // Places every control for the area's present size.
    void applyLocks(QRect area);
    // Shows the controls of a tab panel's page and hides those of its other pages.
    void showPage(const QTabWidget *panel, int page);

    // The control of that object name; null when there is none.
    QWidget *find(const QString &name) const;
    // The first button whose record has the flag; null when there is none.
    QAbstractButton *buttonWithFlag(ControlFlag flag) const;

private:
    struct Placed
    {
        ControlRecord record;
        QPointer<QWidget> widget;
        int parentIndex = -1; // the control it lies on, by its place in the list; -1 for the window
        QRect current;        // where it lies now, in the controls' area
    };

    int indexOf(const ControlRecord *parent) const;
    void place(Placed &p, QRect area) const;

    QSize m_designSize;
    QList<Placed> m_controls;
};

} // namespace qv
