// The contact list's rows as a Qt item model: three columns (first name, last name,
// birthday) over a compact table, replaced whole when a fill, a merge or a sort is done.
#pragma once

#include "entry/logic/ContactsTable.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <memory>

namespace qv {

class ContactsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit ContactsModel(QStringList headings, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // The rows as they stand, shared: a worker may read them while the model goes on.
    std::shared_ptr<const ContactTable> rows() const { return m_rows; }
    // The column and order the rows are in.
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }
    // Counts the changes of rows, so that work begun on older rows can be told apart.
    quint64 version() const { return m_version; }

    // Puts these rows (in the order of column) in place of all shown.
    void setRows(std::shared_ptr<const ContactTable> rows, int column, Qt::SortOrder order);

private:
    QStringList m_headings;
    std::shared_ptr<const ContactTable> m_rows;
    int m_sortColumn = 0;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    quint64 m_version = 0;
};

} // namespace qv
