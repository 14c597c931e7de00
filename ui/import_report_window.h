#pragma once
// The report of an import: what became of the file, and every question left out with its
// line and the reason.

#include "core/exchange/exchange_question.h"

#include <QWidget>

#include <vector>

class QLabel;
class QTableWidget;
class QPushButton;

namespace ui {

class ImportReportWindow final : public QWidget {
    Q_OBJECT
public:
    explicit ImportReportWindow(QWidget* parent);

    /// Fills the report and shows it (non-modal, over its parent).
    void ShowReport(const QString& summary, const std::vector<core::SkippedQuestion>& skipped);

    QLabel* Summary() const { return summary_; }
    QTableWidget* SkippedTable() const { return table_; }

private:
    QLabel* summary_;
    QTableWidget* table_;
    QPushButton* closeButton_;
};

} // namespace ui
