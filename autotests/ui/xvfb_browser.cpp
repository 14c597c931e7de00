// The real browser pane (the WebEngine plugin) on a virtual X server: in the student window
// the start page declares no character set and must read as Windows-1251; a lesson page
// reads no file outside itself and sends nothing out; with an assistive technology active,
// the page's text reaches the accessibility bus.

#include "autotests/ui/support/guide_fixture.h"
#include "platform/browser_plugin.h"
#include "platform/lazy_browser.h"
#include "platform/materials_tree.h"
#include "platform/paths.h"
#include "ui/login_window.h"
#include "ui/student_window.h"

#include <QAccessible>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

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

/// Every name and text in an accessibility tree, depth first. The page's nodes come from
/// the engine's core, built without run-time type information, which the undefined-
/// behaviour checker's virtual-pointer check needs; that check is off here.
__attribute__((no_sanitize("vptr"))) void CollectTexts(QAccessibleInterface* node,
                                                       QStringList& texts, int depth = 0) {
    if (!node || depth > 40) {
        return;
    }
    texts << node->text(QAccessible::Name);
    if (auto* text = static_cast<QAccessibleTextInterface*>(
            node->interface_cast(QAccessible::TextInterface))) {
        texts << text->text(0, text->characterCount());
    }
    for (int i = 0; i < node->childCount(); ++i) {
        CollectTexts(node->child(i), texts, depth + 1);
    }
}

/// A lesson page whose script tries every way it has to read each address and then writes
/// what it got ("read" or "blocked") after "done".
std::string ReadingPage(bool declaresCharset, const QStringList& targets) {
    std::string list;
    for (const QString& target : targets) {
        list += (list.empty() ? "'" : ", '") + target.toStdString() + "'";
    }
    return std::string("<html><head>") + (declaresCharset ? "<meta charset=\"utf-8\">" : "") +
           "</head><body>wait<script>\n"
           "function byRequest(url) { return new Promise(function (done) {\n"
           "  try { var r = new XMLHttpRequest(); r.open('GET', url);\n"
           "    r.onload = function () { done(r.responseText.length ? 'read' : 'blocked'); };\n"
           "    r.onerror = function () { done('blocked'); }; r.send();\n"
           "  } catch (e) { done('blocked'); } }); }\n"
           "function byFetch(url) { return fetch(url).then(function (r) { return r.text(); })\n"
           "  .then(function (t) { return t.length ? 'read' : 'blocked'; },\n"
           "        function () { return 'blocked'; }); }\n"
           "var tries = [];\n"
           "[" +
           list +
           "].forEach(function (u) { tries.push(byRequest(u), byFetch(u)); });\n"
           "Promise.all(tries).then(function (r) {\n"
           "  document.body.textContent = 'done ' + r.join(' '); });\n"
           "</script></body></html>";
}

/// A page that is one big link: a click anywhere follows it, in this window or in a new
/// one. The page notes the click, and a moment later that it is still there (a pane that
/// left it shows it no more).
std::string LinkPage(const QString& href, bool newWindow) {
    return "<html><head><meta charset=\"utf-8\"></head><body style=\"margin:0\">"
           "<a id=\"out\" href=\"" +
           href.toStdString() + (newWindow ? "\" target=\"_blank" : "") +
           "\" style=\"display:block;"
           "position:fixed;left:0;top:0;width:100%;height:100%\">ready</a><script>\n"
           "document.getElementById('out').addEventListener('click', function () {\n"
           "  setTimeout(function () { document.body.textContent = 'still here'; }, 1000);\n"
           "});\n"
           "</script></body></html>";
}

/// Catches whatever the engine hands to the desktop itself, past the program's platform.
class DesktopCatcher : public QObject {
    Q_OBJECT
public:
    explicit DesktopCatcher(QStringList schemes) : schemes_(std::move(schemes)) {
        for (const QString& scheme : schemes_) {
            QDesktopServices::setUrlHandler(scheme, this, "Open");
        }
    }
    ~DesktopCatcher() override {
        for (const QString& scheme : schemes_) {
            QDesktopServices::unsetUrlHandler(scheme);
        }
    }
    QList<QUrl> opened;

public slots:
    void Open(const QUrl& url) { opened << url; }

private:
    QStringList schemes_;
};

} // namespace

class XvfbBrowserTest : public QObject {
    Q_OBJECT

private slots:
    void studentWindow_showsTheStartPageInCyrillic_thenWebArchiveAndMissingPage();
    /// Runs after the engine has started without one: it follows an assistive technology
    /// that becomes active later.
    void startPage_reachesTheAccessibilityBus_whenAnAssistiveTechnologyIsActive();
    void lessonPage_readsNoFileOutsideItself();
    void lessonPage_showsItsPictures_butItsFramesShowNoOtherFile();
    void lessonPage_linkClicked_leavesOnlyForTheWebAfterTheQuestion_data();
    void lessonPage_linkClicked_leavesOnlyForTheWebAfterTheQuestion();
    void preloadedPlugin_firstPaneStillPreparesEngineAccessibility();

private:
    /// The page's text once the next load has finished.
    QString TextAfterLoad(platform::BrowserPane* browser, QList<bool>& loads, int count);
    /// The page's text once it holds marker, or as it was when the wait ran out.
    QString TextOnceItHolds(platform::BrowserPane* browser, const QString& marker);
};

