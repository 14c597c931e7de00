// From "Ввод" to the student window showing its start page: the program's own start-up on a
// guide folder, the real dialogs and the browser plugin; an empty password is typed and
// "Ввод" pressed once the login is on screen. Prints enter_ms (until the browser has loaded
// the start page) and pss_kb/rss_kb (the memory of the program and the engine's helper
// processes a moment later). Usage: enter_to_start_page GUIDE_FOLDER

#include "bench/process_memory.h"
#include "platform/browser_plugin.h"
#include "platform/lazy_browser.h"
#include "platform/paths.h"
#include "platform/platform_qt.h"
#include "ui/login_window.h"
#include "ui/student_window.h"
#include "ui/window_set.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <cstdio>

#include <unistd.h>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: enter_to_start_page GUIDE_FOLDER\n");
        return 2;
    }
    QApplication::setApplicationName(platform::ApplicationTitle());
    QApplication::setQuitOnLastWindowClosed(false);
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();

    platform::QtPlatform desktop;
    ui::GuideContext context(desktop, platform::ToPath(folder), [] {});
    context.makeBrowser = platform::WebEngineBrowserFactory(folder, folder, desktop);
    ui::WindowSet windows(context);
    windows.CreateAll();
    windows.ShowLogin();

    QElapsedTimer sinceEnter;
    int result = 1;
    windows.Student()->Browser()->SetLoadObserver([&](bool ok) {
        std::printf("enter_ms=%lld\n", static_cast<long long>(sinceEnter.elapsed()));
        result = ok ? 0 : 1;
        // The engine's helpers settle before their memory is read.
        QTimer::singleShot(700, [] {
            const bench::TreeMemory memory = bench::MemoryOfTree(getpid());
            std::printf("pss_kb=%ld\nrss_kb=%ld\n", memory.pssKb, memory.rssKb);
            QCoreApplication::quit();
        });
    });
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* login = windows.Login();
        if (!login->windowHandle() || !login->windowHandle()->isExposed()) {
            return;
        }
        poll.stop();
        login->PasswordEdit()->clear();
        sinceEnter.start();
        login->EnterButton()->click();
    });
    poll.start(10);
    QTimer::singleShot(60000, [] { QCoreApplication::exit(1); });
    QApplication::exec();
    return result;
}
