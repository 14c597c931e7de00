/*
 * Shows every journal record of the results folder in one sortable table through a filter model,
 * and summarises the chosen test in a label and two bar charts. Reload reads the folder into the
 * model, rebuilds the test list, reports skipped lines and unreadable files, and reapplies the
 * filters. Every filter change goes through ApplyFilters, which sets the filter's criteria and
 * redraws the summary. Showing the window reloads it and a non-spontaneous hide empties the model,
 * so the records are held only while the window is open.
 */
#include "ui/results_window.h"

#include "core/io/file_io.h"
#include "core/results/journal.h"
#include "core/results/record_memory.h"
#include "core/results/summary.h"
#include "platform/error_report.h"
#include "platform/paths.h"
#include "ui/common/results_table.h"
#include "ui/common/widget_kit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <unordered_set>

namespace ui {
namespace {

// The first entry of the test list; index 0 means no test filter.
const QString kAllTests = QStringLiteral("Все тесты");

} // namespace

// Runs a handler under platform::Guarded with the context's platform; the buttons, the recording
// switch and showEvent all go through it.
template <class Handler> void ResultsWindow::Guard(Handler&& handler) {
    platform::Guarded(ctx_.platform, std::forward<Handler>(handler));
}

ResultsWindow::ResultsWindow(GuideContext& context) : ctx_(context) {
    setObjectName(QStringLiteral("ResultsWindow"));
    setWindowTitle(QStringLiteral("Результаты"));
    resize(1100, 760);

    // The chain is model_, then filter_, then table_: the rows the table shows are the filter's.
    model_ = new ResultsTableModel(this);
    filter_ = new ResultsFilter(this);
    filter_->setSourceModel(model_);

    testFilter_ = new QComboBox(this);
    testFilter_->setObjectName(QStringLiteral("TestFilter"));
    testFilter_->setAccessibleName(QStringLiteral("Тест"));
    testFilter_->setMinimumWidth(220);
    nameFilter_ = MakeEdit(this, "NameFilter", QString());
    nameFilter_->setAccessibleName(QStringLiteral("Часть имени ученика"));
    nameFilter_->setPlaceholderText(QStringLiteral("часть имени"));
    periodCheck_ = new QCheckBox(QStringLiteral("За период с"), this);
    periodCheck_->setObjectName(QStringLiteral("PeriodCheck"));
    periodCheck_->setAccessibleName(QStringLiteral("Только за период"));
    // The period defaults to one month back up to today; both date boxes stay disabled until the
    // period box is ticked.
    dateFrom_ = new QDateEdit(QDate::currentDate().addMonths(-1), this);
    dateFrom_->setObjectName(QStringLiteral("DateFrom"));
    dateFrom_->setAccessibleName(QStringLiteral("Начало периода"));
    dateTo_ = new QDateEdit(QDate::currentDate(), this);
    dateTo_->setObjectName(QStringLiteral("DateTo"));
    dateTo_->setAccessibleName(QStringLiteral("Конец периода"));
    for (QDateEdit* edit : {dateFrom_, dateTo_}) {
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        edit->setEnabled(false);
    }

    auto* filters = new QHBoxLayout;
    filters->addWidget(MakeLabel(this, "TestFilterLabel", QStringLiteral("Тест:"), testFilter_));
    filters->addWidget(testFilter_);
    filters->addWidget(MakeLabel(this, "NameFilterLabel", QStringLiteral("Ученик:"), nameFilter_));
    filters->addWidget(nameFilter_, 1);
    filters->addWidget(periodCheck_);
    filters->addWidget(dateFrom_);
    filters->addWidget(MakeLabel(this, "DateToLabel", QStringLiteral("по"), dateTo_));
    filters->addWidget(dateTo_);

    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("ResultsTable"));
    table_->setAccessibleName(QStringLiteral("Результаты экзаменов"));
    table_->setModel(filter_);
    table_->setSortingEnabled(true);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Row numbers would be the records' places in the files, not in the table.
    table_->verticalHeader()->hide();
    // Rows have a fixed height of one line of text plus six pixels, so they do not resize to their
    // content.
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->horizontalHeader()->setStretchLastSection(true);
    // The table starts sorted on its first column, descending.
    table_->sortByColumn(0, Qt::DescendingOrder);

    summaryLabel_ = MakeLabel(this, "SummaryLabel", QString());
    summaryLabel_->setAccessibleDescription(QStringLiteral("Сводка по тесту"));
    // Both charts come from MakeBarChart with the plugin folder; the question chart gets twice the
    // grade chart's width (stretch 1 and 2).
    gradeChart_ = platform::MakeBarChart(ctx_.pluginFolder, QStringLiteral("Оценки"),
                                         QStringLiteral("Оценки"), this);
    gradeChart_->setObjectName(QStringLiteral("GradeChart"));
    questionChart_ = platform::MakeBarChart(
        ctx_.pluginFolder, QStringLiteral("Доля верных ответов по вопросам, %"),
        QStringLiteral("Доля верных ответов по вопросам"), this);
    questionChart_->setObjectName(QStringLiteral("QuestionChart"));
    auto* charts = new QHBoxLayout;
    charts->addWidget(gradeChart_, 1);
    charts->addWidget(questionChart_, 2);

