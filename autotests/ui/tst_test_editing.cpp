// "Изменить тест": the wizard window shows a sealed test's questions to walk, change, add,
// delete and save.

#include "autotests/ui/support/guide_fixture.h"
#include "core/exchange/test_exchange.h"
#include "core/quiz/authoring_wizard.h"
#include "core/quiz/test_editor.h"
#include "ui/teacher_window.h"
#include "ui/test_catalogue.h"
#include "ui/test_wizard.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace testing_support;

namespace {

// Opens a saved test in the wizard through the catalogue's edit button and checks walking,
// changing, deleting and adding questions, the refusals that keep the wizard open, and what
// finally reaches the file. OpenForEditing writes a three-question test named "Т" with
// core::WriteWholeTest, logs in as teacher, selects the test and returns the wizard.
// SavedQuestions reads the file back with core::ReadTestQuestions and pairs each question with its
// right answer, so a whole test can be compared as a list of strings. Draft builds a question with
// two filled answers out of five slots, the first marked right.
core::QuestionDraft Draft(std::string question, std::string right, std::string wrong) {
    return {std::move(question),
            {std::move(right), std::move(wrong), "", "", ""},
            {true, false, false, false, false}};
}

// Each entry is "question / right answer"; Right counts from 1, so Right 2 picks Answers[1], and
// at() throws if Right is 0 or past the answers.
std::vector<std::string> SavedQuestions(const GuideFixture& guide) {
    std::vector<std::string> texts;
    for (const auto& q : core::ReadTestQuestions(guide.AppDir() / "Т.tst")) {
        texts.push_back(q.Text + " / " + q.Answers.at(static_cast<std::size_t>(q.Right - 1)));
    }
    return texts;
}

// The test is found in the list by its exact name, and first() needs it to be there.
ui::TestWizard* OpenForEditing(GuideFixture& guide) {
    core::WriteWholeTest(
        guide.AppDir(), "Т",
        {Draft("Один?", "1", "0"), Draft("Два?", "2", "0"), Draft("Три?", "3", "0")});
    guide.Start();
    Login(guide, QStringLiteral("учитель"));
    Click(guide.Windows().Teacher()->TestsButton());
    auto* catalogue = guide.Windows().Catalogue();
    catalogue->TestList()->setCurrentItem(
        catalogue->TestList()->findItems(QStringLiteral("Т"), Qt::MatchExactly).first());
    Click(catalogue->EditTestButton());
    return guide.Windows().Wizard();
}

} // namespace

class TestEditingTest : public QObject {
    Q_OBJECT

private slots:
    void edit_changeDeleteAddThenSave_rewritesTheTest();
    void edit_refusalsHoldAndClosingDropsTheEdits();
    void edit_withNothingSelected_asksForASelection();
};

// Question 1 keeps its text but its right answer becomes "0", question 2 is deleted, question 3 is
// renamed and a fourth is added, which gives the three expected lines.
void TestEditingTest::edit_changeDeleteAddThenSave_rewritesTheTest() {
    GuideFixture guide;
    auto* wizard = OpenForEditing(guide);
    QCOMPARE(VisibleWindows(), QStringList{"Form5"});
    QCOMPARE(wizard->windowTitle(), QStringLiteral("Изменение теста"));
    // In edit mode the add button stays hidden and saving goes through the save button; for a new
    // test it is the other way round, as the second slot checks.
    QVERIFY(!wizard->AddButton()->isVisible());
    QCOMPARE(wizard->QuestionNumberLabel()->text(), QStringLiteral("1 из 3"));
    QCOMPARE(wizard->QuestionEdit()->text(), QStringLiteral("Один?"));
    QVERIFY(wizard->RightMark(1)->isChecked());
    QVERIFY(!wizard->PreviousButton()->isEnabled());

    // The first question's mark moves to its second answer.
    wizard->RightMark(1)->setChecked(false);
    wizard->RightMark(2)->setChecked(true);
    Click(wizard->NextButton());
    QCOMPARE(wizard->QuestionEdit()->text(), QStringLiteral("Два?"));
    // Deleting the second of three questions moves on to the next one, so the label reads "2 из 2"
    // and Next is disabled on the last question.
    Click(wizard->DeleteQuestionButton());
    QCOMPARE(wizard->QuestionNumberLabel()->text(), QStringLiteral("2 из 2"));
    QCOMPARE(wizard->QuestionEdit()->text(), QStringLiteral("Три?"));
    QVERIFY(!wizard->NextButton()->isEnabled());
    Click(wizard->NewQuestionButton());
    QCOMPARE(wizard->QuestionNumberLabel()->text(), QStringLiteral("3 из 3"));
    QVERIFY(wizard->QuestionEdit()->text().isEmpty());
    wizard->QuestionEdit()->setText(QStringLiteral("Четыре?"));
    wizard->AnswerEdit(1)->setText(QStringLiteral("4"));
    wizard->AnswerEdit(2)->setText(QStringLiteral("5"));
    wizard->RightMark(1)->setChecked(true);
    // The new question's fields must survive moving back, since the saved file ends with "Четыре?
    // / 4".
    Click(wizard->PreviousButton());
    QCOMPARE(wizard->QuestionEdit()->text(), QStringLiteral("Три?"));
    wizard->QuestionEdit()->setText(QStringLiteral("Три, изменённый?"));

    guide.Desktop().ExpectMessage(QString::fromUtf8(core::kTestSaved));
    // After the saved message the wizard closes and the catalogue (Form4) is left on screen.
    Click(wizard->SaveButton());
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
    QCOMPARE(VisibleWindows(), QStringList{"Form4"});
    const std::vector<std::string> expected{"Один? / 0", "Три, изменённый? / 3", "Четыре? / 4"};
    QVERIFY(SavedQuestions(guide) == expected);
}

