/*
 * A separate top-level window that lists skipped import questions. ShowReport fills the summary
 * and a two-column table of line and reason, then shows, raises and activates the window. The
 * close button only hides it, so the same window is refilled on each import.
 */
#include "ui/import_report_window.h"

#include "ui/common/widget_kit.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ui {

// Qt::Window makes it a window of its own while the parent still owns it.
ImportReportWindow::ImportReportWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("ImportReport"));
    setWindowTitle(QStringLiteral("Отчёт об импорте"));
    resize(640, 400);

    summary_ = MakeLabel(this, "ImportSummary", QString());
    summary_->setWordWrap(true);
    table_ = new QTableWidget(0, 2, this);
    table_->setObjectName(QStringLiteral("SkippedQuestions"));
    table_->setAccessibleName(QStringLiteral("Пропущенные вопросы"));
    table_->setHorizontalHeaderLabels({QStringLiteral("Строка"), QStringLiteral("Причина")});
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->verticalHeader()->hide();
    // Rows can be selected whole but not edited.
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    closeButton_ = MakeButton(this, "CloseReport", QStringLiteral("Закрыть"));
    closeButton_->setAccessibleName(QStringLiteral("Закрыть отчёт об импорте"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary_);
    layout->addWidget(table_, 1);
    layout->addWidget(closeButton_, 0, Qt::AlignRight);
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::hide);
}

void ImportReportWindow::ShowReport(const QString& summary,
                                    const std::vector<core::SkippedQuestion>& skipped) {
    summary_->setText(summary);
    // The summary is read first when the window opens.
    summary_->setAccessibleDescription(summary);
    // setRowCount drops the previous report's extra rows. For three skipped questions the table
    // gets rows 0 to 2, each filled below.
    table_->setRowCount(static_cast<int>(skipped.size()));
    for (int row = 0; row < table_->rowCount(); ++row) {
        const auto& question = skipped[static_cast<std::size_t>(row)];
        auto* line = new QTableWidgetItem(QString::number(question.Line));
        line->setTextAlignment(Qt::AlignCenter);
        table_->setItem(row, 0, line);
        table_->setItem(row, 1, new QTableWidgetItem(FromUtf8(question.Reason)));
    }
    table_->resizeColumnToContents(0);
    // With nothing skipped, the table is hidden and only the summary shows.
    table_->setVisible(!skipped.empty());
    show();
    raise();
    activateWindow();
}

} // namespace ui
