// The order of the contact list: its collation, the sort by a column and the merge of new
// rows into sorted ones, on all cores, so that a list of a million rows is ordered in
// moments off the window's thread.
#pragma once

#include "entry/logic/ContactsTable.h"

#include <QCollator>
#include <QStringView>
#include <Qt>

#include <atomic>
#include <memory>
#include <vector>

namespace qv {

// The order of the list's texts: the user's collation, case not counting. A text stands
// for the sort key of its case-folded form, so that every sort and merge orders alike,
// in the plain "C" locale too, whose keys are the texts' UTF-8 bytes. One per thread.
class ListCollation
{
public:
    ListCollation();
    QCollatorSortKey key(QStringView text) const;

private:
    QCollator m_collator;
};

// The rows in the order of a column (stable: equal texts keep their order), by the keys
// of ListCollation. newRowOfOld, when given, receives for each row its place in the
// result. Once stop is set the work ends soon, with no rows.
ContactTable sortedContacts(const ContactTable &rows, int column, Qt::SortOrder order,
                            std::vector<qsizetype> *newRowOfOld = nullptr, const std::atomic<bool> *stop = nullptr);

// The shown rows (already in the order of column) with the fresh rows sorted in; a fresh
// row equal to a shown one is left out, and so is any fresh row beyond the cap on rows;
// leftOut, when given, receives how many the cap left out (the caller tells the user).
// Among equal texts the shown rows come first. Once stop is set the work ends soon, with
// no rows.
ContactTable mergedContacts(const ContactTable &shown, const ContactTable &fresh, int column, Qt::SortOrder order,
                            std::vector<qsizetype> *newRowOfOld = nullptr, qsizetype cap = kMaxListedContacts,
                            const std::atomic<bool> *stop = nullptr, qsizetype *leftOut = nullptr);

// The rows the list keeps of sources that hold more than the cap together, made in one
// pass over the sources (null ones skipped) in their order: each source's rows in their
// order, but those equal to a row of an earlier source (as merging each source into the
// ones before leaves them out), until cap rows are kept; then sorted by column.
// newRowOfOld, when given, receives for each row of shown the place of an equal row in
// the result, or -1. Once stop is set the work ends soon, with no rows.
ContactTable firstRowsBySource(const std::vector<std::shared_ptr<const ContactTable>> &sources, qsizetype cap,
                               int column, Qt::SortOrder order, const ContactTable &shown,
                               std::vector<qsizetype> *newRowOfOld = nullptr, const std::atomic<bool> *stop = nullptr);

// The sources (in source order; null for one not in yet, or with no rows) cut to the rows
// firstRowsBySource may keep of them, whatever the sources not in yet hold: of each, no
// row equal to a row of a source before it, and none once the sources before it and its
// rows so far hold cap distinct rows. firstRowsBySource keeps the same rows, in the same
// order, of the sources cut as of the sources whole, once the rest are in. A source that
// loses no row is given back as it came, one that loses all as null. Sources that hold no
// more than cap rows together are given back whole. Once stop is set the work ends soon,
// with the sources as they came.
std::vector<std::shared_ptr<const ContactTable>>
keepableRows(const std::vector<std::shared_ptr<const ContactTable>> &sources, qsizetype cap,
             const std::atomic<bool> *stop = nullptr);

} // namespace qv
