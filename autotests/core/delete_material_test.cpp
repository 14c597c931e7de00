/*
 * Checks deleting materials. DeleteFolderTree removes a lesson folder and everything below it,
 * reporting each removed path and each failure through a DeletionSink, and DeleteMaterial removes
 * one selected file or link. Recorder captures what the sink receives. The tests cover hidden
 * files, files that cannot be deleted and links to places outside the tree. They also cover
 * folders that vanish or turn into links during the walk, a mounted file system and an empty
 * selection.
 */
#include "autotests/core/temp_dir.h"
#include "core/materials/delete_material.h"
#include "core/materials/material_paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>
#include <sys/mount.h>

#ifdef __linux__
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

/// Collects what a deletion tells its window.
struct Recorder {
    // Failure messages in the order they arrive.
    std::vector<std::string> messages;
    // Each path reported as removed, in order.
    std::vector<fs::path> removed;
    // Optional hook run after each removal, letting a test change the tree in the middle of the
    // walk.
    std::function<void(const fs::path&)> onRemoved;
    /// How many entries were gone when the first message came.
    std::optional<std::size_t> removedAtFirstMessage;

    // Both callbacks capture this, so the Recorder must outlive the deletion it watches. The first
    // message also records how many removals came before it.
    core::DeletionSink Sink() {
        return {[this](const std::string& m) {
                    messages.push_back(m);
                    if (!removedAtFirstMessage) {
                        removedAtFirstMessage = removed.size();
                    }
                },
                [this](const fs::path& p) {
                    removed.push_back(p);
                    if (onRemoved) {
                        onRemoved(p);
                    }
                }};
    }
};

/// Every path below a folder, the folder itself included.
std::set<fs::path> Everything(const fs::path& folder) {
    // Starts with the folder itself, since a deletion reports the top folder as removed too.
    std::set<fs::path> all{folder};
    // By default the iterator does not descend through links to folders, so a link is listed but
    // its target's contents are not.
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        all.insert(e.path());
    }
    return all;
}

/// Sets or clears the immutable attribute; false where it cannot be set.
bool SetImmutable(const fs::path& file, bool on) {
#ifdef __linux__
    // The flags are read, the bit is set or cleared, and they are written back; both ioctl calls
    // must succeed.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
#else
    (void)file;
    (void)on;
    return false;
#endif
}

void MakeReadOnly(const fs::path& file) {
    fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
}

class DeleteFolderTreeTest : public ::testing::Test {
protected:
    void SetUp() override { start_ = fs::current_path(); }
    // Every test must leave the working folder as it found it; TearDown fails any that does not.
    void TearDown() override { EXPECT_EQ(fs::current_path(), start_); }

    TempDir dir_;
    fs::path start_;
};

TEST_F(DeleteFolderTreeTest, removesNestedFoldersWithHiddenFiles) {
    dir_.Write("x", "");
    fs::create_directories(dir_ / "Урок/Тема/.скрытая/глубже");
    fs::create_directories(dir_ / "Урок/пустая");
    dir_.Write("Урок/.hidden", "h");
    dir_.Write("Урок/Тема/page.htm", "p");
    dir_.Write("Урок/Тема/.скрытая/глубже/.h2", "h");
    const auto before = Everything(dir_ / "Урок");
    Recorder r;
    // Hidden entries and an empty folder are deleted too, and the removed set equals everything
    // the tree held, top folder included. The sibling file x shows that nothing outside was
    // touched.
    EXPECT_TRUE(core::DeleteFolderTree(dir_ / "Урок", r.Sink()));
    EXPECT_FALSE(fs::exists(dir_ / "Урок"));
    EXPECT_TRUE(r.messages.empty());
    EXPECT_EQ(std::set<fs::path>(r.removed.begin(), r.removed.end()), before);
    EXPECT_TRUE(fs::exists(dir_ / "x"));
}

TEST_F(DeleteFolderTreeTest, removesAnEmptyFolder) {
    fs::create_directory(dir_ / "empty");
    Recorder r;
    EXPECT_TRUE(core::DeleteFolderTree(dir_ / "empty", r.Sink()));
    EXPECT_FALSE(fs::exists(dir_ / "empty"));
}

