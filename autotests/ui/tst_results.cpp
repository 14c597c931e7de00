// The results journal from the windows: what an exam session records, and the results
// window over the records of every computer.

#include "autotests/ui/support/guide_fixture.h"
#include "core/errors/run_error.h"
#include "core/io/file_io.h"
#include "core/quiz/file_writer.h"
#include "core/results/journal.h"
#include "core/results/results_file.h"
#include "ui/assistant_window.h"
#include "ui/common/results_table.h"
#include "ui/exam_session_window.h"
#include "ui/exam_test_chooser.h"
#include "ui/results_window.h"
#include "ui/student_window.h"
#include "ui/teacher_window.h"
#include "ui/trial_session_window.h"
#include "ui/trial_test_chooser.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <limits>

#include <cerrno>
#include <limits>

using namespace testing_support;

namespace {

// This is the prompt of the name dialog that every session start answers.
const QString kNamePrompt = QStringLiteral("Введите ваше имя");
// The computer name also names the journal file, so records go to класс-07.csv.
const QString kComputer = QStringLiteral("класс-07");

// Builds the path from UTF-8 bytes, so Cyrillic names are not read in the narrow locale encoding.
std::filesystem::path Utf8(std::string_view name) {
    return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

// Three questions whose second answer is the right one.
void WriteTest(const std::filesystem::path& appDir, const std::string& name) {
    // The test file is created, then receives three question records (the first flagged by k ==
    // 0), then is sealed. Answer 2 is the marked one in each question.
    core::CreateWorkFile(appDir, name);
    for (int k = 0; k < 3; ++k) {
        core::QuestionDraft draft;
        draft.Question = "Вопрос " + std::to_string(k + 1);
        draft.Answers[0] = "нет";
        draft.Answers[1] = "да";
        draft.Marks[1] = true;
        core::AppendQuestionRecord(appDir, name, k == 0, 4, draft);
    }
    core::SealTestFile(appDir, name);
}

// Each computer writes its own journal, named after the computer, inside the results folder.
std::filesystem::path Journal(GuideFixture& guide) {
    return core::ResultsFolderIn(guide.AppDir()) / Utf8("класс-07.csv");
}

// Logs in as a student and starts an exam (or trial) session of "Дроби".
ui::SessionWindow* StartSession(GuideFixture& guide, bool exam) {
    // The computer name is set before Start, so the session writes to the journal that Journal()
    // names.
    guide.Context().computerName = kComputer;
    WriteTest(guide.AppDir(), "Дроби");
    guide.Start();
    Login(guide, QStringLiteral("ученик"));
    auto* student = guide.Windows().Student();
    // The answer to the name prompt is queued before the clicks that ask for it. The name contains
    // a semicolon, and the record must still keep it whole.
    guide.Desktop().ExpectInputBox(kNamePrompt, QStringLiteral("Иванов; Пётр"));
    if (exam) {
        Click(student->ExamTestsButton());
        ClickEntry(guide.Windows().ExamChooser()->TestList(), QStringLiteral("Дроби"));
        return guide.Windows().ExamSession();
    }
    Click(student->TrialTestsButton());
    ClickEntry(guide.Windows().TrialChooser()->TestList(), QStringLiteral("Дроби"));
    return guide.Windows().TrialSession();
}

/// The bars a chart from the charts plugin draws (the plugin uses the same Qt Charts).
QList<qreal> Bars(QWidget* chartPane) {
    QList<qreal> values;
    auto* view = chartPane->findChild<QChartView*>();
    if (!view) {
        qWarning("no Qt Charts view in the chart pane");
        return {std::numeric_limits<qreal>::quiet_NaN()};
    }
    const auto series = view->chart()->series();
    if (series.isEmpty()) {
        return values;
    }
    // Only the first series and its first bar set are read, each bar in order.
    const QBarSet* set = static_cast<QBarSeries*>(series.first())->barSets().first();
    for (int k = 0; k < set->count(); ++k) {
        values << set->at(k);
    }
    return values;
}

// Reads one column in the order the view's model currently shows, after filtering and sorting.
QStringList Column(const QTableView* table, int column) {
    QStringList texts;
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        texts << table->model()->index(row, column).data().toString();
    }
    return texts;
}

} // namespace

