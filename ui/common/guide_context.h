#pragma once
// What every window shares: the desktop services and the guide folder.

#include "platform/browser_pane.h"
#include "platform/plain_browser.h"
#include "platform/platform.h"
#include "platform/session_clock.h"

#include <QCoreApplication>
#include <QSysInfo>

#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

namespace ui {

class MaterialsIndex;

struct GuideContext {
    GuideContext(platform::Platform& services, std::filesystem::path folder,
                 std::function<void()> quit);
    ~GuideContext();

    platform::Platform& platform;
    /// The folder of the program and of all the guide's data (AppDir).
    std::filesystem::path appDir;
    /// Ends the event loop; the program then ends.
    std::function<void()> endEventLoop;
    /// Makes the role windows' browser panes, when each window is first shown. Plain panes
    /// that only remember their page unless the program gives the real engine.
    platform::BrowserFactory makeBrowser = platform::PlainBrowserFactory();
    /// Makes the clock of a timed exam, when the exam window first needs one. Tests give
    /// a scripted clock.
    platform::SessionClockFactory makeSessionClock = platform::RealSessionClockFactory();
    /// This computer's name, which names its file in the results journal.
    QString computerName = QSysInfo::machineHostName();
    /// Set once the program is ending: windows then close without their handlers.
    bool ending = false;
    /// The user's cache folder for this program: the search index of each guide lives below
    /// it, so a guide on a read-only stick gets one too.
    std::filesystem::path cacheFolder;
    /// Where the plugins lie (search, charts): the program's folder, unless a test or a
    /// benchmark gives its build's.
    QString pluginFolder = QCoreApplication::applicationDirPath();
    /// How long after the first role window shows the search index starts its update
    /// (unless a search comes first); tests start it at once.
    int indexUpdatePauseMs = 2000;

    /// A file or folder in AppDir by its UTF-8 name.
    std::filesystem::path AppFile(std::string_view name) const;
    std::filesystem::path SettingsFile() const;
    std::filesystem::path MaterialsRoot() const;
    std::filesystem::path StartPage() const;

    /// Ends the program: every window closes, nothing is saved or asked.
    void EndProgram();

    /// The search index of the materials, shared by the role windows; made when first asked.
    MaterialsIndex& Search();

private:
    std::unique_ptr<MaterialsIndex> search_;
};

} // namespace ui
