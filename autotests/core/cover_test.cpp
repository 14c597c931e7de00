/*
 * Checks saving a guide's cover. SaveCover writes the settings file prompt.dat and the start page
 * hello.html, and ReplaceCoverPicture copies a chosen image over picture.jpg. The tests compare
 * exact bytes and check the order in which the two files are written when one of them fails. They
 * also cover refusals of texts the files cannot hold and check that no temporary file is left in
 * the folder.
 */
#include "autotests/core/temp_dir.h"
#include "core/errors/run_error.h"
#include "core/settings/cover.h"
#include "core/settings/guide_settings.h"

#include <gtest/gtest.h>

#include <set>

using namespace core;
using testing_support::TempDir;
namespace fs = std::filesystem;

namespace {

// Seven texts, one for each settings field.
GuideSettings Sample() {
    return {"Анонс", "Название", "Дисциплина", "Авторы", "учитель", "помощник", "Заголовок"};
}

// Names directly inside the folder, used to show that a save or copy left no stray file behind.
std::set<std::string> Entries(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) {
        names.insert(e.path().filename().string());
    }
    return names;
}

} // namespace

TEST(SaveCover, writesTheStartPageLineForLineWithTheTextsAsTyped) {
    struct Case {
        const char* name;
        GuideSettings settings;
        std::string page;
    };
    // The page puts each of the first four texts on its own line between fixed markup, every line
    // ending in CR LF. The last three texts do not appear in it.
    const std::string head = "<html><head></head><body><h2 align=\"center\">\r\n";
    const std::string between = "</h2><br><h2 align=\"center\">\r\n";
    const std::string tail = "</h2><br></body></html>\r\n";
    // Texts go in unescaped: markup, entities and quotes stay as typed, blanks are kept, and an
    // empty text gives an empty line. Non-ASCII letters appear as single bytes.
    const Case cases[] = {
        {"markup kept",
         {"<i>Новое</i> & <b>", "a &amp; b", "<script>x()</script>", "\"Авторы\" 'и' ©", "p1", "p2",
          "<не в странице>"},
         head + "<i>\xCD\xEE\xE2\xEE\xE5</i> & <b>\r\n" + between + "a &amp; b\r\n" + between +
             "<script>x()</script>\r\n" + between + "\"\xC0\xE2\xF2\xEE\xF0\xFB\" '\xE8' \xA9\r\n" +
             tail},
        {"blanks and empty texts",
         {"  два пробела  ", "", " ", "Ёё №", "", "", ""},
         head + "  \xE4\xE2\xE0 \xEF\xF0\xEE\xE1\xE5\xEB\xE0  \r\n" + between + "\r\n" + between +
             " \r\n" + between + "\xA8\xB8 \xB9\r\n" + tail},
    };
    for (const auto& c : cases) {
        TempDir dir;
        SaveCover(dir.path(), c.settings);
        EXPECT_EQ(dir.Read("hello.html"), c.page) << c.name;
        // The settings file reads back to the same seven texts.
        EXPECT_EQ(LoadGuideSettings(dir / "prompt.dat"), c.settings) << c.name;
        EXPECT_EQ(Entries(dir.path()), (std::set<std::string>{"hello.html", "prompt.dat"}))
            << c.name;
    }
}

TEST(SaveCover, savingUnchangedTextsRewritesTheSameSevenLines) {
    TempDir dir;
    // Written as another program might have left it: the same lines as a save makes.
    const std::string file = "\xC0\r\nB\r\n\r\n \xC0\xE2\xF2\xEE\xF0 \r\n\x7C\r\n\x7F\r\nH\r\n";
    dir.Write("prompt.dat", file);
    dir.Write("hello.html", "old page");
    // Loading and saving unchanged texts must reproduce the settings file byte for byte, while the
    // page is rebuilt.
    SaveCover(dir.path(), LoadGuideSettings(dir / "prompt.dat"));
    EXPECT_EQ(dir.Read("prompt.dat"), file);
    EXPECT_EQ(dir.Read("hello.html").substr(0, 6), "<html>");
}

TEST(SaveCover, aFailingPageStopsTheSaveWithTheSettingsAlreadyWritten) {
    TempDir dir;
    dir.Write("prompt.dat", "old settings\r\n");
    // A folder in the page's place: renaming the new page over it fails.
    fs::create_directory(dir / "hello.html");
    // The settings are written first. With a folder in the page's place, the save throws FileError
    // "Invalid filename" after prompt.dat already holds the new texts, and no temporary page is
    // left.
    try {
        SaveCover(dir.path(), Sample());
        FAIL() << "no error";
    } catch (const FileError& e) {
        EXPECT_STREQ(e.what(), "Invalid filename");
    }
    EXPECT_EQ(LoadGuideSettings(dir / "prompt.dat"), Sample());
    EXPECT_TRUE(fs::is_directory(dir / "hello.html"));
    EXPECT_EQ(Entries(dir.path()), (std::set<std::string>{"hello.html", "prompt.dat"}));
}