// Each slot builds its own GuideFixture. Session tests write the test and start a session through
// StartSession; results-window tests prepare the journals with WriteJournals.
class ResultsTest : public QObject {
    Q_OBJECT

private slots:
    void finishedExam_appendsOneRecord();
    void examLeft_data();
    void examLeft();
    void withoutTheFolderOrInTrialMode_nothingIsWritten_data();
    void withoutTheFolderOrInTrialMode_nothingIsWritten();
    void aRecordThatCannotBeWritten_leavesTheResultsAndSaysSo();
    void resultsWindow_filtersSummarizesAndCountsSkippedLines();
    void resultsWindow_savesTheShownRows_andTheSwitchNeverDeletes();
    void resultsWindow_opensFromTheAssistantToo();
};

void ResultsTest::finishedExam_appendsOneRecord() {
    GuideFixture guide;
    // An existing results folder makes the session record to the journal.
    std::filesystem::create_directory(core::ResultsFolderIn(guide.AppDir()));
    auto* session = StartSession(guide, true);
    Click(session->AnswerButton(2));
    Click(session->AnswerButton(1));
    // Answers 2, 1 and 2 give right, wrong, right. Nothing is written until the last answer
    // finishes the exam.
    QVERIFY(!std::filesystem::exists(Journal(guide)));
    Click(session->AnswerButton(2));
    QVERIFY(session->GradeLabel()->isVisible());

    const std::string bytes = core::ReadFileBytes(Journal(guide));
    QVERIFY(bytes.starts_with(core::ResultsFileOpening()));
    const auto file = core::ResultsFile::Parse(bytes);
    QCOMPARE(file.Records().size(), std::size_t{1});
    const core::ExamRecord& r = file.Records()[0];
    QCOMPARE(r.student, std::string_view("Иванов; Пётр"));
    QCOMPARE(r.computer, std::string_view("класс-07"));
    QCOMPARE(r.test, std::string_view("Дроби"));
    // Two right out of three gives 2/3 = 66.7 %, rounded to 67, and grade 3.
    QCOMPARE(r.right, 2);
    QCOMPARE(r.total, 3);
    QCOMPARE(r.grade, 3);
    QCOMPARE(r.percent, 67);
    QVERIFY(r.finished);
    // Each answer is written as question:answer, followed by + when right and - when wrong.
    QCOMPARE(r.answers, std::string_view("1:2+ 2:1- 3:2+"));
    // DateKey is year * 10000 + month * 100 + day of the record's date, checked against today.
    QCOMPARE(r.when.DateKey(),
             (QDate::currentDate().year() * 100 + QDate::currentDate().month()) * 100 +
                 QDate::currentDate().day());
    // Going back after the grade adds no second record.
    Click(session->BackToListButton()); // no second record
    QCOMPARE(core::ResultsFile::Read(Journal(guide)).Records().size(), std::size_t{1});
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
}

// The row sets how many right answers are given before the window is closed, and what the record's
// answers should read.
void ResultsTest::examLeft_data() {
    QTest::addColumn<int>("answers");
    QTest::addColumn<QString>("expected"); // the record's answers, or "-" for no record
    QTest::newRow("after two answers") << 2 << "1:2+ 2:2+";
    QTest::newRow("before any answer") << 0 << "-";
}

void ResultsTest::examLeft() {
    QFETCH(int, answers);
    QFETCH(QString, expected);
    GuideFixture guide;
    std::filesystem::create_directory(core::ResultsFolderIn(guide.AppDir()));
    auto* session = StartSession(guide, true);
    for (int k = 0; k < answers; ++k) {
        Click(session->AnswerButton(2));
    }
    // Closing an exam after some answers writes an unfinished record. Closing it before any answer
    // writes nothing.
    session->close();
    // Only the window named Form7 remains visible after the session closes.
    QCOMPARE(VisibleWindows(), QStringList{"Form7"});
    if (expected == QLatin1String("-")) {
        QVERIFY(!std::filesystem::exists(Journal(guide)));
        return;
    }
    const auto file = core::ResultsFile::Read(Journal(guide));
    QCOMPARE(file.Records().size(), std::size_t{1});
    const core::ExamRecord& r = file.Records()[0];
    QVERIFY(!r.finished);
    // With two right answers and a total of 3, the grade is 3, the same as 2 of 3 in a finished
    // exam.
    QCOMPARE(r.right, 2);
    QCOMPARE(r.total, 3);
    QCOMPARE(r.grade, 3);
    QCOMPARE(QString::fromUtf8(r.answers.data(), static_cast<qsizetype>(r.answers.size())),
             expected);
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
}