// Each refusal shows one message and keeps the wizard on question 1: an empty question blocks
// Next, a question with no right mark blocks Save, and a character outside Windows-1251 blocks
// Save; closing then drops every edit, the deletion included.
void TestEditingTest::edit_refusalsHoldAndClosingDropsTheEdits() {
    GuideFixture guide;
    auto* wizard = OpenForEditing(guide);
    wizard->QuestionEdit()->clear();
    guide.Desktop().ExpectMessage(QString::fromUtf8(core::kEnterQuestion));
    Click(wizard->NextButton());
    wizard->QuestionEdit()->setText(QStringLiteral("Один?"));
    wizard->RightMark(1)->setChecked(false);
    guide.Desktop().ExpectMessage(QString::fromUtf8(core::kMarkRightAnswer));
    Click(wizard->SaveButton());
    wizard->RightMark(1)->setChecked(true);
    // "日" has no Windows-1251 code, and the message names the first such character it meets.
    wizard->AnswerEdit(2)->setText(QStringLiteral("日本"));
    guide.Desktop().ExpectMessage(QStringLiteral(
        "Символ «日» нельзя сохранить в кодировке Windows-1251. Уберите его из текста."));
    Click(wizard->SaveButton());
    QCOMPARE(wizard->QuestionNumberLabel()->text(), QStringLiteral("1 из 3"));
    Click(wizard->DeleteQuestionButton());
    wizard->close();
    QCOMPARE(VisibleWindows(), QStringList{"Form4"});
    QVERIFY(SavedQuestions(guide) ==
            (std::vector<std::string>{"Один? / 1", "Два? / 2", "Три? / 3"}));

    // "Добавить тест" afterwards opens the wizard for a new test again.
    guide.Desktop().ExpectInputBox(QStringLiteral("Введите название теста"), QStringLiteral("Н"));
    guide.Desktop().ExpectInputBox(QStringLiteral("Введите количество вопросов"),
                                   QStringLiteral("1"));
    Click(guide.Windows().Catalogue()->AddTestButton());
    QVERIFY(wizard->AddButton()->isVisible());
    QVERIFY(!wizard->SaveButton()->isVisible());
    QCOMPARE(wizard->windowTitle(), QStringLiteral("Добавление теста"));
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
}

// With nothing selected, the edit button only shows a message and the catalogue stays the one
// visible window.
void TestEditingTest::edit_withNothingSelected_asksForASelection() {
    GuideFixture guide;
    guide.Start();
    Login(guide, QStringLiteral("учитель"));
    Click(guide.Windows().Teacher()->TestsButton());
    guide.Desktop().ExpectMessage(QStringLiteral("Выберите тест для изменения"));
    Click(guide.Windows().Catalogue()->EditTestButton());
    QCOMPARE(VisibleWindows(), QStringList{"Form4"});
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
}

QTEST_MAIN(TestEditingTest)
#include "tst_test_editing.moc"
