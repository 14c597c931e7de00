// A test's options: set in the catalogue's options window, kept beside the test, deleted
// with it, and applied by the session windows; the exam's time limit on a scripted clock.

#include "autotests/ui/support/guide_fixture.h"
#include "core/quiz/file_writer.h"
#include "core/quiz/test_options.h"
#include "platform/scripted/scripted_clock.h"
#include "ui/exam_session_window.h"
#include "ui/exam_test_chooser.h"
#include "ui/student_window.h"
#include "ui/teacher_window.h"
#include "ui/test_catalogue.h"
#include "ui/test_options_window.h"
#include "ui/trial_session_window.h"
#include "ui/trial_test_chooser.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <fstream>

using namespace testing_support;
using namespace std::chrono_literals;

namespace {

// Text of the name prompt; StartExam queues the reply "Иванов" to it with ExpectInputBox before
// the test entry is clicked.
const QString kNamePrompt = QStringLiteral("Введите ваше имя");
// Test name shared by the writer calls, the options file stem (Тест.opt) and the entry clicked in
// the chooser lists.
const std::string kTest = "Тест";

// Three questions; the right answer of each says so in its text ("... (верно)") and stands
// second in the file.
void WriteThreeQuestions(const std::filesystem::path& appDir) {
    // Each row holds the question at index 0 and its answers after it, so answer a lands in slot a
    // - 1; the right answer is element 2 of every row, which is slot 1.
    const std::vector<std::vector<std::string>> questions{
        {"Сколько будет 2+2?", "3", "4 (верно)", "5"},
        {"Столица Франции?", "Лион", "Париж (верно)"},
        {"Какой цвет у неба?", "зелёный", "голубой (верно)", "красный", "серый"},
    };
    // The work file is created before any record is appended, and the test is sealed only after
    // the last record.
    core::CreateWorkFile(appDir, kTest);
    for (std::size_t i = 0; i < questions.size(); ++i) {
        core::QuestionDraft draft;
        draft.Question = questions[i][0];
        for (std::size_t a = 1; a < questions[i].size(); ++a) {
            draft.Answers[a - 1] = questions[i][a];
        }
        // Slot 1 is marked right in every draft, matching the "(верно)" answer each row keeps
        // second.
        draft.Marks[1] = true;
        // i == 0 flags only the first of the three records.
        core::AppendQuestionRecord(appDir, kTest, i == 0, 4, draft);
    }
    core::SealTestFile(appDir, kTest);
}

// Binary mode keeps the "\r\n" line ends exactly as written, so byte comparisons hold; a missing
// file yields an empty string because the stream fails on open.
std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The button whose answer line on screen is the right one.
int RightButton(const ui::SessionWindow* w) {
    const QStringList lines = w->QuestionView()->toPlainText().split(QLatin1Char('\n'));
    for (int k = 1; k < lines.size(); ++k) {
        if (lines[k].endsWith(QStringLiteral("(верно)"))) {
            return lines[k].section(QLatin1Char('.'), 0, 0).toInt();
        }
    }
    // Returned when no line carries the mark; the drawn-questions test asserts the result is at
    // least 1, so a missing mark fails there instead of clicking button 0.
    return 0;
}

// The teacher at the catalogue with the test selected.
ui::TestCatalogue* TeacherAtCatalogue(GuideFixture& guide) {
    // Every caller writes its test files before calling, since the catalogue is opened here right
    // after Start.
    guide.Start();
    Login(guide, QStringLiteral("учитель"));
    Click(guide.Windows().Teacher()->TestsButton());
    auto* catalogue = guide.Windows().Catalogue();
    // Row 0 is selected so the options button acts on a test; a caller with two tests listed
    // selects its own row again.
    catalogue->TestList()->setCurrentRow(0);
    return catalogue;
}

// A student's exam of the test, past the name prompt.
ui::SessionWindow* StartExam(GuideFixture& guide, bool trial = false) {
    // One route serves both kinds of session: trial goes through the trial chooser and trial
    // session window, otherwise the exam ones.
    guide.Start();
    Login(guide, QStringLiteral("ученик"));
    auto* student = guide.Windows().Student();
    Click(trial ? student->TrialTestsButton() : student->ExamTestsButton());
    guide.Desktop().ExpectInputBox(kNamePrompt, QStringLiteral("Иванов"));
    QListWidget* list = trial ? guide.Windows().TrialChooser()->TestList()
                              : guide.Windows().ExamChooser()->TestList();
    ClickEntry(list, QString::fromStdString(kTest));
    if (trial) {
        return guide.Windows().TrialSession();
    }
    return guide.Windows().ExamSession();
}

} // namespace