void ResultsTest::withoutTheFolderOrInTrialMode_nothingIsWritten_data() {
    QTest::addColumn<bool>("folder");
    QTest::addColumn<bool>("exam");
    QTest::addColumn<bool>("paused");
    QTest::newRow("exam, no folder") << false << true << false;
    QTest::newRow("exam, recording turned off") << true << true << true;
    QTest::newRow("trial, folder there") << true << false << false;
}

void ResultsTest::withoutTheFolderOrInTrialMode_nothingIsWritten() {
    QFETCH(bool, folder);
    QFETCH(bool, exam);
    QFETCH(bool, paused);
    GuideFixture guide;
    // Turning recording on creates the folder. Turning it off afterwards keeps the folder but must
    // stop writing.
    if (folder) {
        core::SetRecording(guide.AppDir(), true);
    }
    if (paused) {
        core::SetRecording(guide.AppDir(), false);
    }
    auto* session = StartSession(guide, exam);
    if (!exam) {
        // A trial session shows a message after each right answer, so three messages are expected.
        guide.Desktop().ExpectMessage(QStringLiteral("Это верный ответ"));
        guide.Desktop().ExpectMessage(QStringLiteral("Это верный ответ"));
        guide.Desktop().ExpectMessage(QStringLiteral("Это верный ответ"));
    }
    for (int k = 0; k < 3; ++k) {
        Click(session->AnswerButton(2));
    }
    QCOMPARE(session->GradeLabel()->text(), QStringLiteral("Оценка: 5"));
    QVERIFY(!std::filesystem::exists(Journal(guide)));
    // The results folder exists exactly when the row created it; no session creates it.
    QCOMPARE(std::filesystem::exists(core::ResultsFolderIn(guide.AppDir())), folder);
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
}

void ResultsTest::aRecordThatCannotBeWritten_leavesTheResultsAndSaysSo() {
    GuideFixture guide;
    // A folder sits at the journal's path, so writing the record fails with the EISDIR error text.
    std::filesystem::create_directories(Journal(guide)); // a folder where the file goes
    auto* session = StartSession(guide, true);
    Click(session->AnswerButton(2));
    Click(session->AnswerButton(2));
    QString gradeWhenTold;
    // onCall records the grade label at the moment the message appears, so the grade is shown
    // before the failure is reported.
    guide.Desktop().onCall = [&](const auto&) { gradeWhenTold = session->GradeLabel()->text(); };
    guide.Desktop().ExpectMessage(
        QStringLiteral("Результат не сохранён в журнале результатов (%1). Сообщите об этом "
                       "преподавателю.")
            .arg(QString::fromStdString(core::FileErrorText(EISDIR))));
    Click(session->AnswerButton(2));
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
    QCOMPARE(gradeWhenTold, QStringLiteral("Оценка: 5"));
    // After the failure, the session still offers the way back, and the folder at the journal's
    // path is untouched.
    QVERIFY(session->BackToListButton()->isVisible());
    QVERIFY(std::filesystem::is_directory(Journal(guide)));
}

namespace {

// Two computers' files: three records of "Дроби", one of "Степени", a bad line and a torn one.
void WriteJournals(GuideFixture& guide) {
    // The journals hold four valid records. One skipped line is not a record, and one is cut off
    // with no line end, giving one skipped line per file.
    const std::string opening = core::ResultsFileOpening();
    guide.WriteFile("Результаты/pc-1.csv",
                    opening +
                        "01.03.2026;10:00:00;pc-1;Иванов Пётр;Дроби;3;3;5;100;да;1:2+ 2:2+ 3:2+\r\n"
                        "02.03.2026;10:00:00;pc-1;Петрова Анна;Дроби;1;3;2;33;да;1:2+ 2:1- 3:1-\r\n"
                        "это не запись\r\n"
                        "05.03.2026;11:00:00;pc-1;Иванов Пётр;Степени;2;2;5;100;да;1:1+ 2:3+\r\n");
    guide.WriteFile("Результаты/pc-2.csv",
                    opening +
                        "10.04.2026;09:30:00;pc-2;Сидоров Иван;Дроби;2;3;3;67;нет;1:2+ 2:2+\r\n"
                        "11.04.2026;09:30:00;pc-2;Сид");
}

} // namespace