    refreshButton_ = MakeButton(this, "RefreshButton", QStringLiteral("Обновить"));
    saveAsButton_ = MakeButton(this, "SaveAsButton", QStringLiteral("Сохранить как…"));
    recordingSwitch_ = new QCheckBox(QStringLiteral("Записывать результаты экзаменов"), this);
    recordingSwitch_->setObjectName(QStringLiteral("RecordingSwitch"));
    recordingSwitch_->setAccessibleName(recordingSwitch_->text());
    skippedLabel_ = MakeLabel(this, "SkippedLabel", QString());
    skippedLabel_->setWordWrap(true);
    skippedLabel_->setAccessibleDescription(QStringLiteral("Пропущенные строки"));
    // The skipped-lines label stays hidden until ShowSkipped finds something to show.
    skippedLabel_->hide();

    auto* actions = new QHBoxLayout;
    actions->addWidget(refreshButton_);
    actions->addWidget(saveAsButton_);
    actions->addSpacing(24);
    actions->addWidget(recordingSwitch_);
    actions->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(table_, 3);
    layout->addWidget(skippedLabel_);
    layout->addWidget(summaryLabel_);
    layout->addLayout(charts, 2);
    layout->addLayout(actions);

    // Each filter control reapplies the filters at once; the period box also enables or disables
    // the two dates.
    connect(testFilter_, &QComboBox::currentIndexChanged, this, [this] { ApplyFilters(); });
    connect(nameFilter_, &QLineEdit::textChanged, this, [this] { ApplyFilters(); });
    connect(periodCheck_, &QCheckBox::toggled, this, [this](bool on) {
        dateFrom_->setEnabled(on);
        dateTo_->setEnabled(on);
        ApplyFilters();
    });
    for (QDateEdit* edit : {dateFrom_, dateTo_}) {
        connect(edit, &QDateEdit::dateChanged, this, [this] { ApplyFilters(); });
    }
    connect(refreshButton_, &QPushButton::clicked, this, [this] { Guard([this] { Reload(); }); });
    connect(saveAsButton_, &QPushButton::clicked, this,
            [this] { Guard([this] { SaveShownRows(); }); });
    // This uses clicked rather than toggled, so the setChecked calls in SetRecording and Reload do
    // not trigger it again.
    connect(recordingSwitch_, &QCheckBox::clicked, this,
            [this](bool on) { Guard([this, on] { SetRecording(on); }); });
}

void ResultsWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Each showing reads the folder again.
    Guard([this] { Reload(); });
}

void ResultsWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Each showing reads the folder afresh: the records of a closed window, and the memory
    // kept for a next reading, go back to the system.
    if (!event->spontaneous()) {
        // An empty folder replaces the records; a spontaneous hide, one coming from the window
        // system, keeps them.
        model_->SetFolder({});
        core::RecordMemory::ReleaseSpareBlocks();
    }
}

void ResultsWindow::Reload() {
    // Order matters: the test list and the skipped report read the new model, and ApplyFilters
    // comes last so the summary uses the rebuilt list.
    recordingSwitch_->setChecked(core::RecordingOn(ctx_.appDir));
    model_->SetFolder(core::ReadResultsFolder(core::ResultsFolderIn(ctx_.appDir)));
    FillTestChoice();
    ShowSkipped();
    ApplyFilters();
}

void ResultsWindow::FillTestChoice() {
    // The chosen test is remembered by its text, because clearing the list resets the index.
    const QString chosen = testFilter_->currentText();
    QStringList tests;
    // Test names are kept in first-seen order without duplicates; the views point into the model's
    // records, which stay alive through the loop.
    std::unordered_set<std::string_view> seen;
    for (int row = 0; row < model_->rowCount(); ++row) {
        if (seen.insert(model_->Record(row).test).second) {
            tests << FromUtf8(model_->Record(row).test);
        }
    }
    // Sorting ignores case, so "алгебра" comes before "Геометрия".
    tests.sort(Qt::CaseInsensitive);
    // Signals are blocked while the list is rebuilt, so clear and addItems do not run ApplyFilters
    // on a half-built list; Reload calls it afterwards.
    const QSignalBlocker quiet(testFilter_);
    testFilter_->clear();
    testFilter_->addItem(kAllTests);
    testFilter_->addItems(tests);
    // A test that is no longer listed gives findText -1, which max turns into 0, "Все тесты".
    testFilter_->setCurrentIndex(std::max(0, testFilter_->findText(chosen)));
}

