/*
 * Flattens every result file of a folder into one list of record pointers and serves it as a
 * table. Each row's computer, student and test are pre-ranked in locale order. ResultsFilter sits
 * in front: it drops rows outside the date range, of another test, or without the name part, and
 * sorts by each column's own type, using the model's ranks for the text columns.
 */
#include "ui/common/results_table.h"

#include "ui/common/widget_kit.h"

#include <algorithm>
#include <tuple>
#include <unordered_map>

namespace ui {
namespace {

// The order must match the header line's fields. TextRank relies on the computer, student and test
// columns being consecutive.
enum Column {
    DateColumn,
    TimeColumn,
    ComputerColumn,
    StudentColumn,
    TestColumn,
    RightColumn,
    TotalColumn,
    GradeColumn,
    PercentColumn,
    FinishedColumn,
    AnswersColumn,
};

// The comparison is byte for byte, so a test name differing only in letter case does not match.
bool SameText(std::string_view text, const QByteArray& part) {
    return text == std::string_view(part.constData(), static_cast<std::size_t>(part.size()));
}

// Both the date and the time column sort by the full moment, so records of one day order by their
// time.
auto MomentKey(const core::ExamRecord& r) {
    return std::tuple(r.when.DateKey(), r.when.hour, r.when.minute, r.when.second);
}

} // namespace

void ResultsTableModel::SetFolder(core::ResultsFolder folder) {
    beginResetModel();
    // rows_ points into folder_'s records, so the pointers are taken after the move and stay valid
    // until the next SetFolder.
    folder_ = std::move(folder);
    rows_.clear();
    rows_.reserve(folder_.RecordCount());
    for (const auto& file : folder_.files) {
        for (const auto& record : file.results.Records()) {
            rows_.push_back(&record);
        }
    }
    RankTexts();
    endResetModel();
}

void ResultsTableModel::RankTexts() {
    ranks_.assign(rows_.size(), {});
    for (std::size_t field = 0; field < 3; ++field) {
        auto text = [field](const core::ExamRecord& r) {
            return field == 0 ? r.computer : field == 1 ? r.student : r.test;
        };
        std::unordered_map<std::string_view, int> rank;
        for (const core::ExamRecord* record : rows_) {
            rank.emplace(text(*record), 0);
        }
        std::vector<std::pair<QString, std::string_view>> distinct;
        distinct.reserve(rank.size());
        for (const auto& [value, unused] : rank) {
            distinct.emplace_back(FromUtf8(value), value);
        }
        // Example: students "Борисов", "Агеев", "Борисов" sort as Агеев 0, Борисов 1, so the rows
        // get ranks 1, 0, 1 and equal names compare equal.
        std::sort(distinct.begin(), distinct.end(), [](const auto& a, const auto& b) {
            return QString::localeAwareCompare(a.first, b.first) < 0;
        });
        for (std::size_t k = 0; k < distinct.size(); ++k) {
            rank[distinct[k].second] = static_cast<int>(k);
        }
        for (std::size_t row = 0; row < rows_.size(); ++row) {
            ranks_[row][field] = rank[text(*rows_[row])];
        }
    }
}

int ResultsTableModel::TextRank(int row, int column) const {
    return ranks_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column - ComputerColumn)];
}

int ResultsTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ResultsTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : core::kResultsFields;
}

QVariant ResultsTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)) {
        return {};
    }
    const core::ExamRecord& r = Record(index.row());
    switch (index.column()) {
    case DateColumn:
        return FromUtf8(r.when.DateText());
    case TimeColumn:
        return FromUtf8(r.when.TimeText());
    case ComputerColumn:
        return FromUtf8(r.computer);
    case StudentColumn:
        return FromUtf8(r.student);
    case TestColumn:
        return FromUtf8(r.test);
    case RightColumn:
        return r.right;
    case TotalColumn:
        return r.total;
    case GradeColumn:
        return r.grade;
    case PercentColumn:
        return r.percent;
    case FinishedColumn:
        return r.finished ? QStringLiteral("да") : QStringLiteral("нет");
    case AnswersColumn:
        return FromUtf8(r.answers);
    default:
        return {};
    }
}

QVariant ResultsTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    // The header line is split on ';'. A section beyond its fields gets an empty string from
    // value().
    const QStringList names = FromUtf8(core::kResultsHeader).split(QLatin1Char(';'));
    return names.value(section);
}

void ResultsFilter::SetCriteria(const QString& test, const QString& namePart,
                                std::optional<int> from, std::optional<int> to) {
    // The test is kept as UTF-8 bytes, so each row compares it with its raw record text without
    // conversion.
    test_ = test.toUtf8();
    namePart_ = namePart.trimmed();
    from_ = from;
    to_ = to;
    invalidateFilter();
}

const ResultsTableModel& ResultsFilter::Table() const {
    return static_cast<const ResultsTableModel&>(*sourceModel());
}

std::vector<const core::ExamRecord*> ResultsFilter::ShownRecords() const {
    std::vector<const core::ExamRecord*> shown;
    shown.reserve(static_cast<std::size_t>(rowCount()));
    for (int row = 0; row < rowCount(); ++row) {
        // Each proxy row is mapped to its source row, so the records come out in the filtered and
        // sorted order on screen.
        shown.push_back(&Table().Record(mapToSource(index(row, 0)).row()));
    }
    return shown;
}

bool ResultsFilter::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
    const core::ExamRecord& r = Table().Record(sourceRow);
    const int date = r.when.DateKey();
    // Both bounds are inclusive, and an absent bound leaves that side open.
    if ((from_ && date < *from_) || (to_ && date > *to_)) {
        return false;
    }
    if (!test_.isEmpty() && !SameText(r.test, test_)) {
        return false;
    }
    // The part may appear anywhere in the student's name, in any letter case; SetCriteria already
    // trimmed it.
    return namePart_.isEmpty() || FromUtf8(r.student).contains(namePart_, Qt::CaseInsensitive);
}

bool ResultsFilter::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const core::ExamRecord& a = Table().Record(left.row());
    const core::ExamRecord& b = Table().Record(right.row());
    switch (left.column()) {
    case DateColumn:
    case TimeColumn:
        return MomentKey(a) < MomentKey(b);
    case RightColumn:
        return a.right < b.right;
    case TotalColumn:
        return a.total < b.total;
    case GradeColumn:
        return a.grade < b.grade;
    case PercentColumn:
        return a.percent < b.percent;
    case FinishedColumn:
        return a.finished < b.finished;
    case ComputerColumn:
    case StudentColumn:
    case TestColumn:
        // Comparing the precomputed ranks means a sort makes no locale-aware string comparison at
        // all.
        return Table().TextRank(left.row(), left.column()) <
               Table().TextRank(right.row(), right.column());
    default:
        return a.answers < b.answers;
    }
}

} // namespace ui
