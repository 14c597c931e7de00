#pragma once
// The results window: every record of every computer's journal file in one table, with
// filters, a summary of the chosen test with its charts, saving the shown rows, and the
// switch that turns recording on and off.

#include "platform/bar_chart.h"
#include "ui/common/guide_context.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace ui {

class ResultsFilter;
class ResultsTableModel;

class ResultsWindow final : public QWidget {
    Q_OBJECT
public:
    explicit ResultsWindow(GuideContext& context);

    /// Reads the results folder again: "Обновить".
    void Reload();

    QComboBox* TestFilter() const { return testFilter_; }
    QLineEdit* NameFilter() const { return nameFilter_; }
    QCheckBox* PeriodCheck() const { return periodCheck_; }
    QDateEdit* DateFrom() const { return dateFrom_; }
    QDateEdit* DateTo() const { return dateTo_; }
    QTableView* Table() const { return table_; }
    ResultsFilter* Filter() const { return filter_; }
    QLabel* SummaryLabel() const { return summaryLabel_; }
    platform::BarChart* GradeChart() const { return gradeChart_; }
    platform::BarChart* QuestionChart() const { return questionChart_; }
    QLabel* SkippedLabel() const { return skippedLabel_; }
    QPushButton* RefreshButton() const { return refreshButton_; }
    QPushButton* SaveAsButton() const { return saveAsButton_; }
    QCheckBox* RecordingSwitch() const { return recordingSwitch_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    template <class Handler> void Guard(Handler&& handler);
    void ApplyFilters();
    void FillTestChoice();
    void ShowSkipped();
    void ShowSummary();
    void SaveShownRows();
    void SetRecording(bool on);

    GuideContext& ctx_;
    ResultsTableModel* model_;
    ResultsFilter* filter_;
    QComboBox* testFilter_;
    QLineEdit* nameFilter_;
    QCheckBox* periodCheck_;
    QDateEdit* dateFrom_;
    QDateEdit* dateTo_;
    QTableView* table_;
    QLabel* summaryLabel_;
    platform::BarChart* gradeChart_;
    platform::BarChart* questionChart_;
    QLabel* skippedLabel_;
    QPushButton* refreshButton_;
    QPushButton* saveAsButton_;
    QCheckBox* recordingSwitch_;
};

} // namespace ui
