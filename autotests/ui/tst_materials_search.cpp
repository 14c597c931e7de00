// The search box above the materials tree: type, Enter, pick a hit, back to the tree.

#include "autotests/ui/support/guide_fixture.h"
#include "core/text/cp1251.h"
#include "platform/lazy_browser.h"
#include "platform/materials_tree.h"
#include "platform/paths.h"
#include "ui/assistant_window.h"
#include "ui/common/materials_index.h"
#include "ui/common/search_pane.h"
#include "ui/student_window.h"
#include "ui/teacher_window.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>

using namespace testing_support;

namespace {

// Returns the path as a QString with native separators, the form in which the browser's
// CurrentPath() and the shell-open expectations are compared.
QString Native(const std::filesystem::path& path) {
    return QDir::toNativeSeparators(platform::ToQString(path));
}

/// A guide with two lessons: a Windows-1251 page and a plain text among them.
void WriteLessons(GuideFixture& guide) {
    // The first page is stored as Windows-1251 bytes without a charset declaration, and the second
    // page declares utf-8. Both must be decoded for a query to find text in them. The PDF holds no
    // real document, so only its file name can match.
    guide.WriteFile("Материалы/Урок 1/биты.htm",
                    core::Utf8ToCp1251("<html><head><title>Биты и байты</title></head><body>"
                                       "<p>Восемь битов составляют один байт.</p></body></html>"));
    guide.WriteFile(
        "Материалы/Урок 2/процессор.html",
        "<html><head><meta charset=\"utf-8\"><title>Процессор</title></head>"
        "<body><p>Процессор выполняет команды; байты лежат в памяти.</p></body></html>");
    guide.WriteFile("Материалы/Урок 2/Задачи.pdf", "not really a pdf, found by its name");
}

// Looks up the busy action on the search box by its object name. QAction::isVisible() then tells
// whether the mark is currently shown.
QAction* BusyMark(ui::RoleWindow* window) {
    return window->Search()->Box()->findChild<QAction*>(QStringLiteral("SearchBusy"));
}

/// Logs in and waits until the index holds the materials; the box shows its busy mark
/// until then (the worker's end reaches the window through the event loop, so the
/// indexing still counts as running right after the login).
ui::RoleWindow* LogInAndIndex(GuideFixture& guide, const QString& password,
                              ui::RoleWindow* window) {
    Login(guide, password);
    auto& index = guide.Context().Search();
    // All three conditions must already hold right after Login. If indexing has already ended by
    // this point, the helper reports failure even though the index is ready.
    if (!window->isVisible() || !index.Updating() || !BusyMark(window)->isVisible()) {
        return nullptr;
    }
    // qWaitFor spins the event loop so that the worker's end can reach the index. It gives up
    // after 30000 ms.
    const bool indexed = QTest::qWaitFor([&index] { return !index.Updating(); }, 30000);
    return indexed && !BusyMark(window)->isVisible() ? window : nullptr;
}

/// Types a query into the box and presses Enter.
void SearchFor(ui::SearchPane* search, const QString& query) {
    // The box takes focus first so the Enter key goes where a user's would. A later test also
    // checks that Escape returns focus to this box.
    search->Box()->setFocus();
    search->Box()->setText(query);
    QTest::keyClick(search->Box(), Qt::Key_Return);
}

// Collects each row's display text in list order. A hit's text is its title, lesson folder and
// snippet, separated by newlines.
QStringList HitTexts(ui::SearchPane* search) {
    QStringList texts;
    for (int row = 0; row < search->Hits()->count(); ++row) {
        texts << search->Hits()->item(row)->text();
    }
    return texts;
}

} // namespace

// Each slot builds its own GuideFixture with the same three lessons, logs in and drives the search
// pane through the real keyboard and mouse events.
class MaterialsSearchTest : public QObject {
    Q_OBJECT

private slots:
    void everyRoleWindow_hasTheSearchBoxAboveTheTree_data();
    void everyRoleWindow_hasTheSearchBoxAboveTheTree();
    void enter_showsTheHitsInPlaceOfTheTree_andAHitOpensInTheBrowser();
    void doubleClickOnADocumentHit_opensItThroughTheShell();
    void nothingFound_saysSo_andEmptyingTheBoxBringsTheTreeBack();
    void deletedMaterial_leavesTheHits();
    void indexUpdate_waitsForThePause_unlessASearchComesFirst();
};

// There is one row per role window. The column holds that role's password, and it is empty for the
// student.
void MaterialsSearchTest::everyRoleWindow_hasTheSearchBoxAboveTheTree_data() {
    QTest::addColumn<QString>("password");
    QTest::newRow("teacher") << "учитель";
    QTest::newRow("assistant") << "помощник";
    QTest::newRow("student") << "";
}

