// The test authoring wizard's window, reached from the teacher's catalogue.

#include "autotests/ui/support/guide_fixture.h"
#include "core/quiz/file_reader.h"
#include "ui/login_window.h"
#include "ui/teacher_window.h"
#include "ui/test_catalogue.h"
#include "ui/test_wizard.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QWindow>

#include <fstream>

using namespace testing_support;

namespace {

// The prompt text passed to ExpectInputBox for each queued name box; kCount below does the same
// for the question-count box.
const QString kName = QStringLiteral("Введите название теста");
const QString kCount = QStringLiteral("Введите количество вопросов");

// Collects the item texts in list order, so a comparison also checks the order; an empty list
// gives an empty QStringList.
QStringList Entries(const QListWidget* list) {
    QStringList names;
    for (int i = 0; i < list->count(); ++i) {
        names << list->item(i)->text();
    }
    return names;
}

// Reads the whole file in binary mode, so CR LF pairs come back as stored; a file that cannot be
// opened also reads as an empty string.
std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The teacher in the catalogue, about to press "Добавить тест".
void OpenCatalogue(GuideFixture& guide) {
    // Starts the guide, logs in as the teacher, then opens the catalogue; the windows must exist
    // before the login step can use them.
    guide.Start();
    Login(guide, QStringLiteral("учитель"));
    Click(guide.Windows().Teacher()->TestsButton());
}

// Types a question with its first answer marked.
void Type(ui::TestWizard* w, const QString& question, const QString& answer) {
    // Fills only answer slot 1 and ticks its mark, leaving the other slots as they were, so
    // callers can add answers in further slots.
    w->QuestionEdit()->setText(question);
    w->AnswerEdit(1)->setText(answer);
    w->RightMark(1)->setChecked(true);
}

// Returns false at the first non-empty field: the question, or any of the kAnswerSlots answer
// texts or marks; true means the wizard shows a blank question.
bool FieldsEmpty(const ui::TestWizard* w) {
    if (!w->QuestionEdit()->text().isEmpty()) {
        return false;
    }
    for (int slot = 1; slot <= ui::TestWizard::kAnswerSlots; ++slot) {
        if (!w->AnswerEdit(slot)->text().isEmpty() || w->RightMark(slot)->isChecked()) {
            return false;
        }
    }
    return true;
}

// Counts CR characters, so each CR LF ending counts as one line; a last line without an ending, or
// LF-only text, is not counted.
int Lines(const std::string& bytes) {
    return static_cast<int>(std::count(bytes.begin(), bytes.end(), '\r'));
}

} // namespace

// Each test builds its own GuideFixture, so no files, windows or queued desktop answers carry over
// between tests.
class WizardTest : public QObject {
    Q_OBJECT

private slots:
    void wholeRoad_questionByQuestionUntilTheTestIsListed();
    void countOutsideOneToTwentyFive_leadsBackToTheCatalogue_data();
    void countOutsideOneToTwentyFive_leadsBackToTheCatalogue();
    void countNotANumber_showsTheErrorAndAsksAgain_andTwentyFiveIsAccepted();
    void badNames_areRefusedAndAskedAgain();
    void countOne_sealsAtTheFirstQuestion();
    void emptyOrUnmarkedQuestion_isRefusedAndTheFieldsStay();
    void closingAfterTwoOfFive_leavesThreeLinesAndNoTest();
    void controls_captionsAndTabOrder();
};

