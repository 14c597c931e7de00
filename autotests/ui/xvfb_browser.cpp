// The real browser pane (the WebEngine plugin) in the student window, on a virtual X server:
// the start page declares no character set and must read as Windows-1251; with an assistive
// technology active, the page's text reaches the accessibility bus.

#include "autotests/ui/support/guide_fixture.h"
#include "platform/browser_plugin.h"
#include "platform/lazy_browser.h"
#include "platform/materials_tree.h"
#include "platform/paths.h"
#include "ui/login_window.h"
#include "ui/student_window.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

using namespace testing_support;

namespace {

constexpr int kLoadTimeoutMs = 60000;

/// A web archive as Internet Explorer saves them: the page quoted-printable in Windows-1251,
/// CR LF lines. (The engine misreads a page sent as "8bit"; saved archives do not use that.)
std::string WebArchive() {
    return "MIME-Version: 1.0\r\n"
           "Content-Type: multipart/related; type=\"text/html\"; boundary=\"part\"\r\n"
           "\r\n"
           "--part\r\n"
           "Content-Type: text/html; charset=\"windows-1251\"\r\n"
           "Content-Transfer-Encoding: quoted-printable\r\n"
           "Content-Location: file:///lesson/page.htm\r\n"
           "\r\n"
           // "Архив урока"
           "<html><body><h1>=C0=F0=F5=E8=E2 =F3=F0=EE=EA=E0</h1></body></html>\r\n"
           "--part--\r\n";
}

/// Every name and text in an accessibility tree, depth first.
void CollectTexts(QAccessibleInterface* node, QStringList& texts, int depth = 0) {
    if (!node || depth > 40) {
        return;
    }
    texts << node->text(QAccessible::Name);
    if (QAccessibleTextInterface* text = node->textInterface()) {
        texts << text->text(0, text->characterCount());
    }
    for (int i = 0; i < node->childCount(); ++i) {
        CollectTexts(node->child(i), texts, depth + 1);
    }
}

} // namespace

class XvfbBrowserTest : public QObject {
    Q_OBJECT

private slots:
    void studentWindow_showsTheStartPageInCyrillic_thenWebArchiveAndMissingPage();
    /// Runs after the engine has started without one: it follows an assistive technology
    /// that becomes active later.
    void startPage_reachesTheAccessibilityBus_whenAnAssistiveTechnologyIsActive();

private:
    /// The page's text once the next load has finished.
    QString TextAfterLoad(platform::BrowserPane* browser, QList<bool>& loads, int count);
};

QString XvfbBrowserTest::TextAfterLoad(platform::BrowserPane* browser, QList<bool>& loads,
                                       int count) {
    [&] { QTRY_COMPARE_WITH_TIMEOUT(loads.size(), count, kLoadTimeoutMs); }();
    QString text;
    bool done = false;
    browser->ReadPageText([&](const QString& t) {
        text = t;
        done = true;
    });
    [&] { QTRY_VERIFY_WITH_TIMEOUT(done, kLoadTimeoutMs); }();
    return text;
}

void XvfbBrowserTest::studentWindow_showsTheStartPageInCyrillic_thenWebArchiveAndMissingPage() {
    GuideFixture guide;
    guide.WriteFile("Материалы/Урок/архив.mht", WebArchive());
    guide.Context().makeBrowser =
        platform::WebEngineBrowserFactory(QStringLiteral(BROWSER_PLUGIN_DIR));
    guide.Start();
    auto* student = guide.Windows().Student();
    QList<bool> loads;
    student->Browser()->SetLoadObserver([&](bool ok) { loads << ok; });
    QVERIFY(!student->Browser()->Engine());

    Click(guide.Windows().Login()->EnterButton()); // an empty password: the student
    QVERIFY(student->isVisible());
    // The engine's own view, from the plugin: no plain stand-in.
    QVERIFY2(student->findChild<QWidget*>("WebEngineView"), "the WebEngine plugin was not loaded");
    auto* view = student->Browser();
    const QString startText = TextAfterLoad(view, loads, 1);
    QVERIFY2(startText.contains(QStringLiteral("Название пособия")), qPrintable(startText));
    QVERIFY(startText.contains(QStringLiteral("Иванов И. И.")));
    QCOMPARE(loads, QList<bool>{true});

    // A web archive opened from the tree.
    const QString archive = QDir::toNativeSeparators(
        platform::ToQString(guide.Context().MaterialsRoot() / "Урок" / "архив.mht"));
    student->MaterialsTree()->SelectPath(archive);
    student->OpenSelectedMaterial();
    const QString archiveText = TextAfterLoad(view, loads, 2);
    QVERIFY2(archiveText.contains(QStringLiteral("Архив урока")), qPrintable(archiveText));

    // A short page without a declared character set is still read as Windows-1251
    // ("Да" in Windows-1251); the engine's own guess reads too few letters wrong.
    guide.WriteFile("Материалы/Урок/коротко.htm", "<p>\xC4\xE0</p>");
    student->Browser()->Navigate(
        platform::ToQString(guide.Context().MaterialsRoot() / "Урок" / "коротко.htm"));
    const QString shortText = TextAfterLoad(view, loads, 3);
    QVERIFY2(shortText.contains(QStringLiteral("Да")), qPrintable(shortText));

    // A page that is gone: the engine's own error page, no box of the program.
    student->Browser()->Navigate(QDir(guide.AppDirText()).filePath("нет такой.html"));
    TextAfterLoad(view, loads, 4);
    QCOMPARE(loads.last(), false);
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
}

void XvfbBrowserTest::startPage_reachesTheAccessibilityBus_whenAnAssistiveTechnologyIsActive() {
    GuideFixture guide;
    guide.Context().makeBrowser =
        platform::WebEngineBrowserFactory(QStringLiteral(BROWSER_PLUGIN_DIR));
    guide.Start();
    auto* student = guide.Windows().Student();
    QList<bool> loads;
    student->Browser()->SetLoadObserver([&](bool ok) { loads << ok; });
    QAccessible::setActive(true);
    Click(guide.Windows().Login()->EnterButton());
    QTRY_COMPARE_WITH_TIMEOUT(loads.size(), 1, kLoadTimeoutMs);
    auto* view = student->findChild<QWidget*>("WebEngineView");
    QVERIFY(view);
    QStringList texts;
    QTRY_VERIFY_WITH_TIMEOUT(
        (texts.clear(), CollectTexts(QAccessible::queryAccessibleInterface(view), texts),
         texts.join(QLatin1Char('\n')).contains(QStringLiteral("Название пособия"))),
        kLoadTimeoutMs);
    QVERIFY(texts.join(QLatin1Char('\n')).contains(QStringLiteral("Иванов И. И.")));
    QAccessible::setActive(false);
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
}

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    XvfbBrowserTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "xvfb_browser.moc"