TEST(SaveCover, aFailingSettingsFileStopsBeforeThePage) {
    TempDir dir;
    fs::create_directory(dir / "prompt.dat");
    dir.Write("hello.html", "old page");
    // A failing settings file stops the save before the page is touched.
    EXPECT_THROW(SaveCover(dir.path(), Sample()), FileError);
    EXPECT_EQ(dir.Read("hello.html"), "old page");
    EXPECT_EQ(Entries(dir.path()), (std::set<std::string>{"hello.html", "prompt.dat"}));
}

TEST(SaveCover, aTextTheFilesCannotHoldIsRefusedBeforeEitherFileIsWritten) {
    // Each bad text goes, through a pointer to member, into one of three fields in turn.
    for (auto field :
         {&GuideSettings::Authors, &GuideSettings::Header, &GuideSettings::AssistantPassword}) {
        for (const char* bad : {"смайлик 😀", "漢字", "таб\tуляция"}) {
            TempDir dir;
            dir.Write("prompt.dat", "old settings\r\n");
            dir.Write("hello.html", "old page");
            GuideSettings s = Sample();
            s.*field = bad;
            // An emoji, CJK characters and a tab each throw TextError with both files unchanged,
            // so the texts are checked before either file is written.
            EXPECT_THROW(SaveCover(dir.path(), s), TextError) << bad;
            EXPECT_EQ(dir.Read("prompt.dat"), "old settings\r\n") << bad;
            EXPECT_EQ(dir.Read("hello.html"), "old page") << bad;
        }
    }
}

TEST(ReplaceCoverPicture, copiesTheChosenFileOverTheOldPicture) {
    TempDir app;
    TempDir elsewhere;
    // The explicit length keeps the embedded NUL, so the size check at the end shows the source is
    // left whole at 15 bytes.
    elsewhere.Write("новая картинка.jpg", std::string("\xFF\xD8new\0picture\xFF\xD9", 15));
    // Replacing must work whether or not a picture is already there.
    for (bool oldPictureThere : {true, false}) {
        if (oldPictureThere) {
            app.Write("picture.jpg", "old picture");
        } else {
            fs::remove(app / "picture.jpg");
        }
        EXPECT_EQ(ReplaceCoverPicture(elsewhere / "новая картинка.jpg", app.path()),
                  PictureReplacement::Replaced);
        EXPECT_EQ(app.Read("picture.jpg"), elsewhere.Read("новая картинка.jpg"));
        EXPECT_EQ(Entries(app.path()), std::set<std::string>{"picture.jpg"});
    }
    EXPECT_EQ(elsewhere.Read("новая картинка.jpg").size(), 15u);
}

TEST(ReplaceCoverPicture, choosingThePictureItselfLeavesItUnchanged) {
    TempDir app;
    app.Write("picture.jpg", "the picture");
    fs::create_hard_link(app / "picture.jpg", app / "link.jpg");
    // The picture named directly, through a dot step or through a hard link all count as the same
    // file, so nothing is copied.
    for (const fs::path& same :
         {app / "picture.jpg", app / "." / "picture.jpg", app / "link.jpg"}) {
        EXPECT_EQ(ReplaceCoverPicture(same, app.path()), PictureReplacement::AlreadyThePicture)
            << same;
        EXPECT_EQ(app.Read("picture.jpg"), "the picture");
    }
    EXPECT_EQ(Entries(app.path()), (std::set<std::string>{"link.jpg", "picture.jpg"}));
}

TEST(ReplaceCoverPicture, aCopyThatFailsLeavesTheOldPictureAndNoTemporaryFile) {
    TempDir app;
    TempDir elsewhere;
    app.Write("picture.jpg", "old picture");
    fs::create_directory(elsewhere / "folder.jpg");
    for (const fs::path& source :
         {elsewhere / "missing.jpg", elsewhere / "folder.jpg", fs::path()}) {
        EXPECT_EQ(ReplaceCoverPicture(source, app.path()), PictureReplacement::CopyFailed)
            << source;
        EXPECT_EQ(app.Read("picture.jpg"), "old picture") << source;
        EXPECT_EQ(Entries(app.path()), std::set<std::string>{"picture.jpg"}) << source;
    }
}

TEST(ReplaceCoverPicture, aPictureThatCannotBeReplacedStaysAsItWas) {
    TempDir app;
    TempDir elsewhere;
    elsewhere.Write("new.jpg", "new picture");
    // A folder where the picture goes: the rename fails and the copy is cleaned away.
    fs::create_directory(app / "picture.jpg");
    app.Write("picture.jpg/inside", "kept");
    // When the folder in the picture's place blocks the final step, the copy made for it is
    // removed and the folder's contents stay.
    EXPECT_EQ(ReplaceCoverPicture(elsewhere / "new.jpg", app.path()),
              PictureReplacement::CopyFailed);
    EXPECT_EQ(app.Read("picture.jpg/inside"), "kept");
    EXPECT_EQ(Entries(app.path()), std::set<std::string>{"picture.jpg"});
}