QString XvfbBrowserTest::TextOnceItHolds(platform::BrowserPane* browser, const QString& marker) {
    QString text;
    QDeadlineTimer deadline(kLoadTimeoutMs);
    while (!text.contains(marker) && !deadline.hasExpired()) {
        bool done = false;
        browser->ReadPageText([&](const QString& t) {
            text = t;
            done = true;
        });
        while (!done && !deadline.hasExpired()) {
            QTest::qWait(20);
        }
        if (!text.contains(marker)) {
            QTest::qWait(100);
        }
    }
    return text;
}

/// A pane of the real engine over a guide, in a window of its own.
struct EnginePane {
    explicit EnginePane(GuideFixture& guide)
        : pane(platform::WebEngineBrowserFactory(QStringLiteral(BROWSER_PLUGIN_DIR),
                                                 guide.AppDirText(), guide.Desktop())(&window)) {
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(pane);
        window.resize(640, 480);
        window.show();
    }
    QWidget window;
    platform::BrowserPane* pane;
};

void XvfbBrowserTest::lessonPage_readsNoFileOutsideItself() {
    GuideFixture guide;
    QTemporaryDir outside;
    QVERIFY(outside.isValid());
    const QString secret = outside.filePath(QStringLiteral("secret.txt"));
    {
        QFile file(secret);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("secret");
    }
    const QDir lesson(guide.AppDirText() + QStringLiteral("/Материалы/Урок"));
    QVERIFY(lesson.mkpath(QStringLiteral(".")));
    QVERIFY(QFile::link(secret, lesson.filePath(QStringLiteral("link.txt"))));
    QVERIFY(QFile::exists(QStringLiteral("/etc/hostname")));
    const QStringList targets = {
        QStringLiteral("../../prompt.dat"), QStringLiteral("file:///etc/hostname"),
        QUrl::fromLocalFile(secret).toString(), QStringLiteral("link.txt")};
    // With a character set the engine loads the file; without one the pane hands it the
    // text read as Windows-1251 with the file's own address as its base.
    guide.WriteFile("Материалы/Урок/с кодировкой.html", ReadingPage(true, targets));
    guide.WriteFile("Материалы/Урок/без кодировки.html", ReadingPage(false, targets));

    EnginePane engine(guide);
    for (const QString& name :
         {QStringLiteral("с кодировкой.html"), QStringLiteral("без кодировки.html")}) {
        engine.pane->Navigate(lesson.filePath(name));
        const QString text = TextOnceItHolds(engine.pane, QStringLiteral("done"));
        QVERIFY2(text.startsWith(QStringLiteral("done")), qPrintable(name + ": " + text));
        QVERIFY2(!text.contains(QStringLiteral("read")), qPrintable(name + ": " + text));
        QCOMPARE(text.count(QStringLiteral("blocked")), 2 * targets.size());
    }
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
}

void XvfbBrowserTest::lessonPage_showsItsPictures_butItsFramesShowNoOtherFile() {
    GuideFixture guide;
    const QDir lesson(guide.AppDirText() + QStringLiteral("/Материалы/Урок"));
    QVERIFY(lesson.mkpath(QStringLiteral(".")));
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QVERIFY(picture.save(lesson.filePath(QStringLiteral("рисунок.png"))));
    // The page says whether its picture shows and whether a script reads its frame.
    const std::string body =
        "</head><body>wait<img id=\"p\" src=\"рисунок.png\">"
        "<iframe id=\"f\" src=\"../../prompt.dat\"></iframe><script>\n"
        "window.onload = function () {\n"
        "  var shown = document.getElementById('p').naturalWidth > 0 ? 'shown' : 'missing';\n"
        "  var frame = 'blocked';\n"
        "  try { var d = document.getElementById('f').contentDocument;\n"
        "    if (d && d.body && d.body.textContent.length) { frame = 'read'; } } catch (e) {}\n"
        "  document.body.textContent = 'done ' + shown + ' ' + frame; };\n"
        "</script></body></html>";
    guide.WriteFile("Материалы/Урок/с кодировкой.html",
                    "<html><head><meta charset=\"utf-8\">" + body);
    guide.WriteFile("Материалы/Урок/без кодировки.html", "<html><head>" + body);

    EnginePane engine(guide);
    for (const QString& name :
         {QStringLiteral("с кодировкой.html"), QStringLiteral("без кодировки.html")}) {
        engine.pane->Navigate(lesson.filePath(name));
        const QString text = TextOnceItHolds(engine.pane, QStringLiteral("done"));
        QVERIFY2(text.startsWith(QStringLiteral("done shown blocked")),
                 qPrintable(name + ": " + text));
    }
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
}

