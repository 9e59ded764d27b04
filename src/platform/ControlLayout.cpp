/*
 * Keeps each added control with its record, its parent's index and its current rectangle in design
 * coordinates, and places the controls within a window area. Lock flags decide how a control
 * follows the area's growth beyond the design size, while an unlocked control with a parent moves
 * with that parent. Controls on tab pages are shown only while their page is selected.
 */
#include "platform/ControlLayout.h"

#include <QAbstractButton>
#include <QTabWidget>

#include <cstring>

namespace qv {

void ControlLayout::add(QWidget *control, const ControlRecord &record, QRect area)
{
    // The parent is found now, while its record is at hand: a record made on the fly (a
    // control array's) is gone by the time later controls are added.
    m_controls.append({record, control, indexOf(record.parent), {}});
    place(m_controls.last(), area);
    // Controls on page 0 show at first; controls on later pages wait for showPage.
    if ((record.flags & Hidden) || (record.page >= 0 && record.page != 0))
        control->hide();
    else
        control->show();
    control->raise();
}

int ControlLayout::indexOf(const ControlRecord *parent) const
{
    if (!parent)
        return -1;
    // The search starts from the last added control, so a parent must be added before its child.
    // Otherwise the child gets -1 and follows its locks.
    for (int i = int(m_controls.size()) - 1; i >= 0; --i)
        if (std::strcmp(m_controls[i].record.name, parent->name) == 0)
            return i;
    return -1;
}

void ControlLayout::place(Placed &p, QRect area) const
{
    const ControlRecord &r = p.record;
    QRect rect(r.left, r.top, r.width, r.height);
    if (r.locks == LockNone && p.parentIndex >= 0) {
        // Unlocked controls on another control keep their place on it.
        const Placed &parent = m_controls[p.parentIndex];
        // Example: a canvas designed at 21,23 on a rectangle designed at 20,22 goes to 31,23 when
        // the rectangle sits at 30,22. applyLocks places controls in the order they were added, so
        // the parent is placed first.
        rect.translate(parent.current.topLeft() - QPoint(parent.record.left, parent.record.top));
    } else {
        const int dx = area.width() - m_designSize.width();
        const int dy = area.height() - m_designSize.height();
        // Example: with a design width of 574 and an area width of 600, dx is 26. A control locked
        // left and right widens by 26; one locked right alone moves 26 to the right.
        if (r.locks & LockRight) {
            if (r.locks & LockLeft)
                rect.setWidth(rect.width() + dx);
            else
                rect.translate(dx, 0);
        }
        if (r.locks & LockBottom) {
            if (r.locks & LockTop)
                rect.setHeight(rect.height() + dy);
            else
                rect.translate(0, dy);
        }
    }
    p.current = rect;
    if (p.widget)
        p.widget->setGeometry(rect.translated(area.topLeft()));
}

void ControlLayout::applyLocks(QRect area)
{
    for (Placed &p : m_controls)
        place(p, area);
}

void ControlLayout::showPage(const QTabWidget *panel, int page)
{
    for (Placed &p : m_controls)
        if (p.record.page >= 0 && p.widget && p.widget != panel)
            p.widget->setVisible(p.record.page == page && !(p.record.flags & Hidden));
}

QWidget *ControlLayout::find(const QString &name) const
{
    for (const Placed &p : m_controls)
        if (p.widget && p.widget->objectName() == name)
            return p.widget;
    return nullptr;
}

QAbstractButton *ControlLayout::buttonWithFlag(ControlFlag flag) const
{
    for (const Placed &p : m_controls)
        if ((p.record.flags & flag) && p.widget)
            if (auto *b = qobject_cast<QAbstractButton *>(p.widget.data()))
                return b;
    return nullptr;
}

} // namespace qv