// Every slot builds its own GuideFixture and test files, so no window, file or clock state passes
// from one slot to the next.
class TestOptionsTest : public QObject {
    Q_OBJECT

private slots:
    void optionsWindow_savesBesideTheTest_andShowsThemAgain();
    void optionsWindow_badFields_data();
    void optionsWindow_badFields();
    void damagedOptionsFile_isNamedToTheTeacher_andTheTestRunsWithoutIt();
    void deletingATest_deletesItsOptions_andTheListNeverShowsThem();
    void exam_asksNDrawnQuestions_andTheShuffledButtonsAnswerWhatTheyShow();
    void exam_timeLimit_showsTheTimeLeft_andEndsWithTheResults();
    void exam_anAnswerAfterTheTimeIsUp_doesNotCount();
    void trial_ignoresTheTimeLimit();
};

void TestOptionsTest::optionsWindow_savesBesideTheTest_andShowsThemAgain() {
    GuideFixture guide;
    WriteThreeQuestions(guide.AppDir());
    guide.Start();
    Login(guide, QStringLiteral("учитель"));
    Click(guide.Windows().Teacher()->TestsButton());
    auto* catalogue = guide.Windows().Catalogue();
    QCOMPARE(catalogue->OptionsButton()->text(), QStringLiteral("Параметры теста"));
    QCOMPARE(catalogue->OptionsButton()->objectName(), QStringLiteral("Button4"));
    // With nothing selected, the click must show this message and create no options window; the
    // message is queued before the click.
    guide.Desktop().ExpectMessage(
        QStringLiteral("Выберите тест, параметры которого нужно изменить"));
    Click(catalogue->OptionsButton());
    QVERIFY(!catalogue->OptionsWindow());

    catalogue->TestList()->setCurrentRow(0);
    Click(catalogue->OptionsButton());
    auto* options = catalogue->OptionsWindow();
    QVERIFY(options && options->isVisible());
    QCOMPARE(options->windowTitle(), QStringLiteral("Параметры теста"));
    // The label joins the test's name with its question count, 3 here from WriteThreeQuestions.
    QCOMPARE(options->TestNameLabel()->text(), QStringLiteral("Тест (вопросов в тесте: 3)"));
    // Every control says what it is for.
    QCOMPARE(options->ShuffleQuestionsBox()->accessibleName(),
             QStringLiteral("Перемешивать вопросы"));
    QCOMPARE(options->ShuffleAnswersBox()->accessibleName(), QStringLiteral("Перемешивать ответы"));
    QCOMPARE(options->QuestionCountEdit()->accessibleName(), QStringLiteral("Число вопросов"));
    QCOMPARE(options->TimeLimitEdit()->accessibleName(),
             QStringLiteral("Ограничение времени, минут"));
    // A test without an options file opens with shuffling off and an empty count.
    QVERIFY(!options->ShuffleQuestionsBox()->isChecked());
    QVERIFY(options->QuestionCountEdit()->text().isEmpty());

    options->ShuffleQuestionsBox()->setChecked(true);
    options->ShuffleAnswersBox()->setChecked(true);
    options->QuestionCountEdit()->setText(QStringLiteral("2"));
    options->TimeLimitEdit()->setText(QStringLiteral("15"));
    Click(options->SaveButton());
    QVERIFY(!options->isVisible());
    // Options sit beside the test as "<name>.opt": one key=value line per setting, each ended by
    // "\r\n", in a fixed key order, with booleans written as 1.
    const auto file = guide.AppDir() / "Тест.opt";
    QCOMPARE(ReadBytes(file), std::string("shuffle_questions=1\r\nshuffle_answers=1\r\nquestions="
                                          "2\r\ntime_limit_minutes=15\r\n"));

    // Reopening reuses the same window object, whose fields are filled again from the saved file.
    Click(catalogue->OptionsButton());
    QVERIFY(options->ShuffleQuestionsBox()->isChecked());
    QVERIFY(options->ShuffleAnswersBox()->isChecked());
    QCOMPARE(options->QuestionCountEdit()->text(), QStringLiteral("2"));
    QCOMPARE(options->TimeLimitEdit()->text(), QStringLiteral("15"));
    // All questions, no limit, nothing shuffled: no options, no file.
    options->ShuffleQuestionsBox()->setChecked(false);
    options->ShuffleAnswersBox()->setChecked(false);
    // A count equal to the test's 3 questions means all of them, so with no limit and no shuffling
    // there is nothing to keep, and the save removes the existing file instead of writing one.
    options->QuestionCountEdit()->setText(QStringLiteral("3"));
    options->TimeLimitEdit()->clear();
    Click(options->SaveButton());
    QVERIFY(!std::filesystem::exists(file));
    // Cancelling writes nothing.
    Click(catalogue->OptionsButton());
    // A changed field followed by Cancel must hide the window and leave the file absent.
    options->TimeLimitEdit()->setText(QStringLiteral("5"));
    Click(options->CancelButton());
    QVERIFY(!options->isVisible());
    QVERIFY(!std::filesystem::exists(file));
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
}

