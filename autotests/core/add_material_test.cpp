/*
 * Checks the material helpers against a temporary folder: which typed names count as leading out
 * of a folder, how a lesson folder of one or more levels is created, how a chosen file is copied
 * into a lesson under a typed name, and when a path counts as a folder. Each test builds its own
 * files, calls one helper and reads the folder back. The expectations therefore pin down both the
 * return value and what is left on disk.
 */
#include "autotests/core/temp_dir.h"
#include "core/errors/run_error.h"
#include "core/materials/add_material.h"
#include "core/materials/material_paths.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using core::ContentWindow;
using core::MaterialKind;
using testing_support::TempDir;

TEST(LeadsOutsideFolder, refusesRootsAndParentLevels) {
    // Each pair is a typed name and whether it must count as leaving the folder. Parent steps with
    // either separator do, and so does a leading separator. Dots inside a name, a lone dot and the
    // empty name do not. "a/.." counts as leaving too, though it ends at the folder itself.
    const std::pair<const char*, bool> cases[] = {
        {"Урок 1", false},   {"Урок 1\\Тема 2", false},
        {"a/b", false},      {"..a", false},
        {"a..", false},      {".", false},
        {"..", true},        {"../x", true},
        {"a\\..\\..", true}, {"a/../b", true},
        {"/etc/x", true},    {"\\x", true},
        {"a/..", true},      {"..\\", true},
        {"x/./y", false},    {"", false},
    };
    for (const auto& [name, outside] : cases) {
        EXPECT_EQ(core::LeadsOutsideFolder(name), outside) << name;
    }
}

TEST(CreateLessonFolder, makesEveryLevelSplitAtBothSeparators) {
    TempDir dir;
    // Backslash and slash both split levels, so this one call creates three nested folders.
    EXPECT_TRUE(core::CreateLessonFolder(dir.path(), "Урок 1\\Тема 1/Часть 1"));
    EXPECT_TRUE(fs::is_directory(dir / "Урок 1" / "Тема 1" / "Часть 1"));
    EXPECT_TRUE(core::CreateLessonFolder(dir.path(), "Урок 2"));
    EXPECT_TRUE(fs::is_directory(dir / "Урок 2"));
}

TEST(CreateLessonFolder, leavesAnExistingFolderAlone) {
    TempDir dir;
    fs::create_directory(dir / "Урок");
    dir.Write("Урок/page.htm", "старое");
    // An existing folder is a success, and the file already in it keeps its bytes.
    EXPECT_TRUE(core::CreateLessonFolder(dir.path(), "Урок"));
    EXPECT_EQ(dir.Read("Урок/page.htm"), "старое");
}

TEST(CreateLessonFolder, createsNothingWithoutAFolderSelected) {
    TempDir dir;
    dir.Write("file.txt", "x");
    // A file given as the selection returns false, and nothing is created beneath it.
    EXPECT_FALSE(core::CreateLessonFolder(dir / "file.txt", "Урок"));
    EXPECT_FALSE(fs::exists(dir / "file.txt" / "Урок"));
    // An empty selection must never become a folder: not the file-system root, not the
    // current folder (here one of the test's own, which must stay empty).
    const fs::path current = dir / "current";
    fs::create_directory(current);
    const fs::path previous = fs::current_path();
    // The working folder is switched to an empty one so that a folder created relative to it would
    // show up there. It is restored right after the call, before the checks.
    fs::current_path(current);
    const bool created = core::CreateLessonFolder(fs::path(), "Урок");
    fs::current_path(previous);
    EXPECT_FALSE(created);
    EXPECT_TRUE(fs::is_empty(current));
}

TEST(CreateLessonFolder, refusesANameLeadingOutside) {
    TempDir dir;
    fs::create_directory(dir / "sel");
    // Names leading out throw TextError rather than returning false, whether by a parent step or
    // as an absolute path, and no folder appears outside the selection.
    EXPECT_THROW(core::CreateLessonFolder(dir / "sel", "..\\escaped"), core::TextError);
    EXPECT_THROW(core::CreateLessonFolder(dir / "sel", (dir / "abs").string()), core::TextError);
    EXPECT_FALSE(fs::exists(dir / "escaped"));
    EXPECT_FALSE(fs::exists(dir / "abs"));
}

