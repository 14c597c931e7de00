// The teacher's test catalogue and the two test choosers.

#include "autotests/ui/support/guide_fixture.h"
#include "ui/assistant_window.h"
#include "ui/exam_test_chooser.h"
#include "ui/login_window.h"
#include "ui/student_window.h"
#include "ui/teacher_window.h"
#include "ui/test_catalogue.h"
#include "ui/trial_test_chooser.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <fstream>

using namespace testing_support;

namespace {

// Returns the entry texts in list order, so comparisons check both the content and the order.
QStringList Entries(const QListWidget* list) {
    QStringList names;
    for (int i = 0; i < list->count(); ++i) {
        names << list->item(i)->text();
    }
    return names;
}

} // namespace

class CatalogueTest : public QObject {
    Q_OBJECT

private slots:
    void noTests_listsAreEmptyAndDeleteAsksForASelection();
    void listing_takesEveryEntryEndingInTst();
    void delete_removesTheTestFileButNotItsWorkFile();
    void installFromFile_cancelledAtFirstPrompt_stillInstalls_andTwiceChangesNothing();
    void installFromFile_asksBothFilesAndANameUntilGiven();
    void catalogue_closingReturnsToTheTeacher_addOpensTheWizard();
    void chooser_pickStartsTheSession_andClosingReturnsToTheOpener();
    void chooser_clickOnEmptyPartDoesNothing();
};

void CatalogueTest::noTests_listsAreEmptyAndDeleteAsksForASelection() {
    GuideFixture guide;
    guide.Start();
    Login(guide, QStringLiteral("учитель"));
    auto* catalogue = guide.Windows().Catalogue();
    // The catalogue already exists after Start, fetched above; the click only shows it.
    Click(guide.Windows().Teacher()->TestsButton());
    QCOMPARE(VisibleWindows(), QStringList{"Form4"});
    QCOMPARE(catalogue->TestList()->count(), 0);
    // With nothing selected, Delete must show this message to the scripted desktop.
    guide.Desktop().ExpectMessage(QStringLiteral("Выберите тест для удаления"));
    Click(catalogue->DeleteTestButton());
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
}

void CatalogueTest::listing_takesEveryEntryEndingInTst() {
    GuideFixture guide;
    guide.WriteFile("b.tst", "x");
    guide.WriteFile("a.tst.tst", "x");
    guide.WriteFile("c.txt", "x");
    guide.WriteFile("d.TST", "x");
    guide.WriteFile(".скрытый.tst", "x");
    std::filesystem::create_directory(guide.AppDir() / "x.tst");
    guide.Start();
    Login(guide, QStringLiteral("ученик"));
    Click(guide.Windows().Student()->ExamTestsButton());
    const QStringList expected{".скрытый", "a.tst", "b", "x"};
    QCOMPARE(Entries(guide.Windows().ExamChooser()->TestList()), expected);
}

void CatalogueTest::delete_removesTheTestFileButNotItsWorkFile() {
    GuideFixture guide;
    guide.WriteFile("a.tst.tst", "x");
    // Stands for the work file of a.tst, which deleting the test must leave in place.
    guide.WriteFile("a.tst.txt", "work");
    guide.WriteFile("b.tst", "x");
    guide.Start();
    Login(guide, QStringLiteral("учитель"));
    Click(guide.Windows().Teacher()->TestsButton());
    auto* list = guide.Windows().Catalogue()->TestList();
    // Row 0 is "a.tst" here, as the next check confirms.
    list->setCurrentRow(0);
    QCOMPARE(list->currentItem()->text(), QStringLiteral("a.tst"));
    Click(guide.Windows().Catalogue()->DeleteTestButton());
    QVERIFY(!std::filesystem::exists(guide.AppDir() / "a.tst.tst"));
    QVERIFY(std::filesystem::exists(guide.AppDir() / "a.tst.txt"));
    QCOMPARE(Entries(list), QStringList{"b"});
    // After deleting, the selection must be cleared rather than moved to "b".
    QVERIFY(list->selectedItems().isEmpty());
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
}

void CatalogueTest::installFromFile_cancelledAtFirstPrompt_stillInstalls_andTwiceChangesNothing() {
    GuideFixture guide;
    // gg.wp in the program folder holds the prepared test. Even when the first file prompt is
    // cancelled (nullopt), it is installed as "Тест по лабораторной".
    guide.WriteFile("gg.wp", "prepared");
    guide.Start();
    Login(guide, QStringLiteral("учитель"));
    Click(guide.Windows().Teacher()->TestsButton());
    auto* catalogue = guide.Windows().Catalogue();
    guide.Desktop().ExpectOpenFile(QStringLiteral("Выберите файл с вопросами"), std::nullopt);
    Click(catalogue->AddFromFileButton());
    QCOMPARE(Entries(catalogue->TestList()), QStringList{"Тест по лабораторной"});
    QVERIFY(catalogue->isVisible());

    // gg.wp is changed and installed again; the installed .tst must still hold the first content.
    // It is read back as raw bytes for the comparison.
    guide.WriteFile("gg.wp", "changed");
    guide.Desktop().ExpectOpenFile(QStringLiteral("Выберите файл с вопросами"), std::nullopt);
    Click(catalogue->AddFromFileButton());
    std::ifstream in(guide.AppDir() / "Тест по лабораторной.tst", std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(in)), {});
    QCOMPARE(QString::fromStdString(content), QStringLiteral("prepared"));
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
}