void MaterialsSearchTest::everyRoleWindow_hasTheSearchBoxAboveTheTree() {
    QFETCH(QString, password);
    GuideFixture guide;
    WriteLessons(guide);
    guide.Start();
    auto& windows = guide.Windows();
    // Chooses the window by the password. Any other value, the empty student password included,
    // gives the student window.
    ui::RoleWindow* window = password == "учитель" ? static_cast<ui::RoleWindow*>(windows.Teacher())
                             : password == "помощник"
                                 ? static_cast<ui::RoleWindow*>(windows.Assistant())
                                 : static_cast<ui::RoleWindow*>(windows.Student());
    QVERIFY(LogInAndIndex(guide, password, window));
    QLineEdit* box = window->Search()->Box();
    QCOMPARE(box->accessibleName(), QStringLiteral("Поиск по материалам"));
    QCOMPARE(box->placeholderText(), QStringLiteral("Поиск по материалам"));
    QVERIFY(box->isVisible());
    auto* tree = window->MaterialsTree();
    // Compares both widgets' top-left corners in window coordinates: the box must be higher and
    // share the tree's left edge.
    QVERIFY(box->mapTo(window, QPoint()).y() < tree->mapTo(window, QPoint()).y());
    QCOMPARE(box->mapTo(window, QPoint()).x(), tree->mapTo(window, QPoint()).x());
    // Right below the box, not half a column further down.
    QVERIFY(tree->mapTo(window, QPoint()).y() - box->mapTo(window, QPoint(0, box->height())).y() <
            box->height());

    // An inflected form of the word matches both HTML pages, the Windows-1251 one included, but
    // not the PDF. A count of 2 therefore shows that the Windows-1251 page was decoded.
    SearchFor(window->Search(), "байтов");
    QVERIFY(!tree->isVisible());
    QCOMPARE(window->Search()->Heading()->text(), QStringLiteral("Результаты поиска"));
    QCOMPARE(window->Search()->Hits()->count(), 2);
    // The fixture's problem log must stay empty, and its text is printed if it is not.
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
}

void MaterialsSearchTest::enter_showsTheHitsInPlaceOfTheTree_andAHitOpensInTheBrowser() {
    GuideFixture guide;
    WriteLessons(guide);
    guide.Start();
    auto* student = LogInAndIndex(guide, "", guide.Windows().Student());
    QVERIFY(student);
    ui::SearchPane* search = student->Search();
    auto* tree = student->MaterialsTree();

    // A query in another grammatical form of the title still finds only the processor page.
    SearchFor(search, "Процессором");
    QVERIFY(!tree->isVisible());
    QVERIFY(search->Hits()->isVisible());
    QCOMPARE(search->Hits()->accessibleName(), QStringLiteral("Результаты поиска"));
    QCOMPARE(search->Heading()->text(), QStringLiteral("Результаты поиска"));
    const QStringList hits = HitTexts(search);
    QCOMPARE(hits.size(), 1);
    // The title, the lesson folder and the snippet with the found word.
    QVERIFY2(hits[0].startsWith(QStringLiteral("Процессор\nУрок 2\n")), qPrintable(hits[0]));
    QVERIFY2(hits[0].contains(QStringLiteral("Процессор выполняет команды")), qPrintable(hits[0]));

    // Down to the list, Enter on the hit: the page opens in the browser as from the tree.
    QTest::keyClick(search->Box(), Qt::Key_Down);
    // Pressing Down in the box hands focus to the hit list, so Enter reaches the selected hit.
    QVERIFY(search->Hits()->hasFocus());
    QTest::keyClick(search->Hits(), Qt::Key_Return);
    // The expected page is built from the materials root and the lesson folder, then made native
    // for comparison with the browser.
    const QString page = Native(guide.Context().MaterialsRoot() / "Урок 2" / "процессор.html");
    QCOMPARE(student->Browser()->CurrentPath(), page);
    // No shell call was made, so the HTML hit opened inside the application's browser.
    QVERIFY(guide.Desktop().Calls().isEmpty());

    // Escape: the tree is back and the box empty.
    QTest::keyClick(search->Hits(), Qt::Key_Escape);
    // Escape from the list undoes the whole search at once: the tree is shown, the list and
    // heading are hidden, the box is emptied and the box regains focus.
    QVERIFY(tree->isVisible());
    QVERIFY(!search->Hits()->isVisible());
    QVERIFY(!search->Heading()->isVisible());
    QVERIFY(search->Box()->text().isEmpty());
    QVERIFY(search->Box()->hasFocus());
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
}

