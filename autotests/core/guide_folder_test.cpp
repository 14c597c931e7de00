// Which folder start-up opens as the guide, and making the user's guide from the demo.

#include "autotests/core/temp_dir.h"
#include "core/settings/guide_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;
using core::GuideFolderStep;
using testing_support::TempDir;

fs::path U8(const std::string& text) {
    return fs::path(std::u8string(text.begin(), text.end()));
}

/// The layout every case starts from: a program folder, a documents folder, a guide
/// folder "Курс" with its settings file, a folder "Пустая" without one, a file "заметки".
struct Places {
    TempDir dir;
    fs::path program = dir.path() / "program";
    fs::path documents = dir.path() / "documents";
    fs::path home = documents / U8(core::kHomeGuideFolderName);

    Places() {
        fs::create_directories(program);
        fs::create_directories(documents);
        fs::create_directories(dir.path() / U8("Курс"));
        dir.Write("Курс/prompt.dat", "a\r\n");
        fs::create_directories(dir.path() / U8("Пустая"));
        dir.Write("заметки", "text");
    }
};

struct Case {
    const char* name;
    std::optional<std::string> argument; // below the temporary folder; "!" + name: relative
    bool portable;                       // the program folder holds the settings file
    bool homeExists;
    std::string expectedFolder; // "program", "home" or a name below the temporary folder
    GuideFolderStep expectedStep;
};

TEST(GuideFolderTest, choosesTheFolderByTheRules) {
    const Case cases[] = {
        {"argument", "Курс", false, false, "Курс", GuideFolderStep::Open},
        {"argument wins over portable", "Курс", true, true, "Курс", GuideFolderStep::Open},
        {"argument with a trailing separator", "Курс/", false, false, "Курс",
         GuideFolderStep::Open},
        {"relative argument", "!Курс", false, false, "Курс", GuideFolderStep::Open},
        {"missing", "Нет такой", true, true, "Нет такой", GuideFolderStep::AskToCreate},
        {"no settings file", "Пустая", true, true, "Пустая", GuideFolderStep::AskToFill},
        {"a file, not a folder", "заметки", true, true, "заметки",
         GuideFolderStep::RefuseNotFolder},
        {"portable", std::nullopt, true, true, "program", GuideFolderStep::Open},
        {"home exists", std::nullopt, false, true, "home", GuideFolderStep::Open},
        {"home on first start", std::nullopt, false, false, "home", GuideFolderStep::CreateHome},
    };
    for (const Case& c : cases) {
        Places places;
        if (c.portable) {
            places.dir.Write("program/prompt.dat", "a\r\n");
        }
        if (c.homeExists) {
            fs::create_directories(places.home);
        }
        std::optional<fs::path> argument;
        const fs::path previous = fs::current_path();
        if (c.argument && c.argument->starts_with("!")) {
            fs::current_path(places.dir.path());
            argument = U8(c.argument->substr(1));
        } else if (c.argument) {
            argument = places.dir.path() / U8(*c.argument);
        }
        const auto choice = core::ChooseGuideFolder(argument, places.program, places.documents);
        fs::current_path(previous);
        const fs::path expected = c.expectedFolder == "program" ? places.program
                                  : c.expectedFolder == "home"
                                      ? places.home
                                      : places.dir.path() / U8(c.expectedFolder);
        EXPECT_EQ(choice.folder, expected) << c.name;
        EXPECT_EQ(choice.step, c.expectedStep) << c.name;
    }
}

/// A small demo guide: the settings file and one lesson in a folder.
void MakeDemo(const TempDir& dir) {
    fs::create_directories(dir / "demo/guide/lesson");
    dir.Write("demo/guide/prompt.dat", "demo\r\n");
    dir.Write("demo/guide/lesson/page.html", "<p>урок</p>");
}

TEST(GuideFolderTest, createFromDemo_copiesTheWholeGuideAndMakesTheParents) {
    TempDir dir;
    MakeDemo(dir);
    const fs::path target = dir / "Documents" / U8(core::kHomeGuideFolderName);
    // The installed layout names the demo guide through the program's library folder.
    ASSERT_TRUE(core::CreateGuideFromDemo(dir / "demo/guide/../guide/", target));
    EXPECT_EQ(dir.Read("Documents/" + std::string(core::kHomeGuideFolderName) + "/prompt.dat"),
              "demo\r\n");
    EXPECT_TRUE(fs::is_regular_file(target / "lesson/page.html"));
    // Only the new guide is left in the documents folder: no staging folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "Documents"), fs::directory_iterator()),
              1);
}

TEST(GuideFolderTest, createFromDemo_refusesAnExistingTargetAndAMissingDemo) {
    TempDir dir;
    MakeDemo(dir);
    fs::create_directories(dir / "taken");
    EXPECT_FALSE(core::CreateGuideFromDemo(dir / "demo/guide", dir / "taken"));
    EXPECT_TRUE(fs::is_empty(dir / "taken"));
    EXPECT_FALSE(core::CreateGuideFromDemo(dir / "no demo", dir / "new"));
    EXPECT_FALSE(fs::exists(dir / "new"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);
}

TEST(GuideFolderTest, fillFromDemo_addsWhatIsMissingAndKeepsTheUsersFiles) {
    TempDir dir;
    MakeDemo(dir);
    fs::create_directories(dir / "course/lesson");
    dir.Write("course/lesson/page.html", "мой урок");
    dir.Write("course/notes.txt", "мои заметки");
    ASSERT_TRUE(core::FillGuideFromDemo(dir / "demo/guide", dir / "course"));
    EXPECT_EQ(dir.Read("course/prompt.dat"), "demo\r\n");
    EXPECT_EQ(dir.Read("course/lesson/page.html"), "мой урок");
    EXPECT_EQ(dir.Read("course/notes.txt"), "мои заметки");
}

} // namespace