// The scripted answers follow the order of the prompts: questions file, answers file, then the
// test name. A cancelled name (nullopt) brings the message and asks again. An empty name asks
// again with no message. "Мой тест" ends the prompts.
void CatalogueTest::installFromFile_asksBothFilesAndANameUntilGiven() {
    GuideFixture guide;
    guide.WriteFile("gg.wp", "prepared");
    guide.Start();
    Login(guide, QStringLiteral("учитель"));
    Click(guide.Windows().Teacher()->TestsButton());
    auto& desktop = guide.Desktop();
    desktop.ExpectOpenFile(QStringLiteral("Выберите файл с вопросами"),
                           QStringLiteral("/tmp/q.doc"));
    desktop.ExpectOpenFile(QStringLiteral("Выберите файл с ответами"),
                           QStringLiteral("/tmp/a.txt"));
    desktop.ExpectInputQuery(QStringLiteral("Введите название теста"), std::nullopt);
    desktop.ExpectMessage(QStringLiteral("Вы не ввели название"));
    desktop.ExpectInputQuery(QStringLiteral("Введите название теста"), QString());
    desktop.ExpectInputQuery(QStringLiteral("Введите название теста"), QStringLiteral("Мой тест"));
    Click(guide.Windows().Catalogue()->AddFromFileButton());
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
    // Calls keeps the service calls in the order they were made: 0 and 1 are the two file prompts,
    // and 2 is the first name query.
    const auto& calls = desktop.Calls();
    // These filters use the pipe-separated form. The answers prompt adds TXT to the list, and its
    // initial name is the questions file chosen in the first prompt.
    QCOMPARE(calls[0].request.filter,
             QStringLiteral("файлы DOC (*.doc)|*.doc|файлы DOCX (*.docx)|*.docx"));
    QCOMPARE(calls[1].request.filter,
             QStringLiteral("файлы DOC (*.doc)|*.doc|файлы DOCX (*.docx)|*.docx|файлы TXT "
                            "(*.txt)|*.txt"));
    QCOMPARE(calls[1].request.initialName, QStringLiteral("/tmp/q.doc"));
    QCOMPARE(calls[2].detail, QStringLiteral("Test program"));
    // The chosen files and the name are not used: the prepared test is installed.
    QCOMPARE(Entries(guide.Windows().Catalogue()->TestList()), QStringList{"Тест по лабораторной"});
}

void CatalogueTest::catalogue_closingReturnsToTheTeacher_addOpensTheWizard() {
    GuideFixture guide;
    guide.Start();
    Login(guide, QStringLiteral("учитель"));
    Click(guide.Windows().Teacher()->TestsButton());
    // Closing the catalogue directly must bring the teacher window back.
    guide.Windows().Catalogue()->close();
    QCOMPARE(VisibleWindows(), QStringList{"Form1"});

    Click(guide.Windows().Teacher()->TestsButton());
    // Both answers are queued before the click, because the name and the number of questions are
    // asked while the click is handled.
    guide.Desktop().ExpectInputBox(QStringLiteral("Введите название теста"), QStringLiteral("Т"));
    guide.Desktop().ExpectInputBox(QStringLiteral("Введите количество вопросов"),
                                   QStringLiteral("2"));
    Click(guide.Windows().Catalogue()->AddTestButton());
    QCOMPARE(VisibleWindows(), QStringList{"Form5"});
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
}

// Opened from the assistant, the trial chooser must return to the assistant when closed, and must
// not ask the program to end.
void CatalogueTest::chooser_pickStartsTheSession_andClosingReturnsToTheOpener() {
    GuideFixture guide;
    guide.WriteFile("Алгебра.tst", "x");
    guide.Start();
    Login(guide, QStringLiteral("помощник"));
    Click(guide.Windows().Assistant()->TestsButton());
    auto* chooser = guide.Windows().TrialChooser();
    QCOMPARE(VisibleWindows(), QStringList{"Form13"});
    chooser->close();
    // Back to the assistant who opened it, not to the student window.
    QCOMPARE(VisibleWindows(), QStringList{"Form11"});
    QCOMPARE(guide.EndRequests(), 0);

    // The chooser is opened again, this time through the assistant's other button.
    Click(guide.Windows().Assistant()->TrialTestsButton());
    // The session window asks the name, then opens the chosen file (not a usable test).
    guide.Desktop().ExpectInputBox(QStringLiteral("Введите ваше имя"), QStringLiteral("Иванов"));
    // The one-byte file cannot be read as a test; this error is the expected outcome of opening
    // it.
    guide.Desktop().ExpectError(QStringLiteral("Read beyond end of file."));
    ClickEntry(chooser->TestList(), QStringLiteral("Алгебра"));
    // The chosen file is the entry's text with .tst put back.
    QCOMPARE(chooser->ChosenTestFile(), QStringLiteral("Алгебра.tst"));
    QCOMPARE(VisibleWindows(), QStringList{"Form12"});
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
}

void CatalogueTest::chooser_clickOnEmptyPartDoesNothing() {
    GuideFixture guide;
    guide.WriteFile("Алгебра.tst", "x");
    guide.Start();
    Login(guide, QStringLiteral("ученик"));
    Click(guide.Windows().Student()->ExamTestsButton());
    auto* chooser = guide.Windows().ExamChooser();
    // Clicks 5 px above the bottom of the viewport, below the single entry, where the list is
    // empty.
    QTest::mouseClick(chooser->TestList()->viewport(), Qt::LeftButton, {},
                      QPoint(10, chooser->TestList()->viewport()->height() - 5));
    QCOMPARE(VisibleWindows(), QStringList{"Form7"});
    // Without a hit on an entry, nothing is chosen and Form7 stays alone on screen.
    QVERIFY(chooser->ChosenTestFile().isEmpty());
}

// Same entry point as the other test programs, with the moc include for this file's Q_OBJECT
// class.
QTEST_MAIN(CatalogueTest)
#include "tst_catalogue.moc"
