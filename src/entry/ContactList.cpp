#include "entry/ContactList.h"

#include <QHeaderView>
#include <QSet>
#include <QSignalBlocker>

namespace qv {

namespace {

constexpr int kBirthdayWidth = 100;

// A cell that sorts in the user's collation, case not counting, as the fill does.
class ContactItem : public QTableWidgetItem
{
public:
    explicit ContactItem(const QString &text) : QTableWidgetItem(text)
    {
        setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    }
    bool operator<(const QTableWidgetItem &other) const override
    {
        return compareListTexts(text(), other.text()) < 0;
    }
};

QString cellText(const Listbox &list, int row, int column)
{
    const QTableWidgetItem *item = list.item(row, column);
    return item ? item->text() : QString();
}

void putRows(Listbox &list, const QList<Contact> &rows)
{
    int r = list.rowCount();
    list.setRowCount(r + int(rows.size()));
    for (const Contact &c : rows) {
        list.setItem(r, 0, new ContactItem(c.firstName));
        list.setItem(r, 1, new ContactItem(c.lastName));
        list.setItem(r, 2, new ContactItem(c.birthday));
        ++r;
    }
}

} // namespace

void configureContactList(Listbox &list)
{
    if (list.columnCount() < 3)
        list.setColumnCount(3);
    QHeaderView *header = list.horizontalHeader();
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    header->setSectionResizeMode(2, QHeaderView::Fixed);
    header->resizeSection(2, kBirthdayWidth);
    header->setStretchLastSection(false);
    header->setSectionsMovable(false);
    header->setHighlightSections(false);
    list.verticalHeader()->hide();
    list.setSelectionMode(QAbstractItemView::SingleSelection);
    list.setSelectionBehavior(QAbstractItemView::SelectRows);
    list.setEditTriggers(QAbstractItemView::NoEditTriggers);
    list.setDragEnabled(false);
    list.setDragDropMode(QAbstractItemView::NoDragDrop);
    list.setShowGrid(true);
    list.setGridStyle(Qt::SolidLine);
    list.setWordWrap(false);
    list.setTabKeyNavigation(false);
    list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list.setFrameShape(QFrame::StyledPanel);

    // A click on a heading sorts by that column; the list sorts itself only then, not
    // at every row a fill puts in.
    list.setSortingEnabled(false);
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(0, Qt::AscendingOrder);
    QObject::connect(header, &QHeaderView::sortIndicatorChanged, &list,
                     [&list](int column, Qt::SortOrder order) { list.sortItems(column, order); });
}

void setContactRows(Listbox &list, const QList<Contact> &rows)
{
    list.clearSelection();
    list.setRowCount(0);
    putRows(list, rows);
    // The first click on "Last name" sorts it descending; the other headings ascend.
    for (int column = 0; column < list.columnCount(); ++column)
        if (QTableWidgetItem *heading = list.horizontalHeaderItem(column))
            heading->setData(Qt::InitialSortOrderRole, column == 1 ? Qt::DescendingOrder : Qt::AscendingOrder);
    // The rows came in first-name order: the heading only has to say so.
    const QSignalBlocker quiet(list.horizontalHeader());
    list.horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
}

void addContactRows(Listbox &list, const QList<Contact> &rows)
{
    QSet<QString> shown;
    const auto key = [](const QString &a, const QString &b, const QString &c) -> QString {
        return a + QChar(u'\x1f') + b + QChar(u'\x1f') + c;
    };
    for (int r = 0; r < list.rowCount(); ++r)
        shown.insert(key(cellText(list, r, 0), cellText(list, r, 1), cellText(list, r, 2)));
    QList<Contact> fresh;
    for (const Contact &c : rows)
        if (!shown.contains(key(c.firstName, c.lastName, c.birthday)))
            fresh.append(c);
    if (fresh.isEmpty())
        return;

    putRows(list, fresh);
    const QHeaderView *header = list.horizontalHeader();
    if (header->sortIndicatorSection() >= 0)
        list.sortItems(header->sortIndicatorSection(), header->sortIndicatorOrder());
}

} // namespace qv