void WizardTest::wholeRoad_questionByQuestionUntilTheTestIsListed() {
    GuideFixture guide;
    OpenCatalogue(guide);
    auto& desktop = guide.Desktop();
    auto* wizard = guide.Windows().Wizard();
    // The queued boxes are used in order: the first name box is cancelled and asked again, then
    // the first count comes back empty and is asked again before "3" is accepted.
    desktop.ExpectInputBox(kName, std::nullopt);
    desktop.ExpectInputBox(kName, QStringLiteral("Новый тест"));
    desktop.ExpectInputBox(kCount, QString());
    desktop.ExpectInputBox(kCount, QStringLiteral("3"));
    // The button press drives all four queued boxes, so every expectation must be queued before
    // it.
    Click(guide.Windows().Catalogue()->AddTestButton());
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
    // The first recorded desktop call must carry "Электронный учебник" as its detail.
    QCOMPARE(desktop.Calls()[0].detail, QStringLiteral("Электронный учебник"));
    QCOMPARE(VisibleWindows(), QStringList{"Form5"});
    QCOMPARE(wizard->windowTitle(), QStringLiteral("Добавление теста"));
    QCOMPARE(wizard->QuestionNumberLabel()->text(), QStringLiteral("1"));
    QVERIFY(FieldsEmpty(wizard));

    // Questions 1 and 2 of 3 each report "Вопрос добавлен", move the number label to k+1 and clear
    // every field.
    for (int k = 1; k <= 2; ++k) {
        Type(wizard, QStringLiteral("Вопрос %1").arg(k), QStringLiteral("да"));
        wizard->AnswerEdit(3)->setText(QStringLiteral("нет"));
        wizard->RightMark(5)->setChecked(true); // a mark without text counts for nothing
        desktop.ExpectMessage(QStringLiteral("Вопрос добавлен"));
        Click(wizard->AddButton());
        QCOMPARE(wizard->QuestionNumberLabel()->text(), QString::number(k + 1));
        QVERIFY(FieldsEmpty(wizard));
    }
    // After two of three questions the catalogue still lists nothing, because a test is listed
    // only once its last question is added.
    QVERIFY(Entries(guide.Windows().Catalogue()->TestList()).isEmpty());
    // The third question reaches the count, so the message changes to "Тест успешно добавлен" and
    // the window hands back to the catalogue.
    Type(wizard, QStringLiteral("Вопрос 3"), QStringLiteral("да"));
    desktop.ExpectMessage(QStringLiteral("Тест успешно добавлен"));
    Click(wizard->AddButton());
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
    QCOMPARE(VisibleWindows(), QStringList{"Form4"});
    QCOMPARE(Entries(guide.Windows().Catalogue()->TestList()), QStringList{"Новый тест"});

    // The written test file is read back: three questions, and a header count of 4.
    const auto file = core::TestFileIndex::Load(guide.AppDir() / "Новый тест.tst");
    QCOMPARE(file.QuestionCount(), 3);
    QCOMPARE(file.HeaderCount(), 4);
    const core::QuestionRecord second = file.Record(1);
    QCOMPARE(second.Question, std::string("Вопрос 2"));
    // Slot 1 "да" and slot 3 "нет" are packed together. Empty slot 2 and slot 5, which is ticked
    // but empty, leave nothing behind. The ticked "да" is reported as answer 1.
    QCOMPARE(second.Answers, (std::vector<std::string>{"да", "нет"}));
    QCOMPARE(second.CorrectAnswer, 1);
    // The ".txt" work file is still there after the test is sealed.
    QVERIFY(std::filesystem::exists(guide.AppDir() / "Новый тест.txt"));

    // Opened again, the wizard starts afresh.
    desktop.ExpectInputBox(kName, QStringLiteral("Ещё"));
    desktop.ExpectInputBox(kCount, QStringLiteral("2"));
    // A second run must reset both the number label and the remaining count to the new total of 2,
    // not continue from the first run.
    Click(guide.Windows().Catalogue()->AddTestButton());
    QCOMPARE(wizard->QuestionNumberLabel()->text(), QStringLiteral("1"));
    QCOMPARE(wizard->Wizard().QuestionsLeft(), 2);
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
}

// The rows cover one past each end of the accepted range, plus a negative value.
void WizardTest::countOutsideOneToTwentyFive_leadsBackToTheCatalogue_data() {
    QTest::addColumn<QString>("count");
    QTest::newRow("26") << "26";
    QTest::newRow("0") << "0";
    QTest::newRow("-3") << "-3";
}

void WizardTest::countOutsideOneToTwentyFive_leadsBackToTheCatalogue() {
    QFETCH(QString, count);
    GuideFixture guide;
    OpenCatalogue(guide);
    guide.Desktop().ExpectInputBox(kName, QStringLiteral("Тест"));
    guide.Desktop().ExpectInputBox(kCount, count);
    Click(guide.Windows().Catalogue()->AddTestButton());
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
    // The wizard hands over once its opening is done: a window hidden while it is being
    // shown would stay on the screen.
    QCOMPARE(VisibleWindows(), QStringList{"Form5"});
    // The hand-back is deferred until the wizard has finished opening, so the test waits for the
    // catalogue instead of checking it at once.
    QTRY_COMPARE(VisibleWindows(), QStringList{"Form4"});
    // Not left on the screen either: it was hidden once it had been shown.
    auto* handle = guide.Windows().Wizard()->windowHandle();
    // A wizard that never got a native window has no handle; otherwise its window must be hidden.
    QVERIFY(!handle || !handle->isVisible());
    // A refused count leaves no work file for the name.
    QVERIFY(!std::filesystem::exists(guide.AppDir() / "Тест.txt"));
}