// Each row gives the count text, the limit text and the one message expected on Save; an empty
// field is not judged, so every row has exactly one bad field.
void TestOptionsTest::optionsWindow_badFields_data() {
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("limit");
    QTest::addColumn<QString>("message");
    // "2,5" is a decimal written with a comma, rejected as not whole before any range check.
    QTest::newRow("count not whole")
        << "2,5"
        << "" << QStringLiteral("Число вопросов должно быть целым числом");
    // The count's range runs from 1 to the test's question count, 3 here, so 0 and 4 give the same
    // message.
    QTest::newRow("count below 1") << "0"
                                   << "" << QStringLiteral("Число вопросов должно быть от 1 до 3");
    QTest::newRow("count above the test's")
        << "4"
        << "10" << QStringLiteral("Число вопросов должно быть от 1 до 3");
    QTest::newRow("limit not whole")
        << "2"
        << "полчаса" << QStringLiteral("Ограничение времени должно быть целым числом минут");
    // The limit's range is fixed at 1 to 9999 minutes, whatever the test.
    QTest::newRow("limit below 1")
        << ""
        << "0" << QStringLiteral("Ограничение времени должно быть от 1 до 9999 минут");
}

void TestOptionsTest::optionsWindow_badFields() {
    QFETCH(QString, count);
    QFETCH(QString, limit);
    QFETCH(QString, message);
    GuideFixture guide;
    WriteThreeQuestions(guide.AppDir());
    // An options file already on disk; after the rejected save its bytes must be exactly these,
    // showing nothing was written.
    const std::string saved = "shuffle_questions=1\r\n";
    guide.WriteFile("Тест.opt", saved);
    auto* catalogue = TeacherAtCatalogue(guide);
    Click(catalogue->OptionsButton());
    auto* options = catalogue->OptionsWindow();
    options->QuestionCountEdit()->setText(count);
    options->TimeLimitEdit()->setText(limit);
    guide.Desktop().ExpectMessage(message);
    Click(options->SaveButton());
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
    // Nothing saved; the window stays for a correction.
    QCOMPARE(ReadBytes(guide.AppDir() / "Тест.opt"), saved);
    QVERIFY(options->isVisible());
    // The rejected text stays in its field for the teacher to correct.
    QCOMPARE(options->QuestionCountEdit()->text(), count);
}

// The scoped first block tears down its fixture and windows before the second fixture is built for
// the student side.
void TestOptionsTest::damagedOptionsFile_isNamedToTheTeacher_andTheTestRunsWithoutIt() {
    {
        GuideFixture guide;
        WriteThreeQuestions(guide.AppDir());
        // "много" is not a number, so the file cannot be read as options.
        guide.WriteFile("Тест.opt", "questions=много\r\n");
        auto* catalogue = TeacherAtCatalogue(guide);
        const auto file = guide.AppDir() / "Тест.opt";
        // The expected text comes from core::DamagedOptionsMessage for this path, and the last
        // desktop call must also contain the path itself.
        guide.Desktop().ExpectMessage(QString::fromStdString(core::DamagedOptionsMessage(file)));
        Click(catalogue->OptionsButton());
        QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
        QVERIFY(guide.Desktop().Calls().constLast().text.contains(
            QString::fromStdString(file.string())));
        // The window opens on no options; the file stays until the teacher saves.
        auto* options = catalogue->OptionsWindow();
        QVERIFY(options->isVisible());
        QVERIFY(options->QuestionCountEdit()->text().isEmpty());
        // Opening on a damaged file neither rewrites nor deletes it.
        QCOMPARE(ReadBytes(file), std::string("questions=много\r\n"));
    }
    GuideFixture guide;
    WriteThreeQuestions(guide.AppDir());
    // Student side: the same damaged file leaves the exam on all three questions in file order, so
    // the first one shown is the first one written.
    guide.WriteFile("Тест.opt", "questions=много\r\n");
    auto* session = StartExam(guide);
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
    QCOMPARE(session->ProgressLabel()->text(), QStringLiteral("Вопрос №1 из 3"));
    QCOMPARE(session->QuestionView()->toPlainText().split(QLatin1Char('\n')).first(),
             QStringLiteral("Сколько будет 2+2?"));
}