void ResultsTest::resultsWindow_filtersSummarizesAndCountsSkippedLines() {
    GuideFixture guide;
    WriteJournals(guide);
    guide.Start();
    Login(guide, QStringLiteral("учитель"));
    Click(guide.Windows().Teacher()->ResultsButton());
    ui::ResultsWindow* w = guide.Windows().Results();
    QVERIFY(w && w->isVisible());
    QVERIFY(guide.Windows().Teacher()->isVisible());
    QCOMPARE(w->windowTitle(), QStringLiteral("Результаты"));
    // All four valid records are shown, and the two bad lines are counted apart for each file.
    QCOMPARE(w->Table()->model()->rowCount(), 4);
    QCOMPARE(w->SkippedLabel()->text(),
             QStringLiteral("Пропущено строк: 2 (pc-1.csv: 1, pc-2.csv: 1)"));
    // The switch starts on because the results folder already exists.
    QVERIFY(w->RecordingSwitch()->isChecked());
    // Newest first.
    QCOMPARE(Column(w->Table(), 0).first(), QStringLiteral("10.04.2026"));
    // With no test chosen, the chart has no series, so no bars are read.
    QVERIFY(Bars(w->GradeChart()).isEmpty());

    w->TestFilter()->setCurrentText(QStringLiteral("Дроби"));
    QCOMPARE(w->Table()->model()->rowCount(), 3);
    QCOMPARE(w->SummaryLabel()->text(),
             QStringLiteral("Тест «Дроби»: попыток 3, из них не завершено 1, средняя оценка 3,33"));
    // The bars are the counts of grades 2, 3, 4 and 5 among the three records.
    QCOMPARE(Bars(w->GradeChart()), (QList<qreal>{1, 1, 0, 1}));
    // Question 1 is right in all three records, giving 100. Question 2 is right in two of three,
    // giving 200/3. Question 3 is right once, wrong once and unanswered once, giving 1 of 2 = 50,
    // so unanswered questions are left out.
    QCOMPARE(Bars(w->QuestionChart()), (QList<qreal>{100, 200.0 / 3, 50}));

    // The name filter matches a case-insensitive substring anywhere in the name.
    w->NameFilter()->setText(QStringLiteral("иван"));
    QCOMPARE(Column(w->Table(), 3), (QStringList{"Сидоров Иван", "Иванов Пётр"}));
    // Sorting works on the filtered rows, first by grade and then by student name.
    w->Table()->sortByColumn(7, Qt::AscendingOrder); // grade
    QCOMPARE(Column(w->Table(), 7), (QStringList{"3", "5"}));
    w->Table()->sortByColumn(3, Qt::AscendingOrder); // student
    QCOMPARE(Column(w->Table(), 3), (QStringList{"Иванов Пётр", "Сидоров Иван"}));

    w->NameFilter()->clear();
    // The period filter is inclusive of its ends, and only one record of the chosen test falls
    // inside it.
    w->PeriodCheck()->setChecked(true);
    w->DateFrom()->setDate(QDate(2026, 3, 2));
    w->DateTo()->setDate(QDate(2026, 3, 31));
    QCOMPARE(Column(w->Table(), 3), (QStringList{"Петрова Анна"}));
    QCOMPARE(Bars(w->GradeChart()), (QList<qreal>{1, 0, 0, 0}));

    // A record appended meanwhile shows after "Обновить"; the choice of test stays.
    core::AppendToJournal(guide.AppDir(), "pc-3",
                          "03.03.2026;08:00:00;pc-3;Орлов;Дроби;3;3;5;100;да;1:2+ 2:2+ 3:2+\r\n");
    Click(w->RefreshButton());
    QCOMPARE(w->TestFilter()->currentText(), QStringLiteral("Дроби"));
    QCOMPARE(w->Table()->model()->rowCount(), 2);
    // A closed window holds no records; the next showing reads them again.
    w->close();
    // Closing the window empties the source model.
    QCOMPARE(w->Filter()->sourceModel()->rowCount(), 0);
    Click(guide.Windows().Teacher()->ResultsButton());
    // The next showing reads 5 records: the four valid ones plus the appended one.
    QCOMPARE(w->Filter()->sourceModel()->rowCount(), 5);
    w->close();
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
}