void MaterialsSearchTest::doubleClickOnADocumentHit_opensItThroughTheShell() {
    GuideFixture guide;
    WriteLessons(guide);
    guide.Start();
    auto* teacher = LogInAndIndex(guide, "учитель", guide.Windows().Teacher());
    QVERIFY(teacher);
    ui::SearchPane* search = teacher->Search();
    // The lowercase query matches the capitalised PDF name, so name matching ignores case here.
    SearchFor(search, "задачи");
    QCOMPARE(search->Hits()->count(), 1);
    const QString pdf = Native(guide.Context().MaterialsRoot() / "Урок 2" / "Задачи.pdf");
    // The expected shell call is registered before any click, so the fixture can check the exact
    // path that gets opened.
    guide.Desktop().ExpectShellOpen(pdf, QString());
    QListWidget* list = search->Hits();
    // Waits until the list has laid out its first item. A click at an invalid rect would miss the
    // hit.
    QTRY_VERIFY(list->visualItemRect(list->item(0)).isValid());
    const QRect hit = list->visualItemRect(list->item(0));
    // A double click as the system delivers it: a click, then the second press as a double.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, hit.center());
    // A single click only selects the hit; nothing is opened.
    QCOMPARE(guide.Desktop().Calls().size(), 0);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, hit.center());
    QCOMPARE(guide.Desktop().Calls().size(), 1);
    // The browser stays on the start page, because a document hit is handed to the shell and does
    // not replace the page.
    QCOMPARE(teacher->Browser()->CurrentPath(), Native(guide.Context().StartPage()));
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
}

void MaterialsSearchTest::nothingFound_saysSo_andEmptyingTheBoxBringsTheTreeBack() {
    GuideFixture guide;
    WriteLessons(guide);
    guide.Start();
    auto* assistant = LogInAndIndex(guide, "помощник", guide.Windows().Assistant());
    QVERIFY(assistant);
    ui::SearchPane* search = assistant->Search();
    SearchFor(search, "крокодил");
    // With no hits, the heading carries the message, and both the list and the tree stay hidden.
    QCOMPARE(search->Heading()->text(), QStringLiteral("Ничего не найдено"));
    QVERIFY(search->Heading()->isVisible());
    QVERIFY(!search->Hits()->isVisible());
    QVERIFY(!assistant->MaterialsTree()->isVisible());

    // Emptying the box, without pressing Enter, is enough to bring the tree back.
    search->Box()->clear();
    QVERIFY(assistant->MaterialsTree()->isVisible());
    QVERIFY(!search->Heading()->isVisible());

    // Escape in the box after a search does the same.
    SearchFor(search, "бит");
    QCOMPARE(search->Hits()->count(), 1);
    QTest::keyClick(search->Box(), Qt::Key_Escape);
    QVERIFY(assistant->MaterialsTree()->isVisible());
    QVERIFY(search->Box()->text().isEmpty());
}

void MaterialsSearchTest::deletedMaterial_leavesTheHits() {
    GuideFixture guide;
    WriteLessons(guide);
    guide.Start();
    auto* student = LogInAndIndex(guide, "", guide.Windows().Student());
    QVERIFY(student);
    // The page is removed after the index was built, so its entry is still in the index.
    std::filesystem::remove(guide.Context().MaterialsRoot() / "Урок 1" / "биты.htm");
    SearchFor(student->Search(), "байт");
    const QStringList hits = HitTexts(student->Search());
    // Only the processor page is left, so the search drops hits whose file is gone from disk.
    QCOMPARE(hits.size(), 1);
    QVERIFY(hits[0].startsWith(QStringLiteral("Процессор")));
}

void MaterialsSearchTest::indexUpdate_waitsForThePause_unlessASearchComesFirst() {
    // Each pass builds a fresh fixture, once with the pause and once with a search that comes
    // before the pause ends.
    for (const bool searchFirst : {false, true}) {
        GuideFixture guide;
        WriteLessons(guide);
        // Searching first: a pause no test waits for, so only the search starts the update.
        guide.Context().indexUpdatePauseMs = searchFirst ? 600000 : 300;
        guide.Start();
        // Plain Login is used instead of LogInAndIndex, because here indexing must not have
        // started yet.
        Login(guide, QString());
        auto* student = guide.Windows().Student();
        QVERIFY(student->isVisible());
        auto& index = guide.Context().Search();
        // The spy is attached after login, and the next line confirms that no update is running
        // yet.
        QSignalSpy started(&index, &ui::MaterialsIndex::updatingChanged);
        QVERIFY(!index.Updating());
        if (searchFirst) {
            SearchFor(student->Search(), "байт");
            // The signal has already fired when SearchFor returns, so the search itself starts the
            // update synchronously.
            QVERIFY(!started.isEmpty());
        } else {
            // 100 ms is less than the 300 ms pause, so no update has started yet. Up to 5 s is
            // then allowed for the pause to run out.
            QTest::qWait(100);
            QVERIFY(started.isEmpty());
            QTRY_VERIFY_WITH_TIMEOUT(!started.isEmpty(), 5000);
        }
        // The first emission carries true, so it marks the start of an update rather than its end.
        QCOMPARE(started.first().first().toBool(), true);
        QTRY_VERIFY_WITH_TIMEOUT(!index.Updating(), 30000);
        SearchFor(student->Search(), "байт");
        // Once the update is done, the same query finds both pages, as in the first test.
        QCOMPARE(student->Search()->Hits()->count(), 2);
    }
}

QTEST_MAIN(MaterialsSearchTest)
#include "tst_materials_search.moc"