void ResultsWindow::ShowSkipped() {
    const core::ResultsFolder& folder = model_->Folder();
    QStringList where;
    // Only files with skipped lines are named, each as "name: count"; for a.txt with 3 and b.txt
    // with 0 the list is just "a.txt: 3".
    for (const auto& file : folder.files) {
        if (file.results.SkippedLines() > 0) {
            where << QStringLiteral("%1: %2")
                         .arg(FromUtf8(file.name))
                         .arg(file.results.SkippedLines());
        }
    }
    QString text;
    if (!where.isEmpty()) {
        text = QStringLiteral("Пропущено строк: %1 (%2)")
                   .arg(folder.SkippedLines())
                   .arg(where.join(QStringLiteral(", ")));
    }
    // Each unreadable file adds its own line, after the skipped count if there is one.
    for (const std::string& unreadable : folder.unreadable) {
        text += (text.isEmpty() ? QString() : QStringLiteral("\n")) +
                QStringLiteral("Не прочитан файл ") + FromUtf8(unreadable);
    }
    skippedLabel_->setText(text);
    skippedLabel_->setVisible(!text.isEmpty());
}

void ResultsWindow::ApplyFilters() {
    // Index 0 is "Все тесты" and -1 is an empty list; both mean no test filter, which is sent as
    // an empty string.
    const bool allTests = testFilter_->currentIndex() <= 0;
    std::optional<int> from;
    std::optional<int> to;
    // Without the period box both bounds stay empty; with it, each date becomes the DateKey of a
    // RecordMoment for that day.
    if (periodCheck_->isChecked()) {
        auto key = [](const QDate& d) {
            return core::RecordMoment{.year = d.year(), .month = d.month(), .day = d.day()}
                .DateKey();
        };
        from = key(dateFrom_->date());
        to = key(dateTo_->date());
    }
    filter_->SetCriteria(allTests ? QString() : testFilter_->currentText(), nameFilter_->text(),
                         from, to);
    ShowSummary();
}

void ResultsWindow::ShowSummary() {
    // Without a chosen test the label only counts the shown rows, and both charts are given empty
    // bars.
    if (testFilter_->currentIndex() <= 0) {
        summaryLabel_->setText(QStringLiteral("Записей: %1. Выберите тест, чтобы увидеть сводку.")
                                   .arg(filter_->rowCount()));
        gradeChart_->ShowBars({}, {}, 1, 1, {});
        questionChart_->ShowBars({}, {}, 1, 1, {});
        return;
    }
    // The summary is computed from the rows the filter shows, so the name and period filters
    // narrow it too.
    const auto records = filter_->ShownRecords();
    const core::TestSummary summary = core::Summarize(records);
    summaryLabel_->setText(
        QStringLiteral("Тест «%1»: попыток %2, из них не завершено %3, средняя оценка %4")
            .arg(testFilter_->currentText())
            .arg(summary.attempts)
            .arg(summary.unfinished)
            .arg(QLocale(QLocale::Russian).toString(summary.meanGrade, 'f', 2)));

    QList<qreal> grades;
    // most starts at 1, so it is never 0 even when every count is zero; (most + 4) / 5 is most
    // divided by five and rounded up, so 12 gives 3 and 1 gives 1.
    int most = 1;
    for (const int count : summary.grades) {
        grades << count;
        most = std::max(most, count);
    }
    gradeChart_->ShowBars({"2", "3", "4", "5"}, grades, most, (most + 4) / 5,
                          QStringLiteral("Попыток"));

    QStringList questions;
    QList<qreal> shares;
    // Each question's bar is its percentage of right answers, so 3 right of 4 asked gives 75; 100
    // and 25 stand where the grade chart gets most and its rounded-up fifth.
    for (const auto& [number, tally] : summary.questions) {
        questions << QString::number(number);
        shares << 100.0 * tally.right / tally.asked;
    }
    questionChart_->ShowBars(questions, shares, 100, 25, QStringLiteral("Верно, %"));
}

void ResultsWindow::SaveShownRows() {
    platform::OpenFileRequest request;
    request.title = QStringLiteral("Сохранить как");
    request.filter = QStringLiteral("Таблица CSV (*.csv)|*.csv");
    request.initialName = QStringLiteral("Результаты.csv");
    const auto chosen = ctx_.platform.PromptSaveFile(request);
    if (!chosen) {
        return;
    }
    QString path = *chosen;
    // The extension is added only when missing, checked in any letter case: "Итог" becomes
    // "Итог.csv", while "Итог.CSV" stays as it is.
    if (!path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive)) {
        path += QLatin1String(".csv");
    }
    // Only the rows the filter shows are written, formatted as a journal.
    core::WriteFileAtomically(platform::ToPath(path), core::FormatJournal(filter_->ShownRecords()));
}

void ResultsWindow::SetRecording(bool on) {
    // If switching fails, the box is set back to the stored state before the error is rethrown to
    // Guard.
    try {
        core::SetRecording(ctx_.appDir, on);
    } catch (...) {
        recordingSwitch_->setChecked(core::RecordingOn(ctx_.appDir));
        throw;
    }
    // After a success the box also shows what is stored, not just what was clicked.
    recordingSwitch_->setChecked(core::RecordingOn(ctx_.appDir));
}

} // namespace ui