void WizardTest::countNotANumber_showsTheErrorAndAsksAgain_andTwentyFiveIsAccepted() {
    GuideFixture guide;
    OpenCatalogue(guide);
    auto& desktop = guide.Desktop();
    desktop.ExpectInputBox(kName, QStringLiteral("Тест"));
    desktop.ExpectInputBox(kCount, QStringLiteral("десять"));
    // Text that is not a number shows this error, and the count box is asked again without asking
    // for the name.
    desktop.ExpectError(QStringLiteral("'десять' is not a valid integer value."));
    desktop.ExpectInputBox(kCount, QStringLiteral("25"));
    Click(guide.Windows().Catalogue()->AddTestButton());
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
    QCOMPARE(VisibleWindows(), QStringList{"Form5"});
    // 25, the top of the range, is accepted as the number of questions left.
    QCOMPARE(guide.Windows().Wizard()->Wizard().QuestionsLeft(), 25);
    // The work file stays empty until the first question is added.
    QCOMPARE(ReadBytes(guide.AppDir() / "Тест.txt"), std::string());
}

void WizardTest::badNames_areRefusedAndAskedAgain() {
    GuideFixture guide;
    OpenCatalogue(guide);
    auto& desktop = guide.Desktop();
    const QString leaves = QString::fromUtf8(core::kNameLeavesFolder);
    // Both names that would leave the folder are refused with the same message before any count is
    // asked.
    desktop.ExpectInputBox(kName, QStringLiteral("../Тест"));
    desktop.ExpectMessage(leaves);
    desktop.ExpectInputBox(kName, QStringLiteral(".."));
    desktop.ExpectMessage(leaves);
    // Too long for a file name: refused when its work file is made.
    desktop.ExpectInputBox(kName, QString(200, QChar(u'Я')));
    // The 200-character name passes the name check and the count, then fails when its file is
    // made; the whole dialogue restarts at the name box.
    desktop.ExpectInputBox(kCount, QStringLiteral("2"));
    desktop.ExpectMessage(QString::fromUtf8(core::kNameRefused));
    desktop.ExpectInputBox(kName, QStringLiteral("Тест"));
    desktop.ExpectInputBox(kCount, QStringLiteral("2"));
    Click(guide.Windows().Catalogue()->AddTestButton());
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
    QCOMPARE(VisibleWindows(), QStringList{"Form5"});
    QVERIFY(std::filesystem::exists(guide.AppDir() / "Тест.txt"));
    // The accepted name's work file lands in the application folder, and nothing reaches its
    // parent folder.
    QVERIFY(!std::filesystem::exists(guide.AppDir().parent_path() / "Тест.txt"));
}

void WizardTest::countOne_sealsAtTheFirstQuestion() {
    GuideFixture guide;
    OpenCatalogue(guide);
    auto& desktop = guide.Desktop();
    auto* wizard = guide.Windows().Wizard();
    desktop.ExpectInputBox(kName, QStringLiteral("Один"));
    desktop.ExpectInputBox(kCount, QStringLiteral("1"));
    Click(guide.Windows().Catalogue()->AddTestButton());
    Type(wizard, QStringLiteral("2+2=?"), QStringLiteral("4"));
    desktop.ExpectMessage(QStringLiteral("Тест успешно добавлен"));
    Click(wizard->AddButton());
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
    QCOMPARE(VisibleWindows(), QStringList{"Form4"});
    QCOMPARE(Entries(guide.Windows().Catalogue()->TestList()), QStringList{"Один"});
    // A one-question test file ends up with exactly two CR LF-terminated lines.
    QCOMPARE(Lines(ReadBytes(guide.AppDir() / "Один.tst")), 2);
}