TEST_F(DeleteFolderTreeTest, aFileThatCannotBeDeletedStopsTheDeletion) {
    // Read-only by its permissions (the rule's own check, which holds for root too), or
    // immutable (the file system refuses; settable by root where the file system has it).
    for (const bool immutable : {false, true}) {
        SCOPED_TRACE(immutable ? "immutable" : "read-only");
        // Each kind gets a tree of its own, so a skipped immutable run does not disturb the
        // read-only one.
        const fs::path top = dir_ / (immutable ? "I" : "T");
        for (const char* folder : {"a", "b", "c/d"}) {
            fs::create_directories(top / folder);
        }
        for (const char* file : {"1", "2", "a/3", "b/4", "c/5", "c/d/6", "c/d/7"}) {
            std::ofstream(top / file) << "x";
        }
        const fs::path stopper = top / "c" / "только чтение.txt";
        std::ofstream(stopper) << "ro";
        if (!immutable) {
            MakeReadOnly(stopper);
        } else if (!SetImmutable(stopper, true)) {
            std::cout << "The immutable attribute cannot be set here (it needs root and a file "
                         "system that has it): only the read-only file was tried.\n";
            // Without the attribute there is nothing to test for this kind, so the loop moves on.
            continue;
        }
        // Made after it too: whichever way the folder lists, something comes after the file.
        std::ofstream(top / "c" / "после") << "x";
        const auto before = Everything(top);

        Recorder r;
        EXPECT_FALSE(core::DeleteFolderTree(top, r.Sink()));
        if (immutable) {
            // The attribute is cleared straight after the call, before the checks.
            EXPECT_TRUE(SetImmutable(stopper, false));
        }
        // The message names the file by its bare name.
        EXPECT_EQ(r.messages, std::vector<std::string>{"Не могу удалить файл: только чтение.txt"});
        EXPECT_TRUE(fs::exists(stopper));
        // The deletion stopped at the file: nothing went after it.
        EXPECT_EQ(r.removed.size(), r.removedAtFirstMessage.value_or(0));
        // What was deleted before the failure is gone; everything else is still there.
        for (const auto& path : before) {
            const bool removed =
                std::find(r.removed.begin(), r.removed.end(), path) != r.removed.end();
            // symlink_status judges a link by itself, not by its target.
            EXPECT_EQ(fs::exists(fs::symlink_status(path)), !removed) << path;
        }
    }
}

TEST_F(DeleteFolderTreeTest, aLinkToAFolderOutsideIsRemovedAsALink) {
    fs::create_directories(dir_ / "outside/inner");
    dir_.Write("outside/keep.txt", "keep");
    dir_.Write("outside/inner/keep2.txt", "keep");
    dir_.Write("outside/file.txt", "file");
    fs::create_directories(dir_ / "T/sub");
    fs::create_directory_symlink(dir_ / "outside", dir_ / "T/sub/to-folder");
    fs::create_symlink(dir_ / "outside/file.txt", dir_ / "T/to-file");
    MakeReadOnly(dir_ / "outside/file.txt"); // a link is never read-only itself
    Recorder r;
    // Deleting T succeeds, and every target outside keeps its content, the read-only file
    // included.
    EXPECT_TRUE(core::DeleteFolderTree(dir_ / "T", r.Sink()));
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir_ / "T")));
    EXPECT_EQ(dir_.Read("outside/keep.txt"), "keep");
    EXPECT_EQ(dir_.Read("outside/inner/keep2.txt"), "keep");
    EXPECT_EQ(dir_.Read("outside/file.txt"), "file");
}

TEST_F(DeleteFolderTreeTest, aSelectedLinkIsRemovedAsALink) {
    fs::create_directory(dir_ / "outside");
    dir_.Write("outside/keep.txt", "keep");
    fs::create_directory_symlink(dir_ / "outside", dir_ / "link");
    Recorder r;
    // DeleteMaterial on a selected link removes only the link and sends no message.
    core::DeleteMaterial(dir_ / "link", r.Sink());
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir_ / "link")));
    EXPECT_EQ(dir_.Read("outside/keep.txt"), "keep");
    EXPECT_TRUE(r.messages.empty());
}

