// Lays out the demo guide's generated files with the program's own code: the settings
// file, the start page, the tests and the results folder. Files already there are kept,
// so a teacher's changes to the demo guide survive a rebuild.

#include "core/errors/run_error.h"
#include "core/results/journal.h"
#include "core/settings/guide_settings.h"
#include "core/settings/start_page.h"
#include "guide/tool/demo_quizzes.h"

#include <filesystem>
#include <iostream>

namespace {

core::GuideSettings DemoSettings() {
    core::GuideSettings s;
    s.Announcement = "Электронное учебное пособие";
    s.Title = "Основы информатики";
    s.Discipline = "Информатика и ИКТ";
    s.Authors = "Кафедра информатики";
    s.TeacherPassword = "teacher";
    s.AssistantPassword = "assistant";
    s.Header = "Основы информатики";
    return s;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::cerr << "usage: make_guide GUIDE_FOLDER TEST_SOURCES_FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    try {
        std::filesystem::create_directories(folder);
        const auto settings = DemoSettings();
        if (!std::filesystem::exists(folder / core::kSettingsFileName)) {
            core::SaveGuideSettings(folder / core::kSettingsFileName, settings);
        }
        if (!std::filesystem::exists(folder / core::kStartPageFileName)) {
            core::WriteStartPage(folder / core::kStartPageFileName, settings);
        }
        guide_tool::LayOutDemoTests(folder, argv[2]);
        // The demo guide keeps a results journal: exam sessions are recorded from the start.
        std::filesystem::create_directories(core::ResultsFolderIn(folder));
    } catch (const std::exception& e) {
        std::cerr << "make_guide: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