void ResultsTest::resultsWindow_savesTheShownRows_andTheSwitchNeverDeletes() {
    GuideFixture guide;
    WriteJournals(guide);
    // A name a spreadsheet would take for a formula: the journal holds it after a quote.
    const std::string formulaLine =
        "06.03.2026;12:00:00;pc-3;'=СУММ(A1);Дроби;2;3;3;67;да;1:2+ 2:2+ 3:1-\r\n";
    guide.WriteFile("Результаты/pc-3.csv", core::ResultsFileOpening() + formulaLine);
    guide.Start();
    Login(guide, QStringLiteral("учитель"));
    Click(guide.Windows().Teacher()->ResultsButton());
    ui::ResultsWindow* w = guide.Windows().Results();
    w->TestFilter()->setCurrentText(QStringLiteral("Дроби"));
    // The table shows the name without the leading quote that the journal keeps.
    QVERIFY(Column(w->Table(), 3).contains(QStringLiteral("=СУММ(A1)")));

    const QString saved = guide.AppDirText() + QStringLiteral("/выгрузка");
    // The save dialog is answered with a path without extension.
    guide.Desktop().ExpectSaveFile(QStringLiteral("Сохранить как"), saved);
    Click(w->SaveAsButton());
    // Saving adds .csv to that path.
    const auto savedPath = Utf8((saved + QStringLiteral(".csv")).toStdString());
    const auto file = core::ResultsFile::Read(savedPath);
    // The four saved records are exactly the rows shown for the chosen test, and the saved file
    // parses with no skipped lines.
    QCOMPARE(file.Records().size(), std::size_t{4});
    QCOMPARE(file.SkippedLines(), 0);
    // The saved file repeats the record byte for byte, the quote in front of the name included.
    QVERIFY(core::ReadFileBytes(savedPath).find(formulaLine) != std::string::npos);
    // nullopt answers the save dialog as cancelled, so nothing more is written.
    guide.Desktop().ExpectSaveFile(QStringLiteral("Сохранить как"), std::nullopt);
    Click(w->SaveAsButton());

    const auto folder = core::ResultsFolderIn(guide.AppDir());
    Click(w->RecordingSwitch());
    QVERIFY(!w->RecordingSwitch()->isChecked());
    QVERIFY(!core::RecordingOn(guide.AppDir()));
    // Turning the switch off or back on leaves every stored record in place; the count stays 5
    // both times.
    QCOMPARE(core::ReadResultsFolder(folder).RecordCount(), std::size_t{5});
    Click(w->RecordingSwitch());
    QVERIFY(w->RecordingSwitch()->isChecked());
    QVERIFY(core::RecordingOn(guide.AppDir()));
    QCOMPARE(core::ReadResultsFolder(folder).RecordCount(), std::size_t{5});
    QCOMPARE(w->Table()->model()->rowCount(), 4);
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
}

void ResultsTest::resultsWindow_opensFromTheAssistantToo() {
    GuideFixture guide;
    guide.Start();
    Login(guide, QStringLiteral("помощник"));
    Click(guide.Windows().Assistant()->ResultsButton());
    ui::ResultsWindow* w = guide.Windows().Results();
    QVERIFY(w && w->isVisible());
    // With no results folder, the table is empty, no skipped-lines label is shown and the switch
    // is off.
    QCOMPARE(w->Table()->model()->rowCount(), 0);
    QVERIFY(!w->SkippedLabel()->isVisible());
    QVERIFY(!w->RecordingSwitch()->isChecked());
    // Turning recording on makes the folder.
    Click(w->RecordingSwitch());
    QVERIFY(std::filesystem::is_directory(core::ResultsFolderIn(guide.AppDir())));
    // Every control has a name a screen reader says.
    for (QWidget* control : w->findChildren<QWidget*>()) {
        // Only direct, visible, focusable children that are not labels are checked. Each needs an
        // accessible name or a non-empty text property.
        if (control->focusPolicy() != Qt::NoFocus && control->isVisible() &&
            !control->inherits("QLabel") && control->parentWidget() == w) {
            const bool named = !control->accessibleName().isEmpty() ||
                               !control->property("text").toString().isEmpty();
            QVERIFY2(named, qPrintable(control->objectName()));
        }
    }
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
}

QTEST_MAIN(ResultsTest)
#include "tst_results.moc"
