/*
 * Builds a throw-away guide for the window tests: two temporary folders, one for the program
 * folder and one for the cache, a scripted desktop, and a GuideContext wired to all three, plus
 * helpers that drive widgets the way a user would. The private NoSettings constructor lays out the
 * folder, and the public constructor then saves the given settings on top of it; WithoutSettings
 * skips that step. Tests write their files with WriteFile before calling Start, because Start
 * creates all the windows and shows the login; Windows() has nothing to return before then. The
 * destructor drops the windows first, ahead of the context, desktop and folders they were built
 * on.
 */
#include "autotests/ui/support/guide_fixture.h"

#include "core/settings/start_page.h"
#include "platform/paths.h"
#include "ui/login_window.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <fstream>

namespace testing_support {

core::GuideSettings SampleSettings() {
    core::GuideSettings s;
    s.Announcement = "Анонс пособия";
    s.Title = "Название пособия";
    s.Discipline = "Информатика";
    s.Authors = "Иванов И. И.";
    s.TeacherPassword = "учитель";
    s.AssistantPassword = "помощник";
    s.Header = "Заголовок пособия";
    return s;
}

// The end callback only counts requests, so a test can check through EndRequests that nothing
// asked the program to end. The pause for index updates is set to zero.
GuideFixture::GuideFixture(NoSettings) {
    context_ = std::make_unique<ui::GuideContext>(desktop_, platform::ToPath(dir_.path()),
                                                  [this] { ++endRequests_; });
    context_->cacheFolder = platform::ToPath(cacheDir_.path());
    context_->pluginFolder = QStringLiteral(PLUGIN_DIR);
    context_->indexUpdatePauseMs = 0;
    // The materials root and the start page are created for every fixture, including one without
    // settings. The start page always comes from SampleSettings, even when the public constructor
    // is given other settings.
    std::filesystem::create_directories(context_->MaterialsRoot());
    core::WriteStartPage(context_->StartPage(), SampleSettings());
}

// Delegates first so the folder layout exists, then saves the settings into the context's settings
// file.
GuideFixture::GuideFixture(const core::GuideSettings& settings) : GuideFixture(NoSettings{}) {
    core::SaveGuideSettings(context_->SettingsFile(), settings);
}

std::unique_ptr<GuideFixture> GuideFixture::WithoutSettings() {
    // Built with new rather than make_unique, because the NoSettings constructor is private.
    return std::unique_ptr<GuideFixture>(new GuideFixture(NoSettings{}));
}

// The explicit reset destroys the windows at the start of the destructor, while the context and
// temporary folders they use still exist.
GuideFixture::~GuideFixture() {
    windows_.reset();
}

void GuideFixture::Start() {
    windows_ = std::make_unique<ui::WindowSet>(*context_);
    windows_->CreateAll();
    windows_->ShowLogin();
}

QString GuideFixture::AppDirText() const {
    return platform::ToQString(context_->appDir);
}

// AppFile resolves the relative name under the guide folder. Parent folders are created so nested
// names such as Материалы/Урок.htm work. Binary mode writes the bytes unchanged.
void GuideFixture::WriteFile(const std::string& relative, const std::string& bytes) const {
    const auto path = context_->AppFile(relative);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

QString GuideFixture::Problems() const {
    return desktop_.Problems().join(QLatin1Char('\n'));
}

// A failed check returns from Click itself, not from the calling test, and the click happens only
// when all three checks pass.
void Click(QAbstractButton* button) {
    QVERIFY(button);
    QVERIFY2(button->isVisible(), qPrintable(button->objectName() + " is hidden"));
    QVERIFY2(button->isEnabled(), qPrintable(button->objectName() + " is disabled"));
    QTest::mouseClick(button, Qt::LeftButton);
}

// The password is set directly instead of typed, and Enter is pressed through Click, so it must be
// visible and enabled.
void Login(GuideFixture& guide, const QString& password) {
    guide.Windows().Login()->PasswordEdit()->setText(password);
    Click(guide.Windows().Login()->EnterButton());
}

// Clicks the centre of the first exact match on the viewport, which is the widget that receives
// the list's mouse events. A missing entry fails before any click.
void ClickEntry(QListWidget* list, const QString& name) {
    const auto items = list->findItems(name, Qt::MatchExactly);
    QVERIFY(!items.isEmpty());
    const QRect rect = list->visualItemRect(items.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

// Only top-level widgets whose object name starts with "Form" count; other top-level widgets are
// left out. The result is sorted so comparisons do not depend on the order Qt lists the windows.
QStringList VisibleWindows() {
    QStringList names;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->objectName().startsWith(QLatin1String("Form"))) {
            names << w->objectName();
        }
    }
    names.sort();
    return names;
}

} // namespace testing_support
