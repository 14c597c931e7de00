/*
 * Checks CopyProgramFolder, which copies the whole folder holding a chosen program into a
 * materials folder under that folder's own name, and ProgramFolderRefusal, which turns down a
 * program lying straight in a root or home folder. The copy reports progress through a callback
 * given done and total counts, and returning false from it cancels the copy. The result is Copied,
 * Cancelled or Failed, while a refusal is thrown as TextError before anything is written. Each
 * test builds its own tree in a fresh TempDir.
 */
#include "autotests/core/temp_dir.h"
#include "core/errors/run_error.h"
#include "core/materials/folder_copy.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

namespace fs = std::filesystem;
using core::FolderCopyResult;
using testing_support::TempDir;

/// A program folder: the program, a hidden file, a sub-folder and a link.
void LayOutProgram(const TempDir& dir) {
    fs::create_directories(dir / "soft/Игра/data/.cache");
    dir.Write("soft/Игра/game.exe", "exe");
    dir.Write("soft/Игра/.settings", "hidden");
    dir.Write("soft/Игра/data/level1.dat", "level");
    dir.Write("soft/Игра/data/.cache/c", "cache");
    // A relative link; the copy must keep it as a link with the same target text rather than copy
    // the file it points to.
    fs::create_symlink("data/level1.dat", dir / "soft/Игра/level-link");
    fs::create_directory(dir / "Материалы");
}

TEST(CopyProgramFolder, copiesTheProgramsWholeFolderUnderItsName) {
    TempDir dir;
    LayOutProgram(dir);
    std::size_t lastDone = 0, lastTotal = 0;
    const auto result = core::CopyProgramFolder(dir / "soft/Игра/game.exe", dir / "Материалы",
                                                [&](std::size_t done, std::size_t total) {
                                                    lastDone = done;
                                                    lastTotal = total;
                                                    return true;
                                                });
    EXPECT_EQ(result, FolderCopyResult::Copied);
    EXPECT_EQ(dir.Read("Материалы/Игра/game.exe"), "exe");
    EXPECT_EQ(dir.Read("Материалы/Игра/data/level1.dat"), "level");
    EXPECT_TRUE(fs::is_symlink(dir / "Материалы/Игра/level-link"));
    EXPECT_EQ(fs::read_symlink(dir / "Материалы/Игра/level-link"), "data/level1.dat");
    // Hidden entries stay behind, as the tree never shows them.
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "Материалы/Игра/.settings")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "Материалы/Игра/data/.cache")));
    // A total of 4 matches the visible entries game.exe, data, data/level1.dat and level-link; the
    // hidden .settings, .cache and its file are not counted.
    EXPECT_EQ(lastTotal, 4u);
    EXPECT_EQ(lastDone, lastTotal);
}

TEST(CopyProgramFolder, neverOverwritesAndFillsUpAnExistingFolder) {
    TempDir dir;
    LayOutProgram(dir);
    fs::create_directories(dir / "Материалы/Игра/data");
    dir.Write("Материалы/Игра/game.exe", "old exe");
    dir.Write("Материалы/Игра/data/level1.dat", "old level");
    // An existing target folder is filled in rather than refused: the result is still Copied, and
    // files already there keep their old contents.
    EXPECT_EQ(core::CopyProgramFolder(dir / "soft/Игра/game.exe", dir / "Материалы", nullptr),
              FolderCopyResult::Copied);
    EXPECT_EQ(dir.Read("Материалы/Игра/game.exe"), "old exe");
    EXPECT_EQ(dir.Read("Материалы/Игра/data/level1.dat"), "old level");
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "Материалы/Игра/.settings")));
}

