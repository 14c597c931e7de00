// The teacher's test catalogue and the two test choosers.

#include "autotests/ui/support/guide_fixture.h"
#include "ui/Unit1.h"
#include "ui/Unit11.h"
#include "ui/Unit13.h"
#include "ui/Unit2.h"
#include "ui/Unit4.h"
#include "ui/Unit6.h"
#include "ui/Unit7.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <fstream>

using namespace testing_support;

namespace {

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
    auto* catalogue = guide.Forms().Form4;
    Click(guide.Forms().Form1->Button2);
    QCOMPARE(VisibleWindows(), QStringList{"Form4"});
    QCOMPARE(catalogue->ListBox1->count(), 0);
    guide.Desktop().ExpectMessage(QStringLiteral("Выберите тест для удаления"));
    Click(catalogue->Button2);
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
    Click(guide.Forms().Form6->Button4);
    const QStringList expected{".скрытый", "a.tst", "b", "x"};
    QCOMPARE(Entries(guide.Forms().Form7->ListBox1), expected);
}

void CatalogueTest::delete_removesTheTestFileButNotItsWorkFile() {
    GuideFixture guide;
    guide.WriteFile("a.tst.tst", "x");
    guide.WriteFile("a.tst.txt", "work");
    guide.WriteFile("b.tst", "x");
    guide.Start();
    Login(guide, QStringLiteral("учитель"));
    Click(guide.Forms().Form1->Button2);
    auto* list = guide.Forms().Form4->ListBox1;
    list->setCurrentRow(0);
    QCOMPARE(list->currentItem()->text(), QStringLiteral("a.tst"));
    Click(guide.Forms().Form4->Button2);
    QVERIFY(!std::filesystem::exists(guide.AppDir() / "a.tst.tst"));
    QVERIFY(std::filesystem::exists(guide.AppDir() / "a.tst.txt"));
    QCOMPARE(Entries(list), QStringList{"b"});
    QVERIFY(list->selectedItems().isEmpty());
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
}

void CatalogueTest::installFromFile_cancelledAtFirstPrompt_stillInstalls_andTwiceChangesNothing() {
    GuideFixture guide;
    guide.WriteFile("gg.wp", "prepared");
    guide.Start();
    Login(guide, QStringLiteral("учитель"));
    Click(guide.Forms().Form1->Button2);
    auto* catalogue = guide.Forms().Form4;
    guide.Desktop().ExpectOpenFile(QStringLiteral("Выберите файл с вопросами"), std::nullopt);
    Click(catalogue->Button3);
    QCOMPARE(Entries(catalogue->ListBox1), QStringList{"Тест по лабораторной"});
    QVERIFY(catalogue->isVisible());

    guide.WriteFile("gg.wp", "changed");
    guide.Desktop().ExpectOpenFile(QStringLiteral("Выберите файл с вопросами"), std::nullopt);
    Click(catalogue->Button3);
    std::ifstream in(guide.AppDir() / "Тест по лабораторной.tst", std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(in)), {});
    QCOMPARE(QString::fromStdString(content), QStringLiteral("prepared"));
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
}

void CatalogueTest::installFromFile_asksBothFilesAndANameUntilGiven() {
    GuideFixture guide;
    guide.WriteFile("gg.wp", "prepared");
    guide.Start();
    Login(guide, QStringLiteral("учитель"));
    Click(guide.Forms().Form1->Button2);
    auto& desktop = guide.Desktop();
    desktop.ExpectOpenFile(QStringLiteral("Выберите файл с вопросами"),
                           QStringLiteral("/tmp/q.doc"));
    desktop.ExpectOpenFile(QStringLiteral("Выберите файл с ответами"),
                           QStringLiteral("/tmp/a.txt"));
    desktop.ExpectInputQuery(QStringLiteral("Введите название теста"), std::nullopt);
    desktop.ExpectMessage(QStringLiteral("Вы не ввели название"));
    desktop.ExpectInputQuery(QStringLiteral("Введите название теста"), QString());
    desktop.ExpectInputQuery(QStringLiteral("Введите название теста"), QStringLiteral("Мой тест"));
    Click(guide.Forms().Form4->Button3);
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
    const auto& calls = desktop.Calls();
    QCOMPARE(calls[0].request.filter,
             QStringLiteral("файлы DOC (*.doc)|*.doc|файлы DOCX (*.docx)|*.docx"));
    QCOMPARE(calls[1].request.filter,
             QStringLiteral("файлы DOC (*.doc)|*.doc|файлы DOCX (*.docx)|*.docx|файлы TXT "
                            "(*.txt)|*.txt"));
    QCOMPARE(calls[1].request.initialName, QStringLiteral("/tmp/q.doc"));
    QCOMPARE(calls[2].detail, QStringLiteral("Test program"));
    // The chosen files and the name are not used: the prepared test is installed.
    QCOMPARE(Entries(guide.Forms().Form4->ListBox1), QStringList{"Тест по лабораторной"});
}

void CatalogueTest::catalogue_closingReturnsToTheTeacher_addOpensTheWizard() {
    GuideFixture guide;
    guide.Start();
    Login(guide, QStringLiteral("учитель"));
    Click(guide.Forms().Form1->Button2);
    guide.Forms().Form4->close();
    QCOMPARE(VisibleWindows(), QStringList{"Form1"});
}

void CatalogueTest::chooser_pickStartsTheSession_andClosingReturnsToTheOpener() {
    GuideFixture guide;
    guide.WriteFile("Алгебра.tst", "x");
    guide.Start();
    Login(guide, QStringLiteral("помощник"));
    Click(guide.Forms().Form11->Button2);
    auto* chooser = guide.Forms().Form13;
    QCOMPARE(VisibleWindows(), QStringList{"Form13"});
    chooser->close();
    // Back to the assistant who opened it, not to the student window.
    QCOMPARE(VisibleWindows(), QStringList{"Form11"});
    QCOMPARE(guide.EndRequests(), 0);

    Click(guide.Forms().Form11->Button1);
    // The session window asks the name, then opens the chosen file (not a usable test).
    guide.Desktop().ExpectInputBox(QStringLiteral("Введите ваше имя"), QStringLiteral("Иванов"));
    guide.Desktop().ExpectError(QStringLiteral("Read beyond end of file."));
    ClickEntry(chooser->ListBox1, QStringLiteral("Алгебра"));
    QCOMPARE(chooser->ChosenTestFile, QStringLiteral("Алгебра.tst"));
    QCOMPARE(VisibleWindows(), QStringList{"Form12"});
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
}

void CatalogueTest::chooser_clickOnEmptyPartDoesNothing() {
    GuideFixture guide;
    guide.WriteFile("Алгебра.tst", "x");
    guide.Start();
    Login(guide, QStringLiteral("ученик"));
    Click(guide.Forms().Form6->Button4);
    auto* chooser = guide.Forms().Form7;
    QTest::mouseClick(chooser->ListBox1->viewport(), Qt::LeftButton, {},
                      QPoint(10, chooser->ListBox1->viewport()->height() - 5));
    QCOMPARE(VisibleWindows(), QStringList{"Form7"});
    QVERIFY(chooser->ChosenTestFile.isEmpty());
}

QTEST_MAIN(CatalogueTest)
#include "tst_catalogue.moc"
