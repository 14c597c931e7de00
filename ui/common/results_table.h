#pragma once
// The results journal as a table: a model over the parsed records of every computer's file
// (one row per record, the columns of the header line), and the filter the results window
// puts in front of it. 100,000 records cost no widget per row.

#include "core/results/results_file.h"

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>

#include <array>
#include <optional>
#include <vector>

namespace ui {

class ResultsTableModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    /// Shows the records of a folder read afresh.
    void SetFolder(core::ResultsFolder folder);
    const core::ResultsFolder& Folder() const { return folder_; }
    const core::ExamRecord& Record(int row) const { return *rows_[static_cast<std::size_t>(row)]; }
    /// The place of a row's computer, student or test (column 2, 3 or 4) among the
    /// different ones, in the order of the user's language: sorting compares these.
    int TextRank(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void RankTexts();

    core::ResultsFolder folder_;
    std::vector<const core::ExamRecord*> rows_;
    // Per row, the ranks of its computer, student and test. Names repeat, so the few
    // different ones are compared once here instead of at every step of a sort.
    std::vector<std::array<int, 3>> ranks_;
};

/// Rows of one test, of students whose name holds a part, in a date range; sorted by the
/// records' own values (dates as dates, numbers as numbers).
class ResultsFilter final : public QSortFilterProxyModel {
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    /// Which rows show: an empty test means every test, an empty part every name; dates as
    /// yyyymmdd, nothing meaning no limit. The rows are filtered once, whatever changed.
    void SetCriteria(const QString& test, const QString& namePart, std::optional<int> from,
                     std::optional<int> to);

    /// The records shown, in the order shown.
    std::vector<const core::ExamRecord*> ShownRecords() const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    const ResultsTableModel& Table() const;

    QByteArray test_;
    QString namePart_;
    std::optional<int> from_;
    std::optional<int> to_;
};

} // namespace ui
