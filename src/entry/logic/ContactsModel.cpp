/*
 * Serves a shared, read-only ContactTable to Qt views as a flat three-column table of display
 * texts. setRows swaps the whole table in one model reset and bumps a version counter, so work
 * begun on an older shared table can be told apart.
 */
#include "entry/logic/ContactsModel.h"

#include <utility>

namespace qv {

ContactsModel::ContactsModel(QStringList headings, QObject *parent)
    : QAbstractTableModel(parent), m_headings(std::move(headings)), m_rows(std::make_shared<ContactTable>())
{}

int ContactsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows->size());
}

int ContactsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant ContactsModel::data(const QModelIndex &index, int role) const
{
    // The row check guards against an index from before a reset; a column past 2 reaches the
    // default case of text and shows as an empty string.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_rows->size())
        return {};
    return m_rows->text(index.row(), index.column()).toString();
}

QVariant ContactsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_headings.value(section);
    // The first click on "Last name" sorts it descending; the other headings ascend.
    if (role == Qt::InitialSortOrderRole)
        return section == 1 ? Qt::DescendingOrder : Qt::AscendingOrder;
    return {};
}

Qt::ItemFlags ContactsModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

void ContactsModel::setRows(std::shared_ptr<const ContactTable> rows, int column, Qt::SortOrder order)
{
    beginResetModel();
    // A null pointer becomes an empty table, so m_rows is never null and rowCount and data
    // dereference it unchecked.
    m_rows = rows ? std::move(rows) : std::make_shared<ContactTable>();
    m_sortColumn = column;
    m_sortOrder = order;
    ++m_version;
    endResetModel();
}

} // namespace qv