TEST(CopyProgramFolder, aCancelStopsTheCopyAndKeepsWhatWasCopied) {
    TempDir dir;
    LayOutProgram(dir);
    std::size_t calls = 0;
    // The callback allows the first two calls and refuses the third; calls staying at 3 shows that
    // no call follows a refusal.
    EXPECT_EQ(core::CopyProgramFolder(dir / "soft/Игра/game.exe", dir / "Материалы",
                                      [&](std::size_t, std::size_t) { return ++calls < 3; }),
              FolderCopyResult::Cancelled);
    EXPECT_EQ(calls, 3u);
    std::size_t copied = 0;
    for (auto it = fs::recursive_directory_iterator(dir / "Материалы/Игра");
         it != fs::recursive_directory_iterator(); ++it) {
        ++copied;
    }
    // At least three entries and fewer than the seven the source tree holds: the copy stopped
    // partway and kept what it had made.
    EXPECT_GE(copied, 3u);
    EXPECT_LT(copied, 7u);
}

TEST(CopyProgramFolder, failsForAMissingFolderOrAFolderCopiedIntoItself) {
    TempDir dir;
    LayOutProgram(dir);
    EXPECT_EQ(core::CopyProgramFolder(dir / "nowhere/game.exe", dir / "Материалы", nullptr),
              FolderCopyResult::Failed);
    // data lies inside the program's own folder, so this copy would go into itself; it fails and
    // leaves no Игра inside data.
    EXPECT_EQ(core::CopyProgramFolder(dir / "soft/Игра/game.exe", dir / "soft/Игра/data", nullptr),
              FolderCopyResult::Failed);
    EXPECT_FALSE(fs::exists(dir / "soft/Игра/data/Игра"));
    // Here the program's folder is soft, and the target soft/Игра lies inside it.
    EXPECT_EQ(core::CopyProgramFolder(dir / "soft/game.exe", dir / "soft/Игра", nullptr),
              FolderCopyResult::Failed);
    EXPECT_FALSE(fs::exists(dir / "soft/Игра/soft"));
    // An empty target path fails too.
    EXPECT_EQ(core::CopyProgramFolder(dir / "soft/Игра/game.exe", fs::path(), nullptr),
              FolderCopyResult::Failed);
}

TEST(CopyProgramFolder, refusesAProgramInARootFolder) {
    TempDir dir;
    fs::create_directory(dir / "Материалы");
    EXPECT_TRUE(core::ProgramFolderRefusal("/game.exe").has_value());
    EXPECT_FALSE(core::ProgramFolderRefusal("/soft/game.exe").has_value());
    // A root program throws TextError, and the empty Материалы afterwards shows nothing was copied
    // first.
    EXPECT_THROW(core::CopyProgramFolder("/game.exe", dir / "Материалы", nullptr), core::TextError);
    EXPECT_TRUE(fs::is_empty(dir / "Материалы"));
}

TEST(CopyProgramFolder, refusesAProgramStraightInTheHomeFolder) {
    TempDir dir;
    fs::create_directories(dir / "дом/игры");
    fs::create_directory(dir / "Материалы");
    dir.Write("дом/.ssh", "keys");
    const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("HOME", (dir / "дом").c_str(), 1);
    const auto refusal = core::ProgramFolderRefusal(dir / "дом/game.exe");
    // The "." in the path must not hide that the program lies straight in home; the refusal text
    // comes out the same.
    const auto sameThroughADot = core::ProgramFolderRefusal(dir / "дом/./game.exe");
    const auto inASubFolder = core::ProgramFolderRefusal(dir / "дом/игры/game.exe");
    EXPECT_THROW(core::CopyProgramFolder(dir / "дом/game.exe", dir / "Материалы", nullptr),
                 core::TextError);
    ::setenv("HOME", oldHome.c_str(), 1);
    EXPECT_EQ(refusal.value_or(""),
              "Программа лежит прямо в домашней папке, а скопировать можно только папку "
              "программы целиком. Положите программу в отдельную папку и выберите её там");
    EXPECT_EQ(sameThroughADot, refusal);
    // A program one folder below home is allowed.
    EXPECT_FALSE(inASubFolder.has_value());
    EXPECT_TRUE(fs::is_empty(dir / "Материалы"));
}

} // namespace