TEST(AddMaterialFile, copiesUnderTheTypedNameWithTheTargetExtension) {
    TempDir dir;
    fs::create_directory(dir / "Урок");
    dir.Write("src.DOCX", "docx bytes");
    // Word material from the teacher window gets the ending seen in the check below, even though
    // the typed name already ends in .docx.
    EXPECT_TRUE(core::AddMaterialFile(MaterialKind::Word, ContentWindow::Teacher, dir / "Урок",
                                      core::Utf8Of(dir / "src.DOCX"), "Лекция.docx"));
    // The typed name is used as it is; the capital extension gives ".doc".
    EXPECT_EQ(dir.Read("Урок/Лекция.docx.doc"), "docx bytes");
}

TEST(AddMaterialFile, neverOverwritesAnExistingTarget) {
    TempDir dir;
    dir.Write("new.pdf", "new");
    dir.Write("Книга.pdf", "old");
    // An existing target makes the call return false and keeps its old bytes.
    EXPECT_FALSE(core::AddMaterialFile(MaterialKind::Pdf, ContentWindow::Assistant, dir.path(),
                                       core::Utf8Of(dir / "new.pdf"), "Книга"));
    EXPECT_EQ(dir.Read("Книга.pdf"), "old");
    // A mistyped source name (the prompt accepts names that do not exist) copies nothing
    // and leaves the lesson's PDF of the same name as it was.
    EXPECT_FALSE(core::AddMaterialFile(MaterialKind::Pdf, ContentWindow::Teacher, dir.path(),
                                       core::Utf8Of(dir / "опечатка.pdf"), "Книга"));
    EXPECT_EQ(dir.Read("Книга.pdf"), "old");
}

TEST(AddMaterialFile, copiesNothingWhenTheCommandFormsNoTarget) {
    TempDir dir;
    fs::create_directory(dir / "sel");
    dir.Write("film.mov", "mov");
    // For Video the teacher window forms no target, so the call returns false and the selection
    // stays empty. The assistant window copies the same source to a .mp4 name.
    EXPECT_FALSE(core::AddMaterialFile(MaterialKind::Video, ContentWindow::Teacher, dir / "sel",
                                       core::Utf8Of(dir / "film.mov"), "Фильм"));
    EXPECT_TRUE(fs::is_empty(dir / "sel"));
    EXPECT_TRUE(core::AddMaterialFile(MaterialKind::Video, ContentWindow::Assistant, dir / "sel",
                                      core::Utf8Of(dir / "film.mov"), "Фильм"));
    EXPECT_EQ(dir.Read("sel/Фильм.mp4"), "mov");
}

TEST(AddMaterialFile, refusesANameLeadingOutsideAndAnEmptySelection) {
    TempDir dir;
    fs::create_directory(dir / "sel");
    dir.Write("a.pdf", "a");
    const auto source = core::Utf8Of(dir / "a.pdf");
    // A name with a parent step throws TextError before anything is copied.
    EXPECT_THROW(core::AddMaterialFile(MaterialKind::Pdf, ContentWindow::Teacher, dir / "sel",
                                       source, "../out"),
                 core::TextError);
    EXPECT_FALSE(fs::exists(dir / "out.pdf"));
    // An empty selection returns false, and the next check shows the copy did not land at the
    // file-system root.
    EXPECT_FALSE(core::AddMaterialFile(MaterialKind::Pdf, ContentWindow::Teacher, fs::path(),
                                       source, "guide-add-test"));
    EXPECT_FALSE(fs::exists("/guide-add-test.pdf"));
    // A file given as the selection is refused like an empty one.
    EXPECT_FALSE(core::AddMaterialFile(MaterialKind::Pdf, ContentWindow::Teacher, dir / "a.pdf",
                                       source, "x"));
}

TEST(IsFolder, isTrueOnlyForAnExistingFolder) {
    TempDir dir;
    dir.Write("f", "x");
    EXPECT_TRUE(core::IsFolder(dir.path()));
    EXPECT_FALSE(core::IsFolder(dir / "f"));
    EXPECT_FALSE(core::IsFolder(dir / "missing"));
    EXPECT_FALSE(core::IsFolder(fs::path()));
}

} // namespace
