// Project1: start-up and the event loop.

#include "platform/browser_plugin.h"
#include "platform/paths.h"
#include "platform/platform_qt.h"
#include "platform/translations.h"
#include "ui/window_set.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTimer>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(platform::ApplicationTitle());
    // The program ends when the login or a role window is closed, not when the last
    // visible window goes.
    QApplication::setQuitOnLastWindowClosed(false);
    platform::InstallRussianTranslations(app);

    platform::QtPlatform desktop;
    ui::GuideContext context(desktop, platform::ToPath(QCoreApplication::applicationDirPath()),
                             [] { QCoreApplication::quit(); });
    context.makeBrowser = platform::WebEngineBrowserFactory(QCoreApplication::applicationDirPath());
    context.cacheFolder =
        platform::ToPath(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)) /
        "study-guide";
    ui::WindowSet windows(context);
    windows.CreateLogin();
    windows.ShowLogin();
    QTimer::singleShot(0, &app, [&windows] { windows.CreateRest(); });
    return QApplication::exec();
}
