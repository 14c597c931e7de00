// Project1: start-up and the event loop.

#include "platform/browser_plugin.h"
#include "platform/command_line.h"
#include "platform/guide_location.h"
#include "platform/paths.h"
#include "platform/platform_qt.h"
#include "platform/plugin_loader.h"
#include "platform/plugin_preload.h"
#include "platform/translations.h"
#include "ui/login_window.h"
#include "ui/window_set.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QStandardPaths>

#include <cstdio>

namespace {

int Print(std::FILE* stream, const QString& text, int exitCode) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    return exitCode;
}

} // namespace

int main(int argc, char* argv[]) {
    const auto command = platform::ParseCommandLine(platform::ArgumentsOf(argc, argv),
                                                    QStringLiteral(STUDYGUIDE_VERSION));
    switch (command.action) {
    case platform::CommandLine::Action::ShowHelp:
    case platform::CommandLine::Action::ShowVersion:
        return Print(stdout, command.text, 0);
    case platform::CommandLine::Action::Refuse:
        return Print(stderr, command.text, 2);
    case platform::CommandLine::Action::Run:
        break;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(platform::ApplicationTitle());
    QApplication::setApplicationVersion(QStringLiteral(STUDYGUIDE_VERSION));
    // The desktop matches the windows to the menu entry by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(STUDYGUIDE_APP_ID));
    // The program ends when the login or a role window is closed, not when the last
    // visible window goes.
    QApplication::setQuitOnLastWindowClosed(false);
    platform::InstallRussianTranslations(app);

    platform::QtPlatform desktop;
    // The installed program lies in a library folder of its own; the demo guide is in the
    // shared data, at a fixed place relative to it.
    const QString programFolder = QCoreApplication::applicationDirPath();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const platform::GuidePlaces places{
        programFolder, documents.isEmpty() ? QDir::homePath() : documents,
        QDir::cleanPath(QDir(programFolder).filePath(QStringLiteral(STUDYGUIDE_DEMO_GUIDE)))};
    const auto guideFolder = platform::OpenGuideFolder(
        command.guideFolder, places, desktop,
        [&desktop](const QString& text) { return desktop.AskYesNo(text); });
    if (!guideFolder) {
        return 1;
    }

    ui::GuideContext context(desktop, platform::ToPath(*guideFolder),
                             [] { QCoreApplication::quit(); });
    // The browser plugin lies next to the program; the pages it may read lie in the guide
    // folder.
    context.makeBrowser = platform::WebEngineBrowserFactory(
        programFolder, platform::ToQString(context.appDir), desktop);
    context.cacheFolder =
        platform::ToPath(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)) /
        "study-guide";
    context.pluginFolder = programFolder;
    ui::WindowSet windows(context);
    windows.CreateLogin();
    windows.ShowLogin();
    // Once the login has painted, so that it shows first: the window icon, the installed
    // one (the portable folder has none, and Qt's default stays), whose first lookup reads
    // the icon theme's folders; then the other windows.
    platform::RunAfterFirstPaint(windows.Login(), 0, [&windows] {
        QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral(STUDYGUIDE_APP_ID)));
        windows.CreateRest();
    });
    // The engine's libraries take a tenth of a second to load: they load while the user
    // types, not after "Ввод"; the search's and the charts' with them.
    platform::PreloadPluginsAfterPaint(windows.Login(), programFolder);
    return QApplication::exec();
}