void XvfbBrowserTest::lessonPage_linkClicked_leavesOnlyForTheWebAfterTheQuestion_data() {
    QTest::addColumn<QString>("href");
    QTest::addColumn<bool>("newWindow");
    QTest::addColumn<bool>("asks");
    QTest::addColumn<bool>("yes");
    const QString web = QStringLiteral("https://example.org/?prompt=secret");
    QTest::newRow("web link, yes") << web << false << true << true;
    QTest::newRow("web link, no") << web << false << true << false;
    QTest::newRow("plain web link, yes")
        << QStringLiteral("http://example.org/") << false << true << true;
    QTest::newRow("web link for a new window, yes") << web << true << true << true;
    QTest::newRow("mail") << QStringLiteral("mailto:someone@example.org?body=secret") << false
                          << false << false;
    QTest::newRow("ftp") << QStringLiteral("ftp://example.org/secret") << false << false << false;
    QTest::newRow("file outside") << QStringLiteral("file:///etc/hostname") << false << false
                                  << false;
    QTest::newRow("data") << QStringLiteral("data:text/html,secret") << false << false << false;
}

void XvfbBrowserTest::lessonPage_linkClicked_leavesOnlyForTheWebAfterTheQuestion() {
    QFETCH(QString, href);
    QFETCH(bool, newWindow);
    QFETCH(bool, asks);
    QFETCH(bool, yes);
    GuideFixture guide;
    guide.WriteFile("Материалы/ссылка.html", LinkPage(href, newWindow));
    DesktopCatcher desktop({QStringLiteral("http"), QStringLiteral("https"),
                            QStringLiteral("mailto"), QStringLiteral("ftp"),
                            QStringLiteral("file")});
    if (asks) {
        guide.Desktop().ExpectQuestion(platform::WebLinkQuestion(QUrl(href)), yes);
        if (yes) {
            guide.Desktop().ExpectShellOpen(QUrl(href).toString(QUrl::FullyEncoded), QString());
        }
    }

    EnginePane engine(guide);
    QVERIFY(QTest::qWaitForWindowExposed(&engine.window));
    QList<bool> loads;
    engine.pane->SetLoadObserver([&](bool ok) { loads << ok; });
    engine.pane->Navigate(guide.AppDirText() + QStringLiteral("/Материалы/ссылка.html"));
    QCOMPARE(TextOnceItHolds(engine.pane, QStringLiteral("ready")), QStringLiteral("ready"));
    [&] { QTRY_COMPARE_WITH_TIMEOUT(loads.size(), 1, kLoadTimeoutMs); }();

    auto* view = engine.window.findChild<QWidget*>(QStringLiteral("WebEngineView"));
    QVERIFY(view && view->focusProxy());
    QTest::mouseClick(view->focusProxy(), Qt::LeftButton, {}, QPoint(320, 240));
    QCOMPARE(TextOnceItHolds(engine.pane, QStringLiteral("still here")),
             QStringLiteral("still here"));
    if (asks) {
        [&] {
            QTRY_COMPARE_WITH_TIMEOUT(guide.Desktop().Calls().size(), yes ? 2 : 1, kLoadTimeoutMs);
        }();
    }
    // The refused navigation may end as a failed load; no other page loaded.
    QVERIFY(!loads.mid(1).contains(true));
    QStringList opened;
    for (const QUrl& url : desktop.opened) {
        opened << url.toString();
    }
    QVERIFY2(opened.isEmpty(), qPrintable(opened.join(QLatin1Char(' '))));
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
}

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
    guide.Context().makeBrowser = platform::WebEngineBrowserFactory(
        QStringLiteral(BROWSER_PLUGIN_DIR), guide.AppDirText(), guide.Desktop());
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
    guide.Context().makeBrowser = platform::WebEngineBrowserFactory(
        QStringLiteral(BROWSER_PLUGIN_DIR), guide.AppDirText(), guide.Desktop());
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

void XvfbBrowserTest::preloadedPlugin_firstPaneStillPreparesEngineAccessibility() {
    // The preload sets the switch too; it is taken away here to see the first pane set it.
    platform::PreloadBrowserPlugin(QStringLiteral(BROWSER_PLUGIN_DIR));
    QVERIFY(qEnvironmentVariableIsSet("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY"));
    qunsetenv("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY");
    GuideFixture guide;
    auto makePane = platform::WebEngineBrowserFactory(QStringLiteral(BROWSER_PLUGIN_DIR),
                                                      guide.AppDirText(), guide.Desktop());
    QWidget window;
    std::unique_ptr<platform::BrowserPane> pane(makePane(&window));
    QVERIFY(qEnvironmentVariableIsSet("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY"));
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
}

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    XvfbBrowserTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "xvfb_browser.moc"