void TestOptionsTest::deletingATest_deletesItsOptions_andTheListNeverShowsThem() {
    GuideFixture guide;
    WriteThreeQuestions(guide.AppDir());
    guide.WriteFile("Тест.opt", "questions=2\r\n");
    // A second test with a placeholder body and its own options file; the list shows two entries,
    // not four, so .opt files are never listed.
    guide.WriteFile("Другой.tst", "x");
    guide.WriteFile("Другой.opt", "questions=2\r\n");
    auto* catalogue = TeacherAtCatalogue(guide);
    QCOMPARE(catalogue->TestList()->count(), 2);
    // Row 1 is checked to be Тест before the delete, so the delete acts on the test whose files
    // are checked next.
    catalogue->TestList()->setCurrentRow(1);
    QCOMPARE(catalogue->TestList()->currentItem()->text(), QStringLiteral("Тест"));
    Click(catalogue->DeleteTestButton());
    QVERIFY(!std::filesystem::exists(guide.AppDir() / "Тест.tst"));
    QVERIFY(!std::filesystem::exists(guide.AppDir() / "Тест.opt"));
    // Deleting removes the sealed .tst and its .opt only; the other test's options are left alone.
    QVERIFY(std::filesystem::exists(guide.AppDir() / "Тест.txt")); // the work file stays
    QVERIFY(std::filesystem::exists(guide.AppDir() / "Другой.opt"));
    QCOMPARE(catalogue->TestList()->count(), 1);
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
}

void TestOptionsTest::exam_asksNDrawnQuestions_andTheShuffledButtonsAnswerWhatTheyShow() {
    GuideFixture guide;
    WriteThreeQuestions(guide.AppDir());
    // Both shuffles on, 2 questions drawn, and a limit of 0 minutes, meaning none, so the time
    // label stays hidden.
    core::SaveTestOptions(guide.AppDir() / "Тест.opt", {true, true, 2, 0});
    auto* session = StartExam(guide);
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
    QVERIFY(!session->TimeLeftLabel()->isVisible());
    // Answers are shuffled, so the right button is read off the screen for each question instead
    // of being assumed to be 2; two drawn questions answered right give 2 of 2 and 100%.
    for (int n = 1; n <= 2; ++n) {
        QCOMPARE(session->ProgressLabel()->text(), QStringLiteral("Вопрос №%1 из 2").arg(n));
        const int right = RightButton(session);
        QVERIFY(right >= 1);
        Click(session->AnswerButton(right));
    }
    QCOMPARE(session->RightAnswersLabel()->text(), QStringLiteral("Отвечено на 2 из 2"));
    QCOMPARE(session->PercentageLabel()->text(), QStringLiteral("Процентов: 100%"));
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
}

