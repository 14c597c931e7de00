#pragma once
// What every window shares: the desktop services, the guide folder, and the twelve
// windows themselves (created once at start-up, only shown and hidden afterwards).

#include "platform/browser_pane.h"
#include "platform/plain_browser.h"
#include "platform/platform.h"

#include <filesystem>
#include <functional>
#include <string_view>

namespace ui {

class TForm1;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm6;
class TForm7;
class TForm8;
class TForm9;
class TForm11;
class TForm12;
class TForm13;

/// The windows by their names; filled in as start-up creates them.
struct Forms {
    TForm1* Form1 = nullptr;   ///< teacher
    TForm2* Form2 = nullptr;   ///< login
    TForm3* Form3 = nullptr;   ///< cover editor
    TForm4* Form4 = nullptr;   ///< test catalogue
    TForm5* Form5 = nullptr;   ///< test authoring wizard
    TForm6* Form6 = nullptr;   ///< student
    TForm7* Form7 = nullptr;   ///< exam chooser
    TForm8* Form8 = nullptr;   ///< exam session
    TForm9* Form9 = nullptr;   ///< registration
    TForm11* Form11 = nullptr; ///< assistant
    TForm12* Form12 = nullptr; ///< trial session
    TForm13* Form13 = nullptr; ///< trial chooser
};

struct GuideContext {
    GuideContext(platform::Platform& services, std::filesystem::path folder,
                 std::function<void()> quit)
        : platform(services), appDir(std::move(folder)), endEventLoop(std::move(quit)) {}

    platform::Platform& platform;
    /// The folder of the program and of all the guide's data (AppDir).
    std::filesystem::path appDir;
    /// Ends the event loop; the program then ends.
    std::function<void()> endEventLoop;
    /// Makes the role windows' browser panes, when each window is first shown. Plain panes
    /// that only remember their page unless the program gives the real engine.
    platform::BrowserFactory makeBrowser = platform::PlainBrowserFactory();
    Forms forms;
    /// Set once the program is ending: windows then close without their handlers.
    bool ending = false;

    /// True once start-up has created all twelve windows.
    bool AllWindowsCreated() const { return forms.Form8 != nullptr; }

    /// A file or folder in AppDir by its UTF-8 name.
    std::filesystem::path AppFile(std::string_view name) const;
    std::filesystem::path SettingsFile() const;
    std::filesystem::path MaterialsRoot() const;
    std::filesystem::path StartPage() const;

    /// Ends the program: every window closes, nothing is saved or asked.
    void EndProgram();
};

} // namespace ui