void WizardTest::emptyOrUnmarkedQuestion_isRefusedAndTheFieldsStay() {
    GuideFixture guide;
    OpenCatalogue(guide);
    auto& desktop = guide.Desktop();
    auto* wizard = guide.Windows().Wizard();
    desktop.ExpectInputBox(kName, QStringLiteral("Тест"));
    desktop.ExpectInputBox(kCount, QStringLiteral("2"));
    Click(guide.Windows().Catalogue()->AddTestButton());

    // An empty question is refused with "Введите вопрос", and the typed answer and its mark stay
    // in place.
    Type(wizard, QString(), QStringLiteral("да"));
    desktop.ExpectMessage(QStringLiteral("Введите вопрос"));
    Click(wizard->AddButton());
    QCOMPARE(wizard->AnswerEdit(1)->text(), QStringLiteral("да"));
    QVERIFY(wizard->RightMark(1)->isChecked());

    wizard->QuestionEdit()->setText(QStringLiteral("Вопрос"));
    // The only mark is now on slot 2, which has no text, so no answer counts as marked and the
    // question is refused.
    wizard->RightMark(1)->setChecked(false);
    wizard->RightMark(2)->setChecked(true); // marks a slot without text
    desktop.ExpectMessage(QStringLiteral("Укажите правильный ответ"));
    Click(wizard->AddButton());
    QCOMPARE(wizard->QuestionEdit()->text(), QStringLiteral("Вопрос"));
    // After both refusals the wizard is still on question 1, with nothing counted and nothing
    // written to the work file.
    QCOMPARE(wizard->QuestionNumberLabel()->text(), QStringLiteral("1"));
    QCOMPARE(wizard->Wizard().QuestionsWritten(), 0);
    QCOMPARE(ReadBytes(guide.AppDir() / "Тест.txt"), std::string());
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
}

void WizardTest::closingAfterTwoOfFive_leavesThreeLinesAndNoTest() {
    GuideFixture guide;
    // An older test file with the same name must survive an unfinished wizard.
    guide.WriteFile("Тест.tst", "earlier");
    OpenCatalogue(guide);
    auto& desktop = guide.Desktop();
    auto* wizard = guide.Windows().Wizard();
    desktop.ExpectInputBox(kName, QStringLiteral("Тест"));
    desktop.ExpectInputBox(kCount, QStringLiteral("5"));
    Click(guide.Windows().Catalogue()->AddTestButton());
    for (int k = 1; k <= 2; ++k) {
        Type(wizard, QStringLiteral("Вопрос %1").arg(k), QStringLiteral("да"));
        desktop.ExpectMessage(QStringLiteral("Вопрос добавлен"));
        Click(wizard->AddButton());
    }
    // Closing after two of five questions returns to the catalogue without sealing the test.
    wizard->close();
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
    QCOMPARE(VisibleWindows(), QStringList{"Form4"});
    const std::string work = ReadBytes(guide.AppDir() / "Тест.txt");
    // The work file keeps three CR LF lines, the first being "6"; the test file is left untouched.
    QCOMPARE(Lines(work), 3);
    QVERIFY(work.starts_with("6\r\n"));
    QCOMPARE(ReadBytes(guide.AppDir() / "Тест.tst"), std::string("earlier"));
}

void WizardTest::controls_captionsAndTabOrder() {
    GuideFixture guide;
    // No login is done here; the wizard's window already exists once the guide has started.
    guide.Start();
    auto* w = guide.Windows().Wizard();
    // The captions by the names the window was first built with.
    auto label = [w](const char* name) { return w->findChild<QLabel*>(QLatin1String(name)); };
    QCOMPARE(label("Label1")->text(), QStringLiteral("Вопрос №"));
    QVERIFY(label("Label1")->font().bold());
    QCOMPARE(label("Label2")->text(), QStringLiteral("Вопрос"));
    for (int slot = 1; slot <= 5; ++slot) {
        // Answer slots map to labels offset by two, so slot 1 checks "Label3" and slot 5 checks
        // "Label7".
        const QByteArray name = "Label" + QByteArray::number(slot + 2);
        QCOMPARE(label(name.constData())->text(), QStringLiteral("%1 вариант ответа").arg(slot));
        QCOMPARE(w->RightMark(slot)->text(), QStringLiteral("правильный"));
    }
    QCOMPARE(w->AddButton()->text(), QStringLiteral("Добавить"));
    QCOMPARE(w->QuestionEdit()->accessibleName(), QStringLiteral("Вопрос"));

    // The answers first, then the question, "Добавить", and the marks last.
    QList<QWidget*> order;
    for (int slot = 1; slot <= 5; ++slot) {
        order << w->AnswerEdit(slot);
    }
    order << w->QuestionEdit() << w->AddButton();
    for (int slot = 1; slot <= 5; ++slot) {
        order << w->RightMark(slot);
    }
    // Walks the focus chain from the first answer, skipping widgets without Qt::TabFocus such as
    // labels; each following tab stop must be the next widget in order.
    QWidget* at = order.first();
    for (int i = 1; i < order.size(); ++i) {
        do {
            at = at->nextInFocusChain();
        } while (!(at->focusPolicy() & Qt::TabFocus));
        QCOMPARE(at, order[i]);
    }
}

// Creates the application object and runs each private slot; the moc include is needed because the
// Q_OBJECT class is declared in this file.
QTEST_MAIN(WizardTest)
#include "tst_wizard.moc"