void TestOptionsTest::exam_timeLimit_showsTheTimeLeft_andEndsWithTheResults() {
    // Locals are destroyed in reverse order, so declaring the clock first keeps it alive until the
    // fixture and its windows are gone.
    platform::ScriptedSessionClock clock; // outlives the windows that use it
    GuideFixture guide;
    // The fixture's context builds session clocks through this factory, so the exam session here
    // runs on the scripted clock.
    guide.Context().makeSessionClock = platform::ScriptedClockFactory(clock);
    WriteThreeQuestions(guide.AppDir());
    // No shuffling, all questions, and a 2-minute limit.
    core::SaveTestOptions(guide.AppDir() / "Тест.opt", {false, false, 0, 2});
    auto* session = StartExam(guide);
    QVERIFY(clock.Running());
    QVERIFY(session->TimeLeftLabel()->isVisible());
    QCOMPARE(session->TimeLeftLabel()->text(), QStringLiteral("Осталось 02:00"));
    // 1.5 s gone leaves 118.5 s, shown as 01:59: partial seconds round up, so the label reads
    // 02:00 only at the full limit.
    clock.Advance(1500ms);
    QCOMPARE(session->TimeLeftLabel()->text(), QStringLiteral("Осталось 01:59"));
    Click(session->AnswerButton(RightButton(session)));
    // One right answer moves the exam to question 2; a further 60 s leaves 58.5 s, again rounded
    // up to 00:59.
    clock.Advance(60s);
    QCOMPARE(session->TimeLeftLabel()->text(), QStringLiteral("Осталось 00:59"));
    QCOMPARE(session->ProgressLabel()->text(), QStringLiteral("Вопрос №2 из 3"));

    // The results follow "Время вышло" once it has been dismissed.
    QString resultsUnderTheMessage;
    // The hook runs at the desktop call itself, so it records whether the results were already
    // visible while "Время вышло" was being shown.
    guide.Desktop().onCall = [&](const platform::ScriptedPlatform::Call&) {
        resultsUnderTheMessage = session->RightAnswersLabel()->isVisible() ? "shown" : "not yet";
    };
    guide.Desktop().ExpectMessage(QStringLiteral("Время вышло"));
    // The last 58.5 s bring the remaining time to exactly zero.
    clock.Advance(58500ms);
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
    QCOMPARE(resultsUnderTheMessage, QStringLiteral("not yet"));
    QCOMPARE(session->Session().State(), core::SessionState::Finished);
    QVERIFY(session->Session().TimedOut());
    // Only the first question was answered, and the two unanswered ones count as not right: 1 of
    // 3.
    QCOMPARE(session->RightAnswersLabel()->text(), QStringLiteral("Отвечено на 1 из 3"));
    QCOMPARE(session->GradeLabel()->text(), QStringLiteral("Оценка: 2"));
    QVERIFY(session->RightAnswersLabel()->isVisible());
    QVERIFY(session->BackToListButton()->isVisible());
    QVERIFY(!session->QuestionView()->isVisible());
    QVERIFY(!session->TimeLeftLabel()->isVisible());
    // Once the session is finished, the answer buttons are disabled and the clock is stopped.
    QVERIFY(!session->AnswerButton(1)->isEnabled());
    QVERIFY(!clock.Running());

    // The next exam starts its clock afresh.
    Click(session->BackToListButton());
    guide.Desktop().ExpectInputBox(kNamePrompt, QStringLiteral("Петров"));
    ClickEntry(guide.Windows().ExamChooser()->TestList(), QStringLiteral("Тест"));
    QCOMPARE(clock.Starts(), 2);
    QCOMPARE(session->TimeLeftLabel()->text(), QStringLiteral("Осталось 02:00"));
    // Closing the window in the middle of an exam stops the clock too.
    session->close();
    QVERIFY(!clock.Running());
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
}

void TestOptionsTest::exam_anAnswerAfterTheTimeIsUp_doesNotCount() {
    platform::ScriptedSessionClock clock;
    GuideFixture guide;
    guide.Context().makeSessionClock = platform::ScriptedClockFactory(clock);
    WriteThreeQuestions(guide.AppDir());
    // A 1-minute limit, so 60 s uses all of it.
    core::SaveTestOptions(guide.AppDir() / "Тест.opt", {false, false, 0, 1});
    auto* session = StartExam(guide);
    // Passing false advances time without a tick, so the window has not yet acted on the timeout
    // when the answer arrives.
    clock.Advance(60s, false); // the time is up; the next tick has not come yet
    // The click itself must bring "Время вышло", and the answer it carried is not scored: 0 of 3.
    guide.Desktop().ExpectMessage(QStringLiteral("Время вышло"));
    Click(session->AnswerButton(RightButton(session)));
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
    QCOMPARE(session->RightAnswersLabel()->text(), QStringLiteral("Отвечено на 0 из 3"));
}

void TestOptionsTest::trial_ignoresTheTimeLimit() {
    platform::ScriptedSessionClock clock;
    GuideFixture guide;
    guide.Context().makeSessionClock = platform::ScriptedClockFactory(clock);
    WriteThreeQuestions(guide.AppDir());
    // The same 1-minute limit that ends an exam.
    core::SaveTestOptions(guide.AppDir() / "Тест.opt", {false, false, 0, 1});
    auto* session = StartExam(guide, true);
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
    // A trial session never starts the clock, so no limit can run against it.
    QCOMPARE(clock.Starts(), 0);
    QVERIFY(!session->TimeLeftLabel()->isVisible());
    // Ten minutes, ten times the limit, still leave the trial answering.
    clock.Advance(10min);
    QCOMPARE(session->Session().State(), core::SessionState::Answering);
    // A trial confirms each right answer with this message, and the answer still counts toward
    // RightAnswers.
    guide.Desktop().ExpectMessage(QStringLiteral("Это верный ответ"));
    Click(session->AnswerButton(RightButton(session)));
    QCOMPARE(session->Session().RightAnswers(), 1);
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
}

// QTEST_MAIN supplies main for this class; the .moc include is needed because Q_OBJECT is declared
// in this .cpp file.
QTEST_MAIN(TestOptionsTest)
#include "tst_test_options.moc"