TEST_F(DeleteFolderTreeTest, aFolderThatCannotBeEnteredIsNamedAsReceived) {
    // The selected folder by its full path.
    Recorder missing;
    // A top folder that cannot be entered is reported by its full path.
    EXPECT_FALSE(core::DeleteFolderTree(dir_ / "нет такой", missing.Sink()));
    EXPECT_EQ(missing.messages, std::vector<std::string>{"Не могу войти в каталог: " +
                                                         core::Utf8Of(dir_ / "нет такой")});

    // A sub-folder by its bare name: the other one vanishes once the first entry is gone.
    fs::create_directories(dir_ / "T/первая");
    fs::create_directories(dir_ / "T/вторая");
    dir_.Write("T/первая/f", "x");
    dir_.Write("T/вторая/f", "x");
    Recorder r;
    std::string vanished;
    // After the first removal the hook deletes the sibling not yet walked, whichever of the two
    // the walk took first. The message then names that sibling by its bare name, and T itself
    // stays.
    r.onRemoved = [&](const fs::path& p) {
        if (vanished.empty()) {
            const auto other = p.parent_path().filename() == "первая" ? "вторая" : "первая";
            vanished = other;
            fs::remove_all(dir_ / "T" / other);
        }
    };
    EXPECT_FALSE(core::DeleteFolderTree(dir_ / "T", r.Sink()));
    EXPECT_EQ(r.messages, std::vector<std::string>{"Не могу войти в каталог: " + vanished});
    EXPECT_TRUE(fs::is_directory(dir_ / "T"));
}

TEST_F(DeleteFolderTreeTest, aFolderSwappedForALinkDuringTheWalkIsNotFollowed) {
    fs::create_directories(dir_ / "T/первая");
    fs::create_directories(dir_ / "T/вторая");
    dir_.Write("T/первая/f", "x");
    dir_.Write("T/вторая/f", "x");
    fs::create_directory(dir_ / "outside");
    dir_.Write("outside/keep", "kept");
    // Once the first file is gone, the other folder (already listed as a folder) becomes a
    // link to a folder outside the tree.
    Recorder r;
    std::string swapped;
    // The sibling becomes a link to outside after it was listed as a folder. The walk refuses to
    // enter it, and the file outside stays.
    r.onRemoved = [&](const fs::path& p) {
        if (swapped.empty()) {
            swapped = p.parent_path().filename() == "первая" ? "вторая" : "первая";
            fs::remove_all(dir_ / "T" / swapped);
            fs::create_directory_symlink(dir_ / "outside", dir_ / "T" / swapped);
        }
    };
    EXPECT_FALSE(core::DeleteFolderTree(dir_ / "T", r.Sink()));
    EXPECT_EQ(r.messages, std::vector<std::string>{"Не могу войти в каталог: " + swapped});
    EXPECT_EQ(dir_.Read("outside/keep"), "kept");
}

TEST_F(DeleteFolderTreeTest, aFolderOnAnotherFileSystemIsNotEntered) {
    // A stick mounted under a lesson: its files are not the materials' to delete.
    fs::create_directories(dir_ / "T/урок/флешка");
    dir_.Write("T/урок/лекция.htm", "x");
    const fs::path stick = dir_ / "T/урок/флешка";
    // Mounting needs root; without it the test is skipped.
    if (::mount("guide-test", stick.c_str(), "tmpfs", 0, "size=1m") != 0) {
        GTEST_SKIP() << "cannot mount a file system here (needs root)";
    }
    std::ofstream(stick / "на флешке", std::ios::binary) << "stick";
    Recorder r;
    // The results are read before unmounting, so the mount is undone whatever the outcome. The
    // mounted folder is refused by its bare name, and its file is kept.
    const bool deleted = core::DeleteFolderTree(dir_ / "T", r.Sink());
    const bool stickKept = fs::exists(stick / "на флешке");
    ::umount(stick.c_str());
    EXPECT_FALSE(deleted);
    EXPECT_TRUE(stickKept);
    EXPECT_EQ(r.messages, std::vector<std::string>{"Не могу войти в каталог: флешка"});
}

TEST_F(DeleteFolderTreeTest, deleteMaterialDeletesAFileButNotAReadOnlyOne) {
    dir_.Write("a.pdf", "a");
    dir_.Write("b.pdf", "b");
    MakeReadOnly(dir_ / "b.pdf");
    Recorder r;
    // DeleteMaterial deletes a writable file, while the read-only one keeps its content.
    core::DeleteMaterial(dir_ / "a.pdf", r.Sink());
    core::DeleteMaterial(dir_ / "b.pdf", r.Sink());
    EXPECT_FALSE(fs::exists(dir_ / "a.pdf"));
    EXPECT_EQ(dir_.Read("b.pdf"), "b");
    EXPECT_TRUE(r.messages.empty()); // a selected file's failure is not reported
}

TEST_F(DeleteFolderTreeTest, nothingSelectedDeletesNothing) {
    Recorder r;
    // An empty path removes nothing and sends nothing.
    core::DeleteMaterial(fs::path(), r.Sink());
    EXPECT_TRUE(r.removed.empty());
    EXPECT_TRUE(r.messages.empty());
}

} // namespace
